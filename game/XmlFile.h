// Reading the game's XML content files from the current directory.
#pragma once
#include <tinyxml.h>

// Loads and parses path (backslashes allowed) into doc. Returns false when the
// file cannot be opened or is not well-formed; nothing is logged here.
bool LoadXmlFile(TiXmlDocument &doc, const char *path);

// out = the value's leading number. Returns false, leaving out untouched, for a
// null value or a number that is not finite or lies beyond a float.
bool FiniteAttributeToFloat(float &out, const char *value);
