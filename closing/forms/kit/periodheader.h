#pragma once
// The month titles of the forms whose columns are the months of the fiscal year (the VAT reconciliations, the
// employer-contribution forms). A month counter runs from 1; 13 stands for January of the following year, and a
// page may start further on (14 for February of the following year, and so on).

#include "platform/base/cstring.h"

// The title of one month column, "Jul 2011" or "Aug " (the month name, a blank and the year where one is shown),
// into text and returned. The year is shown on the first column of the first page (first set, page 0) and on every
// January; showing it moves the year counter on. The month counter then moves to the next month.
CString FormatPeriodHeader(CString& text, int page, bool first, int& month, int& year);

// The month's abbreviation of a month counter from 1 ("Jan"); 13 is January again, 14 February and so on.
const char* MonthAbbreviation(int counter);

// The same title for column (1 to 6) of a page, empty with the counters left alone for a column past the fiscal
// year's months: monthsInYear months in all, six a page.
CString FormatMonthColumnTitleInYear(CString& text, int page, int column, int monthsInYear, int& month, int& year);

// The months of the fiscal year from its first to its last month, both counted; 1 when either date is not set.
class CPDate;
int FiscalYearMonths(const CPDate& first, const CPDate& last);
