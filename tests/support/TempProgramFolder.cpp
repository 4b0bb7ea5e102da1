/*
 * Resolves names against one temporary folder, so a test writes, reads and checks the same files
 * by relative name.
 */
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

TempProgramFolder::TempProgramFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
}

QString TempProgramFolder::filePath(const QString& name) const
{
    return dir_.filePath(name);
}

void TempProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(filePath(name));
    // WriteOnly truncates, so an existing file is replaced whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TempProgramFolder::readFile(const QString& name) const
{
    QFile file(filePath(name));
    // A file that cannot be opened reads as empty, just like an empty file; exists() tells the two
    // apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempProgramFolder::exists(const QString& name) const
{
    return QFile::exists(filePath(name));
}

void TempProgramFolder::makeFolder(const QString& name) const
{
    // mkpath() also makes missing parents and accepts a folder already there.
    QDir(path()).mkpath(name);
}
