/*
 * Throws the same failure from each call defined here before any output parameter is written, so
 * no caller can take an untouched zero for a measured size.
 */
#include "drive/NoVolumeServices.h"

#include "base/Failure.h"

int32_t NoVolumeServices::getDiskFreeSpace(const QString& /*root*/, int32_t&, int32_t&, int32_t&,
                                           int32_t&)
{
    throw Failure(failure::DeviceUnavailable);
}

int32_t NoVolumeServices::getDiskFreeSpaceEx(const QString& /*root*/, uint64_t&, uint64_t&,
                                             uint64_t&)
{
    throw Failure(failure::DeviceUnavailable);
}

// clsDrive::MediaCondition catches this failure and answers false.
std::optional<QString> NoVolumeServices::firstPlainFile(const QString& /*root*/)
{
    throw Failure(failure::DeviceUnavailable);
}

QList<DirEntry> NoVolumeServices::listFolder(const DosPath& /*folder*/)
{
    throw Failure(failure::DeviceUnavailable);
}

std::optional<QByteArray> NoVolumeServices::readFirstLine(const DosPath& /*path*/)
{
    throw Failure(failure::DeviceUnavailable);
}

void NoVolumeServices::replaceFile(const DosPath& /*path*/, const QByteArray& /*content*/)
{
    throw Failure(failure::DeviceUnavailable);
}

// DiskScan calls this before it changes the list, so the user's lines survive the failure.
void NoVolumeServices::checkVolume(QChar /*letter*/)
{
    throw Failure(failure::DeviceUnavailable);
}
