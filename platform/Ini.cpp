#include "platform/Ini.h"

#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace fw {

namespace {

// Writers read, change and replace a file as one step; two threads must not interleave.
std::mutex gIniWriteMutex;

// The system's text for an error code; safe on any thread.
std::string ErrorText(int error)
{
    char buf[256];
    return strerror_r(error, buf, sizeof buf);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Names match ignoring ASCII letter case, as the C locale's strcasecmp does.
unsigned char Fold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 32) : c;
}

struct FoldHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept
    {
        uint64_t h = 14695981039346656037ull;
        for (char c : s)
            h = (h ^ Fold((unsigned char)c)) * 1099511628211ull;
        return (size_t)h;
    }
};

struct FoldEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (Fold((unsigned char)a[i]) != Fold((unsigned char)b[i]))
                return false;
        return true;
    }
};

template <typename T> using FoldMap = std::unordered_map<std::string, T, FoldHash, FoldEqual>;

// How a line ended in the file; a new line, or a last line with none, takes the file's own.
enum Ending : unsigned char { END_NONE, END_LF, END_CR, END_CRLF };

const char *EndingText(Ending e)
{
    return e == END_LF ? "\n" : e == END_CR ? "\r" : "\r\n";
}

enum LineKind : unsigned char { LINE_OTHER, LINE_SECTION, LINE_KEY };

struct Line {
    std::string text; // without its line ending
    Ending ending = END_NONE;
    LineKind kind = LINE_OTHER;
    bool quoted = false; // key lines: the value had matching quotes on both ends
    std::string name;    // section name or key, trimmed
    std::string value;   // key lines: trimmed value, quotes removed
};

// A UTF-8 byte-order mark, as some Windows editors begin a file.
const char kBom[] = "\xEF\xBB\xBF";
constexpr size_t BOM_SIZE = 3;

struct Document {
    std::vector<Line> lines;
    bool bom = false;
    Ending ending = END_CRLF;
};

// A parsed file with its lookup tables; never changed once made, so readers share it.
struct Parsed {
    struct Section {
        size_t header;
        FoldMap<size_t> keys; // the first line of each key
    };
    Document doc;
    FoldMap<Section> sections;      // the first header of each name
    std::vector<std::string> names; // section names in file order, empty names left out
    size_t memory = 0;              // bytes it takes, about
};

// What a string takes beside itself, about.
size_t HeapBytes(const std::string &s)
{
    return s.capacity() + 1 > sizeof(std::string) ? s.capacity() + 1 : 0;
}

// What an entry of a lookup table takes beside its name, about.
constexpr size_t TABLE_ENTRY_BYTES = 64;

// A name or value ends at its first zero byte, as the C strings that ask for or take it do.
std::string_view CutAtZero(std::string_view name)
{
    size_t zero = name.find('\0');
    return zero == std::string_view::npos ? name : name.substr(0, zero);
}

Line ParseLine(std::string text, Ending ending)
{
    Line line;
    line.ending = ending;
    std::string_view t = Trim(text);
    if (!t.empty() && t[0] != ';') {
        size_t close = t[0] == '[' ? t.rfind(']') : std::string_view::npos;
        size_t eq = t.find('=');
        if (close != std::string_view::npos) {
            // A header ends at the last ']' of its line.
            line.kind = LINE_SECTION;
            line.name = std::string(Trim(CutAtZero(t.substr(1, close - 1))));
        } else if (eq != std::string_view::npos) {
            line.kind = LINE_KEY;
            line.name = std::string(Trim(CutAtZero(t.substr(0, eq))));
            // Values are handed out as C strings: a zero byte ends one, before its quotes are seen.
            std::string_view v = CutAtZero(Trim(t.substr(eq + 1)));
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
                v = v.substr(1, v.size() - 2);
                line.quoted = true;
            }
            line.value = std::string(v);
        }
    }
    line.text = std::move(text);
    return line;
}

