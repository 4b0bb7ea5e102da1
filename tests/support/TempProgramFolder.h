/*
 * Gives a test a directory of its own and the means to fill and inspect it by relative names.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test, removed afterwards.
class TempProgramFolder {
public:
    TempProgramFolder();

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const;

    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;
    void makeFolder(const QString& name) const;

private:
    // Deletes the folder with its contents when destroyed, so this object must outlive whatever
    // works in it.
    QTemporaryDir dir_;
};
