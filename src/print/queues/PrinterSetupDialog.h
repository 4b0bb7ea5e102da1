#pragma once

class QPrinter;
class QWidget;

// The printer setup: the queue, its paper, tray, sides and colour, chosen for the printer and
// printing nothing. True when the user accepted and the printer names a real queue.
bool runPrinterSetupDialog(QPrinter& printer, QWidget* parent);
