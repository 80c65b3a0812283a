#pragma once
// The DOM as the mapping client uses it: documents loaded from the system's 8-bit texts, node texts and
// attribute values handed back in that code page, and the small look-ups that other rooms use as well.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/cstring.h"
#include "platform/xml/xmlnode.h"

class CXmlDocument;

// A new DOM document with validation on parse and synchronous loading, holding text (an 8-bit text, whatever its
// declaration names). The outcome of the load is the caller's to ignore: an unreadable text leaves it empty.
std::unique_ptr<CXmlDocument> LoadMappingDocument(const CString& text);

// A DOM text in the system's code page.
CString FromDomText(const std::string& text);

// A node's name compared without regard to case.
bool NodeNameIs(const CXmlNode& node, const char* name);

// The integer a text begins with: leading blanks skipped, an optional sign, then decimal digits; 0 when there is
// none. A number beyond the 32-bit range stops at its limit.
int32_t ReadLeadingNumber(const CString& text);

// Character references by number and "&amp;", "&lt;", "&gt;" become characters; control characters other than
// the line feed (and the character 127) are removed and a tab becomes a blank.
CString DecodeNodeText(const CString& text);

// The value of the node's attribute of that name, decoded; empty when the node or the attribute is missing.
CString XmlGetAttributeText(const CXmlNode& node, const char* name);
