#pragma once

#include <QStringList>

// The environment variables that name a process's locale (LOCPATH, where locales are found,
// apart).
const QStringList& localeVariables();

// Puts the test program in the locale it is to run in, before anything reads the locale:
// MILTENA_TEST_LOCALE names it, "ja_JP.UTF-8" (the users' own, made by the build) unless it
// says "C.UTF-8". LANG alone names it, as a desktop session sets it.
void useTestLocale();
