/*
 * Three dialogs that tie accounts and rounding differences to rows of the statement templates.
 * Each fills its controls from the closing's template lists in OnInitDialog and acts on the choice
 * in OnOK, which leaves the dialog open when there is nothing valid to act on. They differ in what
 * OK does: the first only hands a row id back to its caller, the second writes the account into
 * the chosen heading's intervals, and the third passes six row choices to StoreRoundingChoices.
 * The second is reached through a handler that InstallBaseAccountPlacement sets.
 */
#include "windows/statements/templaterowdialogs.h"

#include <cstdlib>
#include <vector>

#include "closing/document/data/basebokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementintervals.h"
#include "closing/statements/templateedits.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/trees/ptreelist.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"
#include "windows/accounts/dialogs/baseaccountplacement.h"

namespace {

constexpr DWORD kRowDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kRowTab = WS_VISIBLE | WS_TABSTOP;

// The list is owner-drawn because OnInitDialog attaches it to a check list that draws the rows;
// LBS_NOTIFY makes it report selection changes to the dialog.
const DialogItemTemplate kKopplaItems[] = {
    {WC_STATIC, "&Välj rad att koppla kontot till:", -1, 7, 7, 200, 9, WS_VISIBLE},
    {WC_LISTBOX, "", IDC_KOPPLARAD_LIST, 7, 18, 220, 140,
     kRowTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {WC_BUTTON, "&OK", IDC_ROWDIALOG_OK, 115, 164, 55, 14, kRowTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 172, 164, 55, 14, kRowTab | BS_PUSHBUTTON},
};
const DialogTemplate kKopplaTemplate{int(IDD_KONTOKOPPLARAD), kRowDialogStyle, 0, 0, 0, 234, 185, "Koppla rad",
                                     "MS Sans Serif", 8, kKopplaItems, nullptr};
const CDialogTemplateRegistration kKopplaRegistration("Fjolmar2012", kKopplaTemplate);

const DialogItemTemplate kPlaceraItems[] = {
    {WC_STATIC, "&Baskonto:", -1, 7, 9, 50, 9, WS_VISIBLE},
    {WC_EDIT, "", IDC_PLACERA_TEXT, 60, 7, 150, 12, kRowTab | WS_BORDER | ES_READONLY},
    {WC_STATIC, "&Rad i Br", IDC_PLACERA_LABEL, 7, 27, 50, 9, WS_VISIBLE},
    {WC_COMBOBOX, "", IDC_PLACERA_HEADING, 60, 25, 150, 120, kRowTab | CBS_DROPDOWNLIST | WS_VSCROLL},
    {WC_BUTTON, "&OK", IDC_ROWDIALOG_OK, 40, 48, 55, 14, kRowTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 98, 48, 55, 14, kRowTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 156, 48, 55, 14, kRowTab | BS_PUSHBUTTON},
};
// The caption is empty because OnInitDialog sets the title for the balance sheet or the income
// statement.
const DialogTemplate kPlaceraTemplate{int(IDD_PLACERABASKONTO), kRowDialogStyle, 0, 0, 0, 218, 69, "",
                                      "MS Sans Serif", 8, kPlaceraItems, nullptr};
const CDialogTemplateRegistration kPlaceraRegistration("Fjolmar2012", kPlaceraTemplate);

// The six lines of the rounding dialog in the order the choices are stored.
struct AvrLine {
  const char* caption;
  // Both are control ids, of the amount field and of the combo; rowId is not the id of a template
  // row.
  int diffId, rowId;
  int side;  // -1 any (income statement), 1 assets, 0 liabilities
  bool income;
};
// The index is also the combo number given to RoundingRowIdOf and the position in the array given
// to StoreRoundingChoices, so moving an entry would attach a stored choice to another line. The
// dialog itself groups the lines by year instead. The table must stand before kAvrItems, which
// copies captions and ids from it.
const AvrLine kAvrLines[kAvrComboCount] = {
    {"BR Tillgångar", IDC_AVR_ASSETS_DIFF, IDC_AVR_ASSETS_ROW, 1, false},
    {"BR Eget kapital/skulder", IDC_AVR_LIAB_DIFF, IDC_AVR_LIAB_ROW, 0, false},
    {"BR Tillgångar", IDC_AVR_ASSETS_PREV_DIFF, IDC_AVR_ASSETS_PREV_ROW, 1, false},
    {"BR Eget kapital/skulder", IDC_AVR_LIAB_PREV_DIFF, IDC_AVR_LIAB_PREV_ROW, 0, false},
    {"RR", IDC_AVR_INCOME_DIFF, IDC_AVR_INCOME_ROW, -1, true},
    {"RR", IDC_AVR_INCOME_PREV_DIFF, IDC_AVR_INCOME_PREV_ROW, -1, true},
};

// One line of the dialog: caption, read-only amount and combo. The caption sits two units lower to
// align with the text in the fields: y = 26 puts it at 28 and the other two at 26. The x positions
// 100 and 160 match the column headings in kAvrItems.
#define FJ_AVR_LINE(y, line)                                                                                    \
  {WC_STATIC, kAvrLines[line].caption, -1, 14, y + 2, 85, 9, WS_VISIBLE},                                       \
      {WC_EDIT, "", kAvrLines[line].diffId, 100, y, 55, 12, WS_VISIBLE | WS_BORDER | ES_RIGHT | ES_READONLY},   \
      {WC_COMBOBOX, "", kAvrLines[line].rowId, 160, y, 150, 120, kRowTab | CBS_DROPDOWNLIST | WS_VSCROLL}

const DialogItemTemplate kAvrItems[] = {
    {WC_BUTTON, "Innevarande år", -1, 7, 5, 310, 62, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "Differens", -1, 100, 15, 55, 9, WS_VISIBLE | SS_RIGHT},
    {WC_STATIC, "Balansräkningsrad", -1, 160, 15, 100, 9, WS_VISIBLE},
    FJ_AVR_LINE(26, kAvrAssets),
    FJ_AVR_LINE(40, kAvrLiabilities),
    FJ_AVR_LINE(54, kAvrIncome),
    {WC_BUTTON, "Föregående år", -1, 7, 71, 310, 62, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "Differens", -1, 100, 81, 55, 9, WS_VISIBLE | SS_RIGHT},
    {WC_STATIC, "Balansräkningsrad", -1, 160, 81, 100, 9, WS_VISIBLE},
    FJ_AVR_LINE(92, kAvrAssetsPrev),
    FJ_AVR_LINE(106, kAvrLiabilitiesPrev),
    FJ_AVR_LINE(120, kAvrIncomePrev),
    {WC_BUTTON, "&OK", IDC_ROWDIALOG_OK, 204, 140, 55, 14, kRowTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 262, 140, 55, 14, kRowTab | BS_PUSHBUTTON},
};
#undef FJ_AVR_LINE
const DialogTemplate kAvrTemplate{int(IDD_AVRDIFFMALL), kRowDialogStyle, 0, 0, 0, 324, 161, "Avrundningsdifferenser",
                                  "MS Sans Serif", 8, kAvrItems, nullptr};
const CDialogTemplateRegistration kAvrRegistration("Fjolmar2012", kAvrTemplate);

// Serves both control kinds, whose messages differ. The data is attached at the index the add
// message returns, so text and data stay together wherever the control places the item. Line
// breaks are flattened because an item is a single line.
void RowDialogAddItem(HWND control, bool combo, const CString& text, LPARAM data) {
  const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING, set = combo ? CB_SETITEMDATA : LB_SETITEMDATA;
  const int item = int(::SendMessage(control, add, 0, LPARAM(FlattenLineBreaks(text).c_str())));
  ::SendMessage(control, set, WPARAM(item), data);
}

// A difference never computed shows as none.
CString RowDialogAmount(const CNum2& amount) {
  return (amount.IsValid() && !amount.IsNull() ? amount : CNum2(CNum(0))).GetText(1, 1, 1);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKontoKopplaRadDlg, CPDialog2)
BEGIN_MESSAGE_MAP(CKontoKopplaRadDlg, CPDialog2)
END_MESSAGE_MAP()

CKontoKopplaRadDlg::CKontoKopplaRadDlg(CWnd* parent) : CPDialog2(IDD_KONTOKOPPLARAD, parent) {}

BOOL CKontoKopplaRadDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  // The caller has to set baseAccount before the dialog is shown; -1 means there is no account to
  // connect, and the dialog ends as cancelled before the list is filled.
  if (baseAccount == -1) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  rows_.Attach(this, IDC_KOPPLARAD_LIST);
  rows_.Clear();
  const CBrRrTreeNodePtrList* rows = balanceSheet ? GetBrTreeList() : GetRrTreeList();
  int chosen = -1;
  // Only headings and sum rows with a text are listed, and the loop stops at the end row, so later
  // rows are not offered. The item data is the row's id, which OnOK hands back, not its list
  // position, since skipped rows make the two differ.
  for (int i = 0; rows && i < rows->GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = rows->GetRow(i);
    if (row->kind == kTemplateRowEnd) break;
    if (row->text.IsEmpty() || (!row->IsHeading() && row->kind != kTemplateRowSum)) continue;
    const int item = rows_.AddItem(FlattenLineBreaks(row->text).c_str(), intptr_t(row->id));
    // Top-level headings hold no accounts of their own: shown for the outline, never to be ticked.
    if (row->kind == kTemplateRowTopHeading) rows_.EnableItem(item, false);
    else if (chosen < 0 && IntervalContains(row->intervals, baseAccount)) chosen = item;
  }
  if (chosen >= 0) {
    rows_.SetChecked(chosen, true);
    rows_.SetCurSel(chosen);
  }
  // Needed also when nothing was preselected: OK is then disabled until the user ticks a row.
  UpdateOk();
  return TRUE;
}

void CKontoKopplaRadDlg::UpdateOk() {
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ROWDIALOG_OK), rows_.CountChecked() > 0);
}

