#include "support/TestLocale.h"

#include <QByteArray>
#include <QtGlobal>

const QStringList& localeVariables()
{
    static const QStringList names{"LANG",        "LANGUAGE", "LC_ALL",     "LC_CTYPE",
                                   "LC_MESSAGES", "LC_TIME",  "LC_NUMERIC", "LC_COLLATE"};
    return names;
}

void useTestLocale()
{
    const QByteArray wanted = qEnvironmentVariableIsEmpty("MILTENA_TEST_LOCALE")
                                  ? QByteArray("ja_JP.UTF-8")
                                  : qgetenv("MILTENA_TEST_LOCALE");
    for (const QString& name : localeVariables())
        qunsetenv(name.toLatin1().constData());
    qputenv("LANG", wanted);
    if (wanted == "C.UTF-8")
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", QByteArray(MILTENA_TEST_LOCALES));
}
