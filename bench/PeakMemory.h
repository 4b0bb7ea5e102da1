#pragma once

class FigureTable;

// Memory is measured in children of this program, one per side, so the two never share a
// peak. In a child, runPeakMemoryChild does the job its arguments name, prints the peak
// resident memory in KiB and gives the exit status; elsewhere it returns -1.
int runPeakMemoryChild(int argc, char* argv[]);

// Runs both children and puts the memory row in the table.
void addMemoryFigure(FigureTable& table);