// One row takes the account: a tick unticks every other.
void CKontoKopplaRadDlg::OnRowTicked() {
  // The selected item is taken as the one just clicked. If the click removed its tick, the other
  // rows are left alone and UpdateOk disables OK when no tick remains.
  const int current = rows_.GetCurSel();
  if (current >= 0 && rows_.IsChecked(current))
    for (int i = 0; i < rows_.GetItemCount(); ++i)
      if (i != current && rows_.IsChecked(i)) rows_.SetChecked(i, false);
  UpdateOk();
}

void CKontoKopplaRadDlg::OnOK() {
  // OnRowTicked keeps at most one tick, so the first one found is the choice. With no tick the
  // loop ends without closing the dialog, and chosenRowId is unchanged.
  for (int i = 0; i < rows_.GetItemCount(); ++i)
    if (rows_.IsChecked(i)) {
      chosenRowId = int(rows_.GetData(i));
      CPDialog2::CloseOK();
      return;
    }
}

BOOL CKontoKopplaRadDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_KOPPLARAD_LIST && HIWORD(wParam) == kCheckListChanged) return OnRowTicked(), TRUE;
  if (LOWORD(wParam) == IDC_ROWDIALOG_OK && HIWORD(wParam) == BN_CLICKED) return OnOK(), TRUE;
  return CPDialog2::OnCommand(wParam, lParam);
}

