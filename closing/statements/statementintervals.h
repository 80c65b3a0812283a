#pragma once
// The account intervals of template rows: comma-separated four-digit base accounts and ranges with ".." between
// their ends ("1210..1219,1229"), blanks round an item ignored.

#include <functional>

#include "platform/base/cstring.h"

// Whether an item holds the number. A malformed item (neither four characters nor ten with ".." in the middle) ends
// the search with false, as does the end of the text.
bool IntervalContains(const CString& intervals, int number);
// The ranges of the items up to the first malformed one, first and last included: together the numbers that
// IntervalContains finds.
void ForEachIntervalRange(const CString& intervals, const std::function<void(int first, int last)>& visit);
// A template's "-" between range ends becomes "..".
CString NormalizeIntervalText(const CString& text);
// The intervals without the number: a single number dropped, a range shortened or split round it. Unchanged when
// the number is not in them; an item that cannot be read is kept as it stands.
CString RemoveAccountFromInterval(const CString& intervals, int number);
