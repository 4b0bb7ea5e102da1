#pragma once

#include "FaultyFileSystem.h"
#include "TempProgramFolder.h"
#include "startup/App.h"
#include "FixedClock.h"
#include "startup/Trace.h"

#include <memory>

// An App over a temporary program folder and the faulty file system, with no volumes,
// surface or ui, for tests of the files the program keeps in its own folder.
class TextTestApp {
public:
    TextTestApp();

    App& app() { return *app_; }
    TempProgramFolder folder;
    FaultyFileSystem files;

private:
    FixedClock clock_;
    std::unique_ptr<App> app_;
};
