// File access for content written on a system with backslashes and
// case-insensitive names: paths are resolved before they reach the file system.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace fw {

// Backslashes become slashes; when a path component does not exist exactly, the
// first entry of its folder that matches it ignoring letter case is taken. A
// component with no match is kept as written (so a new file keeps its name).
std::string ResolvePath(const char *path);

// fopen on the resolved path; null when it cannot be opened.
FILE *OpenFile(const char *path, const char *mode);

// True for an existing regular file.
bool FileExists(const char *path);

// True for an existing folder.
bool FolderExists(const char *path);

// Reads a whole file into out; false when it cannot be read.
bool ReadWholeFile(const char *path, std::string &out);

// Replaces the file with bytes: a temporary file beside it is written, flushed
// to disk and renamed over the old one, so a write cut short leaves the old file whole.
bool WriteFileAtomic(const char *path, const std::string &bytes);

// Names (without folder) of the regular files that match the last component of
// pattern ("*.png", "Sound\\*.ogg"; '*' and '?' wildcards, letter case ignored),
// sorted by byte order so that every machine loads them in the same order.
std::vector<std::string> FindFiles(const char *pattern);

struct DirEntry {
    std::string name;
    bool isFolder;
    bool isRegularFile;
};

// The entries of a folder (no "." or ".."), sorted by name; empty when it cannot be read.
std::vector<DirEntry> ListFolder(const char *path);

// The current directory, without a trailing separator.
std::string GetCurrentDir();

// Changes the current directory; false when it fails. The program changes it
// by this alone: the INI layer's cache relies on the count below.
bool SetCurrentDir(const char *path);

// How many times SetCurrentDir has changed the current directory.
unsigned long CurrentDirChanges();

// The folder that holds the running program.
std::string ProgramDir();

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::string UserConfigDir();

// Creates a folder and its parents; true when it exists afterwards.
bool MakeFolders(const char *path);

// Deletes a file; true when it is gone.
bool RemoveFile(const char *path);

} // namespace fw
