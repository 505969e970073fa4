#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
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

// Links followed on the way to the file a write goes to, at most.
constexpr int MAX_LINK_HOPS = 8;
// Names tried for a temporary file before the write gives up.
constexpr int MAX_TEMP_NAME_ATTEMPTS = 100;

std::atomic<WriteFailureHook> gFailureHook{nullptr};
std::atomic<WriteFaultHook> gFaultHook{nullptr};
std::atomic<ReplaceStepHook> gStepHook{nullptr};
std::atomic<ReadFaultHook> gReadFaultHook{nullptr};

// The system's text for an error code; safe on any thread.
std::string ErrorText(int error)
{
    char buf[256];
    return strerror_r(error, buf, sizeof buf);
}

// Reports a failed write and returns false, for the callers' return statements.
bool Fail(const char *path, const std::string &reason)
{
    if (WriteFailureHook hook = gFailureHook.load())
        hook(path, reason.c_str());
    return false;
}

WriteFault FaultFor(const char *path, size_t bytes)
{
    WriteFaultHook hook = gFaultHook.load();
    return hook ? hook(path, bytes) : WriteFault{};
}

// A file read through a played fault: reads fail with the fault's error from byte room on.
struct FaultedRead {
    int fd;
    ReadFault fault;
};

ssize_t FaultedReadBytes(void *cookie, char *buf, size_t size)
{
    FaultedRead *r = static_cast<FaultedRead *>(cookie);
    off_t at = lseek(r->fd, 0, SEEK_CUR);
    if (at < 0)
        return -1;
    if ((size_t)at >= r->fault.room) {
        errno = r->fault.error;
        return -1;
    }
    return read(r->fd, buf, std::min(size, r->fault.room - (size_t)at));
}

int FaultedSeek(void *cookie, off64_t *offset, int whence)
{
    off_t at = lseek(static_cast<FaultedRead *>(cookie)->fd, (off_t)*offset, whence);
    if (at < 0)
        return -1;
    *offset = at;
    return 0;
}

int FaultedClose(void *cookie)
{
    FaultedRead *r = static_cast<FaultedRead *>(cookie);
    int result = close(r->fd);
    delete r;
    return result;
}

// The stream of fd, through the read fault the hook plays for path, if any.
FILE *OpenRead(int fd, const char *path, const char *mode, const struct stat &st)
{
    ReadFaultHook hook = gReadFaultHook.load();
    ReadFault fault = hook ? hook(path, (size_t)st.st_size) : ReadFault{};
    if (!fault.error)
        return fdopen(fd, mode);
    cookie_io_functions_t io{FaultedReadBytes, nullptr, FaultedSeek, FaultedClose};
    FaultedRead *r = new FaultedRead{fd, fault};
    FILE *f = fopencookie(r, mode, io);
    if (!f)
        delete r;
    return f;
}

void Step(ReplaceStep step)
{
    if (ReplaceStepHook hook = gStepHook.load())
        hook(step);
}

// Writes all of bytes; false with errno set when it stops, also by a played fault.
bool WriteAll(int fd, const std::string &bytes, const WriteFault &fault)
{
    size_t total = bytes.size();
    if (fault.error && fault.room < total)
        total = fault.room;
    const char *p = bytes.data();
    size_t left = total;
    while (left > 0) {
        ssize_t w = write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        left -= (size_t)w;
    }
    if (total < bytes.size()) {
        errno = fault.error;
        return false;
    }
    return true;
}

