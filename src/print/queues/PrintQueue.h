#pragma once

#include "print/queues/QueueJobs.h"

class QPrinter;

// The window's side of the print queues: what the printer setup chose, as job options.
namespace print_queue {

// The job options the printer carries: the paper, the sides, copies, the orientation of the
// page, and whatever the printer setup chose among the driver's own options (tray, colour).
Options jobOptions(const QPrinter& printer);

}  // namespace print_queue