// The account text's first character decides the statement once, in the constructor: 1 or 2 means
// the balance sheet, so "1930" is placed there and "3010" in the income statement. An empty text
// counts as income statement.
IMPLEMENT_DYNAMIC(CPlaceraBasKontoDlg, CPDialog2)
BEGIN_MESSAGE_MAP(CPlaceraBasKontoDlg, CPDialog2)
END_MESSAGE_MAP()

CPlaceraBasKontoDlg::CPlaceraBasKontoDlg(const CString& baseAccountText, CWnd* parent)
    : CPDialog2(IDD_PLACERABASKONTO, parent),
      text_(baseAccountText),
      balanceSheet_(!baseAccountText.IsEmpty() && (baseAccountText[0] == '1' || baseAccountText[0] == '2')) {}

BOOL CPlaceraBasKontoDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  SetWindowText(balanceSheet_ ? "Bestäm var baskontot ska ligga i Balansräkningen"
                              : "Bestäm var baskontot ska ligga i Resultaträkningen");
  ::SetDlgItemText(m_hWnd, IDC_PLACERA_LABEL, balanceSheet_ ? "&Rad i Br" : "&Rad i Rr");
  ::SetDlgItemText(m_hWnd, IDC_PLACERA_TEXT, text_);
  const HWND combo = ::GetDlgItem(m_hWnd, IDC_PLACERA_HEADING);
  const CBrRrTreeNodePtrList* rows = balanceSheet_ ? GetBrTreeList() : GetRrTreeList();
  // The item data is a pointer into the closing's own list, not a copy, so that OnOK can change
  // the heading directly. The rows must therefore stay in place while the dialog is open.
  for (int i = 0; rows && i < rows->GetRowCount(); ++i)
    if (rows->GetRow(i)->IsHeading()) RowDialogAddItem(combo, true, rows->GetRow(i)->text, LPARAM(rows->GetRow(i)));
  return TRUE;
}

