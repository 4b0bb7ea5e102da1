#pragma once

// Rounds to the nearest integer, a value exactly halfway going to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), as the original's integer conversion does.
double roundHalfEven(double value);
