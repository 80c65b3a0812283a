#pragma once
// The escaping of texts for XML, shared by the XML writer and the formatter's machine form of texts.

#include "platform/base/cstring.h"

// Escapes length characters of text (-1: up to its zero; a zero byte ends it early). Markup characters become
// entities, tab, LF and CR character references, other controls are dropped. Without escapeAll a text wrapped in
// apostrophes keeps them. With asciiOnly every character above 127 becomes a character reference of its Unicode
// code point (the no-break space a blank), so that the result is plain ASCII.
CString EscapeXmlText(const char* text, int length, bool escapeAll, bool asciiOnly);