Document ParseDocument(const std::string &bytes)
{
    Document doc;
    size_t pos = 0;
    if (bytes.compare(0, BOM_SIZE, kBom) == 0) {
        doc.bom = true;
        pos = BOM_SIZE;
    }
    bool sawLf = false, sawCr = false, sawCrLf = false;
    while (pos < bytes.size()) {
        // CR, LF and CRLF each end a line.
        size_t end = bytes.find_first_of("\r\n", pos);
        Ending ending = END_NONE;
        size_t next = bytes.size();
        if (end == std::string::npos) {
            end = bytes.size();
        } else if (bytes[end] == '\n') {
            ending = END_LF;
            sawLf = true;
            next = end + 1;
        } else if (end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            ending = END_CRLF;
            sawCrLf = true;
            next = end + 2;
        } else {
            ending = END_CR;
            sawCr = true;
            next = end + 1;
        }
        doc.lines.push_back(ParseLine(bytes.substr(pos, end - pos), ending));
        pos = next;
    }
    // New lines follow the file's own ending; a new file gets CRLF like the originals.
    doc.ending = sawCrLf ? END_CRLF : sawLf ? END_LF : sawCr ? END_CR : END_CRLF;
    return doc;
}

std::shared_ptr<const Parsed> Index(Document doc)
{
    auto parsed = std::make_shared<Parsed>();
    parsed->doc = std::move(doc);
    Parsed::Section *current = nullptr;
    const std::vector<Line> &lines = parsed->doc.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &l = lines[i];
        if (l.kind == LINE_SECTION) {
            if (!l.name.empty())
                parsed->names.push_back(l.name);
            // A later header of a name already seen holds keys no lookup reaches.
            auto [it, added] = parsed->sections.try_emplace(l.name, Parsed::Section{i, {}});
            current = added ? &it->second : nullptr;
        } else if (l.kind == LINE_KEY && current) {
            current->keys.try_emplace(l.name, i);
        }
    }
    size_t memory = sizeof(Parsed) + lines.capacity() * sizeof(Line);
    for (const Line &l : lines)
        memory += HeapBytes(l.text) + HeapBytes(l.name) + HeapBytes(l.value);
    for (const auto &kv : parsed->sections)
        memory += (kv.second.keys.size() + 1) * TABLE_ENTRY_BYTES + HeapBytes(kv.first);
    for (const std::string &name : parsed->names)
        memory += sizeof(std::string) + HeapBytes(name);
    parsed->memory = memory;
    return parsed;
}

std::string Serialise(const Document &doc)
{
    std::string out;
    if (doc.bom)
        out = kBom;
    for (const Line &l : doc.lines) {
        out += l.text;
        out += EndingText(l.ending == END_NONE ? doc.ending : l.ending);
    }
    return out;
}

// Index of the first header of section, or -1.
int FindSection(const Document &doc, std::string_view section)
{
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        if (doc.lines[i].kind == LINE_SECTION && FoldEqual()(doc.lines[i].name, section))
            return (int)i;
    }
    return -1;
}

// One past the last line of the section that starts at header.
size_t SectionEnd(const Document &doc, int header)
{
    size_t i = (size_t)header + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != LINE_SECTION)
        ++i;
    return i;
}

int FindKey(const Document &doc, int header, std::string_view key)
{
    size_t end = SectionEnd(doc, header);
    for (size_t i = (size_t)header + 1; i < end; ++i) {
        if (doc.lines[i].kind == LINE_KEY && FoldEqual()(doc.lines[i].name, key))
            return (int)i;
    }
    return -1;
}

// --- The parsed-file cache ---

// Files kept parsed: the game reads a handful (config, language, players, scores, sound).
constexpr size_t MAX_CACHED_FILES = 8;
// All kept files together, in the memory their parses take: players.ini with
// six saved games takes about 0.7 MB, and any file within the bounds of an INI
// file less than 24 MB, so each one can be kept and read once.
constexpr size_t MAX_CACHED_BYTES = 32 << 20;
// A file changed this recently may change again within one tick of the file
// system's clock without its identity showing it; it is read again until older.
constexpr long long RACY_NANOSECONDS = 20000000;
// Whole-second times come from file systems whose clock ticks once or twice a second.
constexpr long long RACY_COARSE_NANOSECONDS = 2000000000;

