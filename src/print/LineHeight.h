#pragma once

// One line of text at the size in points, in millimetres: one em. The layouts were measured
// with a Gothic face whose height is exactly one em; IPAPGothic's own height is 8% more,
// which would push the MO insert's upper column into its usage line.
inline double lineHeightMm(double points)
{
    return points * 25.4 / 72.0;
}
