#pragma once

struct LayoutContext;

// Prints the title and the first 26 list cells on the label at PrnPos of the current
// sheet, and ends the document; a title too wide even at 7 points gives a message instead.
void PrnLabel(const LayoutContext& context);
