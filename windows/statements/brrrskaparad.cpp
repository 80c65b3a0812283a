/*
 * Fills, runs and applies the dialog that makes or changes one row of a statement template.
 * OnInitDialog loads the controls from the working row and the list, and UpdateStates then shows
 * and enables them by the checked radio, again after each radio click. OK leads to ApplyRow, which
 * does its checks first and then writes straight into the closing's list. The place box carries
 * pointers to the list's own heading rows, so the list must keep those rows alive while the dialog
 * is open. The heading chosen at opening is remembered, so that a real move can be told from an
 * untouched choice.
 */
#include "windows/statements/brrrskaparad.h"

#include <memory>

#include "closing/checks/templatechecks.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementintervals.h"
#include "closing/statements/templateedits.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/trees/ptreelist.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "windows/accounts/pages/accountpagehelpers.h"
#include "windows/forms/appendices/appendixrename.h"
#include "windows/statements/brrrtreelist.h"
#include "windows/statements/templateeditorhooks.h"

namespace {

constexpr DWORD kSkapaTab = WS_VISIBLE | WS_TABSTOP;

// Positions and sizes are in dialog units. WS_GROUP stands on the first radio and on none of the
// other five, which makes the six one group: checking one clears the rest. A WS_GROUP on a later
// radio would split the set and let two kinds be checked at once.
const DialogItemTemplate kSkapaItems[] = {
    {WC_BUTTON, "&Rubrik", IDC_SKAPARAD_HEADING, 10, 8, 50, 10, kSkapaTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&Konto", IDC_SKAPARAD_ACCOUNT, 65, 8, 45, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "S&umma", IDC_SKAPARAD_SUM, 115, 8, 45, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&Linje", IDC_SKAPARAD_LINE, 10, 22, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&Tomrad", IDC_SKAPARAD_BLANK, 65, 22, 45, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Sid&brytning", IDC_SKAPARAD_PAGEBREAK, 115, 22, 60, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_STATIC, "Text:", IDC_SKAPARAD_TEXT_LABEL, 10, 42, 50, 9, WS_VISIBLE},
    {WC_EDIT, "", IDC_SKAPARAD_TEXT, 65, 40, 190, 12, kSkapaTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "Placera inom:", IDC_SKAPARAD_PLACE_LABEL, 10, 60, 50, 9, WS_VISIBLE},
    {WC_COMBOBOX, "", IDC_SKAPARAD_PLACE, 65, 58, 190, 120, kSkapaTab | CBS_DROPDOWNLIST | WS_VSCROLL},
    {WC_STATIC, "Baskonto:", IDC_SKAPARAD_INTERVALS_LABEL, 10, 78, 50, 9, WS_VISIBLE},
    {WC_EDIT, "", IDC_SKAPARAD_INTERVALS, 65, 76, 190, 12, kSkapaTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "Skapa summa", IDC_SKAPARAD_MAKE_SUM, 65, 94, 80, 10, kSkapaTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "Tillgångssidan", IDC_SKAPARAD_ASSET_SIDE, 150, 94, 80, 10, kSkapaTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "Ändra även", IDC_SKAPARAD_RENAME, 65, 108, 50, 10, kSkapaTab | BS_AUTOCHECKBOX},
    {WC_STATIC, "namn på ", IDC_SKAPARAD_RENAME_LABEL1, 117, 109, 32, 9, WS_VISIBLE},
    {WC_STATIC, "fjolmarsbilagan", IDC_SKAPARAD_RENAME_LABEL2, 150, 109, 70, 9, WS_VISIBLE},
    {WC_BUTTON, "&Skapa konto", IDC_SKAPARAD_CREATE_ACCOUNT, 10, 128, 60, 14, kSkapaTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Utskriftsegenskaper ...", IDC_SKAPARAD_PRINT_PROPERTIES, 75, 128, 90, 14, kSkapaTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&OK", IDC_SKAPARAD_OK, 265, 8, 55, 14, kSkapaTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 265, 26, 55, 14, kSkapaTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 265, 44, 55, 14, kSkapaTab | BS_PUSHBUTTON},
};
const DialogTemplate kSkapaTemplate{int(IDD_BRRRSKAPARAD), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                                    328, 150, "", "MS Sans Serif", 8, kSkapaItems, nullptr};
// Static objects of one source file are built in the order they stand, so the registration stays
// below the template it takes.
const CDialogTemplateRegistration kSkapaRegistration("Fjolmar2012", kSkapaTemplate);

// The radios in their order and the row kinds they make.
const struct {
  int id;
  int kind;
} kSkapaKinds[] = {
    {IDC_SKAPARAD_HEADING, kTemplateRowHeading}, {IDC_SKAPARAD_ACCOUNT, kTemplateRowAccount},
    {IDC_SKAPARAD_SUM, kTemplateRowSum},         {IDC_SKAPARAD_LINE, kTemplateRowLine},
    {IDC_SKAPARAD_BLANK, kTemplateRowBlank},     {IDC_SKAPARAD_PAGEBREAK, kTemplateRowPageBreak},
};

// Ordered as balance sheet new, balance sheet change, income statement new, income statement
// change; OnInitDialog computes its index from that order.
const char* const kSkapaCaptions[] = {"Välj vad som ska infogas i balansräkningen", "Ändra rad i balansräkningen",
                                      "Välj vad som ska infogas i resultaträkningen", "Ändra rad i resultaträkningen"};

// Looks for a sum row exactly one level below the heading. For a heading on level 1 a sum on level
// 2 counts, while a sum on level 3 belongs to a deeper heading and is passed over.
bool SkapaHasSumBelow(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& heading) {
  const int first = list.IndexOf(&heading);
  for (int i = first + 1; i < first + list.CountSubtree(&heading); ++i)
    if (list.GetRow(i)->kind == kTemplateRowSum && list.GetRow(i)->level == heading.level + 1) return true;
  return false;
}

}  // namespace