void CPlaceraBasKontoDlg::OnOK() {
  const HWND combo = ::GetDlgItem(m_hWnd, IDC_PLACERA_HEADING);
  const int item = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
  // No heading is preselected, so OK without a choice ends here: the user is told what is lacking
  // and the dialog stays open.
  if (item < 0) {
    PMessageBoxWarning(Format(balanceSheet_ ? "Ange var baskonto '%s' ska ligga i Balansräkningen"
                                            : "Ange var baskonto '%s' ska ligga i Resultaträkningen",
                              text_));
    return;
  }
  auto* heading = reinterpret_cast<CBrRrMallNodeInfo*>(::SendMessage(combo, CB_GETITEMDATA, WPARAM(item), 0));
  // The text is reduced to its leading number, so "1930 Bank" gives "1930". It is then appended to
  // what the heading already covers: "1910-1919" becomes "1910-1919, 1930", while a heading
  // without intervals gets "1930" alone, with no leading comma.
  const CString account = Format("%d", std::atoi(text_.c_str()));
  heading->intervals = heading->intervals.IsEmpty() ? account : heading->intervals + ", " + account;
  CPDialog2::CloseOK();
}

BOOL CPlaceraBasKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ROWDIALOG_OK && HIWORD(wParam) == BN_CLICKED) return OnOK(), TRUE;
  return CPDialog2::OnCommand(wParam, lParam);
}

// Lets code that needs an account placed ask for it without knowing this dialog. Each call runs a
// new modal dialog, and the handler answers true only if it was closed with OK. The lambda
// captures nothing, so it depends on no object's lifetime.
void InstallBaseAccountPlacement() {
  SetPlaceBaseAccountHandler([](const CString& text) {
    CPlaceraBasKontoDlg dialog(text);
    return dialog.DoModal() == IDOK;
  });
}

// Puts an empty handler in place of the one InstallBaseAccountPlacement set.
void RemoveBaseAccountPlacement() { SetPlaceBaseAccountHandler({}); }

IMPLEMENT_DYNAMIC(CAvrDiffMallDlg, CPDialog2)
BEGIN_MESSAGE_MAP(CAvrDiffMallDlg, CPDialog2)
END_MESSAGE_MAP()

CAvrDiffMallDlg::CAvrDiffMallDlg(CWnd* parent) : CPDialog2(IDD_AVRDIFFMALL, parent) {}

BOOL CAvrDiffMallDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  FillDifferences();
  FillCombos();
  return TRUE;
}

