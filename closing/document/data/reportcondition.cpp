// Whether a conditional text or element of the annual report applies to this closing, and the standard page
// header of the closing's prints.

#include <vector>

#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/splittext.h"
#include "framework/print/printdata.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/values/date.h"
#include "platform/base/hook.h"

namespace {

using HeaderFontSource = CHook<ReportHeaderFontSource, struct HeaderFontSourceTag>;


bool HoldsDigit(const CString& word) {
  for (int i = 0; i < word.GetLength(); ++i)
    if (word[i] >= '0' && word[i] <= '9') return true;
  return false;
}

}  // namespace

ReportHeaderFontSource SetReportHeaderFontSource(ReportHeaderFontSource source) {
  return HeaderFontSource::Set(source);
}

CReportHeaderFont GetReportHeaderFont() {
  return HeaderFontSource::Get() ? HeaderFontSource::Get()() : CReportHeaderFont();
}

bool CBaseBokfData::ConditionWordHolds(const CString& word) const {
  const bool annualReport = reportCompanyType == kReportTypeAnnualReport;
  const bool large = int(reportSetup.largerCompany) != 0;
  const bool parent = int(reportSetup.parentCompany) != 0;
  const bool subsidiary = int(reportSetup.subsidiary) != 0;
  const struct {
    const char* word;
    bool holds;
  } words[] = {
      {"ÅR", annualReport},
      {"TIOTJUGOFYRA", annualReport && !large},
      {"STORT", annualReport && large},
      {"ÅF", reportCompanyType == kReportTypeAnnualAccounts},
      {"DELÅR", reportCompanyType == kReportTypeInterimReport},
      {"KONCERNMODER", parent},
      {"KONCERNDOTTER", subsidiary},
      {"KONCERNBOLAG", parent || subsidiary},
      {"KTVÅ", IsK2WithoutElectronicFiling()},
  };
  for (const auto& entry : words)
    if (word == entry.word) return entry.holds;
  return false;
}

bool CBaseBokfData::EvaluateCondition(IConditionBalances* rowBalances, IConditionBalances* accounts,
                                      const CString& condition) const {
  if (reportSetup.chosen == 0 || condition.IsEmpty()) return true;
  // One flag over all groups: a word that held in an earlier group still counts in a later one.
  bool flag = false;
  for (CString group : SplitAtSeparator(condition, ',')) {
    group.Trim();
    if (group.IsEmpty()) return flag;
    std::vector<CString> words;
    for (CString word : SplitAtSeparator(group, ' ')) {
      word.Trim();
      if (!word.IsEmpty()) words.push_back(word);
    }
    for (const CString& word : words) {
      if (HoldsDigit(word)) {
        if (words.size() > 1 && !flag) return false;
        if (!accounts || accounts->HasBalance(word)) return true;
        return !rowBalances || rowBalances->HasBalance(word);
      }
      if (ConditionWordHolds(word)) flag = true;
    }
    if (!flag) return false;
  }
  return flag;
}

void CBaseBokfData::PrintPageHeader(bool reportFont, CPrintData& print, const CString& title, int pageIndex,
                                    int indent) {
  const CProgramPrintSettings& settings = GetProgramPrintSettings();
  CString face = settings.tableFont;
  int size = settings.bodySize;
  if (reportFont && HeaderFontSource::Get()) {
    const CReportHeaderFont font = HeaderFontSource::Get()();
    face = font.face;
    size = font.headingSize * 10 / 14;
  }
  const int small = size * 80 / 100;
  int x = 0;
  int y = 0;
  int page = 0;
  print.GetPrintPosition(&x, &y, &page);
  print.SetFont(face, 32, size * 120 / 100, true, false, false);
  print.PrintCentred(0, 100, title, 0);
  print.SetFont(face, 32, small, false, false, false);
  CString pageText;
  pageText.Format("Sida: %d", pageIndex + 1);
  print.PrintRight(100 + indent, pageText, 1);
  CPDate today;
  today.SetToday();
  print.PrintRight(100 + indent, "Utskrivet: " + today.GetText(2, '-'), 1);
  print.SetPrintPosition(x, y, page);
  print.SetFont(face, 32, small, false, false, false);
  for (CString line : SplitAtSeparator(CheckCompanyName(), '\r')) {
    if (line.GetLength() > 0 && line[0] == '\n') line = line.Mid(1);
    print.PrintValue(-indent, line, 1);
  }
  print.PrintValue(-indent, GetOrgNumberText(), 1);
  print.LineFeed(50);
  print.PrintValue(0, "Period: " + fiscalYearStart.GetText(2, '-') + " - " + periodEnd.GetText(2, '-'), 0);
  print.LineFeed(100);
}
