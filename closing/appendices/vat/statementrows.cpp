/*
 * Walks a statement template from top to bottom and keeps the account rows whose base account lies
 * in the wanted ranges, together with the heading above them. The collected list holds pointers to
 * the tree's own nodes, not copies. The summing functions then take such a list and produce two
 * year totals and one text of note numbers. The open closing supplies the chart, the trees and the
 * K2 choice.
 */
#include "closing/appendices/vat/statementrows.h"

#include <algorithm>
#include <cctype>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/repnotman.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementheading.h"
#include "framework/values/tokens.h"

namespace {

bool IsK2Closing() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && (closing->IsElectronicK2Filing() || closing->IsK2WithoutElectronicFiling());
}

// An account row's caption begins with its account number; the chart gives its base account.
uint32_t BaseAccountOfRow(const CBrRrMallNodeInfo& row) {
  const char* text = row.text;
  int32_t number = 0;
  // The bound is tested before each digit is added, so at most 999999999 is reached and the number
  // cannot overflow. A caption without leading digits gives 0.
  for (; text && std::isdigit(static_cast<unsigned char>(*text)) && number < 100000000; ++text)
    number = number * 10 + (*text - '0');
  const CKonto* account = GetKontoHanterare().FindAccount(number);
  // An account that is not in the chart stands as its own base account.
  return uint32_t(account ? account->baseAccount : number);
}

CString WithoutTabs(const CString& text) {
  CString copy = text;
  copy.Replace('\t', ' ');
  return copy;
}

}  // namespace

CString GetGrossProfitLabel(const CString& label, bool first) {
  if (IsK2Closing()) return CString("Bruttoresultat");
  return GetToken(label, first ? 0 : 1, '\t');
}

CString JoinTabPair(const CString& a, const CString& b) { return WithoutTabs(a) + CString("\t") + WithoutTabs(b); }

int CollectStatementRowsForAccounts(CTemplateRows& rows, const char* ranges, bool withRows, bool balanceSheet) {
  rows.clear();
  std::vector<uint32_t> accounts;
  ParseAccountRanges(accounts, ranges ? ranges : "");
  const CBrRrTreeNodePtrList* tree = balanceSheet ? GetBrTreeList() : GetRrTreeList();
  // The latest heading waits here until an account row under it matches. Of two headings in a row
  // only the second can be collected, and a heading with no match is dropped.
  const CBrRrMallNodeInfo* heading = nullptr;
  for (int i = 0; tree && i < tree->GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* node = tree->GetRow(i);
    if (!node) continue;
    if (node->IsHeading()) {
      heading = node;
      continue;
    }
    if (node->kind != kTemplateRowAccount || !UIntArrayContains(accounts, BaseAccountOfRow(*node))) continue;
    if (heading) rows.push_back(heading);
    heading = nullptr;
    if (withRows) rows.push_back(node);
  }
  rows.shrink_to_fit();
  return int(rows.size()) - 1;
}

int CollectIncomeStatementRowsForAccounts(CTemplateRows& rows, const char* ranges, bool withRows) {
  return CollectStatementRowsForAccounts(rows, ranges, withRows, false);
}

int CollectAbbreviatedStatementRows(CTemplateRows& rows, bool withRows) {
  const CBaseBokfData* closing = GetClosingData();
  const CString ranges = closing ? closing->GetGrossProfitIntervals() : CString();
  return CollectIncomeStatementRowsForAccounts(rows, ranges, withRows);
}

void SumReportRowsWithNotes(const CTemplateRows& rows, const NoteNumberLookup& notes, CString& noteText, CNum& sum1,
                            CNum& sum2) {
  noteText = CString();
  sum1.SetNull();
  sum2.SetNull();
  CString previous;
  for (const CBrRrMallNodeInfo* row : rows) {
    if (!row) continue;
    // Empty amounts are skipped so that a sum stays empty, not 0, when no row has an amount.
    if (!row->amount.IsNull()) CNum::Add(sum1, row->amount, sum1);
    if (!row->amountPrev.IsNull()) CNum::Add(sum2, row->amountPrev, sum2);
    if (!notes) continue;
    const CString text = FormatNoteNumbers(notes(int(row->id)), true);
    // Only the last text added is compared, so rows giving 3, 3, 4 and 3 become "3, 4, 3". Rows
    // without notes do not break a run.
    if (text.IsEmpty() || text.CompareNoCase(previous) == 0) continue;
    noteText = noteText.IsEmpty() ? text : noteText + CString(", ") + text;
    previous = text;
  }
}

void SumReportRowsWithNotes(const CTemplateRows& rows, CString& noteText, CNum& sum1, CNum& sum2) {
  // Without a report the lookup stays empty: the amounts are still summed and the note text is
  // empty.
  NoteNumberLookup notes;
  if (CReportCtrl* report = GetClosingReportCtrl()) {
    CRepNotMan& numbering = report->GetNotMan();
    notes = [&numbering](int rowId) { return numbering.GetNoteNumbers(rowId); };
  }
  SumReportRowsWithNotes(rows, notes, noteText, sum1, sum2);
}

bool ContainsTemplateNode(const CTemplateRows& rows, const CBrRrMallNodeInfo& node) {
  // Matching goes by id and not by pointer, so a different node object with the same id also
  // counts.
  return std::any_of(rows.begin(), rows.end(), [&](const CBrRrMallNodeInfo* row) { return row && row->id == node.id; });
}
