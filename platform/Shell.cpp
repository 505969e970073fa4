#include "platform/Shell.h"

#include "platform/Files.h"
#include "platform/Ini.h"

#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

extern char **environ;

namespace fw {

namespace {

std::mutex gHookMutex;
SpawnHook gSpawnHook;

// Starts argv[0], found on the program search path, without waiting.
bool Spawn(const std::vector<std::string> &argv)
{
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        if (gSpawnHook)
            return gSpawnHook(argv);
    }
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // The child is not waited for; SIGCHLD's default leaves a zombie only until we exit.
    return rc == 0;
}

bool IsControl(unsigned cp)
{
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
}

// True when text holds a C0 or C1 control character or DEL: as a single byte,
// or as a UTF-8 sequence, overlong forms included, since a lenient reader
// decodes those too. A byte of 0x80 to 0x9F that continues a valid UTF-8
// sequence is part of a letter, not a control.
bool HasControlCharacter(const std::string &text)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *end = p + text.size();
    while (p < end) {
        unsigned c = *p;
        int extra = c >= 0xF0 && c <= 0xF7 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC0 && c <= 0xDF ? 1 : 0;
        unsigned cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        int n = 0;
        while (n < extra && p + 1 + n < end && (p[1 + n] & 0xC0) == 0x80) {
            cp = (cp << 6) | (p[1 + n] & 0x3F);
            ++n;
        }
        if (extra > 0 && n == extra) {
            if (IsControl(cp))
                return true;
            static const unsigned kLeast[] = {0, 0x80, 0x800, 0x10000};
            const bool valid = cp >= kLeast[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
            if (valid) {
                p += 1 + extra;
                continue;
            }
        }
        // Not a whole UTF-8 sequence: a byte on its own.
        if (IsControl(c))
            return true;
        ++p;
    }
    return false;
}

// True for a file or folder that belongs to the user or root and that no one else may write.
bool IsOwnAndClosed(const struct stat &st)
{
    return (st.st_uid == geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens the program at path (relative to the current directory, or absolute)
// for starting it, when no one but the user or root can have put it there: no
// component is a link, the file and every folder from the start folder down
// are the user's or root's and writable by no one else, and the file is a
// regular executable without setuid or setgid. -1 when refused.
int OpenCheckedProgram(const std::string &path)
{
    std::vector<std::string> parts;
    size_t pos = path[0] == '/' ? 1 : 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos)
            next = path.size();
        std::string part = path.substr(pos, next - pos);
        if (part == "..")
            return -1;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        pos = next + 1;
    }
    if (parts.empty())
        return -1;
    int dir = open(path[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; dir >= 0; ++i) {
        struct stat st;
        if (fstat(dir, &st) != 0 || !IsOwnAndClosed(st))
            break;
        if (i + 1 == parts.size()) {
            const char *name = parts[i].c_str();
            int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            bool ok = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && IsOwnAndClosed(st) &&
                      (st.st_mode & (S_ISUID | S_ISGID)) == 0 &&
                      faccessat(dir, name, X_OK, AT_EACCESS) == 0;
            close(dir);
            if (ok)
                return fd;
            if (fd >= 0)
                close(fd);
            return -1;
        }
        int sub = openat(dir, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(dir);
        dir = sub;
    }
    if (dir >= 0)
        close(dir);
    return -1;
}

// Starts the program open at fd, the very file that was checked, with argv0 as
// its name; not waited for.
bool SpawnDescriptor(int fd, const std::string &argv0)
{
    char *args[] = {const_cast<char *>(argv0.c_str()), nullptr};
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // A script's interpreter reads it through the descriptor, which must stay open.
        fcntl(fd, F_SETFD, 0);
        fexecve(fd, args, environ);
        _exit(127);
    }
    // The child is not waited for; SIGCHLD's default leaves a zombie only until we exit.
    return true;
}

} // namespace

std::string ReadShortcutUrl(const char *path)
{
    if (!FileExists(path))
        return std::string();
    std::string url = GetPrivateProfileValue("InternetShortcut", "URL", "", path);
    if (strncasecmp(url.c_str(), "http://", 7) != 0 && strncasecmp(url.c_str(), "https://", 8) != 0)
        return std::string();
    if (HasControlCharacter(url))
        return std::string();
    return url;
}

bool OpenUrlFile(const char *path)
{
    std::string url = ReadShortcutUrl(path);
    if (url.empty())
        return false;
    return Spawn({"xdg-open", url});
}

bool OpenDocument(const char *absolutePath)
{
    if (!absolutePath || absolutePath[0] != '/')
        return false;
    return Spawn({"xdg-open", absolutePath});
}

bool StartProgram(const char *path)
{
    if (!path || !*path)
        return false;
    std::string resolved = ResolvePath(path);
    int fd = OpenCheckedProgram(resolved);
    if (fd < 0)
        return false;
    if (resolved.find('/') == std::string::npos)
        resolved = "./" + resolved;
    bool started;
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        started = gSpawnHook ? gSpawnHook({resolved}) : SpawnDescriptor(fd, resolved);
    }
    close(fd);
    return started;
}

void SetSpawnHook(SpawnHook hook)
{
    std::lock_guard<std::mutex> lock(gHookMutex);
    gSpawnHook = std::move(hook);
}

} // namespace fw
