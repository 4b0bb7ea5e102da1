#pragma once

#include "base/StoredSettingsSurface.h"

// The surface of a context that never prints: it keeps its settings and draws nothing.
class NoPrintSurface : public StoredSettingsSurface {
public:
    void PrintText(const QString& /*text*/, bool /*endLine*/) override {}
    double TextWidth(const QString& /*text*/) override { return 0; }
    void Line(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) override {}
    bool EndDoc() override { return false; }
    void KillDoc() override {}
    void NewPage() override {}
};
