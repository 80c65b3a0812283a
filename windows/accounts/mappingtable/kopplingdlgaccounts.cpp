// The mapping-table dialog's account commands: new, change, delete and find.

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/base/resources.h"
#include "windows/accounts/dialogs/accountdialogs.h"
#include "windows/accounts/mappingtable/kopplingdlg.h"

namespace {

constexpr UINT IDS_DELETE_ACCOUNT = 61548;
constexpr StringResource kAccountStrings[] = {{IDS_DELETE_ACCOUNT, "Ska '%s' tas bort?"}};
const CStringTableRegistration kAccountRegistration("Fjolmar2012", kAccountStrings);

// At most nine digits are taken, because the loop stops once the number reaches 100000000; the
// largest result is 999999999, which fits int32_t. "1910 Kassa" gives 1910, while an empty text or
// one that starts with a letter or a sign gives 0.
int32_t LeadingDigits(const CString& text) {
  int64_t number = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9' && number < 100000000; ++i)
    number = number * 10 + (text[i] - '0');
  return int32_t(number);
}

// A whole number at the start of the text, its sign included.
int32_t LeadingInteger(const CString& text) { return int32_t(std::atol(text)); }

// An invalid or null amount counts as zero here, so a missing balance doesn't stop a deletion.
bool KopplingdlgaccountsIsNonZero(const CNum2& amount) { return amount.IsValid() && !amount.IsNull() && amount.GetRaw() != 0; }

// The row the dialog's fields describe; the credit values only when the mapping depends on the balance.
CKontoplanKontoInfo RowFromFields(const CAccountDialogFields& fields) {
  CKontoplanKontoInfo row;
  row.account = LeadingInteger(fields.number);
  row.name = fields.name;
  row.baseAccount = LeadingDigits(fields.baseAccount);
  row.fieldCode1 = LeadingInteger(fields.fieldCode1);
  row.fieldCode2 = LeadingInteger(fields.fieldCode2);
  if (!fields.creditByBalance) return row;
  row.split = true;
  row.creditBaseAccount = LeadingDigits(fields.creditBaseAccount);
  row.creditFieldCode1 = LeadingInteger(fields.creditFieldCode1);
  row.creditFieldCode2 = LeadingInteger(fields.creditFieldCode2);
  return row;
}

// The credit row keeps the account's number and all its mapping values. Deleting by number
// therefore takes both rows.
CKontoplanKontoInfo CreditRowOf(CKontoplanKontoInfo row) {
  row.split = false;
  row.creditRow = true;
  return row;
}

}  // namespace

void CKopplingDlg::OnNewAccount() {
  if (!BeginTableChange()) return;
  CAccountDialogFields fields;
  if (!RunAccountDialogForList(data_.GetRows(), CKontoplanKontoInfo(), false, fields, AfxGetMainWnd())) return;
  MarkTableChanged();
  const CKontoplanKontoInfo row = RowFromFields(fields);
  std::vector<CKontoplanKontoInfo>& rows = data_.GetRows();
  if (data_.FindAccountRow(row.account) >= 0) return;
  // Keeps the rows in ascending order. The "<=" also steps over the credit row of the account
  // before: with 1910, its credit row and 1930, a new 1920 goes in at index 2.
  auto place = rows.begin();
  while (place != rows.end() && place->account <= row.account) ++place;
  // insert may move the whole vector, so place must be taken from its return value before the
  // credit row goes in right after it.
  place = rows.insert(place, row);
  if (row.split) rows.insert(place + 1, CreditRowOf(row));
  RefreshRows();
  MoveToRow(data_.FindAccountRow(row.account), kMappingAccountColumn);
}

void CKopplingDlg::OnChangeAccount() {
  const int index = CurrentRowIndex();
  if (data_.GetRowCount() == 0 || index < 0 || !BeginTableChange()) return;
  std::vector<CKontoplanKontoInfo>& rows = data_.GetRows();
  if (rows[size_t(index)].creditRow) return;
  CAccountDialogFields fields;
  if (!RunAccountDialogForList(rows, rows[size_t(index)], true, fields, AfxGetMainWnd())) return;
  MarkTableChanged();
  // Must be read before the row is overwritten below, since it tells whether a credit row follows
  // at index + 1.
  const bool had = rows[size_t(index)].split;
  CKontoplanKontoInfo row = RowFromFields(fields);
  // The dialog's fields carry no balance flag, so it is brought over from the old row.
  row.hasBalance = rows[size_t(index)].hasBalance;
  rows[size_t(index)] = row;
  // A split row has its credit row directly after it. That row is rewritten, inserted or erased
  // depending on whether the account was split before and is split now; an account unsplit both
  // times leaves its neighbour alone.
  const auto next = rows.begin() + index + 1;
  if (had && row.split) *next = CreditRowOf(row);
  if (!had && row.split) rows.insert(next, CreditRowOf(row));
  if (had && !row.split) rows.erase(next);
  RefreshRows();
  grid_.CommitCurrentCell();
}

void CKopplingDlg::OnDeleteAccount() {
  const int index = CurrentRowIndex();
  if (data_.GetRowCount() == 0 || index < 0 || !BeginTableChange()) return;
  // A copy, because erase_if below moves rows while its condition still compares with this account
  // number.
  const CKontoplanKontoInfo row = data_.GetRows()[size_t(index)];
  CKontoHanterare& chart = GetKontoHanterare();
  // A balance this year, a balance last year or a budget is each enough to refuse.
  if (KopplingdlgaccountsIsNonZero(chart.GetBalance(row.account)) || KopplingdlgaccountsIsNonZero(chart.GetPreviousYearBalance(row.account)) ||
      KopplingdlgaccountsIsNonZero(chart.GetBudget(row.account))) {
    PMessageBoxWarning("Det går inte att ta bort ett konto med saldo.", "OK");
    return;
  }
  const CString question = FormatRes(IDS_DELETE_ACCOUNT, Format("%d %s", row.account, row.name.c_str()));
  if (PMessageBoxQuestion(question, "&Ja;&Nej", 2, 2) != 1) return;
  MarkTableChanged();
  std::erase_if(data_.GetRows(), [&row](const CKontoplanKontoInfo& other) { return other.account == row.account; });
  RefreshRows();
}

void CKopplingDlg::OnFindAccount() {
  CString chosen;
  if (!ChooseAccountForList(data_.GetRows(), chosen, AfxGetMainWnd())) return;
  MoveToRow(data_.FindAccountRow(std::atoi(chosen.Left(9))), kMappingAccountColumn);
}
