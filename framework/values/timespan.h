#pragma once
// Durations of time rows: a duration written as hours and minutes turned into decimal hours, and the start, end
// and hours of a row kept consistent after one of them was edited.

#include "framework/values/num.h"
#include "framework/values/timeofday.h"
#include "platform/base/cstring.h"

// "1:30" gives "1,50" (with ',' as the program's decimal character); a text without ':' is read as an amount.
// "#" when no hours are found.
CString ConvertTimeToHours(const char* text);

// Which field of a time row the user edited.
enum TimeSpanField : int { kSpanStart = 0, kSpanEnd = 1, kSpanHours = 2 };

// Completes a time row after the edit of one field; a start and end pair may pass midnight (22.00 to 2.00 is
// four hours), except that hours that would carry the other time past midnight are not applied.
void UpdateTimeSpan(CPTimeEx& start, CPTimeEx& end, CNum& hours, int changed);
