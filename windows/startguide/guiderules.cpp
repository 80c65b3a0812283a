#include "windows/startguide/guiderules.h"

#include <algorithm>
#include <cstdlib>

#include "framework/filesystem/paths.h"
#include "framework/values/format.h"
#include "platform/base/fileapi.h"
#include "platform/ui/messages.h"

namespace {

constexpr char kClosingNameRefused[] = "/\\:*?\"<>|.";
constexpr int kInterimMonthsMax = 18;

int MonthOf(const CString& monthDay) { return std::atoi(monthDay.Left(2)); }

CString YearMonthDay(int year, const CString& monthDay) { return Format("%04d-%s", year, monthDay.c_str()); }

}  // namespace

CFiscalYearDefaults ComputeFiscalYearDefaults(const CString& fiscalYear, const CString& fiscalYearLong,
                                              const CPDate& today) {
  CFiscalYearDefaults defaults;
  if (fiscalYear.GetLength() >= 9) {
    defaults.startMonthDay = fiscalYear.Mid(0, 2) + "-" + fiscalYear.Mid(2, 2);
    defaults.endMonthDay = fiscalYear.Mid(5, 2) + "-" + fiscalYear.Mid(7, 2);
  }
  if (fiscalYearLong.GetLength() == 21) {
    defaults.start.ParseNoDefault(fiscalYearLong.Left(10));
    defaults.end.ParseNoDefault(fiscalYearLong.Right(10));
  }
  const int endMonth = MonthOf(defaults.endMonthDay);
  if (defaults.end.HasValue()) {
    defaults.year = defaults.end.GetYear();
    // A fiscal year that has not ended yet is still being booked: its closing is the year before's.
    if (today.GetMonth() < endMonth || today.GetYear() < defaults.end.GetYear()) {
      --defaults.year;
      defaults.start = defaults.start.AddMonths(-1, 12);
      defaults.end = defaults.end.AddMonths(-1, 12);
    }
  } else {
    defaults.year = today.GetYear() - (today.GetMonth() < endMonth ? 1 : 0);
  }
  if (!defaults.start.HasValue()) {
    defaults.start = CPDate(defaults.year, 1, 1);
    defaults.end = CPDate(defaults.year, 12, 31);
  }
  defaults.closingName = YearMonthDay(defaults.year, defaults.endMonthDay);
  return defaults;
}

CYearCandidates BuildYearCandidates(const CString& startMonthDay, const CString& endMonthDay, int year,
                                    const CPDate& paramStart, const CPDate& paramEnd) {
  CYearCandidates candidates;
  const bool withParams = paramStart.HasValue() && paramEnd.HasValue();
  const CString paramText = withParams ? paramStart.GetTextFullYear('-') : CString();
  if (withParams) candidates.starts.push_back(paramText);
  // Month-days sort as text: a start after the end means the year crosses new year.
  const bool crossing = startMonthDay.Compare(endMonthDay) > 0;
  for (int i = year - 1; i <= year + 2; ++i) {
    const CString start = YearMonthDay(crossing ? i - 1 : i, startMonthDay);
    const CString end = YearMonthDay(i, endMonthDay);
    if (i == year) {
      candidates.yearStart = start;
      candidates.yearEnd = end;
    }
    candidates.ends.push_back(end);
    if (!withParams || start == paramText) continue;
    if (paramText.Compare(start) > 0)
      candidates.starts.insert(candidates.starts.begin(), start);
    else
      candidates.starts.push_back(start);
  }
  return candidates;
}

CString StepInterimMonths(const CString& text, int step) {
  if (step == 0) return text;
  if (text.IsEmpty()) return "1";
  int value = std::min(std::atoi(text) + step, kInterimMonthsMax);
  if (value < 0) value = 1;
  return value >= 1 ? Format("%d", value) : text;
}

CString ClampInterimMonths(const CString& text) {
  const int value = std::atoi(text);
  if (value < 1) return "1";
  if (value > kInterimMonthsMax) return Format("%d", kInterimMonthsMax);
  return text;
}