IMPLEMENT_DYNAMIC(CBrRrSkapaRad, CPDialog2)

BEGIN_MESSAGE_MAP(CBrRrSkapaRad, CPDialog2)
END_MESSAGE_MAP()

CBrRrSkapaRad::CBrRrSkapaRad(CBrRrTreeList* tree, CBrRrMallNodeInfo* workingRow, bool create, bool balanceSheet,
                             CWnd* parent)
    : CPDialog2(IDD_BRRRSKAPARAD, parent),
      tree_(tree),
      list_(tree ? tree->GetTemplateList() : nullptr),
      working_(workingRow),
      create_(create),
      balanceSheet_(balanceSheet) {}

BOOL CBrRrSkapaRad::OnInitDialog() {
  CPDialog2::OnInitDialog();
  // Two steps for the statement plus one for the mode: changing a row of the income statement
  // gives 2 + 1 = 3, the last caption.
  SetWindowText(kSkapaCaptions[(balanceSheet_ ? 0 : 2) + (create_ ? 0 : 1)]);
  const bool electronic = CTemplateRules::FromClosing().electronicK2;
  // A top-level row being changed has no heading above it, so the place box stays empty and
  // disabled for it.
  const bool topLevel = working_ && !create_ && working_->level == 0;
  const HWND combo = ::GetDlgItem(m_hWnd, IDC_SKAPARAD_PLACE);
  for (int i = 0; list_ && !topLevel && i < list_->GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = list_->GetRow(i);
    if (row->kind == kTemplateRowEnd) break;
    if (!row->IsHeading()) continue;
    // The box is not sorted, so the headings keep the order of the template. The row pointer
    // stored with each item identifies the heading, since two headings could show the same text.
    const int item = int(::SendMessage(combo, CB_ADDSTRING, 0, LPARAM(FlattenLineBreaks(row->text).c_str())));
    ::SendMessage(combo, CB_SETITEMDATA, WPARAM(item), LPARAM(row));
  }
  if (working_ && !create_) parentAtOpening_ = GetParentRow(*list_, working_);
  // A new row is offered the heading selected in the tree. If the selection is another kind of
  // row, it matches no item and the box opens without a choice.
  const CBrRrMallNodeInfo* choose = create_ ? (tree_ ? tree_->GetSelectedRow() : nullptr) : parentAtOpening_;
  for (int i = 0; choose && i < int(::SendMessage(combo, CB_GETCOUNT, 0, 0)); ++i)
    if (reinterpret_cast<const CBrRrMallNodeInfo*>(::SendMessage(combo, CB_GETITEMDATA, WPARAM(i), 0)) == choose)
      ::SendMessage(combo, CB_SETCURSEL, WPARAM(i), 0);
  if (!create_ && working_) {
    // Both heading kinds share one radio here; ApplyRow tells them apart again by the row's level.
    const int kind = working_->IsHeading() ? kTemplateRowHeading : working_->kind;
    for (const auto& entry : kSkapaKinds)
      if (entry.kind == kind) ::CheckDlgButton(m_hWnd, entry.id, BST_CHECKED);
    ::SetDlgItemText(m_hWnd, IDC_SKAPARAD_TEXT, working_->text);
    ::SetDlgItemText(m_hWnd, IDC_SKAPARAD_INTERVALS, NormalizeIntervalText(working_->intervals));
    // When a row is changed this box merely reports that a sum exists: UpdateStates enables it in
    // create mode alone.
    if (working_->IsHeading() && SkapaHasSumBelow(*list_, *working_))
      ::CheckDlgButton(m_hWnd, IDC_SKAPARAD_MAKE_SUM, BST_CHECKED);
  }
  // The kind of an existing row is fixed. These states are set before UpdateStates runs, which may
  // disable two of the radios again; the other way round, this loop would undo that.
  for (const auto& entry : kSkapaKinds) ::EnableWindow(::GetDlgItem(m_hWnd, entry.id), create_ && !electronic);
  const bool assetBox = balanceSheet_ && working_ && !create_ && working_->level == 0;
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SKAPARAD_ASSET_SIDE), assetBox ? SW_SHOW : SW_HIDE);
  if (assetBox && working_->assetSide) ::CheckDlgButton(m_hWnd, IDC_SKAPARAD_ASSET_SIDE, BST_CHECKED);
  ::EnableWindow(combo, working_ && !topLevel && !electronic);
  UpdateStates();
  return TRUE;
}

