/*
 * Keeps named settings as text in one section of a per-user INI file. SettingsStoreOpen must run
 * first, since it sets the path that the other functions use; until then reads and writes return
 * false. Integers pass through the string functions, and a mutex guards only the path, not the
 * file access.
 */
#include "platform/SettingsStore.h"

#include "platform/Files.h"
#include "platform/Ini.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace fw {

namespace {

const char kSection[] = "Settings";
std::mutex gStoreMutex;
std::string gStorePath;

std::string Path()
{
    std::lock_guard<std::mutex> lock(gStoreMutex);
    return gStorePath;
}

} // namespace

void SettingsStoreOpen(const char *title)
{
    std::string folder;
    // A null title counts as empty. For example, "../A: B" loses its slash and colon here, then
    // its leading dots below, and becomes "A B".
    for (const char *p = title ? title : ""; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':')
            continue;
        folder += (char)c;
    }
    // Without this a title of ".." would name the parent folder.
    while (!folder.empty() && (folder[0] == '.' || folder[0] == ' '))
        folder.erase(0, 1);
    if (folder.empty())
        folder = "game";
    std::lock_guard<std::mutex> lock(gStoreMutex);
    gStorePath = UserConfigDir() + "/" + folder + "/settings.ini";
}

std::string SettingsStorePath()
{
    return Path();
}

bool SettingsReadString(const char *name, std::string &out)
{
    std::string path = Path();
    bool found = false;
    if (path.empty())
        return false;
    // The found flag tells a missing key from one stored with an empty value.
    std::string v = GetPrivateProfileValue(kSection, name, "", path.c_str(), &found);
    if (!found)
        return false;
    out = v;
    return true;
}

bool SettingsWriteString(const char *name, const char *value)
{
    std::string path = Path();
    if (path.empty())
        return false;
    std::string folder = path.substr(0, path.rfind('/'));
    if (!MakeFolders(folder.c_str())) {
        ReportWriteFailure(path.c_str(), strerror(errno));
        return false;
    }
    return WritePrivateProfileString(kSection, name, value, path.c_str());
}

bool SettingsReadInt(const char *name, int &out)
{
    std::string v;
    if (!SettingsReadString(name, v) || v.empty())
        return false;
    // strtol reports overflow through errno but never clears it, so an old ERANGE would reject a
    // good number.
    errno = 0;
    char *end = nullptr;
    long n = strtol(v.c_str(), &end, 10);
    if (end == v.c_str() || errno == ERANGE || n < INT_MIN || n > INT_MAX)
        return false;
    out = (int)n;
    return true;
}

bool SettingsWriteInt(const char *name, int value)
{
    return SettingsWriteString(name, std::to_string(value).c_str());
}

} // namespace fw
