#include "closing/statements/statementintervals.h"

#include <vector>

#include "framework/values/format.h"

namespace {

// One item of an interval text: a single number (first == last) or a range.
struct CIntervalItem {
  bool valid = false;
  bool single = false;
  int first = 0;
  int last = 0;
};

int FourDigitNumber(const CString& text) {
  int number = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// Four characters are one number; ten with ".." as the fifth and sixth a range of the first and last four.
CIntervalItem ParseIntervalItem(CString item) {
  item.Trim();
  CIntervalItem parsed;
  if (item.GetLength() == 4) {
    parsed.first = parsed.last = FourDigitNumber(item);
    parsed.single = true;
  } else if (item.GetLength() == 10 && item.Mid(4, 2) == "..") {
    parsed.first = FourDigitNumber(item.Left(4));
    parsed.last = FourDigitNumber(item.Mid(6));
  } else {
    return parsed;
  }
  parsed.valid = parsed.first >= 0 && parsed.last >= 0;
  return parsed;
}

std::vector<CString> SplitIntervalItems(const CString& intervals) {
  std::vector<CString> items;
  int start = 0;
  for (int comma; (comma = intervals.Find(',', start)) >= 0; start = comma + 1)
    items.push_back(intervals.Mid(start, comma - start));
  items.push_back(intervals.Mid(start));
  return items;
}

CString RangeText(int first, int last) {
  return first == last ? Format("%d", first) : Format("%d..%d", first, last);
}

CString ItemWithout(const CString& item, int number) {
  CString trimmed = item;
  trimmed.Trim();
  const CIntervalItem parsed = ParseIntervalItem(trimmed);
  if (!parsed.valid || number < parsed.first || number > parsed.last) return trimmed;
  if (parsed.single) return CString();
  if (number == parsed.first) return RangeText(number + 1, parsed.last);
  if (number == parsed.last) return RangeText(parsed.first, number - 1);
  return RangeText(parsed.first, number - 1) + "," + RangeText(number + 1, parsed.last);
}

}  // namespace

void ForEachIntervalRange(const CString& intervals, const std::function<void(int first, int last)>& visit) {
  for (const CString& item : SplitIntervalItems(intervals)) {
    const CIntervalItem parsed = ParseIntervalItem(item);
    if (!parsed.valid) return;
    visit(parsed.first, parsed.last);
  }
}

bool IntervalContains(const CString& intervals, int number) {
  for (const CString& item : SplitIntervalItems(intervals)) {
    const CIntervalItem parsed = ParseIntervalItem(item);
    if (!parsed.valid) return false;
    if (parsed.first <= number && number <= parsed.last) return true;
  }
  return false;
}

CString NormalizeIntervalText(const CString& text) {
  CString normalized = text;
  normalized.Replace("-", "..");
  return normalized;
}

CString RemoveAccountFromInterval(const CString& intervals, int number) {
  if (!IntervalContains(intervals, number)) return intervals;
  CString result;
  for (const CString& item : SplitIntervalItems(intervals)) {
    const CString rest = ItemWithout(item, number);
    if (rest.IsEmpty()) continue;
    if (!result.IsEmpty()) result += ",";
    result += rest;
  }
  return result;
}
