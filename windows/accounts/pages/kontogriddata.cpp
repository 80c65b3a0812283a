/*
 * Feeds the grid of CKontoDlg from the shared chart and writes typed cells back into it. index_
 * maps each row to an account position, and BuildRowIndex remakes it whenever accounts, selection
 * or sorting change; a position is valid only until the next change of the chart. newAccountRow_
 * separates the guide, with its extra last row and no sorting, from the page, where amounts alone
 * can be typed. Stored text runs through StoreCellText, which changes an account or creates one
 * and then has dependants told.
 */
#include "windows/accounts/pages/kontogriddata.h"

#include <algorithm>
#include <cstring>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/kit/appendixservices.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/shell/dialogview.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "windows/accounts/pages/accountpagehelpers.h"
#include "windows/accounts/pages/accountpageservices.h"
#include "windows/accounts/pages/kontodlg.h"

namespace {

constexpr const char* kTitles[CKontoGridData::kColumnCount] = {"Kontonr", "Benämning", "Saldo bokföring", "Budget",
                                                               "Saldo föreg. år"};
constexpr int kWidths[CKontoGridData::kColumnCount] = {10, 0, 18, 18, 18};
// Value types of the grid layer: whole number, text, two-decimal amount.
constexpr int kCellInteger = 2, kCellText = 1, kCellAmount = 10;
constexpr int kAlignLeft = 0;

// Empty counts as 0; -1, 0 or 1.
int CompareAmounts(const CNum2& a, const CNum2& b) {
  const int64_t x = a.HasValue() ? a.GetRaw() : 0, y = b.HasValue() ? b.GetRaw() : 0;
  return x < y ? -1 : x > y ? 1 : 0;
}

// Returns a reference, so the same switch serves reading and storing. Other columns than budget
// and previous year give the booked balance, also number and name, so callers sort those out
// first.
CNum2& AmountOfColumn(CKonto& account, int col) {
  switch (col) {
    case CKontoGridData::kColBudget: return account.budget;
    case CKontoGridData::kColPrevious: return account.previousYearBalance;
    default: return account.bookedBalance;
  }
}
// The const_cast only borrows the switch above; the result is const again and nothing is written
// through it.
const CNum2& AmountOfColumn(const CKonto& account, int col) { return AmountOfColumn(const_cast<CKonto&>(account), col); }

// Empty or unreadable text gives a null amount, not 0, so clearing a cell empties it.
// CompareAmounts still sorts such a cell as 0.
CNum2 ParseAmount(const char* text) {
  CNum2 amount;
  if (!text || !*text || !amount.SetText(text, 1, 1)) amount.SetNull();
  return amount;
}

void BroadcastDataChanged() { GetPageViewTable().Broadcast(nullptr, 0, 0); }

}  // namespace

void WarnAccountExists(const char* typed) { PMessageBoxWarning(Format("Konto %s finns redan.", typed), "OK"); }

// newAccountRow_ also serves as the mark of the guide: it opens the cells for typing and turns off
// title sorting. Without a sort column the rows keep the chart's own order.
void CKontoGridData::EnableNewAccountRow() {
  newAccountRow_ = true;
  sortColumn_ = -1;
}

// A row outside the index yields the account count, one past the last position. GetCellText and
// StoreCellText rely on GetAccountOfRow being null there, as for the new-account row.
int CKontoGridData::GetAccountIndex(int row) const {
  if (row >= 0 && row < int(index_.size())) return index_[size_t(row)];
  return GetKontoHanterare().GetAccountCount();
}

CKonto* CKontoGridData::GetAccountOfRow(int row) const {
  return GetKontoHanterare().GetAccountAt(GetAccountIndex(row));
}

// Until the first BuildRowIndex the whole chart is counted. With 12 indexed accounts the guide
// reports 13 rows, and row 12 is the one for a new account.
int CKontoGridData::GetRowCount() {
  const int rows = indexBuilt_ ? int(index_.size()) : GetKontoHanterare().GetAccountCount();
  return rows + (newAccountRow_ ? 1 : 0);
}

CString CKontoGridData::GetCellText(int row, int col) {
  const CKonto* account = GetAccountOfRow(row);
  if (!account || col < 0 || col >= kColumnCount) return CString();
  switch (col) {
    case kColNumber: return Format("%d", account->number);
    case kColName: return account->name;
    default: return GroupedAmount(AmountOfColumn(*account, col));
  }
}

CString CKontoGridData::GetColumnTitle(int col) {
  RefreshSortMark();
  return col >= 0 && col < kColumnCount ? CString(kTitles[col]) : CString();
}

void CKontoGridData::RefreshSortMark() { SetMarkedColumn(sortColumn_, false); }

int CKontoGridData::GetCellType(int, int col) {
  return col == kColNumber ? kCellInteger : col == kColName ? kCellText : kCellAmount;
}

