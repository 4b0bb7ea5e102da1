#pragma once

struct LayoutContext;
class App;

// Keeps the cells just printed by the layout with the list's catalogue entry, with the
// date, the sheet and the label position; a list with no entry keeps nothing.
void keepPrintedList(App& app, void (*layout)(const LayoutContext&));
