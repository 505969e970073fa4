// The game's XML files through TinyXML-2: loading a file with its values
// decoded as the game's files have always been read, and writing a document in
// the layout the game's files have always had.
#pragma once
#include <string>
#include <tinyxml2.h>

// A document as the game reads and writes it: LoadXmlFile decodes its entities,
// and the blanks of element text are condensed (leading and trailing ones
// dropped, each inner run made one blank). Attribute values keep every blank.
class XmlDocument : public tinyxml2::XMLDocument {
public:
    XmlDocument() : tinyxml2::XMLDocument(false, tinyxml2::COLLAPSE_WHITESPACE) {}
};

// The largest XML file read: many times the largest the game's content needs,
// and a parsed document takes some thirty times its file's size in memory.
constexpr long MAX_XML_FILE_SIZE = 16L << 20;

// Loads and parses path (backslashes allowed) into doc. Returns false when it
// is no regular file, cannot be opened or is not well-formed, nothing logged
// here, or when it is larger than MAX_XML_FILE_SIZE, which is logged.
bool LoadXmlFile(XmlDocument &doc, const char *path);

// Parses text, up to its first zero byte, into doc as LoadXmlFile parses a
// file's contents. Returns false when it is not well-formed.
bool ParseXmlText(XmlDocument &doc, const char *text);

// The document as text: one node a line, four blanks of indent per level, an
// element without children as <name a="v" />, an element whose only child is
// text on one line; & < > " ' and control bytes in values and text written as
// references. Declarations are written as they were read.
std::string PrintXml(const tinyxml2::XMLDocument &doc);
