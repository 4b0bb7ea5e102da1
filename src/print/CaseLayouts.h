#pragma once

struct LayoutContext;

// Prints the list as an insert for an MO-disk case (landscape), ends the document and
// closes the paper dialog; a title too wide even at 8 points gives a message instead.
void PrnMoCase(const LayoutContext& context);

// Prints the list as an insert for a CD case in the orientation the caller set, ends the
// document and closes the paper dialog; a title too wide even at 10 points gives a message.
void PrnCdCase(const LayoutContext& context);