bool IsUsualFiscalYearSpan(const CPDate& start, const CPDate& end) {
  constexpr int kUsual[][4] = {{1, 1, 12, 31}, {5, 1, 4, 30}, {7, 1, 6, 30}, {9, 1, 8, 31}};
  return std::any_of(std::begin(kUsual), std::end(kUsual), [&](const int(&span)[4]) {
    return start.GetMonth() == span[0] && start.GetDay() == span[1] && end.GetMonth() == span[2] &&
           end.GetDay() == span[3];
  });
}

CFilingOptions GetFilingOptions(const CFilingFacts& facts) {
  const bool typed = facts.annualClosing && facts.companyType != 0;
  CFilingOptions options;
  // Files of version 110 and older have no templates for filing; a K2 closing that chose not to file keeps that.
  options.electronicFiling =
      typed && facts.k2Set && !(facts.basedOnPrevious && facts.loadedFileVersion <= 110) &&
      !(facts.basedOnPrevious && facts.previousHadK2 && !facts.previousHadElectronicFiling);
  options.k2 = typed && !(facts.basedOnPrevious && !facts.previousHadK2);
  return options;
}

CString CheckClosingName(const CString& companyFolder, const CString& name) {
  if (name.IsEmpty() || name.FindOneOf(kClosingNameRefused) >= 0)
    return "Namnet får inte innehålla följande tecken /\\:*?\"<>|.";
  if (GetFileAttributesA(CombinePath(companyFolder, name)) != INVALID_FILE_ATTRIBUTES)
    return "Namnet som du angav är redan upptaget.";
  return CString();
}

CGuideStep NextGuideState(int state, int result, const CGuideFacts& facts) {
  CGuideStep step{state, facts.backState, false};
  const bool ok = result == IDOK;
  const bool previous = result == IDC_GUIDE_PREVIOUS;
  if (result == IDCANCEL) {
    // Leaving the chart dialog by its back button asks as well, and "&Nej" shows page 123 again.
    if (state == kGuideStateChart) step.state = IDD_GUIDE_MANUAL_BASE;
    step.askCancel = true;
    return step;
  }
  switch (state) {
    case IDD_GUIDE_SOURCE:
      if (ok) step.state = IDD_GUIDE_BASIC;
      break;
    case IDD_GUIDE_BASIC:
      if (ok) step.state = IDD_GUIDE_CHART_SOURCE;
      break;
    case IDD_GUIDE_CHART_SOURCE:
      if (ok) step.state = facts.chartSource == IDC_GUIDE_MANUAL ? IDD_GUIDE_MANUAL_BASE : IDD_GUIDE_SIE;
      if (previous) step.state = IDD_GUIDE_BASIC;
      break;
    case IDD_GUIDE_SIE:
      if (ok) step.state = IDD_GUIDE_CHECK_CHART;
      if (previous) step.state = IDD_GUIDE_CHART_SOURCE;
      break;
    case IDD_GUIDE_MANUAL_BASE:
      if (ok) step.state = kGuideStateChart;
      if (previous) step.state = IDD_GUIDE_BASIC;
      break;
    case kGuideStateChart:
      if (ok) step = {IDD_GUIDE_IMPORTED_BASE, kGuideStateChart, false};
      break;
    case IDD_GUIDE_CHECK_CHART:
      if (ok) step = {IDD_GUIDE_IMPORTED_BASE, IDD_GUIDE_CHECK_CHART, false};
      if (previous) step.state = facts.fromProgram ? IDD_GUIDE_CHART_SOURCE : IDD_GUIDE_SIE;
      break;
    case IDD_GUIDE_IMPORTED_BASE:
      if (ok) step.state = IDD_GUIDE_MAPPING;
      if (previous) step.state = facts.backState;
      break;
    case IDD_GUIDE_MAPPING:
      if (ok) step.state = kGuideStateFinish;
      if (previous) step.state = facts.backState;
      break;
    default:
      break;
  }
  return step;
}