std::string FolderOf(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool OwnedByUserOrRoot(const struct stat &st)
{
    return st.st_uid == geteuid() || st.st_uid == 0;
}

// Follows symbolic links from path to the file they name, each link only when it
// and its folder belong to the user or root and no one else can write them:
// else whoever may change them decides where our data goes.
bool FollowOwnLinks(const std::string &path, std::string &out, std::string &why)
{
    std::string cur = path;
    for (int hops = 0;; ++hops) {
        struct stat lst;
        if (lstat(cur.c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) {
            out = cur;
            return true;
        }
        if (hops == MAX_LINK_HOPS) {
            why = "too many symbolic links";
            return false;
        }
        std::string folder = FolderOf(cur);
        struct stat fst;
        if (!OwnedByUserOrRoot(lst)) {
            why = "the symbolic link '" + cur + "' belongs to another user";
            return false;
        }
        if (stat(folder.c_str(), &fst) != 0 || !OwnedByUserOrRoot(fst) ||
            (fst.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            why = "others may change the folder of the symbolic link '" + cur + "'";
            return false;
        }
        char buf[PATH_MAX];
        ssize_t n = readlink(cur.c_str(), buf, sizeof buf - 1);
        if (n <= 0) {
            why = ErrorText(errno);
            return false;
        }
        buf[n] = 0;
        cur = buf[0] == '/' ? std::string(buf) : folder + "/" + buf;
    }
}

// True when the file's mode lets no one write it, or does not let us.
bool IsMarkedReadOnly(const struct stat &st, const std::string &path)
{
    if ((st.st_mode & 0222) == 0)
        return true;
    return geteuid() != 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
           errno == EACCES;
}

// True for a name of our temporary pattern for base, "BASE.tmp<pid>.<n>"; pid is its writer.
bool IsTemporaryOf(const char *name, const std::string &base, pid_t &pid)
{
    std::string prefix = base + ".tmp";
    if (strncmp(name, prefix.c_str(), prefix.size()) != 0)
        return false;
    const char *p = name + prefix.size();
    long long value = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        if (digits == 10)
            return false;
        value = value * 10 + (*p - '0');
    }
    if (digits == 0 || *p != '.' || value <= 0 || value > INT_MAX)
        return false;
    int counterDigits = 0;
    for (++p; *p >= '0' && *p <= '9'; ++p)
        ++counterDigits;
    if (counterDigits == 0 || *p)
        return false;
    pid = (pid_t)value;
    return true;
}

// Removes the temporary files of base in folder whose writer is gone: a write
// killed before its rename leaves one.
void RemoveStaleTemporaries(const std::string &folder, const std::string &base)
{
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    int dfd = dirfd(dir);
    while (dirent *e = readdir(dir)) {
        pid_t pid;
        if (!IsTemporaryOf(e->d_name, base, pid) || pid == getpid())
            continue;
        if (kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st;
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            unlinkat(dfd, e->d_name, 0);
    }
    closedir(dir);
}

// The file a replace of path goes to (through own links only), and what is
// there now; false (reported) when it may not be replaced.
bool FindReplaceTarget(const char *path, std::string &target, struct stat &st, bool &exists)
{
    std::string why;
    if (!FollowOwnLinks(ResolvePath(path), target, why))
        return Fail(path, why);
    exists = lstat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return Fail(path, ErrorText(errno));
    if (exists && !S_ISREG(st.st_mode))
        return Fail(path, "not a regular file");
    if (exists && IsMarkedReadOnly(st, target))
        return Fail(path, "the file is marked read-only");
    return true;
}

// Gives a new file the mode and, where we may, the owner of the one it replaces.
void TakeOverModeAndOwner(int fd, const struct stat &old)
{
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, (uid_t)-1, old.st_gid) != 0) {
        // Not ours to give away: the new file is the writer's, as any new file.
    }
    if (fchmod(fd, old.st_mode & 0777) != 0) {
        // It keeps the mode it has, which loses nothing.
    }
}

// Flushes a folder, so that a rename in it survives a power cut; false with errno.
bool FlushFolder(const std::string &folder)
{
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return true;
    bool ok = fsync(dir) == 0 || errno == EINVAL;
    int error = errno;
    close(dir);
    errno = error;
    return ok;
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
    if (!path || !*path || !mode)
        return nullptr;
    std::string p = ResolvePath(path);
    if (mode[0] != 'r' || strchr(mode, '+'))
        return fopen(p.c_str(), mode);
    // A pipe or device in a file's place would hold the reader until someone writes.
    int fd = open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    FILE *f = OpenRead(fd, path, mode, st);
    if (!f)
        close(fd);
    return f;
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

bool ReadWholeFile(const char *path, std::string &out, uint64_t most)
{
    out.clear();
    FILE *f = OpenFile(path, "rb");
    if (!f)
        return false;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || uint64_t(st.st_size) > most) {
        fclose(f);
        return false;
    }
    // Room for the whole file at once, with no doubling as it grows.
    out.reserve(size_t(st.st_size));
    char buf[65536];
    size_t n;
    bool ok = true;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
        // A file that grows while it is read is held to the same bound.
        if (out.size() + n > most) {
            ok = false;
            break;
        }
        out.append(buf, n);
    }
    ok = ok && !ferror(f);
    fclose(f);
    if (!ok) {
        out.clear();
        out.shrink_to_fit();
    }
    return ok;
}

