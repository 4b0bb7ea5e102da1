/*
 * Gives the fuzz targets one shared App over a temporary folder, built on first use.
 */
#include "FuzzApp.h"

#include <QFile>

FuzzApp::FuzzApp()
{
    AppServices services;
    services.programFolder = folder.path();
    services.files = &files;
    services.clock = &clock;
    app = std::make_unique<App>(services);
}

QString FuzzApp::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // Truncating drops the previous input's bytes when a name is reused.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

FuzzApp& fuzzApp()
{
    static FuzzApp instance;
    return instance;
}
