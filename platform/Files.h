// File access for content written on a system with backslashes and
// case-insensitive names: paths are resolved before they reach the file system.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fw {

// Backslashes become slashes; when a path component does not exist exactly, the
// first entry of its folder that matches it ignoring letter case is taken. A
// component with no match is kept as written (so a new file keeps its name).
std::string ResolvePath(const char *path);

// fopen on the resolved path; null when it cannot be opened. A read takes only
// a regular file, so a pipe or folder in its place never makes it wait.
FILE *OpenFile(const char *path, const char *mode);

// True for an existing regular file.
bool FileExists(const char *path);

// True for an existing folder.
bool FolderExists(const char *path);

// Reads a whole file into out; false when it cannot be read or holds more than
// most bytes (then nothing of it is read).
bool ReadWholeFile(const char *path, std::string &out, uint64_t most = UINT64_MAX);

// Replaces the file with bytes: a temporary file beside it ("NAME.tmp<pid>.<n>")
// is written, flushed to disk and renamed over the old one, and the folder is
// flushed, so a write cut short leaves the old file whole. Stale temporary files
// of the file, left by processes that are gone, are removed first. The new file
// keeps the old one's mode and, where we may, its owner. Refused (false,
// reported): a file whose mode marks it read-only, something that is not a
// regular file, and a symbolic link unless the link and its folder belong to
// the user or root and no one else can write them (a safe link is written
// through, to the file it names).
bool WriteFileAtomic(const char *path, const std::string &bytes);

// Renames the file from over the file to in one step, so the space of one
// copy is enough: to is whole before and after. The file keeps to's mode and,
// where we may, its owner; to is refused as WriteFileAtomic refuses it, and
// the folder is flushed after. False (reported for to) when it fails; from
// then stays where it is.
bool MoveFileOver(const char *from, const char *to);

// Appends bytes to a file in one piece, or starts it with them when truncate is
// set: when they cannot all be written, none of them stays. A file whose mode
// marks it read-only, something that is not a regular file and a link that
// others may change get nothing, as WriteFileAtomic refuses them. False
// (reported) when nothing was written.
bool AppendToFile(const char *path, const std::string &bytes, bool truncate);

// Told of every write of a file that fails: the path as the caller gave it and
// why (the system's error text, or the check that refused the write). The log
// installs one; it may be called on any thread.
using WriteFailureHook = void (*)(const char *path, const char *reason);
// Installs hook (null for none) and returns the one it replaces.
WriteFailureHook SetWriteFailureHook(WriteFailureHook hook);
// Tells the hook of a write that a layer above refused or failed before it
// reached a replace here (the INI layer's lock, read and name checks).
void ReportWriteFailure(const char *path, const char *reason);

// A fault the file layer plays for tests, the same for root as for anyone: the
// write of a file stops after room bytes with the error code error (room 0:
// the file cannot even be created). error 0 is no fault.
struct WriteFault {
    int error = 0;
    size_t room = 0;
};
// Asked once per file write with the path as the caller gave it (a folder for
// CanWriteInFolder) and the bytes it would write. Null for none.
using WriteFaultHook = WriteFault (*)(const char *path, size_t bytes);
void SetWriteFaultHook(WriteFaultHook hook);

// A fault the file layer plays for tests on a file opened for reading: reads
// stop with the error code error once they reach byte room of the file. error 0
// is no fault. Asked once per OpenFile (and so ReadWholeFile) for reading, with
// the path as the caller gave it and the file's size. Null for none.
struct ReadFault {
    int error = 0;
    size_t room = 0;
};
using ReadFaultHook = ReadFault (*)(const char *path, size_t size);
void SetReadFaultHook(ReadFaultHook hook);

// The steps of a replace, for a test that stops the writer at each of them.
enum class ReplaceStep { TempWritten, TempFlushed, Renamed };
using ReplaceStepHook = void (*)(ReplaceStep step);
void SetReplaceStepHook(ReplaceStepHook hook);

// True when a file can be created and written in folder; else false with the
// system's reason. Leaves nothing behind.
bool CanWriteInFolder(const char *folder, std::string &reason);

// An advisory lock on a folder, held until Release, the object's end or the
// process's end; no other process (and no other FolderLock) gets it meanwhile.
// It is not inherited by programs the process starts.
class FolderLock {
public:
    enum Result {
        TAKEN,         // the lock is ours
        HELD_ELSEWHERE, // another process holds it
        UNAVAILABLE,   // the folder cannot be opened or its file system has no locks
    };
    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(FolderLock &&other) noexcept : mFd(other.mFd) { other.mFd = -1; }
    FolderLock &operator=(FolderLock &&other) noexcept;
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Takes the lock on the folder at path without waiting.
    Result Take(const char *path);
    void Release();
    bool IsHeld() const { return mFd >= 0; }

private:
    int mFd = -1;
};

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

// True when both paths exist and name the same file or folder.
bool IsSameFile(const char *a, const char *b);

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
