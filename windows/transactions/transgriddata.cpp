/*
 * Feeds the grid of a transaction's rows: it turns grid cells into text from a CTrans and stores
 * typed text back into it. Grid columns are first mapped to logical columns, since dimension
 * columns may be hidden, and one extra row past the stored ones offers the amount that would
 * balance the transaction. A store goes through StoreCellText, which passes accounts and amounts
 * to their own methods, then recalculates and repaints. A refused account leaves a row and tick
 * behind, which the next refresh uses to bring the caret back.
 */
#include "windows/transactions/transgriddata.h"

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/transactions/transhanterare.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/gridwindows/griddialogcombo.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/values/format.h"
#include "platform/base/clock.h"
#include "windows/accounts/pages/accountpagehelpers.h"

namespace {

// Holds the fixed properties of one logical column, whether or not the grid currently shows it.
struct TransGridColumnDef {
  const char* title;
  int widthChars;  // 0: takes the rest
  bool editable;
  int cellType;
};
constexpr int kTransCellText = 1, kTransCellNumber = 10;
constexpr int kTransInfoControl = 30;
constexpr int kTransCharPixels = 7;

// Indexed by logical column, so the entries must stay in the order of the kCol constants; grid
// positions have to pass through LogicalColumn first.
const TransGridColumnDef kTransColumns[CTransGridData::kLogicalCount] = {
    {"Konto", 9, true, kTransCellText},          {"Benämning", 0, false, kTransCellText},
    {"Res.enh.", 7, true, kTransCellText},       {"Proj.", 7, true, kTransCellText},
    {"Medarb.", 5, true, kTransCellNumber},      {"Sub.", 7, true, kTransCellText},
    {"Saldo före", 13, false, kTransCellNumber}, {"Debet", 13, true, kTransCellNumber},
    {"Kredit", 13, true, kTransCellNumber},      {"Saldo", 13, false, kTransCellNumber},
    {"Info", 13, true, kTransCellText},
};

// Without closing data the answer is no, which hides the dimension columns.
bool TransGridUsesDimension(int option) {
  const CBaseBokfData* closing = GetClosingData();
  return closing && int(closing->voucherListOptions[option]) != 0;
}

CString TransGridAmount(const CNum2& amount) { return amount.HasValue() ? Format("%E", amount) : CString(); }

CNum2 TransGridParse(const char* text) {
  // Empty text and text that SetText rejects both end as a null amount, not as 0, so the cell
  // shows blank.
  CNum2 amount;
  if (!text || !*text || !amount.SetText(text, 1, 1)) amount.SetNull();
  return amount;
}

// Debit minus credit, empty amounts counting as 0.
CNum2 TransGridMovement(const CTransRad& row) {
  // Starts from an explicit 0 and yields a signed change: a Debet of 250 gives 250, a Kredit of
  // 100 gives -100.
  CNum2 movement(CNum(0));
  movement += row.Debet;
  return movement - row.Kredit;
}

CNum2 TransGridNegated(const CNum2& amount) {
  CNum2 negated;
  CNum::NegateNum(amount, negated);
  return negated;
}

// The account number at the start of a typed text, up to its first blank; 0 for none.
int32_t TransGridLeadingNumber(const char* text) {
  CString number(text ? text : "");
  number.Trim();
  const int blank = number.Find(' ');
  if (blank >= 0) number = number.Left(blank);
  // atol stops at the first character that is no digit, so "1930 Bank" gives 1930 and "Bank" gives
  // 0, which callers treat as no account.
  return int32_t(std::atol(number.c_str()));
}

const char* const kUnknownAccountQuestion = "Angivet konto finns inte. Vill du skapa ett nytt konto?";

}  // namespace

// With showAll the whole chart is listed and the typed number only picks the selection; otherwise
// the typed text filters by name, by number or by both joined. Texts and numbers are filled in
// step, so one index serves both.
CTransAccountChoices CollectTransAccountChoices(const char* typed, bool showAll) {
  CTransAccountChoices choices;
  const char* typedText = typed ? typed : "";
  const int32_t typedNumber = TransGridLeadingNumber(typedText);
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account) continue;
    const CString number = Format("%d", account->number);
    const CString withName = Format("%d %s", account->number, account->name.c_str());
    const bool offered = showAll || !*typedText || MatchesTabField(account->name.c_str(), typedText) ||
                         MatchesTabField(number.c_str(), typedText) || MatchesTabField(withName.c_str(), typedText);
    if (!offered) continue;
    // Taken before the push_back, so the current size is the index this account is about to get:
    // after two entries the third is selected as 2.
    if (showAll && account->number == typedNumber) choices.selected = int(choices.texts.size());
    choices.texts.push_back(Format("%d\t%s", account->number, account->name.c_str()));
    choices.numbers.push_back(account->number);
  }
  // When no typed number matched, the first entry is selected; an empty list keeps no selection.
  if (choices.selected < 0 && !choices.texts.empty()) choices.selected = 0;
  return choices;
}

