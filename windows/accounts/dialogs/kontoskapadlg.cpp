/*
 * Runs the dialog that creates or changes an account and couples it to a base account and two
 * field codes, with a second set for a credit balance. The constructor chooses the mode and, for a
 * change, turns the row into presets, which OnInitDialog applies once the controls are attached.
 * After that the committed control decides what follows: a number brings a proposed mapping, a
 * base account brings field codes and a new placement, and the check box switches the credit side.
 * Follow-up writes run under quiet_, so they do not count as the user's changes.
 */
#include "windows/accounts/dialogs/kontoskapadlg.h"

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/dialogs/accountdialogs.h"

namespace {

constexpr DWORD kKontoskapadlgDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kKontoskapadlgTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEdit = kKontoskapadlgTab | WS_BORDER | ES_AUTOHSCROLL;
// CBS_DROPDOWN leaves the text part editable, so a base-account box can hold text that is none of
// its items.
constexpr DWORD kCombo = kKontoskapadlgTab | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr int kNumberLimit = 6;
constexpr int kNameLimit = 50;

// Some labels lie on top of each other on purpose, such as "Vid debetsaldo:" and "B&askonto:" at
// 14, 114. OnCreditMappingCommitted shows one of the pair and hides the other.
const DialogItemTemplate kItems[] = {
    {WC_STATIC, "&Kontonr:", -1, 7, 9, 50, 8, kLabel},
    {WC_EDIT, "", IDC_KSK_NUMBER, 60, 7, 60, 12, kEdit},
    {WC_STATIC, "B&enämning:", -1, 7, 25, 50, 8, kLabel},
    {WC_EDIT, "", IDC_KSK_NAME, 60, 23, 220, 12, kEdit},
    {WC_BUTTON, "Kontots funktion - koppling till baskonto / SRU", IDC_KSK_GROUP, 7, 42, 377, 124,
     WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "#INFOVissa konton placeras på olika ställen i balansräkningen beroende på om kontot har ett debet- eller",
     -1, 14, 53, 362, 11, kLabel},
    {WC_STATIC,
     "#SUBINFOkreditsaldo. Genom att markera Baskonto beroende på debet- eller kreditsaldo kan du även ange vilket  konto "
     "ett kreditsaldo ska kopplas mot.",
     -1, 14, 64, 362, 18, kLabel},
    {WC_BUTTON, "&Baskonto beroende på debet- eller kreditsaldo", IDC_KSK_CREDIT_MAPPING, 14, 86, 250, 10,
     kKontoskapadlgTab | BS_AUTOCHECKBOX},
    {WC_STATIC, "SRU-kod", IDC_KSK_CODE_HEADING, 75, 100, 120, 8, kLabel},
    {WC_STATIC, "räkensk.schema:", IDC_KSK_CODE1_HEADING, 200, 100, 85, 8, kLabel},
    {WC_STATIC, "huvudblankett:", IDC_KSK_CODE2_HEADING, 290, 100, 85, 8, kLabel},
    {WC_STATIC, "Vid debetsaldo:", IDC_KSK_DEBIT_LABEL, 14, 114, 58, 8, kLabel},
    {WC_STATIC, "B&askonto:", IDC_KSK_BASE_LABEL, 14, 114, 58, 8, kLabel},
    {WC_COMBOBOX, "", IDC_KSK_BASE, 75, 112, 120, 120, kCombo},
    {WC_EDIT, "", IDC_KSK_CODE1, 200, 112, 85, 12, kEdit},
    {WC_EDIT, "", IDC_KSK_CODE2, 290, 112, 85, 12, kEdit},
    {WC_STATIC, "Vid kreditsaldo:", IDC_KSK_CREDIT_LABEL, 14, 132, 58, 8, kLabel},
    {WC_COMBOBOX, "", IDC_KSK_CREDIT_BASE, 75, 130, 120, 120, kCombo},
    {WC_EDIT, "", IDC_KSK_CREDIT_CODE1, 200, 130, 85, 12, kEdit},
    {WC_EDIT, "", IDC_KSK_CREDIT_CODE2, 290, 130, 85, 12, kEdit},
    {WC_BUTTON, "Placering i Balans-/Resultaträkning", -1, 7, 170, 377, 52, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "Baskonto", -1, 305, 180, 72, 8, kLabel},
    {WC_STATIC, "Vid debetsaldo, inom:", IDC_KSK_PLACE_DEBIT_LABEL, 14, 192, 84, 8, kLabel},
    {WC_STATIC, "Placering &inom:", IDC_KSK_PLACE_LABEL, 14, 192, 84, 8, kLabel},
    {WC_EDIT, "", IDC_KSK_PLACE, 100, 190, 200, 12, kEdit},
    {WC_EDIT, "", IDC_KSK_PLACE_INTERVAL, 305, 190, 72, 12, kEdit},
    {WC_STATIC, "Vid kreditsaldo, inom:", IDC_KSK_PLACE_CREDIT_LABEL, 14, 207, 84, 8, kLabel},
    {WC_EDIT, "", IDC_KSK_CREDIT_PLACE, 100, 205, 200, 12, kEdit},
    {WC_EDIT, "", IDC_KSK_CREDIT_PLACE_INTERVAL, 305, 205, 72, 12, kEdit},
    {WC_BUTTON, "&Godkänn alla\nResterande konto kopplas om de kan.", IDC_KSK_APPROVE_ALL, 7, 227, 150, 18,
     kKontoskapadlgTab | BS_PUSHBUTTON | BS_MULTILINE},
    {WC_BUTTON, "&OK", IDC_KSK_OK, 220, 229, 50, 14, kKontoskapadlgTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 277, 229, 50, 14, kKontoskapadlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_KSK_HELP, 334, 229, 50, 14, kKontoskapadlgTab | BS_PUSHBUTTON},
};
const DialogTemplate kTemplate{int(IDD_KONTO_SKAPA), kKontoskapadlgDialogStyle, 0, 0, 0, 391, 250, "", "MS Sans Serif", 8,
                               kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// The order is shared with presetCodes and codeBoxes_: 0 and 1 are the debit codes, 2 and 3 the
// credit codes.
constexpr int kCodeIds[4] = {IDC_KSK_CODE1, IDC_KSK_CODE2, IDC_KSK_CREDIT_CODE1, IDC_KSK_CREDIT_CODE2};
// Ordered differently from the codes: first both places, debit then credit, and after them both
// intervals in the same order.
constexpr int kPlaceIds[4] = {IDC_KSK_PLACE, IDC_KSK_CREDIT_PLACE, IDC_KSK_PLACE_INTERVAL,
                              IDC_KSK_CREDIT_PLACE_INTERVAL};

}  // namespace

IMPLEMENT_DYNAMIC(CKontoSkapaDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CKontoSkapaDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_KSK_OK, CloseOK)
  ON_COMMAND(IDC_KSK_APPROVE_ALL, OnApproveAll)
  ON_COMMAND(IDC_KSK_HELP, OnHelp)
END_MESSAGE_MAP()

CKontoSkapaDlg::CKontoSkapaDlg(CWnd* parent) : CFjolmarBaseDialog(IDD_KONTO_SKAPA, parent) {}

// Keeps the pointer and not a copy, so the list must outlive the dialog.
CKontoSkapaDlg::CKontoSkapaDlg(const std::vector<CKontoplanKontoInfo>* list, CWnd* parent)
    : CFjolmarBaseDialog(IDD_KONTO_SKAPA, parent), callerList_(list) {}

CKontoSkapaDlg::CKontoSkapaDlg(const CKontoplanKontoInfo& snapshot, const std::vector<CKontoplanKontoInfo>* list,
                               CWnd* parent)
    : CFjolmarBaseDialog(IDD_KONTO_SKAPA, parent), callerList_(list) {
  // Makes the number read-only and turns OnNumberCommitted into a no-op, so an existing account is
  // neither reported as taken nor given a new proposal.
  createMode_ = false;
  numberEdit.SetText(Format("%d", snapshot.account));
  nameEdit.SetText(snapshot.name);
  if (snapshot.baseAccount > 0) presetBaseAccount = Format("%d", snapshot.baseAccount);
  presetCodes[0] = snapshot.fieldCode1;
  presetCodes[1] = snapshot.fieldCode2;
  // 0 means no credit mapping. The credit field codes are then left at their defaults, even if the
  // row carries some.
  if (snapshot.creditBaseAccount > 0) {
    presetCreditBaseAccount = Format("%d", snapshot.creditBaseAccount);
    presetCodes[2] = snapshot.creditFieldCode1;
    presetCodes[3] = snapshot.creditFieldCode2;
  }
  presetCreditMapping = snapshot.split;
}

CKontoSkapaDlg::~CKontoSkapaDlg() = default;

// Null without a closing, so callers have to test the result.
CKopplingsTabell* CKontoSkapaDlg::MappingTable() const {
  IMappingClosing* closing = GetMappingClosing();
  return closing ? &closing->GetMappingTable() : nullptr;
}

BOOL CKontoSkapaDlg::OnInitDialog() {
  // Held for the whole setup, so that filling the controls does not set changed and make an
  // untouched dialog look edited.
  CQuietScope quiet(quiet_);
  CFjolmarBaseDialog::OnInitDialog();
  SetDlgItemText(IDC_KSK_GROUP, "Kontots funktion - koppling till baskonto / fältkod");
  SetDlgItemText(IDC_KSK_CODE_HEADING, "");
  SetDlgItemText(IDC_KSK_CODE1_HEADING, "  Fältkod 1:");
  SetDlgItemText(IDC_KSK_CODE2_HEADING, "Fältkod 2:");
  ShowControl(IDC_KSK_APPROVE_ALL, showApproveAll);
  // The order matters: the boxes must be attached before they are filled, filled before a preset
  // can select an item, and preset before the placement is worked out from them.
  AttachControls();
  FillBaseAccountBoxes();
  ApplyPresets();
  RefreshPlacement();
  numberEdit.SendMessage(EM_LIMITTEXT, kNumberLimit, 0);
  // Marks the number as changed because OnNumberCommitted proposes a mapping only for a changed
  // number; without this a preset number would get none when the dialog opens.
  numberEdit.SetChangedFlag(true);
  OnNumberCommitted();
  // Runs after ApplyPresets has set the check box, so that labels and credit controls start out
  // matching it.
  OnCreditMappingCommitted();
  SetWindowText(createMode_ ? "Skapa konto" : "Ändra konto");
  return TRUE;
}

void CKontoSkapaDlg::AttachControls() {
  // In change mode the number identifies the account and stays fixed; in create mode the caller
  // can lock it as well.
  const bool numberEditable = createMode_ && !numberLocked;
  numberEdit.Attach(this, IDC_KSK_NUMBER, kEditInteger | (numberEditable ? kEditEditable : kEditReadOnly));
  nameEdit.Attach(this, IDC_KSK_NAME, kEditText | kEditEditable);
  nameEdit.SendMessage(EM_LIMITTEXT, kNameLimit, 0);
  baseBox_.Attach(this, IDC_KSK_BASE);
  static const CRegisterDialogCombo comboClass;  // the class of the framework's combos, once a run
  for (int i = 0; i < 4; ++i) {
    codeBoxes_[i].Create(this, kCodeIds[i], nullptr);
    SetFieldCode(kCodeIds[i], presetCodes[i]);
  }
  creditBaseBox_.Attach(this, IDC_KSK_CREDIT_BASE);
  creditCheck_.Attach(this, IDC_KSK_CREDIT_MAPPING);
  for (int i = 0; i < 4; ++i) placeEdits_[i].Attach(this, kPlaceIds[i], kEditText | kEditReadOnly);
}

void CKontoSkapaDlg::FillBaseAccountBoxes() {
  CKopplingsTabell* table = MappingTable();
  // Without a mapping table both boxes stay empty, and the dialog still opens.
  if (!table) return;
  CKopplingsKontoInfo record;
  // The table's end is found by the first index it refuses, not by a count. Both boxes get the
  // same items, so any base account can serve either balance.
  for (int index = 0; table->GetBaseAccountAt(index, &record); ++index) {
    const CString item = Format("%d %s", record.number, record.name);
    baseBox_.AddString(item);
    creditBaseBox_.AddString(item);
  }
}

// A preset base account is its item's text or just its number.
void CKontoSkapaDlg::ApplyPresets() {
  if (!presetBaseAccount.IsEmpty()) {
    SelectBaseAccountText(baseBox_, presetBaseAccount);
    // Codes are proposed only when both are 0; one preset code is enough to keep the pair as the
    // caller gave it.
    if (presetCodes[0] == 0 && presetCodes[1] == 0) ProposeFieldCodes(false);
  }
  if (!presetCreditBaseAccount.IsEmpty()) {
    SelectBaseAccountText(creditBaseBox_, presetCreditBaseAccount);
    if (presetCodes[2] == 0 && presetCodes[3] == 0) ProposeFieldCodes(true);
  }
  // The box follows the text that actually ended up in the credit combo, which is why it is set
  // after the selection above.
  creditCheck_.SetCheck(!creditBaseBox_.GetText().IsEmpty() ? 1 : 0);
}

void CKontoSkapaDlg::SelectBaseAccountText(CPCombo& box, const CString& text) {
  box.SelectString(text);
  if (box.GetCurSel() >= 0) return;
  // Covers a text whose name differs from the item's: "1930 Kassa" may not match "1930 Bank", but
  // atoi stops at the blank and gives 1930. A text without a leading number gives 0 and selects
  // nothing.
  const int32_t number = std::atoi(text);
  if (number > 0) SelectBaseAccount(box, number);
}

LRESULT CKontoSkapaDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CFjolmarBaseDialog::OnCtrlChanged(wParam, lParam);
  // Counts only changes made outside a quiet scope and coming from a control with an id; this is
  // how the user's edits are told from the dialog's own.
  if (quiet_ == 0 && LOWORD(DWORD(wParam)) != 0) changed = true;
  return result;
}

