#include "support/FakeCallLog.h"

bool FakeCallLog::called(const QString& operation) const
{
    for (const QString& call : calls) {
        if (call.startsWith(operation + QLatin1Char('(')))
            return true;
    }
    return false;
}

void FakeCallLog::record(const QString& operation, const QStringList& arguments)
{
    calls.append(operation + QLatin1Char('(') + arguments.join(QStringLiteral(", "))
                 + QLatin1Char(')'));
}
