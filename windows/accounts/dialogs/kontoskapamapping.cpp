// The create dialog's mapping: valid base accounts, field codes shown with their descriptions, the proposal of the
// mapping service for a new number, the placement texts and the field-code pick lists by company type.

#include <cstdlib>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/companytype.h"
#include "closing/accounts/chart/fieldcodetables.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/document/file/bokfdata.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/lists/listcolumn.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "windows/accounts/dialogs/baseaccountplacement.h"
#include "windows/accounts/dialogs/kontoskapadlg.h"

namespace {

// The limits admit numbers of four to six digits: ProposeMapping asks for nothing outside them,
// and ValidBaseAccount rejects anything under the lower one.
constexpr int32_t kShortestBaseAccount = 1000;
constexpr int32_t kLongestAccount = 999999;
// In chart mode 2 the proposal 1931 stands for the bank account 1930 of the base chart.
constexpr int kChartModeBase = 2;
constexpr int32_t kProposedBankSubAccount = 1931;
constexpr int32_t kBankAccount = 1930;

// Two columns for the label and the description that FillComboDialogList joins with a tab; the end
// entry closes the array.
const ColumnDef kFieldCodeColumns[] = {{0, 25}, {0, 75}, {kColumnDefEnd}};

bool IsFirstCodeBox(int boxId) { return boxId == IDC_KSK_CODE1 || boxId == IDC_KSK_CREDIT_CODE1; }

// The row of a code in the box's table; null when the table does not hold it.
const CFieldCodeRow* FindCodeRow(int32_t code, int boxId) {
  // A table ends with a row whose code is -1, so -1 can't be looked up. A company type without a
  // table gives null here, and the loop is then skipped.
  const CFieldCodeRow* row = FieldCodeTableFor(GetMappingCompanyType(), boxId);
  for (; row && row->code != -1; ++row)
    if (row->code == code) return row;
  return nullptr;
}

// An empty prefix matches every text, so a blank entry filters nothing away.
bool BeginsWithNoCase(const char* text, const CString& prefix) {
  return CString(text).Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

// Reads only the digits at the start, so "1930 Bank" gives 1930. Fewer than four digits gives 0,
// and so do more than nine: 999999999 still fits in an int32_t, while ten digits might not.
int32_t LeadingNumber(const CString& text) {
  int digits = 0;
  while (digits < text.GetLength() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  return digits < 4 || digits > 9 ? 0 : std::atoi(text.Left(digits));
}

}  // namespace

// The debit and credit boxes at the same position share a table, so the side makes no difference
// here. Callers must take null as an empty table.
const CFieldCodeRow* FieldCodeTableFor(int32_t companyType, int boxId) {
  const bool first = IsFirstCodeBox(boxId);
  switch (companyType) {
    case 1:
      return GetFieldCodeTable(first ? EFieldCodeTable::kInk2 : EFieldCodeTable::kInk2s);
    case 2:
      return GetFieldCodeTable(first ? EFieldCodeTable::kInk3r : EFieldCodeTable::kInk3Other);
    case 3:
      return GetFieldCodeTable(first ? EFieldCodeTable::kInk4 : EFieldCodeTable::kInk4s);
    case 4:
      return GetFieldCodeTable(first ? EFieldCodeTable::kNe : EFieldCodeTable::kInk2s);
    default:
      return nullptr;
  }
}

// Works on the box's text, so a typed number counts as well as a picked line. 0 stands for every
// failure: too short, no mapping table, or a number the table doesn't know as a base account. A
// result other than 0 therefore also tells the caller that MappingTable() gave a table.
int32_t CKontoSkapaDlg::ValidBaseAccount(bool credit) {
  const int32_t number = LeadingNumber((credit ? creditBaseBox_ : baseBox_).GetText());
  CKopplingsTabell* table = MappingTable();
  CKopplingsKontoInfo record;
  if (number < kShortestBaseAccount || !table || !table->FindBaseAccount(number, &record)) return 0;
  return number;
}

CPDialogCombo& CKontoSkapaDlg::CodeBox(int id) {
  switch (id) {
    case IDC_KSK_CODE1:
      return codeBoxes_[0];
    case IDC_KSK_CODE2:
      return codeBoxes_[1];
    case IDC_KSK_CREDIT_CODE1:
      return codeBoxes_[2];
    // Any other id also ends up at the second credit box, so pass only the four code box ids.
    default:
      return codeBoxes_[3];
  }
}

int32_t CKontoSkapaDlg::FieldCodeValue(int id) {
  CPDialogCombo& box = CodeBox(id);
  CString text, key;
  box.GetText(text);
  // The text decides whether there is a code at all: a box whose text was erased counts as 0, even
  // if a key from an earlier choice remains.
  if (text.IsEmpty()) return 0;
  box.GetKeyText(key);
  return std::atoi(key);
}

// The value is the code; the box shows the code's line of the company's table, or its label when it has none.
void CKontoSkapaDlg::SetFieldCode(int id, int32_t code) {
  CPDialogCombo& box = CodeBox(id);
  // 0 means no code, so key and text are emptied together and FieldCodeValue reads 0 back.
  if (code == 0) {
    box.SetKeyText("");
    box.SetText("");
    return;
  }
  CString shown;
  // A described row is shown in the same form that FillComboDialogList builds for its lines, which
  // lets the pick list find the current line again.
  if (const CFieldCodeRow* row = FindCodeRow(code, id); row && *row->description) {
    FormatComboDialogText(shown, id, Format("%s\t%s", row->label, row->description));
  } else if (row) {
    shown = row->label;
  } else {
    GetFieldCodeText(shown, code);
  }
  box.SetKeyValue(code);
  box.SetText(shown);
}

void CKontoSkapaDlg::ProposeFieldCodes(bool credit) {
  const int id1 = credit ? IDC_KSK_CREDIT_CODE1 : IDC_KSK_CODE1;
  const int id2 = credit ? IDC_KSK_CREDIT_CODE2 : IDC_KSK_CODE2;
  const int32_t base = ValidBaseAccount(credit);
  int32_t code1 = 0, code2 = 0;
  // Without a valid base account both codes stay 0, and the calls below then clear the boxes
  // instead of leaving the codes of the previous account.
  if (base != 0) MappingTable()->GetFieldCodes(base, code1, code2);
  SetFieldCode(id1, code1);
  SetFieldCode(id2, code2);
}

void CKontoSkapaDlg::RefreshPlacement() {
  const CBaseAccountPlacement debit = FindBaseAccountPlacement(ValidBaseAccount(false));
  placeEdits_[0].SetText(debit.rowName);
  placeEdits_[2].SetText(debit.intervals);
  CBaseAccountPlacement credit;
  // With the credit mapping unchecked, the default placement is shown, so texts from an earlier
  // credit account don't linger.
  if (IsCreditChecked()) credit = FindBaseAccountPlacement(ValidBaseAccount(true));
  placeEdits_[1].SetText(credit.rowName);
  placeEdits_[3].SetText(credit.intervals);
}

void CKontoSkapaDlg::SelectBaseAccount(CPCombo& box, int32_t number) {
  // CB_FINDSTRING with -1 searches from the top for the first item that begins with the digits;
  // the item's whole text is then fetched for the selection.
  const int found = int(box.SendMessage(CB_FINDSTRING, WPARAM(-1), LPARAM(Format("%d", number).c_str())));
  if (found < 0) {
    SelectNoBaseAccount(box);
    return;
  }
  CString item;
  box.GetLBText(found, item);
  box.SelectString(item);
}

void CKontoSkapaDlg::SelectNoBaseAccount(CPCombo& box) { box.SelectString(""); }

// Asks the service for the number's main account (and for the base account it proposes) and fills the mapping.
void CKontoSkapaDlg::ProposeMapping() {
  // Everything is cleared before the first return, so a number out of range or without a proposal
  // ends with an empty mapping, not with that of the number before it.
  creditCheck_.SetCheck(0);
  SelectNoBaseAccount(baseBox_);
  SelectNoBaseAccount(creditBaseBox_);
  for (int id : {IDC_KSK_CODE1, IDC_KSK_CODE2, IDC_KSK_CREDIT_CODE1, IDC_KSK_CREDIT_CODE2}) SetFieldCode(id, 0);
  const int32_t number = numberEdit.GetInt();
  CKopplingsTabell* table = MappingTable();
  if (number < kShortestBaseAccount || number > kLongestAccount || !table) return;
  const CString typedName = nameEdit.GetText();
  const CString proposedName = table->GetBaseAccountName(number);
  // The table's name replaces a typed one; the typed name stays only when the table has none.
  nameEdit.SetText(proposedName.IsEmpty() ? typedName : proposedName);

  const int32_t main = GetMainAccountNumber(number);
  const int32_t mainOnly[] = {main};
  // The lookup concerns the main account, not the number as typed, and the main account is loaded
  // before FindProposedMapping is asked about it.
  table->LoadKopplaKonto(mainOnly);
  int32_t code1 = 0, code2 = 0;
  CString name;
  int32_t proposal = table->FindProposedMapping(main, code1, code2, name);
  const CBokfData* closing = GetBokfData();
  if (closing && closing->chartMode == kChartModeBase && proposal == kProposedBankSubAccount) {
    proposal = kBankAccount;
    table->GetFieldCodes(proposal, code1, code2);  // the codes of the base account shown
  }
  // A proposal other than the main account was not covered by the load above, so it gets its own
  // before its base accounts are asked for.
  if (proposal != main && proposal != -1) {
    const int32_t proposedOnly[] = {proposal};
    table->LoadKopplaKonto(proposedOnly);
  }
  if (proposal <= 0) return;
  int32_t debit = -1, credit = -1;
  // Both sides must be present for a split. If either is -1, the proposal itself becomes the only
  // base account and the credit check stays off.
  const bool split = table->GetProposedBaseAccounts(proposal, debit, credit) && debit != -1 && credit != -1;
  SelectBaseAccount(baseBox_, split ? debit : proposal);
  SetFieldCode(IDC_KSK_CODE1, code1);
  SetFieldCode(IDC_KSK_CODE2, code2);
  if (split) {
    creditCheck_.SetCheck(1);
    SelectBaseAccount(creditBaseBox_, credit);
    int32_t creditCode1 = 0, creditCode2 = 0;
    table->GetFieldCodes(credit, creditCode1, creditCode2);
    SetFieldCode(IDC_KSK_CREDIT_CODE1, creditCode1);
    SetFieldCode(IDC_KSK_CREDIT_CODE2, creditCode2);
  }
  OnCreditMappingCommitted();
}

void CKontoSkapaDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  if (!list) return;
  list->ResetContent();
  const CString typed = typedText ? typedText : "";
  for (const CFieldCodeRow* row = FieldCodeTableFor(GetMappingCompanyType(), id); row && row->code != -1; ++row) {
    // Typed text keeps the rows whose label or description begins with it, whatever the case;
    // notTyped lists the whole table.
    if (!notTyped && !BeginsWithNoCase(row->label, typed) && !BeginsWithNoCase(row->description, typed)) continue;
    // The code travels as text beside the line, the form in which FieldCodeValue reads a key.
    list->AddStringWithText(Format("%s\t%s", row->label, row->description), Format("%d", row->code));
  }
  const int count = list->GetCount();
  if (count == 0) return;
  int select = 0;
  // Selects the line whose shown form equals the typed text, or else the first. A single line
  // needs no comparison, as it is selected anyway.
  for (int index = 0; count > 1 && index < count; ++index) {
    CString line, shown;
    list->GetText(index, line);
    FormatComboDialogText(shown, id, line);
    if (shown.CompareNoCase(typed) != 0) continue;
    select = index;
    break;
  }
  list->SetCurSel(select);
}

void CKontoSkapaDlg::GetComboDialogHeader(CString& header, int) { header = "Fältkod\tBeskrivning"; }

const ColumnDef* CKontoSkapaDlg::GetComboDialogColumns(int) { return kFieldCodeColumns; }
