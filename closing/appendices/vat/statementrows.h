#pragma once
// Picking and summing rows of the closing's balance-sheet and income-statement templates by account ranges, for the
// statement printing and the abbreviated income statement: the headings and account rows whose base accounts lie in
// a text of ranges ("3000-3799,3900"), their amounts summed with the numbers of the notes that refer to them, and
// the caption of the gross-profit line.

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBrRrMallNodeInfo;

using CTemplateRows = std::vector<const CBrRrMallNodeInfo*>;

// "Bruttoresultat" in a K2 closing; otherwise the first (profit) or second (loss) tab-separated part of the label.
CString GetGrossProfitLabel(const CString& label, bool first);
// a and b, each with its tabs turned to blanks, joined by one tab.
CString JoinTabPair(const CString& a, const CString& b);

// The rows of the balance sheet (or income statement) whose base accounts lie in the ranges: each heading once,
// before the first matching row under it, and the matching account rows themselves when withRows is set. Answers
// the index of the last row collected, -1 when none.
int CollectStatementRowsForAccounts(CTemplateRows& rows, const char* ranges, bool withRows, bool balanceSheet);
int CollectIncomeStatementRowsForAccounts(CTemplateRows& rows, const char* ranges, bool withRows);
// The income statement's rows of the gross-profit line that the closing keeps for the abbreviated statement.
int CollectAbbreviatedStatementRows(CTemplateRows& rows, bool withRows);

// This year's and last year's amounts of the rows summed (empty when no row has one), and the numbers of the notes
// that refer to them as "3, 4,5": a row's numbers are left out when the row before with notes gave the same. notes:
// the numbers of the notes that refer to a template row, empty when there is no report.
using NoteNumberLookup = std::function<std::vector<uint32_t>(int rowId)>;
void SumReportRowsWithNotes(const CTemplateRows& rows, const NoteNumberLookup& notes, CString& noteText, CNum& sum1,
                            CNum& sum2);
// The same with the open closing's report.
void SumReportRowsWithNotes(const CTemplateRows& rows, CString& noteText, CNum& sum1, CNum& sum2);

// Whether the rows hold a template row of the node's id.
bool ContainsTemplateNode(const CTemplateRows& rows, const CBrRrMallNodeInfo& node);
