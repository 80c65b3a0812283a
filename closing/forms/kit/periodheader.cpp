#include "closing/forms/kit/periodheader.h"

#include "framework/values/date.h"
#include "framework/values/format.h"

namespace {

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};

}  // namespace

const char* MonthAbbreviation(int counter) {
  // A counter below 1 (a caller's slip) still names a month rather than reading outside the list.
  return kMonthNames[((counter - 1) % 12 + 12) % 12];
}

CString FormatPeriodHeader(CString& text, int page, bool first, int& month, int& year) {
  CString yearText;
  if ((first && page == 0) || month == 1 || month == 13) {
    yearText = Format("%d", year);
    ++year;
  }
  text = Format("%s %s", MonthAbbreviation(month), yearText.c_str());
  ++month;
  if (month > 13) month %= 12;
  return text;
}

CString FormatMonthColumnTitleInYear(CString& text, int page, int column, int monthsInYear, int& month, int& year) {
  if (column > monthsInYear - 6 * page) {
    text = CString();
    return text;
  }
  return FormatPeriodHeader(text, page, column == 1, month, year);
}

int FiscalYearMonths(const CPDate& first, const CPDate& last) {
  if (!first.HasValue() || !last.HasValue()) return 1;
  return (last.GetYear() * 12 + last.GetMonth()) - (first.GetYear() * 12 + first.GetMonth()) + 1;
}
