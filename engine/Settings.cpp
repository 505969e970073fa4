#include "engine/Settings.h"

#include "engine/Log.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Shell.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <strings.h>

char gLanguageName[SETTING_BUFFER_SIZE] = "";

namespace {

const char kConfigFile[] = "config.ini";
const char kLanguageFile[] = "language.ini";

char gLanguageText[SETTING_BUFFER_SIZE];

int gFrameCount = 0;
float gLastFpsTime = 0.0f;
float gLastFps = 0.0f;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The start of a number: leading white space skipped, then an optional sign.
const char *SkipBlanksAndSign(const char *text, bool &negative)
{
    const char *p = text ? text : "";
    while (IsSpace(*p))
        ++p;
    negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    return p;
}

} // namespace

std::string CurrentDirFile(const char *fileName)
{
    return fw::GetCurrentDir() + "/" + (fileName ? fileName : "");
}

bool CopyText(char *dest, size_t destSize, const char *src)
{
    if (!dest || destSize == 0)
        return false;
    if (!src)
        src = "";
    size_t n = strnlen(src, destSize);
    bool fits = n < destSize;
    if (!fits)
        n = destSize - 1;
    memcpy(dest, src, n);
    dest[n] = 0;
    return fits;
}

double ParseNumber(const char *text)
{
    bool negative = false;
    const char *p = SkipBlanksAndSign(text, negative);
    // from_chars takes a minus sign of its own: a second sign would pass through it.
    if (*p == '-' || *p == '+')
        return 0.0;
    const char *end = p + strlen(p);
    double value = 0.0;
    std::from_chars_result r;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        if (p[2] == '-')
            return 0.0; // a sign after "0x": the number is the 0 before it
        r = std::from_chars(p + 2, end, value, std::chars_format::hex);
        if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)
            return 0.0; // "0x" with no digits reads as the 0 before it
    } else {
        r = std::from_chars(p, end, value, std::chars_format::general);
        if (r.ec == std::errc::result_out_of_range) {
            // Beyond a double: strtod gives infinity, or zero for a tiny value.
            const char *e = strpbrk(p, "eE");
            value = (e && e[1] == '-') ? 0.0 : HUGE_VAL;
        } else if (r.ec != std::errc()) {
            return 0.0;
        }
    }
    return negative ? -value : value;
}

int DoubleToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return (int)value;
}

int ParseInt(const char *text)
{
    bool negative = false;
    const char *p = SkipBlanksAndSign(text, negative);
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL)
            v = 2147483648LL;
        ++p;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    return (int)v;
}

int ReadSetting(const char *section, const char *key, char *out, size_t outSize)
{
    if (!out || outSize == 0)
        return 0;
    std::string path = CurrentDirFile(kConfigFile);
    fw::GetPrivateProfileString(section, key, "", out, outSize, path.c_str());
    return out[0] != 0 ? 1 : 0;
}

int WriteSetting(const char *section, const char *key, const char *value)
{
    std::string path = CurrentDirFile(kConfigFile);
    return fw::WritePrivateProfileString(section, key, value, path.c_str()) ? 1 : 0;
}

int ReadSettingFloat(const char *section, const char *key, float &out)
{
    char buf[SETTING_BUFFER_SIZE];
    if (!ReadSetting(section, key, buf, sizeof buf))
        return 0;
    out = (float)ParseNumber(buf);
    return 1;
}

int ReadSettingInt(const char *section, const char *key, int &out)
{
    char buf[SETTING_BUFFER_SIZE];
    if (!ReadSetting(section, key, buf, sizeof buf))
        return 0;
    out = DoubleToInt(ParseNumber(buf));
    return 1;
}

int ReadProfileStruct(const char *section, const char *key, void *buffer, unsigned size,
                      const char *fileName)
{
    std::string path = CurrentDirFile(fileName);
    return fw::GetPrivateProfileStruct(section, key, buffer, size, path.c_str()) ? 1 : 0;
}

int WriteProfileStruct(const char *section, const char *key, const void *buffer, unsigned size,
                       const char *fileName)
{
    std::string path = CurrentDirFile(fileName);
    return fw::WritePrivateProfileStruct(section, key, buffer, size, path.c_str()) ? 1 : 0;
}

const char *GetLanguageText(const char *key)
{
    if (gLanguageName[0] == 0)
        WriteLog("Warning: language not defined in 'config.ini'", 0);
    // The bare name is the file of the current directory at this moment, as the
    // system resolves it; the INI layer checks such a name at the cost of one
    // look at the open file, which every text drawn in a frame relies on.
    fw::GetPrivateProfileString(gLanguageName, key, "", gLanguageText, sizeof gLanguageText,
                                kLanguageFile);
    return gLanguageText;
}

int RandomInt(int lo, int hi)
{
    // No draw can land in an empty range.
    if (lo > hi)
        return lo;
    // The multiplier is hi + 1, not the width of the range: draws above hi are drawn again.
    double multiplier = (double)hi + 1.0;
    int r;
    do {
        float product = (float)((fw::Rand() / 32767.0) * multiplier);
        r = DoubleToInt((double)lo + (double)DoubleToInt(std::floor(product)));
    } while (r < lo || r > hi);
    return r;
}

float GetFPS()
{
    float t = (float)(fw::TimeGetTime() * 0.001);
    ++gFrameCount;
    if (t - gLastFpsTime > 1.0f) {
        gLastFps = (float)gFrameCount / (t - gLastFpsTime);
        gFrameCount = 0;
        gLastFpsTime = t;
    }
    return gLastFps;
}

int CopyAttribute(char *dest, size_t destSize, const char *value)
{
    if (!value)
        return 0;
    CopyText(dest, destSize, value);
    return 1;
}

int AttributeToInt(int &out, const char *value)
{
    if (!value)
        return 0;
    out = DoubleToInt(ParseNumber(value));
    return 1;
}

int AttributeToFloat(float &out, const char *value)
{
    if (!value)
        return 0;
    out = (float)ParseNumber(value);
    return 1;
}

int OpenFileWithShell(const std::string &path)
{
    if (!fw::FileExists(path.c_str()))
        return 0;
    size_t n = path.size();
    if (n >= 4 && strcasecmp(path.c_str() + n - 4, ".url") == 0)
        return fw::OpenUrlFile(path.c_str()) ? 1 : 0;
    std::string full = fw::ResolvePath(path.c_str());
    if (full.empty() || full[0] != '/')
        full = fw::GetCurrentDir() + "/" + full;
    return fw::OpenDocument(full.c_str()) ? 1 : 0;
}