// What tells one version of a file from another without reading it.
struct Identity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;

    bool operator==(const Identity &o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

Identity IdentityOf(const struct stat &st)
{
    return Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Never destroyed, as the cache that reads it.
std::function<long long()> &ClockSource()
{
    static auto *source = new std::function<long long()>;
    return *source;
}

timespec Now()
{
    timespec t{};
    if (const std::function<long long()> &source = ClockSource()) {
        long long ns = source();
        t.tv_sec = (time_t)(ns / 1000000000LL);
        t.tv_nsec = (long)(ns % 1000000000LL);
    } else {
        clock_gettime(CLOCK_REALTIME, &t);
    }
    return t;
}

// True when the file was changed so shortly before readStart that a change
// after it could leave its identity as it was.
bool IsRacy(const Identity &id, const timespec &readStart)
{
    const bool changedLater =
        id.changed.tv_sec > id.modified.tv_sec ||
        (id.changed.tv_sec == id.modified.tv_sec && id.changed.tv_nsec > id.modified.tv_nsec);
    const timespec &last = changedLater ? id.changed : id.modified;
    long long window = last.tv_nsec == 0 ? RACY_COARSE_NANOSECONDS : RACY_NANOSECONDS;
    long long age = (long long)(readStart.tv_sec - last.tv_sec) * 1000000000LL +
                    (readStart.tv_nsec - last.tv_nsec);
    return age < window;
}

// An open descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor &&o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Descriptor &operator=(Descriptor &&o) noexcept
    {
        std::swap(fd_, o.fd_);
        return *this;
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_ = -1;
};

struct CacheEntry {
    Identity id;
    bool racy;
    size_t memory; // what its parse takes
    unsigned long long lastUse;
    std::shared_ptr<const Parsed> parsed;
    // A plain name in the current directory keeps its file open: while the
    // directory is the same, the open file's status alone tells whether the
    // name still means that content (a replaced or removed file loses its link).
    Descriptor file;
    unsigned long dirChanges;
};

struct Cache {
    std::mutex mutex;
    // Keyed by the path as given, with slashes; an entry counts only while the
    // file keeps its identity.
    std::unordered_map<std::string, CacheEntry> entries;
    unsigned long long uses = 0;
};

// Never destroyed: a setting written while the program ends still finds it.
Cache &TheCache()
{
    static Cache *cache = new Cache;
    return *cache;
}

// Keeps parsed as the content of the file path with that identity.
void Remember(const std::string &path, const Identity &id, const timespec &readStart, size_t memory,
              std::shared_ptr<const Parsed> parsed, Descriptor file = Descriptor(),
              unsigned long dirChanges = 0)
{
    Cache &cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.erase(path);
    if (memory > MAX_CACHED_BYTES)
        return;
    size_t total = memory;
    for (const auto &kv : cache.entries)
        total += kv.second.memory;
    // The least recently used files go first.
    while (!cache.entries.empty() &&
           (cache.entries.size() >= MAX_CACHED_FILES || total > MAX_CACHED_BYTES)) {
        auto oldest = std::min_element(
            cache.entries.begin(), cache.entries.end(),
            [](const auto &a, const auto &b) { return a.second.lastUse < b.second.lastUse; });
        total -= oldest->second.memory;
        cache.entries.erase(oldest);
    }
    cache.entries.emplace(path, CacheEntry{id, IsRacy(id, readStart), memory, ++cache.uses,
                                           std::move(parsed), std::move(file), dirChanges});
}

void Forget(const std::string &path)
{
    Cache &cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.erase(path);
}

// The kept content of name when its open file shows no change and the current
// directory has not changed since; null otherwise.
std::shared_ptr<const Parsed> CachedByDescriptor(const std::string &name, unsigned long dirChanges)
{
    Cache &cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.entries.find(name);
    if (it == cache.entries.end() || it->second.racy || it->second.file.Get() < 0 ||
        it->second.dirChanges != dirChanges)
        return nullptr;
    struct stat st;
    if (fstat(it->second.file.Get(), &st) != 0 || st.st_nlink == 0 ||
        !(IdentityOf(st) == it->second.id))
        return nullptr;
    it->second.lastUse = ++cache.uses;
    return it->second.parsed;
}

// The kept content of the file path names now, with identity id; null when none.
std::shared_ptr<const Parsed> CachedByPath(const std::string &path, const Identity &id,
                                           unsigned long dirChanges)
{
    Cache &cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.entries.find(path);
    if (it == cache.entries.end() || it->second.racy || !(it->second.id == id))
        return nullptr;
    // The name means the open file in this directory too.
    it->second.dirChanges = dirChanges;
    it->second.lastUse = ++cache.uses;
    return it->second.parsed;
}

// The path with slashes for backslashes.
std::string Slashes(const char *path)
{
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// The path as the file system knows it: backslashes and letter case resolved.
// st receives its status; false when there is no such file.
bool Resolve(const char *path, std::string &resolved, struct stat &st)
{
    resolved = Slashes(path);
    if (stat(resolved.c_str(), &st) == 0)
        return true;
    resolved = ResolvePath(path);
    return stat(resolved.c_str(), &st) == 0;
}

// Line breaks as the parse counts them: CR, LF and CRLF each one.
size_t CountLineBreaks(const std::string &bytes)
{
    size_t breaks = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++breaks;
    }
    return breaks;
}

// Reads the whole regular file open on fd from its start; false with why set
// when it cannot, or when it goes beyond the bounds of an INI file.
bool ReadAll(int fd, std::string &out, std::string &why)
{
    out.clear();
    char buf[65536];
    for (off_t at = 0;;) {
        ssize_t n = pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = ErrorText(errno);
            return false;
        }
        if (n == 0)
            break;
        // A file that grows while it is read stops here too.
        if (out.size() + (size_t)n > MAX_INI_FILE_BYTES) {
            why = "the file holds more than " + std::to_string(MAX_INI_FILE_BYTES) + " bytes";
            out.clear();
            return false;
        }
        out.append(buf, (size_t)n);
        at += n;
    }
    if (CountLineBreaks(out) > MAX_INI_LINES) {
        why = "the file holds more than " + std::to_string(MAX_INI_LINES) + " lines";
        out.clear();
        return false;
    }
    return true;
}

// Opens path for reading without waiting on a pipe or device; -1 when it is no
// regular file. One it makes (O_CREAT) gets the mode any new file gets.
int OpenRegular(const char *path, int extraFlags, struct stat &st)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags, 0666);
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The parsed content of the file; null when it cannot be read.
std::shared_ptr<const Parsed> Get(const char *path)
{
    if (!path || !*path)
        return nullptr;
    const std::string name = Slashes(path);
    // A name with no folder, in the current directory: the common case of the game's files.
    const bool plainName = name.find('/') == std::string::npos;
    const unsigned long dirChanges = CurrentDirChanges();
    if (plainName) {
        if (std::shared_ptr<const Parsed> kept = CachedByDescriptor(name, dirChanges))
            return kept;
    }
    std::string resolved;
    struct stat st;
    if (!Resolve(path, resolved, st) || !S_ISREG(st.st_mode))
        return nullptr;
    if (std::shared_ptr<const Parsed> kept = CachedByPath(resolved, IdentityOf(st), dirChanges))
        return kept;

    const timespec readStart = Now();
    // Only a file that the name itself names, not through a link, may be watched by its descriptor.
    const bool watch = plainName && resolved == name;
    int fd = OpenRegular(resolved.c_str(), watch ? O_NOFOLLOW : 0, st);
    bool watched = fd >= 0 && watch;
    if (fd < 0 && watch && errno == ELOOP)
        fd = OpenRegular(resolved.c_str(), 0, st);
    if (fd < 0)
        return nullptr;
    Descriptor file(fd);
    std::string bytes, why;
    if (!ReadAll(fd, bytes, why))
        return nullptr;
    // The identity taken before the read: a change made while reading shows at the next one.
    std::shared_ptr<const Parsed> parsed = Index(ParseDocument(bytes));
    Remember(resolved, IdentityOf(st), readStart, parsed->memory, parsed,
             watched ? std::move(file) : Descriptor(), dirChanges);
    return parsed;
}

