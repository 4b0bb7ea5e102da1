#pragma once

#include "startup/App.h"

// What a test's program context is built from: its folder, files and clock always, and the
// platform (message boxes, screen), the printing surface and the volume services where the
// test has them; for one left out the context uses its own stand-in, which changes nothing.
struct TestServiceParts {
    Platform* ui = nullptr;
    PrintSurface* surface = nullptr;
    VolumeServices* volumes = nullptr;
};

AppServices testServices(const QString& programFolder, FileSystem& files, Clock& clock,
                         const TestServiceParts& parts = {});
