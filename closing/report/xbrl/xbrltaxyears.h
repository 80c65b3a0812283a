#pragma once
// CRepVisitorXBRLGetTaxYears: the fiscal years of the annual report's multi-year overview, read from its column
// headings, for the contexts of the annual report's instance document. Years 0 and 1 always count as present
// (their dates may be missing); years 2 to 4 only where the overview has a column for them.

#include "closing/report/model/repvisitor.h"
#include "framework/values/date.h"

class CRepTabell;
struct CRepCalcContext;

class CRepVisitorXBRLGetTaxYears : public CRepVisitorAllData {
 public:
  static constexpr int kYears = 5;

  CRepVisitorXBRLGetTaxYears();
  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;

  // The headings of the overview's year columns, each followed by a tab.
  void ParseYears(const CString& headings);
  // The date of year i, or the default when year i holds no valid date.
  CPDate GetStartDate(int i, const CPDate& fallback) const;
  CPDate GetEndDate(int i, const CPDate& fallback) const;
  // Year i is absent: the overview has no column for it.
  bool IsStartNull(int i) const;
  bool IsEndNull(int i) const;

  // The headings that gave no period, joined with ", ".
  CString badYearsText;

 private:
  void ParseYear(int i, const CString& heading);
  IReportCtrl* ctrl_ = nullptr;
  bool present_[kYears] = {};
  CPDate start_[kYears];
  CPDate end_[kYears];
};

// The headings of the table's columns 1 to the last after it is calculated, each followed by a tab.
CString GetKolHeadingsText(CRepTabell& table, const CRepCalcContext& context);
