/*
 * Applies one line of a sheet file: it is traced, split into key and value, and then either
 * handled as the debug switch or stored by setSheetField under the index keyIndex finds.
 */
#include "sheets/SheetLine.h"

#include "sheets/SheetKeys.h"
#include "startup/App.h"
#include "startup/DebugSwitch.h"
#include "startup/Trace.h"
#include "text/KeyValueLine.h"
#include "text/NumberText.h"

namespace {

int keyIndex(const App& app, const QString& key)
{
    for (int index = 0; index < int(app.ParaKey.size()); ++index)
        if (app.ParaKey[index] == key)
            return index;
    return -1;
}

}  // namespace

void setPara(App& app, const QString& Str1)
{
    app.trace().DbgOut(QStringLiteral("Enter setPara Str1 = [") + Str1 + u']');
    const auto pair = parseKeyValue(Str1);
    if (!pair)
        return;
    if (isDebugSwitchKey(*pair)) {
        if (turnsTraceOn(*pair))
            app.trace().turnOn();
        // A debug key ends here even when its value does not turn the trace on.
        return;
    }
    const int index = keyIndex(app, pair->key);
    if (index < 0)
        return;
    setSheetField(app.mntPara, index, pair->value);
    // Traces the field, not the text, so a refused value shows the count kept from before.
    if (index == KeyNumRow)
        app.trace().DbgOut(QStringLiteral("NumRow:[") + countText(app.mntPara.NumRow) + u']');
}
