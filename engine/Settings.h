// Settings in config.ini, records in INI values, language texts from
// language.ini, and the small conversions every loader uses.
#pragma once
#include <cstddef>
#include <string>

// Size of the buffers that settings and texts are read into.
constexpr size_t SETTING_BUFFER_SIZE = 255;

// The language.ini section of the current language (filled from config.ini at start-up).
extern char gLanguageName[SETTING_BUFFER_SIZE];

// The path of a file in the current directory.
std::string CurrentDirFile(const char *fileName);

// Reads config.ini [section] key into out (at most outSize - 1 characters).
// Returns 1 for a non-empty value, else 0 with out = "".
int ReadSetting(const char *section, const char *key, char *out, size_t outSize);

// Writes config.ini [section] key = value; returns 1 on success.
int WriteSetting(const char *section, const char *key, const char *value);

// ReadSetting, then the leading number of the text; out untouched on 0.
int ReadSettingFloat(const char *section, const char *key, float &out);

// As ReadSettingFloat, truncated toward zero and clamped to the int range.
int ReadSettingInt(const char *section, const char *key, int &out);

// Reads a record of size bytes from [section] key of fileName in the current
// directory. Returns 1 on success; on 0 the buffer is not to be relied on.
int ReadProfileStruct(const char *section, const char *key, void *buffer, unsigned size,
                      const char *fileName);

// Writes a record; returns 1 on success.
int WriteProfileStruct(const char *section, const char *key, const void *buffer, unsigned size,
                       const char *fileName);

// The text of key in the current language, or "" when absent. The result lives in
// one shared buffer that the next lookup overwrites: copy it to keep it.
const char *GetLanguageText(const char *key);

// A whole number in lo..hi from the program-wide generator; lo when lo > hi.
int RandomInt(int lo, int hi);

// Counts one drawn frame; returns the last measured rate in frames per second.
float GetFPS();

// Copies value into dest (cut to fit destSize, always terminated). Returns 1,
// or 0 for a null value, which leaves dest untouched.
int CopyAttribute(char *dest, size_t destSize, const char *value);

// out = the value's leading number, truncated toward zero. Returns 1, or 0 for
// a null value, which leaves out untouched.
int AttributeToInt(int &out, const char *value);

// out = the value's leading number. Returns 1, or 0 for a null value.
int AttributeToFloat(float &out, const char *value);

// Opens a file the way the desktop opens it (an internet shortcut in the
// browser). Returns 1 when the file exists and was handed on, else 0.
int OpenFileWithShell(const std::string &path);

// Bounded copy: dest always terminated, src cut to fit. Returns false when cut.
bool CopyText(char *dest, size_t destSize, const char *src);

// The leading decimal (or 0x hexadecimal) number of a text, in the C locale's
// form whatever the process locale; 0 when there is none.
double ParseNumber(const char *text);

// Truncates toward zero, clamping to the int range; NaN gives 0.
int DoubleToInt(double value);

// Whole-number reading as atoi does it, clamped to the int range.
int ParseInt(const char *text);