// The value line of [section] key, or null. Both names are trimmed first.
const Line *Lookup(const Parsed &p, const char *section, const char *key)
{
    // An empty key asks for nothing, as in Windows.
    if (!section || !key || Trim(key).empty())
        return nullptr;
    auto s = p.sections.find(Trim(section));
    if (s == p.sections.end())
        return nullptr;
    auto k = s->second.keys.find(Trim(key));
    if (k == s->second.keys.end())
        return nullptr;
    return &p.doc.lines[k->second];
}

// --- Writing under a lock ---

// Replacements are rare and short: a lock that stays taken this long is not waited for.
constexpr int LOCK_WAIT_MS = 2000;
// A file replaced again and again between our open and our lock is given up on.
constexpr int MAX_LOCK_ATTEMPTS = 64;

// The file a writer holds: its descriptor carries an exclusive advisory lock on
// the very file the path names; closing it lets the next writer in.
class LockedFile {
public:
    ~LockedFile()
    {
        if (fd_ >= 0)
            close(fd_);
    }

    // Opens and locks the file at path, making it (empty) when create is set and
    // it is missing. missing is set when there is none and none was made. False
    // with why set when the file cannot be opened or made.
    bool Open(const std::string &path, bool create, bool &missing, std::string &why)
    {
        missing = false;
        for (int attempt = 0; attempt < MAX_LOCK_ATTEMPTS; ++attempt) {
            struct stat st;
            int fd = OpenRegular(path.c_str(), 0, st);
            bool made = false;
            if (fd < 0 && errno == ENOENT) {
                if (!create || DanglingLink(path)) {
                    missing = true;
                    return true;
                }
                fd = OpenRegular(path.c_str(), O_CREAT | O_EXCL, st);
                if (fd < 0 && errno == EEXIST)
                    continue; // made by another writer meanwhile
                made = true;
            }
            if (fd < 0) {
                why = errno == EINVAL ? "not a regular file" : ErrorText(errno);
                return false;
            }
            TakeLock(fd);
            // The path may name a newer file by now: a lock on the one it replaced guards nothing.
            struct stat now;
            if (stat(path.c_str(), &now) != 0 || now.st_dev != st.st_dev ||
                now.st_ino != st.st_ino) {
                close(fd);
                continue;
            }
            fd_ = fd;
            made_ = made;
            path_ = path;
            return true;
        }
        why = "the file is replaced again and again";
        return false;
    }

