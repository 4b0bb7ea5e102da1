/*
 * Builds the App over members declared before it, which therefore outlive it.
 */
#include "TextTestApp.h"

#include "TestServices.h"

TextTestApp::TextTestApp()
{
    app_ = std::make_unique<App>(testServices(folder.path(), files, clock_));
}
