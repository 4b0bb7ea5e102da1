#pragma once

#include <QString>

class App;
struct KeyValue;

// Whether a key = value pair is the debug switch with a value that turns the trace on:
// the key "DBG" and the value "ON", "On", "ＯＮ" or "Ｏｎ", compared exactly.
bool isDebugSwitchKey(const KeyValue& pair);
bool turnsTraceOn(const KeyValue& pair);

// The history file's first line: may turn the trace on, then traces its exit line.
void setDbg(App& app, const QString& Str1);