// Only the number column sets align: it is a whole number but reads as a label, so it stands to
// the left. For the others false is returned and align is untouched.
bool CKontoGridData::GetCellHorzAlign(int, int col, int& align) {
  if (col != kColNumber) return false;
  align = kAlignLeft;
  return true;
}

int CKontoGridData::GetColumnWidth(int col) { return col >= 0 && col < kColumnCount ? kWidths[col] : 0; }

// An account with a credit base account has its whole row in the mapped colour, ahead of the
// colour the base class would choose.
COLORREF CKontoGridData::GetCellTextColor(int row, int col) {
  const CKonto* account = GetAccountOfRow(row);
  if (account && account->creditBaseAccount > 0) return kCreditMappedColor;
  return CPGridData::GetCellTextColor(row, col);
}

COLORREF CKontoGridData::GetBackgroundColor() {
  return owner_ ? owner_->GetBackColor() : CPGridData::GetBackgroundColor();
}

// The page edits amounts only; the guide every cell but those of the new-account row after its number.
bool CKontoGridData::IsCellEditable(int row, int col) {
  if (IsNewAccountRow(row)) return col == kColNumber;
  if (newAccountRow_) return true;
  return col >= kColBooked;
}

// On the page the number and name columns are read-only and yet reachable by a move up or down: the grid does not
// pass read-only cells over by itself, and a sideways move into those columns is refused instead.
int CKontoGridData::SkipsReadOnlyCells() { return newAccountRow_ ? 1 : 0; }

// On the page a move from name to number is refused, while a move within the name column to
// another row passes because toCol equals fromCol. In the guide the Enter-skip boxes decide.
bool CKontoGridData::CanMoveCurrentCell(UINT, int, int fromCol, int, int toCol) {
  if (!newAccountRow_) return toCol >= kColBooked || toCol == fromCol;
  return !owner_ || !owner_->SkipsColumn(toCol);
}

void CKontoGridData::BuildRowIndex(bool showAll) {
  showAll_ = showAll;
  int row = -1, col = 0;
  CString remembered;
  // The account number is remembered, not the row, since rows shift. It must be read before index_
  // is cleared, because GetCellText looks the row up there.
  if (GetCurrentCell(row, col)) remembered = GetCellText(row, kColNumber);
  CKontoHanterare& chart = GetKontoHanterare();
  index_.clear();
  index_.reserve(size_t(chart.GetAccountCount()));
  indexBuilt_ = true;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    // created_ keeps an account made in this dialog visible under "Endast använda" although it has
    // no amounts yet.
    if (account && (showAll || created_.count(account->number) || HasChartAmounts(*account))) index_.push_back(i);
  }
  if (sortColumn_ != -1)
    std::stable_sort(index_.begin(), index_.end(), [this](int a, int b) { return CompareRows(a, b); });
  int target = 0;
  // Empty when there was no current cell or it stood on the new-account row; the cursor then goes
  // to the first cell. An account that is no longer listed also leads to row 0, but keeps the
  // column.
  if (remembered.IsEmpty()) {
    col = 0;
  } else {
    for (int r = 0; r < int(index_.size()); ++r)
      if (GetCellText(r, kColNumber).CompareNoCase(remembered) == 0) {
        target = r;
        break;
      }
  }
  // Without an attached grid only the index is rebuilt.
  if (GetGrid()) {
    SetCurrentCellProgrammatic(target, std::max(col, 0));
    InvalidateGrid();
    CommitCurrentCell();
  }
}

// Strict order for sorting: the column's value, then the main account number.
bool CKontoGridData::CompareRows(int a, int b) const {
  // Swapping the operands turns the whole order round, the tie-break included, and stays a strict
  // order. Negating the result instead would call equal rows smaller than each other, which
  // std::stable_sort does not allow.
  if (descending_) std::swap(a, b);
  CKontoHanterare& chart = GetKontoHanterare();
  const CKonto* x = chart.GetAccountAt(a);
  const CKonto* y = chart.GetAccountAt(b);
  // A missing account sorts before an existing one, and two missing ones count as equal.
  if (!x || !y) return x == nullptr && y != nullptr;
  int order = 0;
  if (sortColumn_ == kColName)
    order = std::strcoll(x->name.c_str(), y->name.c_str());
  else if (sortColumn_ >= kColBooked)
    order = CompareAmounts(AmountOfColumn(*x, sortColumn_), AmountOfColumn(*y, sortColumn_));
  // The number column leaves order at 0, so it is sorted by the main account number below, the
  // same value that breaks ties between equal names or amounts.
  if (order != 0) return order < 0;
  return GetMainAccountNumber(x->number) < GetMainAccountNumber(y->number);
}

bool CKontoGridData::OnColumnTitleClick(int col, int& row) {
  if (newAccountRow_) return false;
  int current = -1, currentCol = 0;
  CString name;
  if (GetCurrentCell(current, currentCol)) name = GetCellText(current, kColName);
  // A second click on the same title turns the direction; a click on another one starts ascending.
  if (col == sortColumn_) {
    descending_ = !descending_;
  } else {
    sortColumn_ = col;
    descending_ = false;
  }
  RefreshSortMark();
  BuildRowIndex(showAll_);
  row = 0;
  for (int r = 0; r < int(index_.size()); ++r)
    if (GetCellText(r, kColName).CompareNoCase(name) == 0) {
      row = r;
      break;
    }
  return true;
}