    // The content of the locked file; empty when there is none. False with why set.
    bool Read(std::string &bytes, std::string &why) const
    {
        bytes.clear();
        return fd_ < 0 || ReadAll(fd_, bytes, why);
    }

    // After a failed write: the empty file this writer made goes again.
    void RemoveIfMade()
    {
        struct stat held, now;
        if (made_ && fstat(fd_, &held) == 0 && held.st_size == 0 &&
            stat(path_.c_str(), &now) == 0 && now.st_dev == held.st_dev &&
            now.st_ino == held.st_ino)
            unlink(path_.c_str());
    }

private:
    static bool DanglingLink(const std::string &path)
    {
        struct stat st;
        return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }

    // Waits a bounded time for the lock. A file system without locks, or a lock
    // held past the wait, leaves the write to the in-process order and the re-read alone.
    static void TakeLock(int fd)
    {
        for (int waited = 0; waited < LOCK_WAIT_MS; ++waited) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            timespec ms{0, 1000000};
            nanosleep(&ms, nullptr);
        }
    }

    int fd_ = -1;
    bool made_ = false;
    std::string path_;
};

// Replaces the file with doc and keeps doc as its content.
bool Replace(const std::string &path, LockedFile &file, Document doc)
{
    const std::string bytes = Serialise(doc);
    // A file beyond the bounds could never be read, nor written, again.
    std::string beyond;
    if (bytes.size() > MAX_INI_FILE_BYTES)
        beyond = std::to_string(MAX_INI_FILE_BYTES) + " bytes";
    else if (CountLineBreaks(bytes) > MAX_INI_LINES)
        beyond = std::to_string(MAX_INI_LINES) + " lines";
    if (!beyond.empty()) {
        file.RemoveIfMade();
        ReportWriteFailure(path.c_str(), ("the file would hold more than " + beyond).c_str());
        return false;
    }
    if (!WriteFileAtomic(path.c_str(), bytes)) {
        file.RemoveIfMade();
        Forget(path);
        return false;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        Forget(path);
        return true;
    }
    std::shared_ptr<const Parsed> parsed = Index(std::move(doc));
    Remember(path, IdentityOf(st), Now(), parsed->memory, parsed);
    return true;
}

