#pragma once

// Rounds to the nearest integer, a value exactly halfway going to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), so that halves do not drift one way and a
// label lands on the same position every time it is laid out.
double roundHalfEven(double value);
