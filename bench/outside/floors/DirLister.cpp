// The floor of a scan: the root of a tree and each of its folders read with getdents64
// and nothing else (no stat, no decoding), names beginning with "." left out as the scan
// leaves them. Prints the lines it would list and the microseconds the reading took.

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// Calls back with each listed name and whether it is a folder; false when it cannot open.
template <class Visit>
bool readFolder(int parentFd, const char* name, Visit visit)
{
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    alignas(8) char buffer[65536];
    for (;;) {
        const long got = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (long offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer + offset);
            offset += entry->d_reclen;
            if (entry->d_name[0] != '.')
                visit(entry->d_name, entry->d_type == DT_DIR);
        }
    }
    close(fd);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const int rootFd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return 1;
    std::vector<std::string> folders;
    long lines = 0;
    readFolder(rootFd, ".", [&](const char* name, bool folder) {
        ++lines;
        if (folder)
            folders.emplace_back(name);
    });
    for (const std::string& folder : folders)
        readFolder(rootFd, folder.c_str(), [&](const char*, bool) { ++lines; });
    close(rootFd);
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%ld %ld\n", lines,
                long(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    return 0;
}