// The amounts depend on the template lists, not on the combos, so OnCommand does not refresh them
// when another row is chosen. A missing list leaves its fields blank.
void CAvrDiffMallDlg::FillDifferences() {
  // The differences are computed on copies, so that the editor's amounts stay unrounded.
  if (const CBrRrTreeNodePtrList* balance = GetBrTreeList()) {
    CBrRrTreeNodePtrList copy;
    copy.Assign(*balance);
    CNum2 totals[CBrRrTreeNodePtrList::kRoundingTotalCount];
    copy.GetRoundingTotals(totals);
    ::SetDlgItemText(m_hWnd, IDC_AVR_ASSETS_DIFF, RowDialogAmount(totals[CBrRrTreeNodePtrList::kAssetDifference]));
    ::SetDlgItemText(m_hWnd, IDC_AVR_LIAB_DIFF, RowDialogAmount(totals[CBrRrTreeNodePtrList::kLiabilityDifference]));
    ::SetDlgItemText(m_hWnd, IDC_AVR_ASSETS_PREV_DIFF,
                     RowDialogAmount(totals[CBrRrTreeNodePtrList::kAssetDifferencePrev]));
    ::SetDlgItemText(m_hWnd, IDC_AVR_LIAB_PREV_DIFF,
                     RowDialogAmount(totals[CBrRrTreeNodePtrList::kLiabilityDifferencePrev]));
  }
  if (const CBrRrTreeNodePtrList* income = GetRrTreeList()) {
    CBrRrTreeNodePtrList copy;
    copy.Assign(*income);
    CNum2 thisYear, lastYear;
    // The call requires the two flags, but the dialog shows only the amounts.
    bool thisYearRow = false, lastYearRow = false;
    copy.ComputeIncomeRoundingDifference(thisYear, lastYear, thisYearRow, lastYearRow);
    ::SetDlgItemText(m_hWnd, IDC_AVR_INCOME_DIFF, RowDialogAmount(thisYear));
    ::SetDlgItemText(m_hWnd, IDC_AVR_INCOME_PREV_DIFF, RowDialogAmount(lastYear));
  }
}

void CAvrDiffMallDlg::FillCombos() {
  CBaseBokfData* closing = GetClosingData();
  for (int combo = 0; combo < kAvrComboCount; ++combo) {
    const AvrLine& line = kAvrLines[combo];
    const HWND control = ::GetDlgItem(m_hWnd, line.rowId);
    ::SendMessage(control, CB_RESETCONTENT, 0, 0);
    // Item 0 is a blank line with the data -1, meaning that no row takes the difference. It is
    // selected first and stays selected unless a candidate below matches the stored id.
    RowDialogAddItem(control, true, "", LPARAM(-1));
    const CBrRrTreeNodePtrList* list = line.income ? GetRrTreeList() : GetBrTreeList();
    const int stored = closing ? RoundingRowIdOf(*closing, combo) : -1;
    ::SendMessage(control, CB_SETCURSEL, 0, 0);
    // Without the statement's list the combo keeps the blank line as its only choice.
    if (!list) continue;
    for (const CBrRrMallNodeInfo* row : RoundingRowCandidates(*list, line.side)) {
      RowDialogAddItem(control, true, row->text, LPARAM(row->id));
      // The combos are unsorted, so the item just added is the last one: with the blank line and
      // three candidates the count is 4 and index 3 is selected.
      if (int(row->id) == stored)
        ::SendMessage(control, CB_SETCURSEL, WPARAM(::SendMessage(control, CB_GETCOUNT, 0, 0) - 1), 0);
    }
  }
}

void CAvrDiffMallDlg::OnOK() {
  CBaseBokfData* closing = GetClosingData();
  CBrRrTreeNodePtrList* balance = GetBrTreeList();
  CBrRrTreeNodePtrList* income = GetRrTreeList();
  // The choices cover both statements and are stored together, so if the closing or either list is
  // missing nothing is stored and the dialog stays open.
  if (!closing || !balance || !income) return;
  int chosen[kAvrComboCount];
  for (int combo = 0; combo < kAvrComboCount; ++combo) {
    const HWND control = ::GetDlgItem(m_hWnd, kAvrLines[combo].rowId);
    const int item = int(::SendMessage(control, CB_GETCURSEL, 0, 0));
    // Covers both the blank line at index 0 and CB_ERR, which is -1 when nothing is selected;
    // either becomes -1, no row.
    chosen[combo] = item <= 0 ? -1 : int(::SendMessage(control, CB_GETITEMDATA, WPARAM(item), 0));
  }
  // Passed on so that StoreRoundingChoices can put questions to the user without knowing the
  // message box; only the answer 1 counts as a yes.
  const auto confirm = [](const CString& question) { return PMessageBoxQuestion(question, "OK;Avbryt", 1, 2) == 1; };
  // If the call answers false, the dialog stays open with the user's selections still in the
  // combos.
  if (StoreRoundingChoices(chosen, *closing, *balance, *income, confirm)) CPDialog2::CloseOK();
}

BOOL CAvrDiffMallDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ROWDIALOG_OK && HIWORD(wParam) == BN_CLICKED) return OnOK(), TRUE;
  return CPDialog2::OnCommand(wParam, lParam);
}
