#pragma once
// A text cut at every separator, empty pieces kept in their places: the lists of condition words, row ids and
// references that report texts hold.

#include <vector>

#include "platform/base/cstring.h"

std::vector<CString> SplitAtSeparator(const CString& text, char separator);
