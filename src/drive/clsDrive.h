#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class VolumeCalls;

// Answers questions about one drive, named by its root ("F:\"): cluster geometry, total
// and free space, type, volume name, serial, file system and its feature flags. A caller
// creates one, sets the drive, reads what it needs and drops it.
class clsDrive {
public:
    explicit clsDrive(VolumeCalls& services);

    int32_t SectorByte();
    int32_t ClusterSector();
    // Throw Failure{6} when the count cannot be carried.
    double FreeSpace();
    double AllSpace();
    int32_t MediaType();
    QString Drive() const;
    void setDrive(const QString& text);
    QString Volume();
    void setVolume(const QString& name);
    QString FileSystem();
    int32_t MaxFileName();
    int32_t VolSerial();
    bool MediaCondition();
    bool Enabled();
    bool ACLs() const;
    bool Unicode() const;
    bool FileCompress() const;
    bool VolCompress() const;
    bool CaseSensitive() const;
    // True when names keep their case, else empty.
    std::optional<bool> CasePreserved() const;
    int32_t ShowFormat(int32_t& lnghWnd, int32_t& lngDrive, int32_t& lngType);

private:
    void ReadSpace();
    void ReadVolume();
    bool IsNT();
    bool IsOSR2();
    double spaceCount(bool total);
    double extendedCount(bool total);
    double clusterCount(bool total);
    bool hasFlag(int32_t flag) const;

    VolumeCalls& services;

    int32_t lngResult = 0;
    QString strRoot;
    int32_t lngSecPerClus = 0;
    int32_t lngBytePerSec = 0;
    int32_t lngFreeClus = 0;
    int32_t lngTotalClus = 0;
    QString strVolName;
    int32_t lngVolSerial = 0;
    int32_t lngMaxComp = 0;
    int32_t lngFsFlags = 0;
    QString strFsName;
};
