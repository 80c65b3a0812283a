/*
 * Lets the user edit the account interval and the two headings of the gross-result line, and
 * previews the income-statement rows the interval takes in. OnInitDialog loads the closing's
 * stored values, and from then on the controls hold the working state: FillList reads the interval
 * as typed, OnOK writes the texts back to the closing, and OnPrintProperties hands them to the row
 * properties dialog before they are stored. OnCommand connects clicks and typing to these steps.
 * The K2 flag read at the start decides whether the headings can be edited and stored.
 */
#include "windows/statements/forkortadrrdlg.h"

#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/templateedits.h"
#include "closing/transactions/atgardhanterare.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"
#include "windows/statements/templateeditorhooks.h"

namespace {

constexpr DWORD kForkTab = WS_VISIBLE | WS_TABSTOP;
// ES_WANTRETURN lets Enter start a new line inside a heading; without it Enter would press the
// default button.
constexpr DWORD kForkHeadingEdit = kForkTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

const DialogItemTemplate kForkItems[] = {
    {WC_BUTTON, "Egenskaper Bruttovinst/förlust", -1, 7, 5, 266, 78, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "Vid: &vinst", IDC_FORKRR_PROFIT_LABEL, 14, 18, 60, 9, WS_VISIBLE},
    {WC_EDIT, "", IDC_FORKRR_PROFIT, 80, 16, 185, 14, kForkHeadingEdit},
    {WC_STATIC, "&förlust", -1, 14, 36, 60, 9, WS_VISIBLE},
    {WC_EDIT, "", IDC_FORKRR_LOSS, 80, 34, 185, 14, kForkHeadingEdit},
    {WC_STATIC, "&Baskontointervall:", -1, 14, 54, 64, 9, WS_VISIBLE},
    {WC_EDIT, "", IDC_FORKRR_INTERVALS, 80, 52, 185, 12, kForkTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "Utskriftsegenskaper ....", IDC_FORKRR_PRINT_PROPERTIES, 80, 67, 90, 13, kForkTab | BS_PUSHBUTTON},
    {WC_STATIC, "Rader i &resultaträkningen som påverkas:", -1, 7, 90, 200, 9, WS_VISIBLE},
    {WC_LISTBOX, "", IDC_FORKRR_ROWS, 7, 101, 266, 90, kForkTab | WS_BORDER | WS_VSCROLL},
    {WC_BUTTON, "Visa &konton", IDC_FORKRR_SHOW_ACCOUNTS, 7, 196, 80, 10, kForkTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "&OK", IDC_FORKRR_OK, 280, 7, 55, 14, kForkTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 280, 25, 55, 14, kForkTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 280, 43, 55, 14, kForkTab | BS_PUSHBUTTON},
};
const DialogTemplate kForkTemplate{int(IDD_FORKORTADRR), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                                   342, 212, "Inställningar förkortad resultaträkning", "MS Sans Serif", 8, kForkItems,
                                   nullptr};
// Constructed during static initialization, so the template is registered without any call from
// the dialog class.
const CDialogTemplateRegistration kForkRegistration("Fjolmar2012", kForkTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CForkortadRRDlg, CPDialog2)
BEGIN_MESSAGE_MAP(CForkortadRRDlg, CPDialog2)
END_MESSAGE_MAP()

CForkortadRRDlg::CForkortadRRDlg(CWnd* parent) : CPDialog2(IDD_FORKORTADRR, parent) {}

// Reads through a fixed buffer that takes at most 1023 characters and the terminating zero; a
// failed read gives an empty text.
CString CForkortadRRDlg::ItemText(int id) const {
  char text[1024] = {};
  ::GetDlgItemText(m_hWnd, id, text, sizeof text);
  return text;
}

BOOL CForkortadRRDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  const CBokfData* closing = GetBokfData();
  // Without a closing this is false, so the headings stay editable, but OnOK then has nothing to
  // store them in.
  k2_ = closing && int(closing->k2) == 1;
  const CString stored = closing ? closing->presetRowCaption : CString();
  ::SetDlgItemText(m_hWnd, IDC_FORKRR_INTERVALS, closing ? closing->presetRowIntervals : CString());
  ::SetDlgItemText(m_hWnd, IDC_FORKRR_PROFIT, GetGroupCaption(stored, true, k2_));
  ::SetDlgItemText(m_hWnd, IDC_FORKRR_LOSS, GetGroupCaption(stored, false, k2_));
  // Under K2 the heading is fixed: shown, never typed over, and never stored.
  for (int id : {IDC_FORKRR_PROFIT, IDC_FORKRR_LOSS}) ::SendDlgItemMessage(m_hWnd, id, EM_SETREADONLY, k2_, 0);
  // The row's print properties are edited by the annual report's row dialog, when the program has one.
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FORKRR_PRINT_PROPERTIES), closing && GetTemplateRowProperties());
  ::CheckDlgButton(m_hWnd, IDC_FORKRR_SHOW_ACCOUNTS, BST_CHECKED);
  // Has to come after the box is ticked. Setting the interval text above already sends EN_CHANGE,
  // which runs FillList through OnCommand while the box is still unticked; this call rebuilds the
  // list with the accounts included.
  FillList();
  return TRUE;
}

