/*
 * Turns errno values into the coarser failure numbers; one not listed becomes PathFileAccess.
 */
#include "base/Failure.h"

#include <cerrno>

int failureNumberForErrno(int error, bool isFolder)
{
    switch (error) {
    case ENOMEDIUM:
    case EIO:
        return failure::DiskNotReady;
    case ENODEV:
    case ENXIO:
        return failure::DeviceUnavailable;
    case ENOENT:
        // Only ENOENT depends on isFolder: a missing folder gives 76, a missing file 53.
        return isFolder ? failure::PathNotFound : failure::FileNotFound;
    case ENOTDIR:
        return failure::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return failure::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return failure::DiskFull;
    case EOVERFLOW:
        return failure::Overflow;
    default:
        return failure::PathFileAccess;
    }
}