// Gives -1 while no radio is checked, as when the dialog opens for a new row; ApplyRow then
// returns false and the dialog stays open.
int CBrRrSkapaRad::CheckedKind() const {
  for (const auto& entry : kSkapaKinds)
    if (::IsDlgButtonChecked(m_hWnd, entry.id)) return entry.kind;
  return -1;
}

// Null when nothing is chosen: CB_GETCURSEL then answers with a negative index. The returned row
// belongs to the list.
CBrRrMallNodeInfo* CBrRrSkapaRad::ChosenHeading() const {
  const HWND combo = ::GetDlgItem(m_hWnd, IDC_SKAPARAD_PLACE);
  const int item = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
  return item < 0 ? nullptr : reinterpret_cast<CBrRrMallNodeInfo*>(::SendMessage(combo, CB_GETITEMDATA, WPARAM(item), 0));
}

// Takes at most 511 characters, the buffer's last byte being the terminator; longer text is cut.
CString CBrRrSkapaRad::ItemText(int id) const {
  char text[512] = {};
  ::GetDlgItemText(m_hWnd, id, text, sizeof text);
  return text;
}

// Derives the controls' states from the checked kind, the mode and the closing's template rules.
// It reads the radios, so it has to run after they are set.
void CBrRrSkapaRad::UpdateStates() {
  const CTemplateRules rules = CTemplateRules::FromClosing();
  const int kind = CheckedKind();
  const bool heading = kind == kTemplateRowHeading, account = kind == kTemplateRowAccount,
             sum = kind == kTemplateRowSum;
  const auto show = [this](int id, bool on) { ::ShowWindow(::GetDlgItem(m_hWnd, id), on ? SW_SHOW : SW_HIDE); };
  const auto enable = [this](int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on); };
  // An account row is not made by ApplyRow but through the account button, so OK is shut off while
  // that kind is checked.
  enable(IDC_SKAPARAD_OK, !account);
  show(IDC_SKAPARAD_CREATE_ACCOUNT, account && create_);
  show(IDC_SKAPARAD_INTERVALS_LABEL, heading);
  show(IDC_SKAPARAD_INTERVALS, heading);
  show(IDC_SKAPARAD_PRINT_PROPERTIES, heading || sum);
  for (int id : {IDC_SKAPARAD_TEXT_LABEL, IDC_SKAPARAD_TEXT, IDC_SKAPARAD_PLACE_LABEL, IDC_SKAPARAD_PLACE,
                 IDC_SKAPARAD_MAKE_SUM})
    show(id, !account);
  for (int id : {IDC_SKAPARAD_RENAME, IDC_SKAPARAD_RENAME_LABEL1, IDC_SKAPARAD_RENAME_LABEL2})
    show(id, heading && !create_);
  enable(IDC_SKAPARAD_MAKE_SUM, heading && create_ && !rules.electronicK2);
  enable(IDC_SKAPARAD_TEXT_LABEL, heading || sum);
  enable(IDC_SKAPARAD_TEXT, (heading || sum) && !rules.electronicK2);
  if (rules.k2WithoutElectronic)
    for (int id : {IDC_SKAPARAD_HEADING, IDC_SKAPARAD_SUM}) enable(id, false);
  // With electronic K2 the place is fixed for every kind; with K2 without electronic filing it is
  // fixed for headings and sums, while lines, blank rows and page breaks can still be placed.
  const bool placeFixed = rules.electronicK2 || (rules.k2WithoutElectronic && (heading || sum));
  enable(IDC_SKAPARAD_PLACE_LABEL, !placeFixed);
}

