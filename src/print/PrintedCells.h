#pragma once

struct LayoutContext;
class App;
class ListCells;

// Keeps the cells the layout just printed with the catalogue entry of the list, with the
// date, the sheet and the label position; a list with no entry keeps nothing.
void keepPrintedCells(App& app, const ListCells& shown, void (*layout)(const LayoutContext&));
