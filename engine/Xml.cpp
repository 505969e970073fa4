#include "engine/Xml.h"

#include "engine/Log.h"
#include "platform/Files.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;
using tinyxml2::XMLText;

namespace {

// The five named references and the bytes they stand for.
struct NamedReference {
    const char *text;
    char byte;
};
constexpr NamedReference kNamedReferences[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// Appends code point c in UTF-8; one beyond the four-byte form adds nothing.
void AppendUtf8(std::string &out, uint64_t c)
{
    if (c < 0x80) {
        out += (char)c;
    } else if (c < 0x800) {
        out += (char)(0xC0 | (c >> 6));
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += (char)(0xE0 | (c >> 12));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x200000) {
        out += (char)(0xF0 | (c >> 18));
        out += (char)(0x80 | ((c >> 12) & 0x3F));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}

// Value of one digit in base 10 or 16; -1 for a byte that is no such digit.
int DigitValue(char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the character reference "&#ddd;" or "&#xhh;" at s[at]: its code point
// and the index after its ';'. False when there is none there. It reads no
// further than the digits, so a value of many unended references stays linear.
bool ReadCharacterReference(const std::string &s, size_t at, uint64_t &code, size_t &next)
{
    if (s.compare(at, 2, "&#") != 0)
        return false;
    bool hex = at + 2 < s.size() && s[at + 2] == 'x';
    int base = hex ? 16 : 10;
    code = 0;
    size_t i = at + (hex ? 3 : 2);
    for (; i < s.size(); ++i) {
        int d = DigitValue(s[i], base);
        if (d < 0)
            break;
        code = code * (uint64_t)base + (uint64_t)d;
    }
    if (i >= s.size() || s[i] != ';')
        return false;
    next = i + 1;
    return true;
}

// The value with its references replaced. A character reference becomes UTF-8
// in a document read as UTF-8, else the one byte of its number, as the game's
// single-byte texts have always read it; anything else stays as written. The
// result ends at the first zero byte a reference gives.
std::string Decode(const char *value, bool utf8)
{
    std::string s = value;
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '&') {
            out += s[i++];
            continue;
        }
        uint64_t code = 0;
        size_t next = 0;
        if (ReadCharacterReference(s, i, code, next)) {
            if (utf8)
                AppendUtf8(out, code);
            else
                out += (char)code;
            i = next;
            continue;
        }
        bool named = false;
        for (const NamedReference &r : kNamedReferences) {
            if (s.compare(i, strlen(r.text), r.text) == 0) {
                out += r.byte;
                i += strlen(r.text);
                named = true;
                break;
            }
        }
        if (!named)
            out += s[i++];
    }
    return std::string(out.c_str());
}

// The value of the encoding pseudo-attribute of a declaration's text; empty
// when it names none.
std::string DeclaredEncoding(const char *declaration)
{
    const char *p = declaration;
    while (*p) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        const char *name = p;
        while (*p && *p != '=' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            ++p;
        bool isEncoding = p - name >= 8 && strncasecmp(name, "encoding", 8) == 0;
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (*p != '=')
            continue;
        ++p;
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (*p != '"' && *p != '\'')
            continue;
        const char quote = *p++;
        const char *value = p;
        while (*p && *p != quote)
            ++p;
        if (isEncoding)
            return std::string(value, p);
        if (*p)
            ++p;
    }
    return "";
}

// A document is read as UTF-8 when it starts with a byte-order mark or its XML
// declaration names UTF-8 or no encoding; without a declaration it is not.
bool ReadsAsUtf8(const tinyxml2::XMLDocument &doc)
{
    if (doc.HasBOM())
        return true;
    for (const XMLNode *n = doc.FirstChild(); n && n->ToDeclaration(); n = n->NextSibling()) {
        const char *text = n->Value();
        if (strncasecmp(text, "xml", 3) != 0)
            continue;
        std::string encoding = DeclaredEncoding(text + 3);
        return encoding.empty() || strncasecmp(encoding.c_str(), "UTF-8", 5) == 0 ||
               strncasecmp(encoding.c_str(), "UTF8", 4) == 0;
    }
    return false;
}

bool IsBlank(const char *text)
{
    for (const char *p = text; *p; ++p) {
        if (!isspace((unsigned char)*p))
            return false;
    }
    return true;
}

// Decodes the attribute values and the text below node; the parser leaves both
// as written. Text that decodes to blanks only is dropped, as blank text is.
// The parser's depth limit bounds the recursion.
void DecodeBelow(XMLNode *node, bool utf8)
{
    XMLNode *next = nullptr;
    for (XMLNode *n = node->FirstChild(); n; n = next) {
        next = n->NextSibling();
        if (XMLElement *e = n->ToElement()) {
            for (const XMLAttribute *a = e->FirstAttribute(); a; a = a->Next()) {
                if (strchr(a->Value(), '&'))
                    const_cast<XMLAttribute *>(a)->SetAttribute(Decode(a->Value(), utf8).c_str());
            }
            DecodeBelow(e, utf8);
        } else if (XMLText *t = n->ToText()) {
            if (t->CData() || !strchr(t->Value(), '&'))
                continue;
            t->SetValue(Decode(t->Value(), utf8).c_str());
            if (IsBlank(t->Value()))
                node->DeleteChild(t);
        }
    }
}

bool Decoded(XmlDocument &doc)
{
    if (doc.Error())
        return false;
    DecodeBelow(&doc, ReadsAsUtf8(doc));
    return true;
}

// Appends text with & < > " ' and the bytes below 32 written as references.
void AppendEscaped(std::string &out, const char *text)
{
    for (const char *p = text; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c < 32) {
                char reference[8];
                snprintf(reference, sizeof reference, "&#x%02X;", c);
                out += reference;
            } else {
                out += (char)c;
            }
        }
    }
}

