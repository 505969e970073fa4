#include "game/XmlFile.h"

#include "engine/Settings.h"
#include "platform/Files.h"

#include <cfloat>
#include <cmath>

bool LoadXmlFile(TiXmlDocument &doc, const char *path)
{
    FILE *f = fw::OpenFile(path, "rb");
    if (!f)
        return false;
    bool ok = doc.LoadFile(f);
    fclose(f);
    return ok;
}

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
