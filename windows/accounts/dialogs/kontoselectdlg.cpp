/*
 * Lets the user pick an account by typing in either of two edits or by clicking a line, and keeps
 * the edits, the list selection and the transfer button in step. The list box holds the only copy
 * of the "number name" lines, and the searches read them back from it. An edit's change goes
 * through Synchronise, which selects a line, fills the other edit and then decides on the button.
 * Creating an account refills the list and runs the same path, so the new line ends up selected.
 */
#include "windows/accounts/dialogs/kontoselectdlg.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "framework/values/format.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/dialogs/accountdialogs.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEditStyle = kTab | WS_BORDER | ES_AUTOHSCROLL;
// LBS_SORT orders the lines as text, not by numeric value: "10000 X" stands before "1930 Bank".
// The first match of either search is the first in this order.
constexpr DWORD kListStyle =
    kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
// The transfer button accepts a typed number only when it has this many characters.
constexpr int kTypedNumberLength = 4;
// A typed number longer than this shows no name.
constexpr int kLongestNumberWithName = 5;

// Item order is also tab order, and a label's mnemonic moves the focus to the control after it, so
// each label must stay directly ahead of its edit.
const DialogItemTemplate kFormItems[] = {
    {WC_STATIC, "&Konto", -1, 7, 7, 60, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_KS_ACCOUNT, 7, 17, 60, 12, kEditStyle},
    {WC_STATIC, "&Benämning", -1, 72, 7, 100, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_KS_NAME, 72, 17, 105, 12, kEditStyle},
    {WC_LISTBOX, "", IDC_KS_LIST, 7, 34, 170, 86, kListStyle},
    {WC_BUTTON, "&Överför", IDC_KS_TRANSFER, 183, 17, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 183, 34, 50, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Skapa ...", IDC_KS_CREATE, 183, 51, 50, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_KS_HELP, 183, 106, 50, 14, kTab | BS_PUSHBUTTON},
};
const DialogItemTemplate kListItems[] = {
    {WC_STATIC, "&Konto", -1, 7, 7, 60, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_KS_ACCOUNT, 7, 17, 60, 12, kEditStyle},
    {WC_STATIC, "&Benämning", -1, 72, 7, 100, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_KS_NAME, 72, 17, 105, 12, kEditStyle},
    {WC_LISTBOX, "", IDC_KS_LIST, 7, 34, 170, 86, kListStyle},
    {WC_BUTTON, "&OK", IDC_KS_TRANSFER, 183, 17, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 183, 34, 50, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_KS_HELP, 183, 106, 50, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kFormTemplate{int(IDD_KONTO_SELECT), kDialogStyle, 0, 0, 0, 237, 127, "Välj konto",
                                   "MS Sans Serif", 8, kFormItems, nullptr};
const DialogTemplate kListTemplate{int(IDD_KONTO_SELECT_LIST), kDialogStyle, 0, 0, 0, 237, 127, "Välj konto",
                                   "MS Sans Serif", 8, kListItems, nullptr};
const CDialogTemplateRegistration kFormRegistration("Fjolmar2012", kFormTemplate);
const CDialogTemplateRegistration kListRegistration("Fjolmar2012", kListTemplate);

// The parts of a "number name" line before and after its first blank.
CString NumberOfLine(const CString& line) {
  // "1930 Bank" has its blank at 4 and gives "1930"; a line without a blank is taken as a number
  // with no name.
  const int blank = line.Find(' ');
  return blank < 0 ? line : line.Left(blank);
}
CString NameOfLine(const CString& line) {
  const int blank = line.Find(' ');
  return blank < 0 ? CString() : line.Mid(blank + 1);
}

// With no closing open the answer is false, so the choice stays possible.
bool IsClosingReadOnlyForChoice() {
  const CBokfData* closing = GetBokfData();
  return closing && (closing->IsLocked(kLockPartClosing) || closing->IsReadOnly());
}

}  // namespace

IMPLEMENT_DYNAMIC(CKontoSelectDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CKontoSelectDlg, CBaseDialog)
  ON_COMMAND(IDC_KS_TRANSFER, CloseOK)
  ON_LBN_DBLCLK(IDC_KS_LIST, OnListDblClk)
  ON_LBN_SELCHANGE(IDC_KS_LIST, OnListSelChange)
  ON_COMMAND(IDC_KS_CREATE, OnCreateAccount)
  ON_COMMAND(IDC_KS_HELP, OnHelp)
END_MESSAGE_MAP()

CKontoSelectDlg::CKontoSelectDlg(UINT templateId, CWnd* parent, const std::vector<CKontoListEntry>* accounts)
    : CBaseDialog(templateId, parent), accounts_(accounts) {}

CKontoSelectDlg::~CKontoSelectDlg() = default;

BOOL CKontoSelectDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  accountEdit.Attach(this, IDC_KS_ACCOUNT, kEditEditable | kEditText);
  nameEdit.Attach(this, IDC_KS_NAME, kEditEditable | kEditText);
  FillList();
  // Takes the account edit's path, so a number preset before DoModal selects its line at once.
  Synchronise(0);
  readOnly_ = IsClosingReadOnlyForChoice();
  // Synchronise ran while readOnly_ was still false and may have enabled the button, so it is
  // switched off here. From now on EnableTransfer itself keeps it off.
  if (readOnly_) EnableTransfer(false);
  return TRUE;
}

// Emptying the list box also drops its selection, so a caller must synchronise afterwards to have
// a line selected again.
void CKontoSelectDlg::FillList() {
  const HWND list = ::GetDlgItem(m_hWnd, IDC_KS_LIST);
  ::SendMessage(list, LB_RESETCONTENT, 0, 0);
  std::vector<CString> lines;
  if (accounts_) {
    for (const CKontoListEntry& entry : *accounts_) lines.push_back(Format("%d %s", entry.number, entry.name));
  } else {
    lines = GetKontoHanterare().GetAccountLines(true);
  }
  for (const CString& line : lines) ::SendMessage(list, LB_ADDSTRING, 0, LPARAM(line.c_str()));
}

CString CKontoSelectDlg::LineText(int index) const {
  const HWND list = ::GetDlgItem(m_hWnd, IDC_KS_LIST);
  // An index outside the list gives LB_ERR, which is -1, and ends in an empty text. The reported
  // length leaves out the terminating null, hence the extra character in the buffer.
  const LRESULT length = ::SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0);
  if (length < 0) return CString();
  std::string text(size_t(length) + 1, '\0');
  ::SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
  return CString(text.c_str());
}

