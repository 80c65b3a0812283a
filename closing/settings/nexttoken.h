#pragma once
// Stepping through a separated text one token at a time.

#include "platform/base/cstring.h"

// The token that starts at position, up to the separator or the end. The position moves past the separator, or to
// the end of the text after the last token; at the end every call answers an empty token and keeps the position.
// A missing text or a negative position gives an empty token and the position -1.
CString GetNextTokenAt(const char* text, int& position, char separator);