LRESULT CKontoSkapaDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CFjolmarBaseDialog::OnCtrlCommitted(wParam, lParam);
  // The handlers below write to other controls, and those writes must not set changed.
  CQuietScope quiet(quiet_);
  switch (LOWORD(DWORD(wParam))) {
    case IDC_KSK_NUMBER:
      OnNumberCommitted();
      break;
    case IDC_KSK_BASE:
    case IDC_KSK_CREDIT_BASE: {
      // The flag picks the side: true fills the credit codes, false the debit codes.
      ProposeFieldCodes(LOWORD(DWORD(wParam)) == IDC_KSK_CREDIT_BASE);
      RefreshPlacement();
      break;
    }
    case IDC_KSK_CREDIT_MAPPING:
      OnCreditMappingCommitted();
      break;
    default:
      break;
  }
  return result;
}

bool CKontoSkapaDlg::NumberInCallerList(int32_t number) const {
  if (!callerList_) return false;
  for (const CKontoplanKontoInfo& row : *callerList_)
    if (row.account == number && !row.creditRow) return true;
  return false;
}

// "Kontot finns redan" once per number text; true when the number is taken.
bool CKontoSkapaDlg::WarnIfNumberTaken() {
  const CString text = numberEdit.GetText();
  const int32_t number = std::atoi(text);
  bool taken = false;
  // The chart is asked only outside list mode. In list mode an empty number is never taken, nor is
  // any number when the caller gave no list.
  if (!listMode)
    taken = GetKontoHanterare().AccountExists(number);
  else if (callerList_ && !text.IsEmpty())
    taken = NumberInCallerList(number);
  // A free number leaves the remembered text alone: 1930 (taken), 1931 (free), 1930 again gives
  // one warning. With another taken number in between, 1930 is reported a second time.
  if (!taken) return false;
  // Remembered before the box shows: the focus it takes commits the number again.
  const bool warned = text == lastWarnedNumber_;
  lastWarnedNumber_ = text;
  if (!warned) PMessageBoxWarning("Kontot finns redan", "OK");
  return true;
}

