#include "TextTestApp.h"

TextTestApp::TextTestApp()
{
    AppServices services;
    services.programFolder = folder.path();
    services.files = &files;
    services.clock = &clock_;
    app_ = std::make_unique<App>(services);
}
