/*
 * Turns an attribute's text into a float, rejecting null, non-finite and out-of-range numbers
 * before narrowing.
 */
#include "game/XmlFile.h"

#include "engine/Settings.h"

#include <cfloat>
#include <cmath>

bool FiniteAttributeToFloat(float &out, const char *value)
{
    if (!value)
        return false;
    double v = ParseNumber(value);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return false;
    out = (float)v;
    return true;
}