bool WriteFileAtomic(const char *path, const std::string &bytes)
{
    if (!path || !*path)
        return false;
    std::string target;
    struct stat st;
    bool exists;
    if (!FindReplaceTarget(path, target, st, exists))
        return false;

    std::string folder = FolderOf(target);
    RemoveStaleTemporaries(folder, target.substr(target.rfind('/') + 1));
    WriteFault fault = FaultFor(path, bytes.size());
    if (fault.error && fault.room == 0)
        return Fail(path, ErrorText(fault.error));

    static std::atomic<unsigned> counter{0};
    std::string tmp;
    int fd = -1;
    // A name of ours may be left from an earlier process that had our pid.
    for (int attempt = 0; fd < 0 && attempt < MAX_TEMP_NAME_ATTEMPTS; ++attempt) {
        tmp = target + ".tmp" + std::to_string(getpid()) + "." + std::to_string(counter++);
        // Private until it has the old file's mode; a new file gets the usual mode.
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(path, ErrorText(errno));
    if (exists)
        TakeOverModeAndOwner(fd, st);

    int error = 0;
    if (!WriteAll(fd, bytes, fault))
        error = errno;
    if (!error)
        Step(ReplaceStep::TempWritten);
    if (!error && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error)
        Step(ReplaceStep::TempFlushed);
    if (!error && rename(tmp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        unlink(tmp.c_str());
        return Fail(path, ErrorText(error));
    }
    Step(ReplaceStep::Renamed);
    // The rename itself must reach the disk, or a power cut brings the old file back.
    if (!FlushFolder(folder))
        return Fail(path, ErrorText(errno));
    return true;
}

bool MoveFileOver(const char *from, const char *to)
{
    if (!from || !*from || !to || !*to)
        return false;
    std::string target;
    struct stat st;
    bool exists;
    if (!FindReplaceTarget(to, target, st, exists))
        return false;
    std::string source = ResolvePath(from);
    int fd = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Fail(to, ErrorText(errno));
    if (exists)
        TakeOverModeAndOwner(fd, st);
    close(fd);
    if (rename(source.c_str(), target.c_str()) != 0)
        return Fail(to, ErrorText(errno));
    if (!FlushFolder(FolderOf(target)))
        return Fail(to, ErrorText(errno));
    return true;
}

bool AppendToFile(const char *path, const std::string &bytes, bool truncate)
{
    if (!path || !*path)
        return false;
    WriteFault fault = FaultFor(path, bytes.size());
    if (fault.error && fault.room == 0)
        return Fail(path, ErrorText(fault.error));
    // Through own links only, as a replace: starting the file anew empties what it names.
    std::string target, why;
    if (!FollowOwnLinks(ResolvePath(path), target, why))
        return Fail(path, why);
    struct stat st;
    if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Fail(path, "not a regular file");
    // Never waits for a reader, should a pipe take the file's place meanwhile.
    int fd = open(target.c_str(),
                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0)
        return Fail(path, errno == ENXIO ? "not a regular file" : ErrorText(errno));
    // Checked before anything changes: root could write a read-only file.
    if (fstat(fd, &st) != 0)
        why = ErrorText(errno);
    else if (!S_ISREG(st.st_mode))
        why = "not a regular file";
    else if ((st.st_mode & 0222) == 0)
        why = "the file is marked read-only";
    if (!why.empty()) {
        close(fd);
        return Fail(path, why);
    }
    int error = 0;
    off_t start = truncate ? 0 : st.st_size;
    if (truncate && ftruncate(fd, 0) != 0)
        error = errno;
    if (!error && !WriteAll(fd, bytes, fault)) {
        error = errno;
        // A piece cut short is taken out again.
        if (ftruncate(fd, start) != 0) {
        }
    }
    if (close(fd) != 0 && !error)
        error = errno;
    if (error)
        return Fail(path, ErrorText(error));
    return true;
}

WriteFailureHook SetWriteFailureHook(WriteFailureHook hook)
{
    return gFailureHook.exchange(hook);
}

void ReportWriteFailure(const char *path, const char *reason)
{
    if (path)
        Fail(path, reason ? reason : "");
}

void SetWriteFaultHook(WriteFaultHook hook)
{
    gFaultHook.store(hook);
}

void SetReadFaultHook(ReadFaultHook hook)
{
    gReadFaultHook.store(hook);
}

void SetReplaceStepHook(ReplaceStepHook hook)
{
    gStepHook.store(hook);
}

bool CanWriteInFolder(const char *folder, std::string &reason)
{
    reason.clear();
    if (!folder || !*folder)
        return false;
    std::string block(4096, '\0');
    WriteFault fault = FaultFor(folder, block.size());
    if (fault.error && fault.room == 0) {
        reason = ErrorText(fault.error);
        return false;
    }
    std::string p = ResolvePath(folder);
    // A file without a name: nothing is left behind, whatever happens to us.
    int fd = open(p.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            reason = ErrorText(errno);
            return false;
        }
        // No unnamed files on this file system: ask for the permission only.
        if (access(p.c_str(), W_OK) != 0) {
            reason = ErrorText(errno);
            return false;
        }
        return true;
    }
    // One block of data: a full disk takes a new file but not its data.
    bool ok = WriteAll(fd, block, fault);
    if (!ok)
        reason = ErrorText(errno);
    close(fd);
    return ok;
}

FolderLock &FolderLock::operator=(FolderLock &&other) noexcept
{
    if (this != &other) {
        Release();
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

FolderLock::Result FolderLock::Take(const char *path)
{
    Release();
    if (!path || !*path)
        return UNAVAILABLE;
    int fd = open(ResolvePath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return UNAVAILABLE;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? HELD_ELSEWHERE : UNAVAILABLE;
    }
    mFd = fd;
    return TAKEN;
}

void FolderLock::Release()
{
    if (mFd >= 0)
        close(mFd);
    mFd = -1;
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

bool IsSameFile(const char *a, const char *b)
{
    struct stat sa, sb;
    return a && b && stat(ResolvePath(a).c_str(), &sa) == 0 && stat(ResolvePath(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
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
