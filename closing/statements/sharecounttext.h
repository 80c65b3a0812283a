#pragma once
// The company's share count as captions show it: "xx aktier" (or the closing's own placeholder) in a row caption
// stands for the numbers of A and B shares of the company data.

#include "platform/base/cstring.h"

// The placeholder that every caption may hold, besides the closing's own.
inline constexpr char kSharePlaceholder[] = "xx aktier";

// "%hN A-aktier, %hN B-aktier" with B shares; else "%hN aktie" for exactly one A share, "%hN aktier" otherwise.
// A number that cannot be read counts as 0.
CString GetShareCountText();
// The text with "xx aktier" and the closing's placeholder replaced by the share count text; unchanged when it
// holds neither.
CString ReplaceShareCountPlaceholder(const CString& text);
