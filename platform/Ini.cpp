#include "platform/Ini.h"

#include "platform/Files.h"

#include <cstring>
#include <mutex>
#include <strings.h>

namespace fw {

namespace {

// Writers read, change and replace a file as one step; two threads must not interleave.
std::mutex gIniWriteMutex;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

struct Line {
    std::string text;   // without its line ending
    int kind;           // 0 other, 1 section header, 2 key line
    std::string name;   // section name or key, trimmed
    std::string value;  // key lines: trimmed value, quotes removed
};

struct Document {
    std::vector<Line> lines;
    const char *eol = "\r\n";
};

Line ParseLine(const std::string &text)
{
    Line line{text, 0, std::string(), std::string()};
    std::string t = Trim(text);
    if (t.empty() || t[0] == ';')
        return line;
    if (t[0] == '[') {
        size_t close = t.find(']');
        line.kind = 1;
        line.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return line;
    }
    size_t eq = t.find('=');
    line.kind = 2;
    if (eq == std::string::npos) {
        line.name = t;
        return line;
    }
    line.name = Trim(t.substr(0, eq));
    std::string v = Trim(t.substr(eq + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    line.value = v;
    return line;
}

Document Parse(const std::string &bytes)
{
    Document doc;
    bool sawLf = false, sawCrLf = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        size_t end = nl == std::string::npos ? bytes.size() : nl;
        size_t textEnd = end;
        if (textEnd > pos && bytes[textEnd - 1] == '\r') {
            --textEnd;
            sawCrLf = true;
        } else if (nl != std::string::npos) {
            sawLf = true;
        }
        doc.lines.push_back(ParseLine(bytes.substr(pos, textEnd - pos)));
        if (nl == std::string::npos)
            break;
        pos = nl + 1;
    }
    // New lines follow the file's own ending; a new file gets CRLF like the originals.
    doc.eol = (sawLf && !sawCrLf) ? "\n" : "\r\n";
    return doc;
}

bool Load(const char *path, Document &doc)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    doc = Parse(bytes);
    return true;
}

std::string Serialise(const Document &doc)
{
    std::string out;
    for (const Line &l : doc.lines) {
        out += l.text;
        out += doc.eol;
    }
    return out;
}

// Index of the first header of section, or -1.
int FindSection(const Document &doc, const char *section)
{
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        if (doc.lines[i].kind == 1 && strcasecmp(doc.lines[i].name.c_str(), section) == 0)
            return (int)i;
    }
    return -1;
}

// One past the last line of the section that starts at header.
size_t SectionEnd(const Document &doc, int header)
{
    size_t i = (size_t)header + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != 1)
        ++i;
    return i;
}

int FindKey(const Document &doc, int header, const char *key)
{
    size_t end = SectionEnd(doc, header);
    for (size_t i = (size_t)header + 1; i < end; ++i) {
        if (doc.lines[i].kind == 2 && strcasecmp(doc.lines[i].name.c_str(), key) == 0)
            return (int)i;
    }
    return -1;
}

bool Lookup(const char *section, const char *key, const char *path, std::string &value)
{
    if (!section || !key || !path)
        return false;
    Document doc;
    if (!Load(path, doc))
        return false;
    int header = FindSection(doc, section);
    if (header < 0)
        return false;
    int k = FindKey(doc, header, key);
    if (k < 0)
        return false;
    value = doc.lines[(size_t)k].value;
    return true;
}

bool HasBreakingChar(const char *s)
{
    return strchr(s, '\r') || strchr(s, '\n');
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

bool IsValidIniSection(const char *section)
{
    return section && *section && !HasBreakingChar(section) && !strchr(section, ']') &&
           !Trim(section).empty();
}

bool IsValidIniKey(const char *key)
{
    if (!key || !*key || HasBreakingChar(key) || strchr(key, '='))
        return false;
    std::string t = Trim(key);
    return !t.empty() && t[0] != '[' && t[0] != ';';
}

bool IsValidIniValue(const char *value)
{
    return value && !HasBreakingChar(value);
}

std::string GetPrivateProfileValue(const char *section, const char *key, const char *def,
                                   const char *path, bool *found)
{
    std::string value;
    bool ok = Lookup(section, key, path, value);
    if (found)
        *found = ok;
    if (ok)
        return value;
    std::string d = def ? def : "";
    while (!d.empty() && IsBlank(d.back()))
        d.pop_back();
    return d;
}

size_t GetPrivateProfileString(const char *section, const char *key, const char *def,
                               char *out, size_t size, const char *path)
{
    if (!out || size == 0)
        return 0;
    std::string value = GetPrivateProfileValue(section, key, def, path);
    size_t n = value.size() < size - 1 ? value.size() : size - 1;
    memcpy(out, value.data(), n);
    out[n] = 0;
    return n;
}

bool WritePrivateProfileString(const char *section, const char *key, const char *value,
                               const char *path)
{
    if (!path || !IsValidIniSection(section))
        return false;
    if (key && !IsValidIniKey(key))
        return false;
    if (key && value && !IsValidIniValue(value))
        return false;

    std::lock_guard<std::mutex> lock(gIniWriteMutex);
    Document doc;
    if (!Load(path, doc) && FileExists(path))
        return false; // there but unreadable: never replace what we could not read

    int header = FindSection(doc, section);
    if (!key) {
        if (header < 0)
            return true;
        size_t end = SectionEnd(doc, header);
        doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + (long)end);
        return WriteFileAtomic(path, Serialise(doc));
    }
    std::string line = std::string(key) + "=" + (value ? value : "");
    if (header < 0) {
        if (!value)
            return true;
        doc.lines.push_back(ParseLine("[" + std::string(section) + "]"));
        doc.lines.push_back(ParseLine(line));
        return WriteFileAtomic(path, Serialise(doc));
    }
    int k = FindKey(doc, header, key);
    if (!value) {
        if (k < 0)
            return true;
        doc.lines.erase(doc.lines.begin() + k);
    } else if (k >= 0) {
        // The key keeps the spelling it has in the file.
        doc.lines[(size_t)k] = ParseLine(doc.lines[(size_t)k].name + "=" + value);
    } else {
        // After the section's last non-blank line, so blank separators stay between sections.
        size_t at = SectionEnd(doc, header);
        while (at > (size_t)header + 1 && Trim(doc.lines[at - 1].text).empty())
            --at;
        doc.lines.insert(doc.lines.begin() + (long)at, ParseLine(line));
    }
    return WriteFileAtomic(path, Serialise(doc));
}

bool GetPrivateProfileStruct(const char *section, const char *key, void *buffer, size_t size,
                             const char *path)
{
    std::string text;
    if (!buffer || !Lookup(section, key, path, text))
        return false;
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

std::vector<std::string> GetPrivateProfileSectionNames(const char *path)
{
    std::vector<std::string> names;
    Document doc;
    if (!path || !Load(path, doc))
        return names;
    for (const Line &l : doc.lines) {
        if (l.kind == 1)
            names.push_back(l.name);
    }
    return names;
}

} // namespace fw
