#pragma once
// The closing's fiscal year as the monthly VAT forms read it: both dates set or not at all.

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/periodheader.h"

inline const CBaseBokfData* VatClosing() { return GetClosingData(); }

inline bool HasFiscalYear(const CBaseBokfData* closing) {
  return closing && closing->fiscalYearStart.HasValue() && closing->fiscalYearEnd.HasValue();
}

// The months of the closing's fiscal year, 1 without one.
inline int MonthsOfFiscalYear() {
  const CBaseBokfData* closing = VatClosing();
  return HasFiscalYear(closing) ? FiscalYearMonths(closing->fiscalYearStart, closing->fiscalYearEnd) : 1;
}
