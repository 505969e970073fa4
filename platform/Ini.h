// Private-profile INI files, with the behaviour content written for Windows
// relies on: section and key names match ignoring letter case, keys and values
// are trimmed of blanks, a value quoted on both ends loses its quotes, the first
// of two equal keys wins. Every write replaces the file atomically.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace fw {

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
// leading '[' or ';' in a key) is refused: false, nothing written.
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

// The section names of the file in file order; empty when it cannot be read.
std::vector<std::string> GetPrivateProfileSectionNames(const char *path);

// True when the text can be written as that part of an INI file.
bool IsValidIniSection(const char *section);
bool IsValidIniKey(const char *key);
bool IsValidIniValue(const char *value);

} // namespace fw
