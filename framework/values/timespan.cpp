/*
 * Converts written durations to decimal hours and completes a row of start, end and hours.
 * UpdateTimeSpan changes the caller's three values in place: two times give the hours through
 * DurationText and ConvertTimeToHours, while one time and the hours give the other time through
 * seconds. A field counts only when it has a value, so null and invalid ones are treated alike as
 * gaps.
 */
#include "framework/values/timespan.h"

#include <cstring>

#include "framework/values/numtext.h"
#include "framework/values/typetext.h"

namespace {

bool TimespanIsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// An amount text read and written back in the program's default style.
CString RewriteAsAmount(const char* text, char decimal) {
  CNum2 amount;
  amount.SetText(text, decimal, 0);
  return amount.GetText(kStyleDefault, 1, 0);
}

// The decimal hours from start to end, the end taken to lie after midnight when it is earlier than the start.
CString DurationText(const CPTimeEx& start, const CPTimeEx& end) {
  // The difference is already wrapped over midnight: 22:00 to 2:00 gives 14400 seconds, written as
  // "4:00" for the conversion.
  const CPTime span = CPTime(0, 0, 0) + (end - start);
  return ConvertTimeToHours(span.GetTextRoundedOrMark(':'));
}

int HoursInSeconds(const CNum& hours) {
  CNum seconds;
  CNum::MultiplyNum(hours, CNum(3600), seconds, false);
  return seconds.ToInt();
}

void ClearSecond(CPTimeEx& time) { time.Set(time.GetHour(), time.GetMinute(), 0); }

}  // namespace

CString ConvertTimeToHours(const char* text) {
  if (!text) text = "";
  if (!strchr(text, ':')) return RewriteAsAmount(text, 1);

  const char* p = text;
  while (*p && !TimespanIsDigit(*p)) ++p;
  const char* hourStart = p;
  while (TimespanIsDigit(*p)) ++p;
  if (p == hourStart || !*p) return CString("#");  // no run of digits followed by another character
  const CString hourDigits(hourStart, int(p - hourStart));
  CString minuteDigits;
  // Only the first two digits count, and a single one means tens: "1:5" is 1 hour 50 minutes, and
  // "1:" has zero minutes.
  for (++p; *p; ++p) {
    if (TimespanIsDigit(*p)) minuteDigits += *p;
  }
  minuteDigits = minuteDigits.Left(2);
  if (minuteDigits.GetLength() < 2) minuteDigits += '0';

  const int minutes = ReadDigits(minuteDigits, minuteDigits.GetLength());
  // 50 minutes give 503 / 6 = 83, and 5 minutes give 53 / 6 = 8, which is padded to "08" below.
  const int hundredths = (minutes * 10 + 3) / 6;  // minutes * 10 / 6, rounded
  char decimal = GetDecimalSeparator();
  if (!decimal) decimal = ',';
  const CString decimalHours = hourDigits + decimal + DigitText(hundredths, 2);
  return RewriteAsAmount(decimalHours, decimal);
}

void UpdateTimeSpan(CPTimeEx& start, CPTimeEx& end, CNum& hours, int changed) {
  const auto setHoursFromSpan = [&] { hours.SetText(DurationText(start, end), 1, 1); };
  if (changed == kSpanStart || changed == kSpanEnd) {
    const bool startEdited = changed == kSpanStart;
    CPTimeEx& edited = startEdited ? start : end;
    CPTimeEx& other = startEdited ? end : start;
    // An emptied or unreadable time becomes null, and the other two fields keep what they had.
    if (!edited.HasValue()) {
      edited.SetNull();
      return;
    }
    ClearSecond(edited);
    // With both times present the hours are recomputed, even when they already had a value.
    if (other.HasValue()) {
      setHoursFromSpan();
    } else if (hours.HasValue()) {
      const int seconds = HoursInSeconds(hours);
      const CPTime moved = startEdited ? edited + seconds : edited - seconds;
      // Times wrap around the clock, so passing midnight shows as a result on the wrong side:
      // 22:00 plus 4 hours is 2:00, which is less than 22:00. The hours are then cleared and the
      // other time stays without a value.
      const bool passesMidnight = startEdited ? moved < edited : moved > edited;
      if (passesMidnight) {
        hours.SetNull();
      } else {
        other = moved;
      }
    }
    return;
  }
  if (!hours.HasValue()) return;
  const int seconds = HoursInSeconds(hours);
  // The start is the preferred anchor, so an existing end is overwritten.
  if (start.HasValue()) {
    end = start + seconds;
  } else if (end.HasValue()) {
    start = end - seconds;
  } else {
    return;
  }
  // The computed time wrapped past midnight; both times are dropped and the edited hours stay.
  if (start > end) {
    start.SetNull();
    end.SetNull();
  }
}
