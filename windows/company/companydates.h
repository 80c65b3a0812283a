#pragma once
// The dates of the company page: the months a report period covers, the other fiscal-year dates that a new start
// date fills, and the period ends that leaving the page computes from the month counts.

class CBaseBokfData;
class CDInt;
class CInt;
class CPDate;

// (year of end - year of start) * 12 + month of end - month of start + 1 when both dates have values and that
// lies in 1..18; otherwise 0.
int CountPeriodMonths(const CPDate& start, const CPDate& end);
void SetPeriodMonths(CDInt& months, const CPDate& start, const CPDate& end);

// From the fiscal-year start: its end one year on less a day, the previous year the year before.
void FillFiscalYearFromStart(CBaseBokfData& closing);

// The last day of the months-th month counted from the start's month; the year's end when the year is shorter
// (or the count is below 1).
CPDate PeriodEndAfterMonths(const CPDate& start, const CPDate& yearEnd, int months);

// The report period ends: the fiscal-year ends for an annual closing; otherwise the month ends after the month
// counts, where the years have dates (an undated previous year leaves its period end empty).
void SetPeriodEnds(CBaseBokfData& closing, int months, const CInt& prevMonths);