// Searches the listed rows only, so an account hidden by the selection gives false and the cursor
// stays. A hit lands on the booked balance, the first column that the page lets the user edit.
bool CKontoGridData::GoToAccount(int32_t number) {
  const CString text = Format("%d", number);
  for (int r = 0; r < int(index_.size()); ++r)
    if (GetCellText(r, kColNumber).CompareNoCase(text) == 0) {
      SetCurrentCellProgrammatic(r, kColBooked);
      return true;
    }
  return false;
}

void CKontoGridData::OnCurrentCellMoved(int oldRow, int oldCol, int newRow, int newCol) {
  CPGridData::OnCurrentCellMoved(oldRow, oldCol, newRow, newCol);
  const CKonto* account = GetAccountOfRow(newRow);
  // A row without an account reports 0 to the tracker.
  GetAppendixServices().ShowAccountInTracker(account ? account->number : 0);
}

void CKontoGridData::OnCellContextMenu(int, int) {
  CWnd* grid = GetGrid();
  CRButtonMenu* menu = CRButtonMenu::Current();
  if (!menu || !owner_) return;
  CRButtonMenu::CollectFromParents(grid, 0, 0);
  menu->AddSeparator();
  menu->AddItem("Ändra konto ...\tCtrl+Ä", ID_ACCOUNT_CHANGE, true, owner_);
}

bool CKontoGridData::OnCellDoubleClick(int, int) {
  if (!owner_) return false;
  owner_->OnChangeAccount();
  return true;
}

// A row with an account stores into it, the new-account row creates one, and any other row returns
// false.
bool CKontoGridData::StoreCellText(int row, int col, const char* text) {
  if (CKonto* account = GetAccountOfRow(row)) {
    const int32_t before = account->number;
    StoreIntoAccount(*account, col, text);
    AfterAccountChange(before);
    return true;
  }
  if (!IsNewAccountRow(row)) return false;
  StoreNewAccount(text);
  return true;
}

// False when the text changed nothing (a refused or empty number).
bool CKontoGridData::StoreIntoAccount(CKonto& account, int col, const char* text) {
  // Name and amounts are stored without questions. Only a number has to pass the checks below, as
  // accounts are looked up by it.
  if (col != kColNumber) {
    if (col == kColName) account.name = text;
    else if (col >= kColBooked && col < kColumnCount) AmountOfColumn(account, col) = ParseAmount(text);
    return true;
  }
  if (!text || !*text) return false;
  const int32_t number = IntegerOf(text);
  if (GetKontoHanterare().AccountExists(number)) {
    WarnAccountExists(text);
    return false;
  }
  if (!GetAccountPageServices().ConfirmShortAccountNumber(number)) return false;
  // Renumbering goes through the chart, not by setting the field here. The name is proposed
  // afterwards because it is looked up from the new number.
  GetKontoHanterare().RenumberAccount(account, number);
  ProposeName(account);
  return true;
}

// Each refusal comes before FindOrAddAccount, so empty text, a taken number or an unconfirmed
// short one leaves the chart unchanged.
bool CKontoGridData::StoreNewAccount(const char* text) {
  if (!text || !*text) return false;
  const int32_t number = IntegerOf(text);
  CKontoHanterare& chart = GetKontoHanterare();
  if (chart.AccountExists(number)) {
    WarnAccountExists(text);
    return false;
  }
  if (!GetAccountPageServices().ConfirmShortAccountNumber(number)) return false;
  CKonto* account = chart.FindOrAddAccount(number);
  if (!account) return false;
  // Noted before BuildRowIndex at the end, which would otherwise drop the account for lack of
  // amounts when only used accounts are shown.
  created_.insert(number);
  ProposeName(*account);
  chart.OnAccountChanged(number);
  chart.MarkReportForAccount(number);
  if (IAccountObservers* observers = GetAccountObservers()) observers->RepaintAppendixList();
  BuildRowIndex(showAll_);
  return true;
}

void CKontoGridData::ProposeName(CKonto& account) {
  // Replaces the account's name, but only in the guide with its proposal box ticked; ProposesNames
  // is false on the page.
  if (owner_ && owner_->ProposesNames()) account.name = GetAccountPageServices().ProposeAccountName(account.number);
}

void CKontoGridData::AfterAccountChange(int32_t number) {
  CKontoHanterare& chart = GetKontoHanterare();
  chart.OnAccountChanged(number);
  chart.MarkReportForAccount(number);
  if (IAccountObservers* observers = GetAccountObservers()) observers->RepaintAppendixList();
  // Totals are dropped before the broadcast, so that receivers reading them do not get figures
  // from before the change.
  chart.InvalidateTotals();
  BroadcastDataChanged();
}
