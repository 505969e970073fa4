// Opening an internet shortcut and starting an outside program, both without a shell.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace fw {

// The address of a .url file: URL= under [InternetShortcut]. Empty when the file
// has none, or when it is not http:// or https:// or holds control characters
// (C0, DEL or C1, as a byte or in UTF-8, overlong forms too).
std::string ReadShortcutUrl(const char *path);

// Opens the address of a .url file in the desktop's browser (xdg-open, started
// with an argument vector, not waited for). False when the file has no usable
// address or the start fails.
bool OpenUrlFile(const char *path);

// Opens a local file with the desktop's default program (xdg-open with the
// absolute path as its one argument). False when the start fails.
bool OpenDocument(const char *absolutePath);

// Starts a program with no arguments and no shell, without waiting. Refused
// unless path names, through no symbolic link, a regular executable file
// without setuid or setgid, and the file and every folder from the current
// directory (the root for an absolute path) down to it belong to the user or
// root and are writable by no one else. The file started is the one checked.
bool StartProgram(const char *path);

// Every start goes through this function when it is set, after the checks
// (tests record the argument vector instead of starting anything); return true
// for a start.
using SpawnHook = std::function<bool(const std::vector<std::string> &argv)>;
void SetSpawnHook(SpawnHook hook);

} // namespace fw
