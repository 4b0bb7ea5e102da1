#pragma once

#include "files/RealFileSystem.h"
#include "startup/App.h"
#include "startup/Clock.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A program context over a temporary program folder, made once per fuzzer process.
struct FuzzApp {
    FuzzApp();
    // Writes the input as a file of the program folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir folder;
    RealFileSystem files;
    SystemClock clock;
    std::unique_ptr<App> app;
};

FuzzApp& fuzzApp();