void CForkortadRRDlg::FillList() {
  const HWND list = ::GetDlgItem(m_hWnd, IDC_FORKRR_ROWS);
  ::SendMessage(list, LB_RESETCONTENT, 0, 0);
  const CBrRrTreeNodePtrList* income = GetRrTreeList();
  // The list was emptied first, so without an income statement it stays empty instead of showing
  // old rows.
  if (!income) return;
  const bool accounts = ::IsDlgButtonChecked(m_hWnd, IDC_FORKRR_SHOW_ACCOUNTS) != 0;
  for (const CString& line : CollectAbbreviatedGroupRows(*income, ItemText(IDC_FORKRR_INTERVALS), accounts))
    ::SendMessage(list, LB_ADDSTRING, 0, LPARAM(line.c_str()));
}

void CForkortadRRDlg::OnOK() {
  CBokfData* closing = GetBokfData();
  if (closing) {
    closing->presetRowIntervals = ItemText(IDC_FORKRR_INTERVALS);
    // Both headings are kept in one stored caption; this is the counterpart of the two
    // GetGroupCaption calls in OnInitDialog.
    if (!k2_) closing->presetRowCaption = JoinGroupCaptions(ItemText(IDC_FORKRR_PROFIT), ItemText(IDC_FORKRR_LOSS));
    SetClosingModified();
  }
  CPDialog2::CloseOK();
}

void CForkortadRRDlg::OnPrintProperties() {
  CBokfData* closing = GetBokfData();
  ITemplateRowProperties* properties = GetTemplateRowProperties();
  if (!closing || !properties) return;
  // The properties dialog shows the row as it stands in this dialog; the texts themselves are stored by OK.
  CBrRrMallNodeInfo& row = closing->grossProfitRow;
  row.text = k2_ ? CString("Bruttoresultat") : JoinGroupCaptions(ItemText(IDC_FORKRR_PROFIT), ItemText(IDC_FORKRR_LOSS));
  row.intervals = ItemText(IDC_FORKRR_INTERVALS);
  // A true answer means the row dialog was closed with OK; otherwise the closing is not marked as
  // changed.
  if (properties->EditRowPrintProperties(this, row, false)) SetClosingModified();
}

BOOL CForkortadRRDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == IDC_FORKRR_PRINT_PROPERTIES && HIWORD(wParam) == BN_CLICKED) return OnPrintProperties(), TRUE;
  if (id == IDC_FORKRR_OK && HIWORD(wParam) == BN_CLICKED) return OnOK(), TRUE;
  // Each change of the interval rebuilds the preview, so half-typed texts, such as "30" on the way
  // to "3000-3999", also reach CollectAbbreviatedGroupRows.
  if ((id == IDC_FORKRR_SHOW_ACCOUNTS && HIWORD(wParam) == BN_CLICKED) || (id == IDC_FORKRR_INTERVALS && HIWORD(wParam) == EN_CHANGE)) {
    FillList();
    return TRUE;
  }
  return CPDialog2::OnCommand(wParam, lParam);
}
