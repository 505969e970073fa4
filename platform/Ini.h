// Private-profile INI files, read as Windows reads them: a UTF-8 byte-order
// mark is skipped; CR, LF and CRLF each end a line; section and key names match
// ignoring letter case, and the names asked for are trimmed of blanks as the
// file's are; values are trimmed, end at a zero byte and lose matching single
// or double quotes on both ends; a line without '=' is no key, and an empty key
// is never found; a header needs its closing ']' and ends at the last one; the
// first of two equal keys or sections wins.
//
// A file is parsed once and kept while it keeps its identity on disk (device,
// inode, size, modification and change times), so an edit made outside is seen
// at the next read. Every write takes an advisory lock on the file, reads it
// anew under the lock, changes it and replaces it atomically, keeping the mark,
// the line endings, blank lines and comments it had.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fw {

// A larger file is none that the game writes (players.ini with six saved games
// is 350 KB): it reads as unreadable and is never replaced, so memory stays bounded.
constexpr size_t MAX_INI_FILE_BYTES = 4 << 20;
// The same for lines, each of which takes a record of its own however short.
constexpr size_t MAX_INI_LINES = 1 << 16;

// Reads [section] key of the file at path into out (at most size - 1 characters and
// a terminator). Absent key or file: def, with its trailing blanks trimmed.
// Returns the number of characters copied, without the terminator.
size_t GetPrivateProfileString(const char *section, const char *key, const char *def,
                               char *out, size_t size, const char *path);

// The whole value, with no length limit; def when absent. found tells whether the key exists.
std::string GetPrivateProfileValue(const char *section, const char *key, const char *def,
                                   const char *path, bool *found = nullptr);

// Writes [section] key = value, creating file, section and key as needed.
// key null deletes the whole section; value null deletes the key. A name or value
// that would break the file (CR, LF; ']' or a leading '[' in a section; '=' or a
// leading '[' or ';' in a key; each name as trimmed) is refused: false, nothing written.
bool WritePrivateProfileString(const char *section, const char *key, const char *value,
                               const char *path);

// Reads a record of size bytes stored as hex digits plus a checksum byte. False
// on a missing key, a wrong length, a bad digit or a wrong checksum.
bool GetPrivateProfileStruct(const char *section, const char *key, void *buffer, size_t size,
                             const char *path);

// Writes a record: each byte as two upper-case hex digits, then the sum of the
// bytes modulo 256 the same way.
bool WritePrivateProfileStruct(const char *section, const char *key, const void *buffer,
                               size_t size, const char *path);

// The section names of the file in file order, empty names left out; empty when
// it cannot be read.
std::vector<std::string> GetPrivateProfileSectionNames(const char *path);

// Why the file cannot be read as an INI file (the system's reason, or a bound
// above that it goes beyond); empty when it can.
std::string GetIniReadFault(const char *path);

// Replaces the wall clock, in nanoseconds since the epoch, that file times are
// compared with (tests); an empty function restores the real one. A file changed
// less than a tick of the file system's clock ago is read again at each read.
void SetIniClockSource(std::function<long long()> source);

// True when the text can be written as that part of an INI file.
bool IsValidIniSection(const char *section);
bool IsValidIniKey(const char *key);
bool IsValidIniValue(const char *value);

} // namespace fw
