#pragma once
// The "@" markup of long texts as HTML: line breaks become <BR>, bold, italic and red spans become tags that one
// "@n" closes, "@L target@l text@n" becomes a link, positions and digits vanish, HTML's own characters are
// escaped.

class CPXMLWriter;
class CString;

// Appends the HTML of the text from position on. At depth 0 it reads to the end; deeper it stands for an open
// span and returns at the "@n" that ends it (true) or at the end (false). position is left where reading stopped.
bool MarkupToHtml(const char*& position, CPXMLWriter& writer, int depth = 0);

// The element with the text as HTML in a CDATA section, as CPXMLWriter::WriteCDataText writes a plain text. It
// stands here, beside the conversion, since the writer lies below the markup.
void WriteMarkupCDataText(CPXMLWriter& writer, const char* element, const char* text);

// A text read from XML with its character references ("&#65;", "&#x41;", the low 8 bits of the value) and the
// entities "&amp;", "&gt;" and "&lt;" (in any case) decoded; any other "&" stays. A reference without its ";" ends
// the text there, as does one that stands for character 0. With lineFeeds every line feed becomes "\r\n";
// otherwise, with clean, control characters other than the line feed go and a tab becomes a space.
void DecodeEntities(CString& text, bool lineFeeds, bool clean);
