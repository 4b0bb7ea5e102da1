#include "print/PrintQueueModule.h"
#include "print/queues/PrintQueuePrinter.h"
#include "print/queues/QueueJobs.h"

#include <algorithm>
#include <cstring>

// The print-queue module's one entry: the program asks it for the print system by name.
extern "C" Q_DECL_EXPORT PrintQueueAccess* miltena_make_print_queues()
{
    return new PrintQueuePrinter;
}

extern "C" Q_DECL_EXPORT void miltena_default_queue(char* buffer, int size)
{
    const QByteArray name = print_queue::systemDefaultQueue().toUtf8();
    if (size <= 0)
        return;
    const int length = std::min<int>(int(name.size()), size - 1);
    std::memcpy(buffer, name.constData(), size_t(length));
    buffer[length] = 0;
}