bool HasBreakingChar(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool ValidSection(std::string_view trimmed)
{
    return !trimmed.empty() && !HasBreakingChar(trimmed) &&
           trimmed.find(']') == std::string_view::npos && trimmed[0] != '[';
}

bool ValidKey(std::string_view trimmed)
{
    return !trimmed.empty() && !HasBreakingChar(trimmed) &&
           trimmed.find('=') == std::string_view::npos && trimmed[0] != '[' && trimmed[0] != ';';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

void SetIniClockSource(std::function<long long()> source)
{
    ClockSource() = std::move(source);
}

bool IsValidIniSection(const char *section)
{
    return section && ValidSection(Trim(section));
}

bool IsValidIniKey(const char *key)
{
    return key && ValidKey(Trim(key));
}

bool IsValidIniValue(const char *value)
{
    return value && !HasBreakingChar(value);
}

std::string GetPrivateProfileValue(const char *section, const char *key, const char *def,
                                   const char *path, bool *found)
{
    std::shared_ptr<const Parsed> parsed = Get(path);
    const Line *line = parsed ? Lookup(*parsed, section, key) : nullptr;
    if (found)
        *found = line != nullptr;
    if (line)
        return line->value;
    std::string d = def ? def : "";
    while (!d.empty() && IsBlank(d.back()))
        d.pop_back();
    return d;
}

size_t GetPrivateProfileString(const char *section, const char *key, const char *def, char *out,
                               size_t size, const char *path)
{
    if (!out || size == 0)
        return 0;
    std::shared_ptr<const Parsed> parsed = Get(path);
    const Line *line = parsed ? Lookup(*parsed, section, key) : nullptr;
    std::string_view value;
    if (line) {
        value = line->value;
    } else {
        value = def ? def : "";
        while (!value.empty() && IsBlank(value.back()))
            value.remove_suffix(1);
    }
    size_t n = value.size() < size - 1 ? value.size() : size - 1;
    // Windows cuts a quoted value with its closing quote still on, then drops
    // that last character: one that exactly fills the buffer loses one more.
    if (line && line->quoted && value.size() == size - 1 && n > 0)
        --n;
    memcpy(out, value.data(), n);
    out[n] = 0;
    return n;
}

bool WritePrivateProfileString(const char *section, const char *key, const char *value,
                               const char *path)
{
    if (!path || !*path || !section)
        return false;
    std::lock_guard<std::mutex> lock(gIniWriteMutex);
    std::string resolved;
    struct stat st;
    Resolve(path, resolved, st);
    // Names are written and matched as Windows takes them: trimmed of blanks.
    const std::string_view s = Trim(section);
    const std::string_view k = key ? Trim(key) : std::string_view();
    const char *refusal = nullptr;
    if (!ValidSection(s))
        refusal = "a section name";
    else if (key && !ValidKey(k))
        refusal = "a key name";
    else if (key && value && !IsValidIniValue(value))
        refusal = "a value";
    if (refusal) {
        // Told without the text itself, which may hold the very line breaks refused.
        ReportWriteFailure(resolved.c_str(),
                           (std::string(refusal) + " that an INI file cannot hold").c_str());
        return false;
    }

    LockedFile file;
    bool missing = false;
    const bool adds = key && value;
    std::string why;
    // There but unreadable: never replace what we could not read.
    if (!file.Open(resolved, adds, missing, why)) {
        ReportWriteFailure(resolved.c_str(), why.c_str());
        return false;
    }
    if (missing && !adds)
        return true;
    // Always what is on disk now, never the cache: an edit made outside since is kept.
    std::string bytes;
    if (!file.Read(bytes, why)) {
        ReportWriteFailure(resolved.c_str(), why.c_str());
        return false;
    }
    Document doc = ParseDocument(bytes);

    int header = FindSection(doc, s);
    if (!key) {
        if (header < 0)
            return true;
        size_t end = SectionEnd(doc, header);
        doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + (long)end);
        return Replace(resolved, file, std::move(doc));
    }
    std::string line = std::string(k) + "=" + (value ? value : "");
    if (header < 0) {
        if (!value)
            return true;
        doc.lines.push_back(ParseLine("[" + std::string(s) + "]", END_NONE));
        doc.lines.push_back(ParseLine(line, END_NONE));
        return Replace(resolved, file, std::move(doc));
    }
    int at = FindKey(doc, header, k);
    if (!value) {
        if (at < 0)
            return true;
        doc.lines.erase(doc.lines.begin() + at);
    } else if (at >= 0) {
        // The key keeps the spelling and the line ending it has in the file.
        Line &old = doc.lines[(size_t)at];
        old = ParseLine(old.name + "=" + value, old.ending);
    } else {
        // After the section's last non-blank line, so blank separators stay between sections.
        size_t end = SectionEnd(doc, header);
        while (end > (size_t)header + 1 && Trim(doc.lines[end - 1].text).empty())
            --end;
        doc.lines.insert(doc.lines.begin() + (long)end, ParseLine(line, END_NONE));
    }
    return Replace(resolved, file, std::move(doc));
}

bool GetPrivateProfileStruct(const char *section, const char *key, void *buffer, size_t size,
                             const char *path)
{
    if (!buffer)
        return false;
    std::shared_ptr<const Parsed> parsed = Get(path);
    const Line *line = parsed ? Lookup(*parsed, section, key) : nullptr;
    if (!line)
        return false;
    const std::string &text = line->value;
    if (text.size() != size * 2 + 2)
        return false;
    unsigned char *bytes = static_cast<unsigned char *>(buffer);
    unsigned sum = 0;
    for (size_t i = 0; i <= size; ++i) {
        int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0)
            return false;
        unsigned char b = (unsigned char)(hi * 16 + lo);
        if (i == size)
            return b == (sum & 0xFF);
        bytes[i] = b;
        sum += b;
    }
    return false;
}

