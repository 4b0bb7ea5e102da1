#pragma once

// Takes the user's locale for the C library and keeps its characters UTF-8. A locale that is
// named but not installed (LANG=ja_JP.UTF-8 before the locale is generated) would leave plain
// ASCII, where the X11 window titles and the input method's text lose their Japanese; the
// program's texts are the same in every locale, so only the character set matters.
void useUserLocaleInUtf8();
