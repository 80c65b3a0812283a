#pragma once
// The calculation line of the account tracing, edited without a window: a report cell's line holds balance
// expressions between "#" signs ("#BF-1930,1910..1920#") joined by operators. The switches and the interval
// buttons act on one placeholder only, the one being traced (the one holding the selected interval, else the
// first), and never on the text between placeholders, so "#B1910#-#B2440#" keeps its minus. A line without any
// placeholder is treated as one whole expression, as a user typing "B1930" without its signs expects.
// The explanation is the print markup of the framework's text window ("@f" bold, "@n" normal, "@R" line end,
// "@v55" a tab to 55 per cent, "@h<text>@53" text right-aligned at 53 per cent).

#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CKontoBuf;
struct CARSparaInfo;

// The four switches of a balance expression, as the dialog's bound integers hold them.
struct CTraceSwitches {
  int baseAccounts = 1;  // 1 "B" (base accounts), 0 "K" (the company's own)
  int currentYear = 1;   // 1 this year, 0 last year ("F")
  int reversed = 0;      // "-"
  int keepSign = 0;      // "!"
};

enum class ETraceSwitch { kReversed, kKeepSign, kBaseAccounts, kCurrentYear };

// The placeholder index the editing acts on: the first whose intervals hold interval (an empty interval: none
// asked), else 0; -1 when the line has no placeholder.
int TracedPlaceholder(const CString& line, const CString& interval);
// The line with one switch turned to value in the traced placeholder. "-" and "!" exclude each other.
CString ApplyTraceSwitch(const CString& line, const CString& interval, ETraceSwitch which, int value);
// The intervals of the line's first expression as the list shows them ("1930", "1910..1920").
std::vector<CString> TraceIntervals(const CString& line);
// "from" when both ends are equal, else "from..to"; false when the text is no interval.
bool TraceIntervalBounds(const CString& interval, int& from, int& to);
// Every interval of every expression but the one named skip in the traced placeholder, joined by ",".
CString TraceOtherIntervals(const CString& line, const CString& skip);
// An empty line becomes a whole placeholder with the switches; otherwise the interval is appended to the traced
// (first) placeholder. A line without a digit stays as it is.
CString AddTraceInterval(const CString& line, const CString& interval, const CTraceSwitches& switches);
// The whole interval old of the traced placeholder becomes interval; the start of a longer interval is never
// taken for it. A line without it stays as it is.
CString ChangeTraceInterval(const CString& line, const CString& old, const CString& interval);
// The interval goes with its comma. An expression left without interval goes with the operator that joined it;
// a line left without any digit becomes empty.
CString RemoveTraceInterval(const CString& line, const CString& interval);

// The names an explanation shows for accounts that the evaluation left unnamed.
class ITraceNames {
 public:
  virtual ~ITraceNames() = default;
  virtual CString AccountName(int number) = 0;
  // Empty when the closing has no mapping table.
  virtual CString BaseAccountName(int number) = 0;
};
// The open closing's chart and mapping table.
ITraceNames& ClosingTraceNames();

struct CTraceExplanation {
  CString text;
  bool anyValid = false;
  CTraceSwitches switches;  // of the traced placeholder, else of the last valid one
};

// The records filled by EvaluateTraceLine; the names found are stored back into them. traced is the placeholder
// the switches act on, so that the switches shown are its own.
CTraceExplanation BuildTraceExplanation(std::vector<CARSparaInfo>& records, const CNum2& total, bool onlyUsed,
                                        int traced, ITraceNames& names);
// Clears and fills the records, one a placeholder, and sets the total of the line computed with two decimals.
// Traceable when there is a placeholder and every one is a balance expression.
bool EvaluateTraceLine(const CString& line, CKontoBuf& accounts, std::vector<CARSparaInfo>& records,
                       CNum2& total);
