#pragma once

class FigureTable;
class TimesReporter;

// Each figure registers its benchmark and its reference, and afterwards puts its row in
// the table from the times the run reported.
void registerStartUpBenchmarks();
void addStartUpFigure(FigureTable& table, const TimesReporter& times);

void registerLabelBenchmarks();
void addLabelFigure(FigureTable& table, const TimesReporter& times);
