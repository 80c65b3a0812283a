#pragma once
// The "@" markup of long texts as HTML: line breaks become <BR>, bold, italic and red spans become tags that one
// "@n" closes, "@L target@l text@n" becomes a link, positions and digits vanish, HTML's own characters are
// escaped.

class CPXMLWriter;

// Appends the HTML of the text from position on. At depth 0 it reads to the end; deeper it stands for an open
// span and returns at the "@n" that ends it (true) or at the end (false). position is left where reading stopped.
bool MarkupToHtml(const char*& position, CPXMLWriter& writer, int depth = 0);
