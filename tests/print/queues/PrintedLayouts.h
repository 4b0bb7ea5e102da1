#pragma once

#include "print/CaseLayouts.h"
#include "print/LabelLayout.h"
#include "print/PdfFixture.h"

#include <functional>

// The layouts the queue tests print, each on a run's surface with its cells.
using Layout = std::function<void(PdfRun&)>;

inline const MntPara DefaultSheet{11, 18, 55, 86, 2, 0, 2, 5};

inline Layout labelAt(int position)
{
    return [position](PdfRun& run) { PrnLabel(run.context(DefaultSheet, position)); };
}

// The CD insert of that many lines, in landscape for more than 140 as the position dialog
// turns it.
inline Layout cdCaseOf(int lines)
{
    return [lines](PdfRun& run) {
        for (int cell = lines + 1; cell < 175; ++cell)
            run.cells.cells[cell].clear();
        run.surface.setOrientation(lines > 140 ? 2 : 1);
        PrnCdCase(run.context());
    };
}

inline void moCase(PdfRun& run)
{
    run.cells.usage = QStringLiteral("1.2MB");
    PrnMoCase(run.context());
}
