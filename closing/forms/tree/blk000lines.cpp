// The closing appendix's specification lines as the user edits them: collected from the pages into the account
// handler's store, inserted and deleted; and its calculation, which stores the lines and rebuilds all rows.

#include <algorithm>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/forms/tree/blk000.h"
#include "framework/values/flagsetter.h"

bool IsBuildingClosingAppendixRows();  // blk000listing.cpp

namespace {

// Program-wide: a calculation started while one runs returns at once.
uint8_t g_calculating = 0;

bool IsLineField(int ownId) {
  const int column = ownId / 1000 * 1000;
  return (column == kBlk000Text || column == kBlk000Amount) && ownId - column < kBlk000RowsPerPage;
}

}  // namespace

void CBlk000::Calculate(int /*group*/, int fieldId) {
  if (g_calculating) return;
  CFlagSetter calculating(&g_calculating);
  // A page added while the rows are written holds no lines yet: nothing may be collected from it.
  if (IsLineField(fieldId % kPageIdStep) && !IsBuildingClosingAppendixRows()) {
    for (const auto& row : accountRows_) CollectLines(*row);
    RefreshAccountRows();
    if (GetDocument()) GetDocument()->UpdateAllViews();
  }
  const char* status = GetStatus().IsFinished() ? "Klar" : GetStatus().IsChanged() ? "Ändrad" : "";
  for (int page = 0; page < GetPageCount(); ++page) Page(page)->status.AssignText(status);
}

void CBlk000::CollectLines(const CBlk000RadKonto& row) {
  std::vector<CSpecLine> lines;
  for (const auto& line : row.lines) {
    Slot slot;
    if (line->row < 0 || line->kind != kLineSpecification || !GetRowSlot(line->row, false, slot)) continue;
    lines.push_back(CSpecLine{slot.page->text[slot.row].GetString(), AmountText(slot.page->amount[slot.row])});
  }
  const CString stored = JoinSpecLines(lines);
  // An account listed under two statement rows is written twice on the pages: only the place the user changed
  // may replace its lines, or the other place would put the old ones back.
  if (stored != row.builtFrom) GetKontoHanterare().SetAccountText(stored, row.account);
}

CBlk000RadKonto* CBlk000::FindClickedLine(int fieldId, int& lineIndex, int& page, int& row) {
  page = fieldId / kPageIdStep;
  const int ownId = fieldId % kPageIdStep;
  const CBlk000Variabler* variables = Page(page);
  if (!variables || !IsLineField(ownId)) return nullptr;
  row = ownId % 1000;
  int accountRow = row;
  while (accountRow >= 0 && variables->account[accountRow].GetValue() == 0) --accountRow;
  if (accountRow < 0) return nullptr;
  const int32_t account = variables->account[accountRow].GetValue();
  const int writtenRow = page * kBlk000RowsPerPage + accountRow;
  CBlk000RadKonto* found = nullptr;
  for (const auto& candidate : accountRows_) {
    if (candidate->account != account) continue;
    if (!found || candidate->writtenRow == writtenRow) found = candidate.get();
  }
  lineIndex = row - accountRow - 1;
  return found;
}

bool CBlk000::OnDeleteRowCommand(int fieldId) {
  int index = -1, page = 0, row = 0;
  CBlk000RadKonto* account = FindClickedLine(fieldId, index, page, row);
  if (!account) return false;
  if (index >= 0 && index < int(account->lines.size())) {
    if (account->differenceLine == account->lines[size_t(index)].get()) account->differenceLine = nullptr;
    account->lines.erase(account->lines.begin() + index);
  }
  Calculate(fieldId, fieldId);
  return true;
}

bool CBlk000::OnInsertRowCommand(int fieldId) {
  int index = -1, page = 0, row = 0;
  CBlk000RadKonto* account = FindClickedLine(fieldId, index, page, row);
  if (!account) return false;
  auto& lines = account->lines;
  if (index >= 0 && index < int(lines.size())) {
    // The page: the clicked row and the account's rows below it move down one; the last one (the input line or
    // the difference line) drops out.
    CBlk000Variabler& variables = *Page(page);
    const int lastRow = std::min(lines.back()->row - page * kBlk000RowsPerPage, kBlk000RowsPerPage - 1);
    for (int r = lastRow; r > row; --r) {
      variables.text[r].AssignString(variables.text[r - 1].GetString());
      variables.amount[r].Assign(variables.amount[r - 1]);
    }
    variables.text[row].AssignText(" ");
    variables.amount[row].SetNull();
    const bool allBlank =
        std::all_of(lines.begin(), lines.end(), [](const auto& line) { return line->IsBlank(); });
    if (allBlank) {
      lines[size_t(index)]->text = " ";
    } else {
      auto inserted = std::make_unique<CBlk000RadText>();
      inserted->text = " ";
      inserted->row = index == 0 ? lines[0]->row : lines[size_t(index) - 1]->row + 1;
      lines.insert(lines.begin() + index, std::move(inserted));
      for (size_t n = size_t(index) + 1; n + 1 < lines.size(); ++n) ++lines[n]->row;
      // The last line's row now holds the line above it: collected again it would store that line twice.
      if (lines.back()->kind == kLineSpecification) lines.back()->row = -1;
    }
  }
  Calculate(fieldId, fieldId);
  return true;
}

// Finished status, both ways.

void CBlk000::OnMarkedFinished() {
  if (markingFinished_) return;
  bool any = false;
  for (int page = 0; page < GetPageCount(); ++page)
    for (const CBlkLong& account : Page(page)->account)
      if (account.GetValue() != 0) {
        GetKontoHanterare().MarkAccountFinished(account.GetValue());
        any = true;
      }
  if (any)
    if (IAccountObservers* observers = GetAccountObservers()) observers->RepaintAppendixList();
  Calculate(0, 0);
}

void CBlk000::MarkFinishedIfAccountsFinished() {
  if (GetStatus().IsFinished()) return;
  for (int page = 0; page < GetPageCount(); ++page)
    for (const CBlkLong& account : Page(page)->account)
      if (account.GetValue() != 0 && !GetKontoHanterare().IsAccountMarkedDone(account.GetValue())) return;
  markingFinished_ = 1;
  GetStatus().SetFinished();
  markingFinished_ = 0;
  if (IAccountObservers* observers = GetAccountObservers()) observers->RepaintAppendixList();
  Calculate(0, 0);
}

// Proposals.

int CBlk000::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  lines.clear();
  for (const auto& row : accountRows_) {
    const CBlk000RadText* difference = row->differenceLine;
    if (!difference || difference->amount.GetRaw() == 0) continue;
    CKontoBelopp line;
    line.account = CInt(row->account);
    line.amount = difference->amount;
    const bool negative = difference->amount.GetRaw() < 0;
    if (NegatesAccount(row->account)) line.side = negative ? kSideCredit : kSideDebit;
    else line.side = negative ? kSideDebit : kSideCredit;
    lines.push_back(line);
  }
  return int(lines.size());
}
