#pragma once
// The rules of the new closing's start guide that need no window: the fiscal year a new closing starts from, the
// year candidates of the basic-data page, the interim months' spin, the usual fiscal-year spans, which filing
// choices a closing may make, the closing name's check and which page follows which answer.

#include <vector>

#include "framework/values/date.h"
#include "platform/base/cstring.h"

// Page ids of the guide; the state of the guide is the id of the page to show next.
inline constexpr int IDD_GUIDE_COMPANY = 203;
inline constexpr int IDD_GUIDE_SOURCE = 120;
inline constexpr int IDD_GUIDE_BASIC = 121;
inline constexpr int IDD_GUIDE_CHART_SOURCE = 122;
inline constexpr int IDD_GUIDE_MANUAL_BASE = 123;
inline constexpr int IDD_GUIDE_IMPORTED_BASE = 124;
inline constexpr int IDD_GUIDE_SIE = 125;
inline constexpr int IDD_GUIDE_CHECK_CHART = 126;
inline constexpr int IDD_GUIDE_MAPPING = 127;
// The chart-of-accounts dialog between pages 123 and 124, and the end of the guide.
inline constexpr int kGuideStateChart = -1;
inline constexpr int kGuideStateFinish = 0;
// Buttons every page shares.
inline constexpr int IDC_GUIDE_NEXT = 1000;
inline constexpr int IDC_GUIDE_PREVIOUS = 1413;
inline constexpr int IDC_GUIDE_HELP = 57670;
inline constexpr int IDC_GUIDE_INFO = 2852;
// The chart-source radios of page 122.
inline constexpr int IDC_GUIDE_FROM_SIE = 2608;
inline constexpr int IDC_GUIDE_FROM_PROGRAM = 2609;
inline constexpr int IDC_GUIDE_MANUAL = 2611;

// The fiscal year a new closing is primed with, from the start parameters' fiscal year ("MMDD-MMDD") and their
// current fiscal year ("YYYY-MM-DD YYYY-MM-DD", 21 characters), and the day the guide runs.
struct CFiscalYearDefaults {
  CString startMonthDay = "01-01";
  CString endMonthDay = "12-31";
  int year = 0;
  CPDate start;
  CPDate end;
  CString closingName;
};
CFiscalYearDefaults ComputeFiscalYearDefaults(const CString& fiscalYear, const CString& fiscalYearLong,
                                              const CPDate& today);

// The year combos of the basic-data page: the start-parameter dates (empty when not both are dates) lead the
// start list; a year that crosses new year has its starts a year earlier.
struct CYearCandidates {
  std::vector<CString> starts;
  std::vector<CString> ends;
  CString yearStart;  // the candidates of the year itself
  CString yearEnd;
};
CYearCandidates BuildYearCandidates(const CString& startMonthDay, const CString& endMonthDay, int year,
                                    const CPDate& paramStart, const CPDate& paramEnd);

// The months edit after a spin step: empty becomes "1"; otherwise the sum, at most 18 and 1 when it fell below
// 0; a result of 0 leaves the text as it was.
CString StepInterimMonths(const CString& text, int step);
// The months value kept from 1 to 18.
CString ClampInterimMonths(const CString& text);

// Calendar year, and the years from 1 May, 1 July and 1 September: by month and day only.
bool IsUsualFiscalYearSpan(const CPDate& start, const CPDate& end);

// What decides whether electronic filing (e) and K2 (k) may be chosen on the basic-data page.
struct CFilingFacts {
  bool annualClosing = true;
  int companyType = 0;
  bool k2Set = false;             // the closing document's K2 flag
  bool basedOnPrevious = false;
  int loadedFileVersion = -1;     // of the previous closing; -1 unknown
  bool previousHadK2 = false;
  bool previousHadElectronicFiling = false;
};
struct CFilingOptions {
  bool electronicFiling = false;
  bool k2 = false;
};
CFilingOptions GetFilingOptions(const CFilingFacts& facts);

// The warning for a closing name in the company folder, or empty when the name may be used: one of the ten
// characters / \ : * ? " < > | . , empty, or a name an existing file or folder already has.
CString CheckClosingName(const CString& companyFolder, const CString& name);

// Where the guide goes after a page ended: the next state, the back state of pages 124 and 127, and whether the
// cancel question is asked first (the state then stays where it was when the user answers "&Nej").
struct CGuideFacts {
  int chartSource = IDC_GUIDE_FROM_SIE;  // the radio of page 122 when it ended
  bool fromProgram = false;              // the chart came from the accounting program
  int backState = kGuideStateChart;
};
struct CGuideStep {
  int state = 0;
  int backState = kGuideStateChart;
  bool askCancel = false;
};
CGuideStep NextGuideState(int state, int result, const CGuideFacts& facts);
