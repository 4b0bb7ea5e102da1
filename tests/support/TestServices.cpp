/*
 * Hands the caller's objects on by pointer, so files and clock must outlive whatever uses the
 * returned services.
 */
#include "TestServices.h"

AppServices testServices(const QString& programFolder, FileSystem& files, Clock& clock,
                         const TestServiceParts& parts)
{
    AppServices services;
    services.programFolder = programFolder;
    services.files = &files;
    services.clock = &clock;
    services.ui = parts.ui;
    services.surface = parts.surface;
    services.volumes = parts.volumes;
    return services;
}
