#include "windows/company/companydates.h"

#include "closing/document/data/basebokfdata.h"
#include "framework/values/boundnumber.h"
#include "framework/values/date.h"

namespace {

constexpr int kMaxPeriodMonths = 18;

bool BothDated(const CPDate& a, const CPDate& b) { return a.HasValue() && b.HasValue(); }

}  // namespace

int CountPeriodMonths(const CPDate& start, const CPDate& end) {
  if (!BothDated(start, end)) return 0;
  const int months = (end.GetYear() - start.GetYear()) * 12 + end.GetMonth() - start.GetMonth() + 1;
  return months >= 1 && months <= kMaxPeriodMonths ? months : 0;
}

void SetPeriodMonths(CDInt& months, const CPDate& start, const CPDate& end) {
  months = CInt(CountPeriodMonths(start, end));
}

void FillFiscalYearFromStart(CBaseBokfData& closing) {
  const CPDate start = closing.fiscalYearStart;
  if (!start.HasValue()) return;
  const CPDate nextStart = CPDate::MakeDateClamped(start.GetYear() + 1, start.GetMonth(), start.GetDay());
  closing.fiscalYearEnd = nextStart - 1;
  closing.prevFiscalYearStart = CPDate::MakeDateClamped(start.GetYear() - 1, start.GetMonth(), start.GetDay());
  closing.prevFiscalYearEnd = start - 1;
}

CPDate PeriodEndAfterMonths(const CPDate& start, const CPDate& yearEnd, int months) {
  if (months < 1) return yearEnd;
  const int monthIndex = start.GetMonth() - 1 + months - 1;
  const int year = start.GetYear() + monthIndex / 12;
  const int month = monthIndex % 12 + 1;
  const CPDate end(year, month, CPDate::GetDaysInMonth(year, month));
  return end > yearEnd ? yearEnd : end;
}

void SetPeriodEnds(CBaseBokfData& closing, int months, const CInt& prevMonths) {
  if (closing.closingKind == kClosingKindAnnual) {
    closing.periodEnd = static_cast<const CPDate&>(closing.fiscalYearEnd);
    closing.prevPeriodEnd = static_cast<const CPDate&>(closing.prevFiscalYearEnd);
    return;
  }
  if (BothDated(closing.fiscalYearStart, closing.fiscalYearEnd))
    closing.periodEnd = PeriodEndAfterMonths(closing.fiscalYearStart, closing.fiscalYearEnd, months);
  if (BothDated(closing.prevFiscalYearStart, closing.prevFiscalYearEnd))
    closing.prevPeriodEnd = PeriodEndAfterMonths(closing.prevFiscalYearStart, closing.prevFiscalYearEnd,
                                                 prevMonths.HasValue() ? int(prevMonths) : 0);
  else
    closing.prevPeriodEnd = CPDateEx();
}
