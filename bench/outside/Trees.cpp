#include "Trees.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

// The number's parity picks the script: 2 gives "item0002" and 3 gives "写真0003" for the names used
// below.
std::string entryName(const char* latin, const char* japanese, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d", number % 2 == 0 ? latin : japanese, number);
    return name;
}

namespace {

// A hard link keeps the file's own path inside the folder without a copy of it.
void linkOrCopy(const fs::path& file, const fs::path& to)
{
    std::error_code linkError;
    fs::create_hard_link(file, to, linkError);
    if (linkError)
        fs::copy_file(file, to);
}

void layProgramFolder(const fs::path& folder, const fs::path& disk, const ProgramFiles& program)
{
    fs::create_directories(folder);
    linkOrCopy(program.binary, folder / "miltena-print");
    // The print-queue module, the window's icon and the command line with its printouts
    // module lie beside the program, as in a portable installation.
    for (const char* name : {"miltena-print-queues.so", "miltena-print.png", "miltena-label", "miltena-label-printouts.so",
                             "miltena-label-queues.so"}) {
        const fs::path file = program.binary.parent_path() / name;
        if (fs::exists(file))
            linkOrCopy(file, folder / name);
    }
    for (const fs::directory_entry& file : fs::directory_iterator(program.dataFolder))
        fs::copy_file(file.path(), folder / file.path().filename());
    std::ofstream(folder / "Drives.map") << "F=fixed " << disk.string() << "\n";
    // MILTENA_BENCH_CATALOGUE names a server (an empty database) that every program folder's
    // catalogue is put on, to set its scans beside those of the file.
    if (const char* server = std::getenv("MILTENA_BENCH_CATALOGUE"))
        std::ofstream(folder / "Catalogue.conf") << "server=" << server << "\n";
}

// Added to every number of the other tree: as even, it keeps each name's letters (Latin or
// Japanese) and length, so the other tree draws the same glyphs into cells of the same widths.
constexpr int OtherTreeNumbers = 5000;

void layTree(const fs::path& disk, int roots, int childrenPerRoot, bool withFiles, int numbersFrom)
{
    for (int root = 0; root < roots; ++root) {
        const fs::path rootFolder = disk / entryName("Folder", "資料", numbersFrom + root);
        fs::create_directory(rootFolder);
        for (int child = 0; child < childrenPerRoot; ++child) {
            const std::string name = entryName("item", "写真", numbersFrom + child);
            if (withFiles && child % 2 == 1)
                std::ofstream(rootFolder / (name + ".txt"));
            else
                fs::create_directory(rootFolder / name);
        }
    }
}

}  // namespace

BenchDisk::BenchDisk(const fs::path& folder, int roots, int childrenPerRoot, bool withFiles,
                     const ProgramFiles& program)
    : disk_(folder / "disk"), programFolder_(disk_ / ".program"), dataFolder_(program.dataFolder),
      asideFolder_(folder / "aside"), roots_(roots), childrenPerRoot_(childrenPerRoot),
      lines_(roots * (1 + childrenPerRoot)), withFiles_(withFiles)
{
    fs::create_directories(disk_);
    layTree(disk_, roots, childrenPerRoot, withFiles, 0);
    layProgramFolder(programFolder_, disk_, program);
}

void BenchDisk::layAnotherTree()
{
    fs::create_directories(asideFolder_);
    layTree(asideFolder_, roots_, childrenPerRoot_, withFiles_, OtherTreeNumbers);
}

void BenchDisk::exchangeTrees() const
{
    std::vector<fs::path> shown;
    std::vector<fs::path> aside;
    for (const fs::directory_entry& entry : fs::directory_iterator(disk_)) {
        if (entry.path().filename().string()[0] != '.')
            shown.push_back(entry.path());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(asideFolder_))
        aside.push_back(entry.path());
    // The two trees' names differ, so each moves without meeting the other.
    for (const fs::path& root : shown)
        fs::rename(root, asideFolder_ / root.filename());
    for (const fs::path& root : aside)
        fs::rename(root, disk_ / root.filename());
}

void BenchDisk::clearRunFiles() const
{
    for (const fs::directory_entry& file : fs::directory_iterator(programFolder_)) {
        if (file.path().extension() == ".pdf")
            fs::remove(file.path());
    }
    // The constructor has already put this file there, so the copy must be allowed to overwrite.
    const fs::path history = dataFolder_ / "Kelvo.hst";
    if (fs::exists(history))
        fs::copy_file(history, programFolder_ / "Kelvo.hst", fs::copy_options::overwrite_existing);
}

void BenchDisk::forgetCatalogue() const
{
    for (const char* name : {"Catalogue.db", "Catalogue.db-wal", "Catalogue.db-shm"})
        fs::remove(programFolder_ / name);
    // On the server the disks go, so that the next scan stores its disk anew there too.
    if (const char* server = std::getenv("MILTENA_BENCH_CATALOGUE")) {
        const std::string forget = "psql -q '" + std::string(server) + "' -c 'DELETE FROM disks' >/dev/null 2>&1";
        if (std::system(forget.c_str()) != 0)
            std::fprintf(stderr, "the server's disks could not be removed\n");
    }
}