// Only the pointers are kept, so both objects must live as long as the grid uses them. A null
// transaction gives a grid without rows or columns, and a null store skips the recalculation.
void CTransGridData::SetTransaction(CTrans* transaction, const CTransHanterare* store) {
  transaction_ = transaction;
  store_ = store;
}

std::vector<int> CTransGridData::ShownColumns() const {
  std::vector<int> shown;
  if (!transaction_) return shown;
  for (int logical = 0; logical < kLogicalCount; ++logical) {
    // The dimension columns are contiguous, and their offset from kColResEnh is the option index.
    // With only "Proj." switched off, grid column 3 is "Medarb.", logical column 4.
    const bool dimension = logical >= kColResEnh && logical <= kColSub;
    if (!dimension || TransGridUsesDimension(logical - kColResEnh)) shown.push_back(logical);
  }
  return shown;
}

int CTransGridData::LogicalColumn(int col) const {
  const std::vector<int> shown = ShownColumns();
  // A position outside the shown columns gives -1, which the callers test before indexing
  // kTransColumns.
  return col >= 0 && col < int(shown.size()) ? shown[size_t(col)] : -1;
}

int CTransGridData::GridColumn(int logical) const {
  const std::vector<int> shown = ShownColumns();
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] == logical) return int(i);
  return -1;
}

bool CTransGridData::IsExtraRow(int row) const { return transaction_ && row == int(transaction_->Rows.size()); }

// The extra row counts too: three stored rows give four grid rows, and row index 3 is the extra
// one.
int CTransGridData::GetRowCount() { return transaction_ ? int(transaction_->Rows.size()) + 1 : 0; }

int CTransGridData::GetColCount() { return int(ShownColumns().size()); }

CString CTransGridData::GetColumnTitle(int col) {
  const int logical = LogicalColumn(col);
  return logical >= 0 ? CString(kTransColumns[logical].title) : CString();
}

int CTransGridData::GetColumnPixelWidth(int col) {
  const int logical = LogicalColumn(col);
  // The stretch column and an invalid column both answer -1; the others scale by characters, so
  // "Konto" gets 9 * 7 = 63 pixels.
  if (logical < 0 || kTransColumns[logical].widthChars == 0) return -1;
  return kTransColumns[logical].widthChars * kTransCharPixels;
}

int CTransGridData::GetStretchColumn() { return GridColumn(kColName); }

bool CTransGridData::IsCellEditable(int row, int col) {
  const int logical = LogicalColumn(col);
  return logical >= 0 && row >= 0 && row < GetRowCount() && kTransColumns[logical].editable;
}

int CTransGridData::GetCellType(int, int col) {
  const int logical = LogicalColumn(col);
  return logical >= 0 ? kTransColumns[logical].cellType : kTransCellText;
}

int CTransGridData::GetCellControlId(int row, int col) {
  const int logical = LogicalColumn(col);
  if (logical == kColKonto) return kGridDialogComboCtrl;
  if (logical == kColInfo) return kTransInfoControl;
  return CPGridData::GetCellControlId(row, col);
}

