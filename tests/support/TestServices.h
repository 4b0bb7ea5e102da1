#pragma once

#include "startup/App.h"

// What a test's program context is built from: its folder, files and clock always, and the
// message boxes and screen, the printing surface and the volume services where the test
// has them; a service left out is absent from the context.
struct TestServiceParts {
    tk::Ui* ui = nullptr;
    PrintSurface* surface = nullptr;
    VolumeServices* volumes = nullptr;
};

AppServices testServices(const QString& programFolder, FileSystem& files, Clock& clock,
                         const TestServiceParts& parts = {});
