#include "text/Rounding.h"

#include <cmath>

double roundHalfEven(double value)
{
    const double nearest = std::round(value);  // halfway cases go away from zero
    if (std::fabs(value - std::trunc(value)) != 0.5)
        return nearest;
    return 2.0 * std::round(value / 2.0);
}
