#pragma once

#include <filesystem>
#include <string>

// Where the program and its supplied files are, to lay out a program folder.
struct ProgramFiles {
    std::filesystem::path binary;
    std::filesystem::path dataFolder;
};

// A generated disk: root folders each holding sub-entries, listing `lines` lines in all
// (folders only, or every other sub-entry a plain file, listed when the files option is
// on). The program folder sits hidden inside it (".program", which a scan does not list),
// with Drives.map pinning the disk as the fixed drive F:, so the program's own drive, where
// the drive list starts, is this disk and F7 reads it.
class BenchDisk {
public:
    BenchDisk(const std::filesystem::path& folder, int roots, int childrenPerRoot, bool withFiles,
              const ProgramFiles& program);

    // Lays a second tree of the same shape beside the disk, every name another of the same
    // length and letters, to be exchanged with what the disk holds.
    void layAnotherTree();
    // Puts the other tree on the disk and the one it held aside: the next read finds a disk
    // of the same size whose every line is new.
    void exchangeTrees() const;

    const std::filesystem::path& disk() const { return disk_; }
    const std::filesystem::path& programFolder() const { return programFolder_; }
    std::filesystem::path program() const { return programFolder_ / "miltena-print"; }
    std::filesystem::path commandLine() const { return programFolder_ / "miltena-label"; }
    int lines() const { return lines_; }
    bool withFiles() const { return withFiles_; }
    // Removes the printouts a run left and puts the supplied history back, so the next run
    // starts alike, from the program folder a user has.
    void clearRunFiles() const;
    // Removes the disk catalogue the runs left, so the next scan stores a disk new to it.
    void forgetCatalogue() const;

private:
    std::filesystem::path disk_;
    std::filesystem::path programFolder_;
    std::filesystem::path dataFolder_;
    std::filesystem::path asideFolder_;
    int roots_ = 0;
    int childrenPerRoot_ = 0;
    int lines_ = 0;
    bool withFiles_ = false;
};

// A name of a generated entry: half of them Japanese, as users' disks hold.
std::string entryName(const char* latin, const char* japanese, int number);
