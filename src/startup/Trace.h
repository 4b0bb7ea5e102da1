#pragma once

#include <QString>

class App;

// Placeholder until the trace log lands.
class Trace {
public:
    explicit Trace(App&) {}
    void DbgOut(const QString&) {}
};
