#pragma once
// Texts cut into pieces: the lists of condition words, row ids and references that report texts hold, and the
// lines of a caption or heading text.

#include <vector>

#include "platform/base/cstring.h"

// The text cut at every separator, empty pieces kept in their places.
std::vector<CString> SplitAtSeparator(const CString& text, char separator);
// The lines of a text that ends its lines with CR LF or CR alone: split at each CR, with a line feed at the start
// of a line dropped. An empty text, or one ending in CR LF, gives an empty last line.
std::vector<CString> SplitTextLines(const CString& text);
