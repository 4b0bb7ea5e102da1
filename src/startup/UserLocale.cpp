#include "startup/UserLocale.h"

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <cstring>
#include <langinfo.h>

void useUserLocaleInUtf8()
{
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    // Qt takes the locale from the environment again when it starts, so the character set
    // is said there as well as set here.
    qputenv(qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_CTYPE" : "LC_ALL", QByteArray("C.UTF-8"));
    std::setlocale(LC_CTYPE, "C.UTF-8");
}
