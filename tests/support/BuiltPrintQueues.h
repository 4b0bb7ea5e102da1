#pragma once

#include "print/PrintQueueModule.h"

// The print-queue module of this build, loaded from the program's folder as the program
// loads it.
inline PrintQueueLoader builtPrintQueues()
{
    return [] { return loadPrintQueueModule({QStringLiteral(MILTENA_APP_DIR)}); };
}
