#pragma once

#include "drive/LinuxVolumeServices.h"
#include "support/TempProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <memory>

// A real folder pinned as the removable drive F: through Drives.map, holding DATA (with
// OLD and a.txt), WORK and readme.txt, and the Linux services over this machine's mounts.
class RealDiskFixture {
public:
    RealDiskFixture();

    QString diskPath(const QString& relative = QString()) const;
    void writeDiskFile(const QString& relative, const QByteArray& content) const;
    QByteArray diskFile(const QString& relative) const;

    LinuxVolumeServices& services() { return *services_; }

private:
    TempProgramFolder dir_;
    std::unique_ptr<LinuxVolumeServices> services_;
};