// The focus is set after the message box has closed, on the field to correct. The result is false
// in every case, so that a check can refuse and return in one statement.
bool CBrRrSkapaRad::Refuse(const CString& message, int focusId) {
  PMessageBoxWarning(message);
  if (HWND control = ::GetDlgItem(m_hWnd, focusId)) ::SetFocus(control);
  return false;
}

// True when no other row shares a base account with the typed intervals, or when the user agrees
// to take the shared accounts out of those rows. In create mode null is passed for the own row,
// which is not in the list yet.
bool CBrRrSkapaRad::CheckDuplicateBaseAccounts(const CString& typed) {
  const std::vector<CBrRrMallNodeInfo*> others = FindRowsSharingBaseAccounts(*list_, typed, create_ ? nullptr : working_);
  if (others.empty()) return true;
  CString message = "Ett konto i baskontointervallet finns redan på en annan rad. Kontot finns på nedanstående rad:\n\n"
                    "Baskontointervall\tBalans-/Resultaträkningsrad";
  for (const CBrRrMallNodeInfo* other : others) message += "\n" + other->intervals + "\t" + other->text;
  message += others.size() == 1 ? "\n\nSka alla dubblettkonton tas bort från ovanstående rad?"
                                 : "\n\nSka alla dubblettkonton tas bort från ovanstående rader?";
  message.Replace('\t', ' ');
  // Any answer but the first button leaves the other rows as they are and stops ApplyRow.
  if (PMessageBoxQuestion(message, "&Ja;&Nej", 1, 2) != 1) return false;
  for (CBrRrMallNodeInfo* other : others) RemoveDuplicateAccounts(typed, *other);
  return true;
}

