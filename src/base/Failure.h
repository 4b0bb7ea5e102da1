#pragma once

#include <stdexcept>
#include <string>

// A failure carries the number the user's message shows, from where it happens to where
// it is reported.
struct Failure : std::runtime_error {
    explicit Failure(int failureNumber)
        : std::runtime_error("Error # " + std::to_string(failureNumber)), number(failureNumber) {}
    int number;
};

// The failure numbers the messages tell apart.
namespace failure {
inline constexpr int Overflow = 6;
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int PastEndOfFile = 62;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace failure

// Maps a system error (errno) to its failure number.
int failureNumberForErrno(int error, bool isFolder = false);