void CKontoSkapaDlg::OnNumberCommitted() {
  if (!createMode_) return;
  // A taken number gets no proposal and keeps its changed flag.
  if (WarnIfNumberTaken()) return;
  if (showApproveAll || !numberEdit.TestChangeFlags(kEditChanged)) return;
  ProposeMapping();
  // Clearing the flag keeps a second commit of the same number from proposing again over a mapping
  // the user has chosen since.
  numberEdit.SetChangedFlag(false);
}

// Reads the state from the window on each call, so the answer is current even before the check box
// has been committed.
bool CKontoSkapaDlg::IsCreditChecked() { return creditCheck_.UpdateFromWindow() != 0; }

void CKontoSkapaDlg::OnCreditMappingCommitted() {
  // Credit controls are disabled rather than hidden, while the label pairs are swapped. With
  // noPlacement set, both placement labels stay hidden whatever the check box says.
  const bool checked = IsCreditChecked();
  ShowControl(IDC_KSK_BASE_LABEL, !checked);
  ShowControl(IDC_KSK_DEBIT_LABEL, checked);
  for (int id : {int(IDC_KSK_CREDIT_LABEL), int(IDC_KSK_CREDIT_BASE), int(IDC_KSK_CREDIT_CODE1),
                 int(IDC_KSK_CREDIT_CODE2), int(IDC_KSK_CREDIT_PLACE), int(IDC_KSK_CREDIT_PLACE_INTERVAL),
                 int(IDC_KSK_PLACE_CREDIT_LABEL)})
    EnableControl(id, checked);
  ShowControl(IDC_KSK_PLACE_LABEL, !noPlacement && !checked);
  ShowControl(IDC_KSK_PLACE_DEBIT_LABEL, checked && !noPlacement);
  RefreshPlacement();
}
