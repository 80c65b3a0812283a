#include "closing/report/xbrl/xbrltaxyears.h"

#include <cstdlib>
#include <string>

#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/xbrl/xbrlcalcsources.h"

namespace {

constexpr int kTaxYearFirst = 1980;
constexpr int kTaxYearLast = 2099;

bool TaxYearIsFourDigitYear(const CString& text, int& year) {
  if (text.GetLength() != 4) return false;
  for (char ch : text.str())
    if (ch < '0' || ch > '9') return false;
  year = std::atoi(text);
  return year >= kTaxYearFirst && year <= kTaxYearLast;
}

}  // namespace

CRepVisitorXBRLGetTaxYears::CRepVisitorXBRLGetTaxYears() {
  // This year and last year are there even without an overview; their dates then come from the closing.
  present_[0] = present_[1] = true;
}

void CRepVisitorXBRLGetTaxYears::VisitCtrl(IReportCtrl* ctrl) {
  ctrl_ = ctrl;
  CRepVisitorAllData::VisitCtrl(ctrl);
}

void CRepVisitorXBRLGetTaxYears::VisitDoc(CReportDoc& doc) {
  CRepRubIter iter;
  for (doc.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}

void CRepVisitorXBRLGetTaxYears::VisitRub(CReportRub& rub) {
  if (rub.docId.CompareNoCase("S4003") == 0) {
    CReportAlt* alt = rub.GetActiveAlt();
    CRepTabell* table = alt && alt->xbrlAlt && !alt->xbrlNoExport ? alt->FirstTabell() : nullptr;
    if (table && table->xbrlTuple.IsEmpty()) {
      const CXbrlCalcSources sources(ctrl_);
      ParseYears(GetKolHeadingsText(*table, sources.Context()));
    }
  }
  CRepVisitorAllData::VisitRub(rub);
}

void CRepVisitorXBRLGetTaxYears::ParseYears(const CString& headings) {
  badYearsText.Empty();
  for (int i = 0; i < kYears; ++i) {
    present_[i] = false;
    start_[i] = CPDate();
    end_[i] = CPDate();
  }
  const std::string& text = headings.str();
  size_t from = 0;
  for (int i = 0; i < kYears && from < text.size(); ++i) {
    size_t tab = text.find('\t', from);
    if (tab == std::string::npos) tab = text.size();
    ParseYear(i, CString(text.substr(from, tab - from).c_str()));
    from = tab + 1;
  }
}

// One heading: a year ("2012"), a period of two dates ("2011-01-01 - 2011-12-31"), an unresolved placeholder
// ("#...": a year without dates) or empty (no year).
void CRepVisitorXBRLGetTaxYears::ParseYear(int i, const CString& heading) {
  if (heading.IsEmpty()) return;
  present_[i] = true;
  if (heading[0] == '#') return;
  CString compact = heading;
  compact.Remove('\r');
  compact.Remove('\n');
  compact.Remove(' ');
  int year = 0;
  if (TaxYearIsFourDigitYear(compact, year)) {
    start_[i] = CPDate(year, 1, 1);
    end_[i] = CPDate(year, 12, 31);
    return;
  }
  const int half = compact.GetLength() / 2;
  CString first = compact.Left(half);
  CString last = compact.Right(half);
  CPDate start, end;
  if (half > 0 && start.Parse(first.Trim()) && end.Parse(last.Trim()) && start.HasValue() && end.HasValue() &&
      start.GetYear() >= kTaxYearFirst && end.GetYear() <= kTaxYearLast) {
    start_[i] = start;
    end_[i] = end;
    return;
  }
  if (!badYearsText.IsEmpty()) badYearsText += ", ";
  badYearsText += heading;
}

CPDate CRepVisitorXBRLGetTaxYears::GetStartDate(int i, const CPDate& fallback) const {
  return i >= 0 && i < kYears && start_[i].HasValue() ? start_[i] : fallback;
}

CPDate CRepVisitorXBRLGetTaxYears::GetEndDate(int i, const CPDate& fallback) const {
  return i >= 0 && i < kYears && end_[i].HasValue() ? end_[i] : fallback;
}

bool CRepVisitorXBRLGetTaxYears::IsStartNull(int i) const { return i < 0 || i >= kYears || !present_[i]; }
bool CRepVisitorXBRLGetTaxYears::IsEndNull(int i) const { return IsStartNull(i); }

CString GetKolHeadingsText(CRepTabell& table, const CRepCalcContext& context) {
  table.Calculate(context);
  CString text;
  for (int c = 1; c < table.GetKolCount(); ++c) text += table.GetKolHeading(c) + "\t";
  return text;
}