void AppendNode(std::string &out, const XMLNode *node, int depth)
{
    const std::string indent((size_t)depth * 4, ' ');
    if (const XMLElement *e = node->ToElement()) {
        out += indent + "<" + e->Name();
        for (const XMLAttribute *a = e->FirstAttribute(); a; a = a->Next()) {
            // A value holding a double quote is set in single quotes.
            const char quote = strchr(a->Value(), '"') ? '\'' : '"';
            out += ' ';
            AppendEscaped(out, a->Name());
            out += '=';
            out += quote;
            AppendEscaped(out, a->Value());
            out += quote;
        }
        const XMLNode *first = e->FirstChild();
        if (!first) {
            out += " />\n";
            return;
        }
        const XMLText *onlyText = first == e->LastChild() ? first->ToText() : nullptr;
        if (onlyText && !onlyText->CData()) {
            out += ">";
            AppendEscaped(out, onlyText->Value());
            out += std::string("</") + e->Name() + ">\n";
            return;
        }
        out += ">\n";
        for (const XMLNode *c = first; c; c = c->NextSibling())
            AppendNode(out, c, depth + 1);
        out += indent + "</" + e->Name() + ">\n";
    } else if (const XMLText *t = node->ToText()) {
        out += indent;
        if (t->CData()) {
            out += std::string("<![CDATA[") + t->Value() + "]]>";
        } else {
            AppendEscaped(out, t->Value());
        }
        out += "\n";
    } else if (node->ToComment()) {
        out += indent + "<!--" + node->Value() + "-->\n";
    } else if (node->ToUnknown()) {
        out += indent + "<!" + node->Value() + ">\n";
    } else if (node->ToDeclaration()) {
        out += indent + "<?" + node->Value() + "?>\n";
    }
}

} // namespace

bool LoadXmlFile(XmlDocument &doc, const char *path)
{
    // Only a regular file: opening a pipe would wait for a writer that never comes.
    FILE *f = fw::FileExists(path) ? fw::OpenFile(path, "rb") : nullptr;
    if (!f) {
        doc.Clear();
        return false;
    }
    long size = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    if (size > MAX_XML_FILE_SIZE) {
        fclose(f);
        doc.Clear();
        WriteLogf(0, "WARNING: '%s' is larger than %ld bytes and is not read", path, MAX_XML_FILE_SIZE);
        return false;
    }
    rewind(f);
    doc.LoadFile(f);
    fclose(f);
    return Decoded(doc);
}

bool ParseXmlText(XmlDocument &doc, const char *text)
{
    doc.Parse(text ? text : "");
    return Decoded(doc);
}

std::string PrintXml(const tinyxml2::XMLDocument &doc)
{
    std::string out;
    for (const XMLNode *n = doc.FirstChild(); n; n = n->NextSibling())
        AppendNode(out, n, 0);
    return out;
}