CString CTransGridData::GetCellText(int row, int col) {
  const int logical = LogicalColumn(col);
  if (!transaction_ || logical < 0 || row < 0 || row >= GetRowCount()) return CString();
  if (IsExtraRow(row)) {
    // The amount that would balance the transaction.
    const CNum2& difference = transaction_->Differens;
    // A negative Differens appears with its sign turned under Debet, a positive one under Kredit:
    // -250 shows 250 in Debet. A difference of 0 shows nothing.
    if (!difference.HasValue()) return CString();
    if (logical == kColDebet && difference.GetRaw() < 0) return TransGridAmount(TransGridNegated(difference));
    if (logical == kColKredit && difference.GetRaw() > 0) return TransGridAmount(difference);
    return CString();
  }
  const CTransRad& line = transaction_->Rows[size_t(row)];
  switch (logical) {
    case kColKonto: return line.Konto ? Format("%d", line.Konto) : CString();
    case kColName: {
      const CKonto* account = GetKontoHanterare().FindAccount(line.Konto);
      return account ? account->name : CString();
    }
    case kColResEnh: return line.ResEnh;
    case kColProj: return line.Proj;
    case kColMedarb: return line.Medarb;
    case kColSub: return line.SubKonto;
    case kColSaldoFore:
      // The balance before is worked back from the balance after: 1500 after a Debet of 500 gives
      // 1000.
      return line.Konto && line.SaldoEfter.HasValue() ? TransGridAmount(line.SaldoEfter - TransGridMovement(line))
                                                      : CString();
    case kColDebet: return TransGridAmount(line.Debet);
    case kColKredit: return TransGridAmount(line.Kredit);
    case kColSaldo: return line.Konto ? TransGridAmount(line.SaldoEfter) : CString();
    case kColInfo: return line.Info;
    default: return CString();
  }
}

// Writes one cell and answers false when the cell takes no text. Storing into the extra row first
// turns it into a real row, after which GetRowCount offers a new extra row below it.
bool CTransGridData::StoreCellText(int row, int col, const char* text) {
  const int logical = LogicalColumn(col);
  if (!transaction_ || logical < 0 || row < 0 || row >= GetRowCount()) return false;
  // While a combo dialog is open, only the account column may store.
  if (GetOpenComboDialog() && logical != kColKonto) return false;
  if (IsExtraRow(row)) {
    CTransRad line;
    line.TransId = transaction_->Id;
    // The new row starts with the balancing amount the extra row displayed, so choosing just an
    // account there completes the transaction. If an amount is typed instead, StoreAmount replaces
    // the prefilled one.
    const CNum2& difference = transaction_->Differens;
    if (difference.HasValue() && difference.GetRaw() < 0) line.Debet = TransGridNegated(difference);
    if (difference.HasValue() && difference.GetRaw() > 0) line.Kredit = difference;
    transaction_->Rows.push_back(line);
  }
  // Bound only after the push_back above, which may move the vector's elements and would leave an
  // earlier reference dangling.
  CTransRad& line = transaction_->Rows[size_t(row)];
  const char* value = text ? text : "";
  switch (logical) {
    case kColKonto: StoreAccount(row, value); break;
    case kColResEnh: line.ResEnh = value; break;
    case kColProj: line.Proj = value; break;
    case kColMedarb: line.Medarb = value; break;
    case kColSub: line.SubKonto = value; break;
    case kColInfo: line.Info = value; break;
    case kColDebet:
    case kColKredit: StoreAmount(row, logical, value); break;
    default: return false;
  }
  // This class reads Differens and SaldoEfter but never computes them, so the recalculation has to
  // come before the repaint, or the balances and the extra row would show old values.
  if (store_) store_->Recalculate(*transaction_);
  InvalidateGrid();
  return true;
}

// An account the chart lacks is offered for creation; refused, the row keeps its account.
void CTransGridData::StoreAccount(int row, const char* text) {
  CTransRad& line = transaction_->Rows[size_t(row)];
  CString typed(text);
  typed.Trim();
  // Clearing the cell is allowed and sets account 0, for which the name and balance cells stay
  // blank.
  if (typed.IsEmpty()) {
    line.Konto = 0;
    return;
  }
  const int32_t number = TransGridLeadingNumber(typed.c_str());
  if (number > 0 && GetKontoHanterare().FindAccount(number)) {
    line.Konto = number;
    return;
  }
  // An open account list is closed before the modal question appears.
  if (CPBaseComboDialog* open = GetOpenComboDialog()) open->Close(false, true);
  const bool create = PMessageBoxQuestion(kUnknownAccountQuestion, "OK;Avbryt", 2, 2) == 1;
  const int32_t created = create ? RunNewAccountDialog(GetOwnerWindow(), Format("%d", number)) : 0;
  if (created > 0) {
    // Indexes the row again instead of using the reference taken before the modal dialogs, which
    // any change to Rows in the meantime could have invalidated.
    transaction_->Rows[size_t(row)].Konto = created;
    return;
  }
  // Reached when the question is declined or the account dialog gives no number. OnGridKey and
  // OnRowsRefreshed read this mark to keep the caret on the row.
  caretReturnRow_ = row;
  caretReturnTick_ = GetTickCount();
}

