/*
 * Decides from a parsed key and value whether the trace goes on, and applies that to a line of
 * text.
 */
#include "startup/DebugSwitch.h"

#include "startup/App.h"
#include "startup/Trace.h"
#include "text/KeyValueLine.h"
#include "text/NumberText.h"

bool isDebugSwitchKey(const KeyValue& pair)
{
    return pair.key == u"DBG";
}

bool turnsTraceOn(const KeyValue& pair)
{
    constexpr QStringView onValues[] = {u"ON", u"On", u"ＯＮ", u"Ｏｎ"};
    if (!isDebugSwitchKey(pair))
        return false;
    for (QStringView on : onValues)
        if (pair.value == on)
            return true;
    return false;
}

void setDbg(App& app, const QString& Str1)
{
    // A leading apostrophe comments the switch out, the form WriteX writes while the trace is off;
    // nothing is traced then either.
    if (Str1.startsWith(u'\''))
        return;
    const auto pair = parseKeyValue(Str1);
    if (pair && turnsTraceOn(*pair))
        app.trace().turnOn();
    app.trace().DbgOut(QStringLiteral("Exit setDbg Str1 = [") + Str1 + QStringLiteral("], FlgDbg = ")
                       + countText(app.run.FlgDbg));
}
