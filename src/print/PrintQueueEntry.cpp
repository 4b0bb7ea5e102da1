#include "print/PrintQueueModule.h"
#include "print/PrintQueuePrinter.h"

// The print-queue module's one entry: the program asks it for the print system by name.
extern "C" Q_DECL_EXPORT PrintQueueAccess* miltena_make_print_queues()
{
    return new PrintQueuePrinter;
}