// Answers -1 (LB_ERR) when no line is selected.
int CKontoSelectDlg::SelectedLine() const {
  return int(::SendMessage(::GetDlgItem(m_hWnd, IDC_KS_LIST), LB_GETCURSEL, 0, 0));
}

void CKontoSelectDlg::SelectLine(int index) {
  ::SendMessage(::GetDlgItem(m_hWnd, IDC_KS_LIST), LB_SETCURSEL, WPARAM(index), 0);
}

void CKontoSelectDlg::EnableTransfer(bool enable) { EnableControl(IDC_KS_TRANSFER, enable && !readOnly_); }

LRESULT CKontoSelectDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlChanged(wParam, lParam);
  const int id = LOWORD(DWORD(wParam));
  if (id == IDC_KS_ACCOUNT || id == IDC_KS_NAME) Synchronise(id);
  return result;
}

void CKontoSelectDlg::Synchronise(int changedId) {
  if (changedId == IDC_KS_NAME)
    SyncFromName();
  else
    SyncFromAccount();
  // Must come after the sync, since it looks at the resulting selection. Typing "193" may select
  // 1930 but leaves the button off; "1930" turns it on when a line begins with it.
  EnableTransfer(accountEdit.GetText().GetLength() == kTypedNumberLength && SelectedLine() >= 0);
}

// The list box's own prefix search: the first line that begins with the typed text, case ignored.
void CKontoSelectDlg::SyncFromAccount() {
  const CString typed = accountEdit.GetText();
  const int found =
      int(::SendMessage(::GetDlgItem(m_hWnd, IDC_KS_LIST), LB_FINDSTRING, WPARAM(-1), LPARAM(typed.c_str())));
  if (found < 0) {
    SelectLine(-1);
    nameEdit.SetText("");
    return;
  }
  SelectLine(found);
  const CString line = LineText(found);
  // The line is still selected for a longer text: "1930 B" has six characters, so it can find
  // "1930 Bank" yet empties the name edit.
  if (typed.GetLength() > kLongestNumberWithName)
    nameEdit.SetText("");
  else if (line.Find(' ') >= 0)
    nameEdit.SetText(NameOfLine(line));
}

// The first line that holds the typed text anywhere, case ignored, so digits of the number match too.
void CKontoSelectDlg::SyncFromName() {
  CString typed = nameEdit.GetText();
  typed.MakeUpper();
  const int count = int(::SendMessage(::GetDlgItem(m_hWnd, IDC_KS_LIST), LB_GETCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    CString line = LineText(index);
    CString upper = line;
    upper.MakeUpper();
    // "bank" becomes "BANK" and is found in "1930 BANK". The number is then cut from the unchanged
    // line, not from the upper-case copy.
    if (upper.Find(typed) < 0) continue;
    SelectLine(index);
    accountEdit.SetText(NumberOfLine(line));
    return;
  }
  SelectLine(-1);
  // The empty number also makes the length test in Synchronise fail, so the transfer button goes
  // off.
  accountEdit.SetText("");
}

void CKontoSelectDlg::OnListSelChange() {
  const int index = SelectedLine();
  if (index < 0) return;
  const CString line = LineText(index);
  accountEdit.SetText(NumberOfLine(line));
  nameEdit.SetText(NameOfLine(line));
  // A clicked line may be transferred whatever the length of its number, so a five-digit account
  // can be chosen here although typing it does not enable the button.
  EnableTransfer(true);
}

void CKontoSelectDlg::CloseOK() {
  // The disabled button is not enough, because OnOK and a double-click in the list also end up
  // here.
  if (readOnly_) return;
  // Brings the edit's value up to date while its window still exists; the caller reads it after
  // the dialog has closed.
  accountEdit.UpdateFromWindow();
  EndDialogChecked(IDOK);
}

// The account created belongs to the closing, so the closing's lock is the one asked.
void CKontoSelectDlg::OnCreateAccount() {
  CBokfData* closing = GetBokfData();
  if (closing && !closing->BeginEdit(kLockPartClosing)) return;
  CCreateAccountPreset preset;
  // A typed number is carried over only when it matches no line; otherwise the create dialog
  // starts without one.
  if (SelectedLine() < 0) preset.number = accountEdit.GetText();
  preset.changed = true;
  CString number, name;
  if (!CreateAccountInChart(preset, &number, &name)) return;
  // The refill has to come before Synchronise, which can only select the new account once its line
  // is in the list.
  FillList();
  accountEdit.SetText(number);
  nameEdit.SetText(name);
  Synchronise(IDC_KS_ACCOUNT);
}