bool WritePrivateProfileStruct(const char *section, const char *key, const void *buffer,
                               size_t size, const char *path)
{
    if (!buffer || !key)
        return false;
    static const char digits[] = "0123456789ABCDEF";
    const unsigned char *bytes = static_cast<const unsigned char *>(buffer);
    std::string text;
    text.reserve(size * 2 + 2);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
        sum += bytes[i];
    }
    text += digits[(sum >> 4) & 15];
    text += digits[sum & 15];
    return WritePrivateProfileString(section, key, text.c_str(), path);
}

std::string GetIniReadFault(const char *path)
{
    if (!path || !*path)
        return ErrorText(ENOENT);
    std::string resolved;
    struct stat st;
    if (!Resolve(path, resolved, st))
        return ErrorText(errno);
    int fd = OpenRegular(resolved.c_str(), 0, st);
    if (fd < 0)
        return errno == EINVAL ? "not a regular file" : ErrorText(errno);
    Descriptor file(fd);
    std::string bytes, why;
    ReadAll(fd, bytes, why);
    return why;
}

std::vector<std::string> GetPrivateProfileSectionNames(const char *path)
{
    std::shared_ptr<const Parsed> parsed = Get(path);
    return parsed ? parsed->names : std::vector<std::string>();
}

} // namespace fw
