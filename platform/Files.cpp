#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

bool Exists(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Finds an entry of folder whose name equals name ignoring ASCII letter case.
bool FindCaseInsensitive(const std::string &folder, const std::string &name, std::string &found)
{
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    // Several spellings of one name: take the first in byte order, the same on every machine.
    bool any = false;
    while (dirent *e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0 && (!any || found.compare(e->d_name) > 0)) {
            found.assign(e->d_name);
            any = true;
        }
    }
    closedir(dir);
    return any;
}

bool WildcardMatch(const char *pattern, const char *name)
{
    // Iterative '*' matcher with one back-tracking point.
    const char *starP = nullptr, *starN = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starP = ++pattern;
            starN = name;
        } else if (*pattern == '?' ||
                   (*pattern && tolower((unsigned char)*pattern) == tolower((unsigned char)*name))) {
            ++pattern;
            ++name;
        } else if (starP) {
            pattern = starP;
            name = ++starN;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == 0;
}

} // namespace

std::string ResolvePath(const char *path)
{
    if (!path)
        return std::string();
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty() || Exists(p))
        return p;

    std::string out;
    size_t pos = 0;
    if (p[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool resolving = true;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos)
            next = p.size();
        std::string comp = p.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty()) {
            if (next == p.size())
                break;
            continue;
        }
        std::string candidate = out + comp;
        if (resolving && comp != "." && comp != ".." && !Exists(candidate)) {
            std::string folder = out.empty() ? std::string(".") : out;
            std::string found;
            if (FindCaseInsensitive(folder, comp, found))
                candidate = out + found;
            else
                resolving = false;
        }
        out = candidate;
        if (next < p.size())
            out += '/';
    }
    return out;
}

FILE *OpenFile(const char *path, const char *mode)
{
    if (!path || !*path)
        return nullptr;
    return fopen(ResolvePath(path).c_str(), mode);
}

bool FileExists(const char *path)
{
    struct stat st;
    return path && *path && stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const char *path)
{
    struct stat st;
    return path && *path && stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(const char *path, std::string &out)
{
    out.clear();
    FILE *f = OpenFile(path, "rb");
    if (!f)
        return false;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool WriteFileAtomic(const char *path, const std::string &bytes)
{
    if (!path || !*path)
        return false;
    static std::atomic<unsigned> counter{0};
    std::string target = ResolvePath(path);
    std::string tmp = target + ".tmp" + std::to_string(getpid()) + "." + std::to_string(counter++);

    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char *p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t w = write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += w;
        left -= (size_t)w;
    }
    if (ok && fsync(fd) != 0)
        ok = false;
    if (close(fd) != 0)
        ok = false;
    if (ok && rename(tmp.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok)
        unlink(tmp.c_str());
    return ok;
}

std::vector<std::string> FindFiles(const char *pattern)
{
    std::vector<std::string> names;
    if (!pattern)
        return names;
    std::string p(pattern);
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : p.substr(0, slash);
    std::string mask = slash == std::string::npos ? p : p.substr(slash + 1);
    if (folder.empty())
        folder = "/";
    for (const DirEntry &e : ListFolder(folder.c_str())) {
        if (e.isRegularFile && WildcardMatch(mask.c_str(), e.name.c_str()))
            names.push_back(e.name);
    }
    return names;
}

std::vector<DirEntry> ListFolder(const char *path)
{
    std::vector<DirEntry> entries;
    std::string folder = ResolvePath(path);
    if (folder.empty())
        folder = ".";
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return entries;
    while (dirent *e = readdir(dir)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st;
        std::string full = folder + "/" + e->d_name;
        bool isDir = false, isReg = false;
        if (stat(full.c_str(), &st) == 0) {
            isDir = S_ISDIR(st.st_mode);
            isReg = S_ISREG(st.st_mode);
        }
        entries.push_back({e->d_name, isDir, isReg});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry &a, const DirEntry &b) { return a.name < b.name; });
    return entries;
}

std::string GetCurrentDir()
{
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf))
        return std::string(".");
    return std::string(buf);
}

namespace {
std::atomic<unsigned long> gCurrentDirChanges{0};
}

bool SetCurrentDir(const char *path)
{
    if (!path || chdir(ResolvePath(path).c_str()) != 0)
        return false;
    gCurrentDirChanges.fetch_add(1);
    return true;
}

unsigned long CurrentDirChanges()
{
    return gCurrentDirChanges.load();
}

std::string ProgramDir()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return GetCurrentDir();
    buf[n] = 0;
    std::string p(buf);
    size_t slash = p.rfind('/');
    return slash == 0 ? std::string("/") : p.substr(0, slash);
}

std::string UserConfigDir()
{
    const char *xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg);
    const char *home = getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config";
    return GetCurrentDir();
}

bool MakeFolders(const char *path)
{
    if (!path || !*path)
        return false;
    std::string p = ResolvePath(path);
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            std::string part = p.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return FolderExists(p.c_str());
}

bool RemoveFile(const char *path)
{
    if (!path)
        return false;
    std::string p = ResolvePath(path);
    return unlink(p.c_str()) == 0 || errno == ENOENT;
}

} // namespace fw