bool CBrRrSkapaRad::ApplyRow() {
  const int kind = CheckedKind();
  if (kind < 0 || kind == kTemplateRowAccount || !list_) return false;
  CBrRrMallNodeInfo* chosen = ChosenHeading();
  if (!HasRowPlacement(create_, chosen, working_))
    return Refuse("Du måste ange var posten ska placeras", IDC_SKAPARAD_PLACE);
  const CString text = ItemText(IDC_SKAPARAD_TEXT);
  const CString typed = ItemText(IDC_SKAPARAD_INTERVALS);
  if (kind == kTemplateRowHeading) {
    CString problem;
    // The text is checked in the normalized form, the same form that is stored in the row further
    // down.
    if (!ValidateAccountRangeText(false, NormalizeIntervalText(typed), problem))
      return Refuse(problem, IDC_SKAPARAD_INTERVALS);
    if (create_ && FindRowWithSameText(*list_, text)) return Refuse(HeadingExistsText(text, balanceSheet_), IDC_SKAPARAD_TEXT);
    if (!CheckDuplicateBaseAccounts(typed)) return false;
  }
  // Stops a heading from being put under one of its own descendants, which would cut the branch
  // off from the rest of the tree. The test is needed just when the place differs from the one at
  // opening.
  if (!create_ && chosen && chosen != parentAtOpening_ && list_->HasAncestor(chosen, working_))
    return Refuse("Kan inte flytta rad så att den kopplas till sig själv.", IDC_SKAPARAD_PLACE);
  CBrRrMallNodeInfo* row = working_;
  if (create_) {
    auto fresh = std::make_unique<CBrRrMallNodeInfo>();
    fresh->fontSize = working_->fontSize;
    fresh->bold = working_->bold;
    fresh->italic = working_->italic;
    fresh->subHeading = working_->subHeading;
    fresh->boldSum = working_->boldSum;
    fresh->hideZeroBalance = working_->hideZeroBalance;
    fresh->headingRow = working_->headingRow;
    fresh->id = uint32_t(list_->GetMaxId());
    // The level follows from the chosen heading: under a heading on level 0 the new row gets level
    // 1, and a new heading there becomes an ordinary one, not a top heading.
    fresh->level = chosen->level + 1;
    // The plain pointer is taken before the row is handed to the list, because the move empties
    // fresh. created_ is set after the list has accepted the row.
    row = fresh.get();
    // A new sum closes the heading's block; every other new row opens it.
    const CNodeInfo* after = kind == kTemplateRowSum ? list_->GetLastOfSubtree(chosen) : chosen;
    if (!list_->InsertAfter(std::move(fresh), after)) return false;
    created_ = row;
  }
  row->kind = kind == kTemplateRowHeading ? (row->level == 0 ? kTemplateRowTopHeading : kTemplateRowHeading) : kind;
  if (kind == kTemplateRowHeading || kind == kTemplateRowSum) row->text = text;
  else row->text.Empty();
  if (kind == kTemplateRowHeading) row->intervals = NormalizeIntervalText(typed);
  // "Ändra även": the row's main appendix keeps the row's name.
  if (kind == kTemplateRowHeading && !create_ && ::IsDlgButtonChecked(m_hWnd, IDC_SKAPARAD_RENAME))
    RenameMainAppendixOfRow(int32_t(row->id), text);
  if (create_ && kind == kTemplateRowHeading) row->marked = 1;  // a new subheading shows though it is empty
  // The sum goes directly behind the new heading, which has no rows below it yet, and one level
  // deeper. A heading "Kassa" on level 1 gets the sum "S:a Kassa" on level 2, where
  // SkapaHasSumBelow finds it later.
  if (create_ && kind == kTemplateRowHeading && ::IsDlgButtonChecked(m_hWnd, IDC_SKAPARAD_MAKE_SUM)) {
    auto sum = std::make_unique<CBrRrMallNodeInfo>();
    sum->kind = kTemplateRowSum;
    sum->level = row->level + 1;
    sum->text = "S:a " + text;
    sum->id = uint32_t(list_->GetMaxId());
    list_->InsertAfter(std::move(sum), row);
  }
  // A moved row opens its new heading's block, as a new one does; a blank row or a page break closes it.
  if (!create_ && chosen && chosen != parentAtOpening_)
    MoveRowUnder(*list_, *row, *chosen, kind == kTemplateRowBlank || kind == kTemplateRowPageBreak);
  // Read after a possible move, when the level is final. A row below level 0 gets 0 whatever the
  // box says.
  row->assetSide = row->level == 0 && ::IsDlgButtonChecked(m_hWnd, IDC_SKAPARAD_ASSET_SIDE) ? 1 : 0;
  return true;
}

void CBrRrSkapaRad::OnOK() {
  if (ApplyRow()) CPDialog2::CloseOK();
}

BOOL CBrRrSkapaRad::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Buttons also tell of their focus; only a click counts.
  if (HIWORD(wParam) != BN_CLICKED) return CPDialog2::OnCommand(wParam, lParam);
  for (const auto& entry : kSkapaKinds)
    if (entry.id == id) {
      UpdateStates();
      return TRUE;
    }
  switch (id) {
    // The OK button has its own id, not the standard IDOK, so its click is forwarded here by hand.
    case IDC_SKAPARAD_OK: OnOK(); return TRUE;
    case IDC_SKAPARAD_CREATE_ACCOUNT:
      // Closes with OK without passing through ApplyRow, so GetCreatedRow is null afterwards and a
      // caller must allow for that.
      if (RunNewAccountDialog(this) != 0) CPDialog2::CloseOK();
      return TRUE;
    case IDC_SKAPARAD_PRINT_PROPERTIES:
      // Edits the working row directly. In create mode ApplyRow later copies the looks from that
      // row, so they reach the new row too.
      if (ITemplateRowProperties* properties = GetTemplateRowProperties(); properties && working_)
        properties->EditRowPrintProperties(this, *working_, balanceSheet_);
      return TRUE;
    default: return CPDialog2::OnCommand(wParam, lParam);
  }
}
