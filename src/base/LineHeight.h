#pragma once

// One line of text at the size in points, in millimetres: one em.
inline double lineHeightMm(double points)
{
    return points * 25.4 / 72.0;
}
