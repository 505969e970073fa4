// Reading the game's XML content files from the current directory.
#pragma once
#include "engine/Xml.h"

// out = the value's leading number. Returns false, leaving out untouched, for a
// null value or a number that is not finite or lies beyond a float.
bool FiniteAttributeToFloat(float &out, const char *value);