bool CTransGridData::AcceptsTypedChar(int row, int col, UINT ch) {
  // Only Enter is ever refused here; other characters pass.
  if (ch != '\r' || !transaction_) return true;
  const int logical = LogicalColumn(col);
  if (logical == kColKonto) return !IsExtraRow(row);
  if (logical != kColKredit && logical != kColInfo) return true;
  // Enter is refused in an empty cell whose left neighbour is filled. For Kredit that neighbour is
  // Debet, which storing the empty Kredit would clear through StoreAmount.
  return !(GetCellText(row, col).IsEmpty() && !GetCellText(row, col - 1).IsEmpty());
}

// Enter takes a typed account and moves on to the amounts, as Tab does; a refused account keeps the caret.
bool CTransGridData::OnGridKey(CWnd* window, UINT message, UINT key, UINT repeat, UINT flags) {
  int row = -1, col = -1;
  // Decided before the base class handles the key, because a store during that call can append a
  // row and change what IsExtraRow answers.
  const bool enterOnAccount = message == WM_KEYDOWN && key == VK_RETURN && GetCurrentCell(row, col) &&
                              LogicalColumn(col) == kColKonto && !IsExtraRow(row);
  CPGridData::OnGridKey(window, message, key, repeat, flags);
  if (!enterOnAccount || caretReturnRow_ == row || !GetGrid()) return false;
  GetGrid()->MoveCurrentCell(kGridMoveRight);
  return true;
}

void CTransGridData::OnRowsRefreshed(int, int) {
  if (caretReturnRow_ < 0) return;
  const int row = caretReturnRow_;
  // Cleared before the tests below, so a mark is used at most once, even when it has expired.
  caretReturnRow_ = -1;
  constexpr DWORD kCaretReturnMillis = 100;
  // The unsigned subtraction gives the right elapsed time even when the tick count wraps past
  // zero. A mark of 100 ms or older, or one whose row is gone, is dropped.
  if (DWORD(GetTickCount() - caretReturnTick_) >= kCaretReturnMillis || row >= GetRowCount()) return;
  SetCurrentCellProgrammatic(row, GridColumn(kColKonto));
}

// One side stays empty: a negative amount moves to the other side.
void CTransGridData::StoreAmount(int row, int logical, const char* text) {
  CTransRad& line = transaction_->Rows[size_t(row)];
  CNum2& typedSide = logical == kColDebet ? line.Debet : line.Kredit;
  CNum2& otherSide = logical == kColDebet ? line.Kredit : line.Debet;
  typedSide = TransGridParse(text);
  if (typedSide.HasValue() && typedSide.GetRaw() < 0) {
    // The other side must be set before the typed side is emptied, since it is derived from it.
    // Typing -200 in Debet leaves Debet empty and Kredit 200.
    otherSide = TransGridNegated(typedSide);
    typedSide.SetNull();
  } else {
    // Also runs when the text gave no amount, so clearing one side empties both.
    otherSide.SetNull();
  }
}

void CTransGridData::OnCellContextMenu(int row, int) {
  CRButtonMenu* menu = CRButtonMenu::Current();
  CWnd* owner = GetOwnerWindow();
  if (!menu || !owner) return;
  // The extra row has no entry in Rows to delete, hence the flag is false for it.
  menu->AddItem("Ta bort rad", ID_TRANS_DELETE_ROW, !IsExtraRow(row), owner);
}

void CTransGridData::FillAccountList(CPComboDialogList* list, const char* typed, bool showAll) {
  if (!list) return;
  list->ResetContent();
  const CTransAccountChoices choices = CollectTransAccountChoices(typed, showAll);
  for (size_t i = 0; i < choices.texts.size(); ++i) list->AddStringWithNumber(choices.texts[i], choices.numbers[i]);
  if (choices.selected >= 0) list->SetCurSel(choices.selected);
}

// The chosen entry "number<tab>name" becomes "number name" in the cell.
bool CTransGridData::FormatCellComboText(int controlId, int, int col, const char* text, CString& out) {
  if (controlId != kGridDialogComboCtrl || LogicalColumn(col) != kColKonto) return false;
  // "1930<tab>Bank" becomes "1930 Bank", from which StoreAccount reads the number up to the blank.
  out = text ? text : "";
  out.Replace("\t", " ");
  return true;
}
