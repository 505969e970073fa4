#include "platform/Shell.h"

#include "platform/Files.h"
#include "platform/Ini.h"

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

bool Spawn(const std::vector<std::string> &argv, bool searchPath)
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
    int rc = searchPath ? posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                        : posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // The child is not waited for; SIGCHLD's default leaves a zombie only until we exit.
    return rc == 0;
}

} // namespace

std::string ReadShortcutUrl(const char *path)
{
    if (!FileExists(path))
        return std::string();
    std::string url = GetPrivateProfileValue("InternetShortcut", "URL", "", path);
    if (strncasecmp(url.c_str(), "http://", 7) != 0 && strncasecmp(url.c_str(), "https://", 8) != 0)
        return std::string();
    for (unsigned char c : url) {
        if (c < 32 || c == 127)
            return std::string();
    }
    return url;
}

bool OpenUrlFile(const char *path)
{
    std::string url = ReadShortcutUrl(path);
    if (url.empty())
        return false;
    return Spawn({"xdg-open", url}, true);
}

bool OpenDocument(const char *absolutePath)
{
    if (!absolutePath || absolutePath[0] != '/')
        return false;
    return Spawn({"xdg-open", absolutePath}, true);
}

bool StartProgram(const char *path)
{
    if (!path || !*path)
        return false;
    std::string resolved = ResolvePath(path);
    struct stat st;
    if (stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || access(resolved.c_str(), X_OK) != 0)
        return false;
    if (resolved.find('/') == std::string::npos)
        resolved = "./" + resolved;
    return Spawn({resolved}, false);
}

void SetSpawnHook(SpawnHook hook)
{
    std::lock_guard<std::mutex> lock(gHookMutex);
    gSpawnHook = std::move(hook);
}

} // namespace fw
