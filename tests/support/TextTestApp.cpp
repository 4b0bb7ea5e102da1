#include "TextTestApp.h"

QDateTime TextTestApp::FixedClock::now() const
{
    return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
}

TextTestApp::TextTestApp()
{
    AppServices services;
    services.programFolder = folder.path();
    services.files = &files;
    services.clock = &clock_;
    app_ = std::make_unique<App>(services);
}
