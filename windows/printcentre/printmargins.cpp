#include "windows/printcentre/printmargins.h"

#include <charconv>
#include <utility>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/printerchoice.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kMarginsTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kMarginsItems[] = {
    {WC_STATIC, "Justera utskriften", -1, 7, 7, 120, 8, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "i &sidled:", -1, 14, 24, 45, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_PM_SIDEWAYS, 62, 22, 35, 12, kMarginsTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "mm", -1, 101, 24, 15, 8, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "i h&öjdled:", -1, 14, 42, 45, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_PM_VERTICAL, 62, 40, 35, 12, kMarginsTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "mm", -1, 101, 42, 15, 8, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "&OK", IDC_PM_OK, 130, 7, 50, 14, kMarginsTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 130, 24, 50, 14, kMarginsTab | BS_PUSHBUTTON},
    // Kept in the template for its id; the test page has no print of its own.
    {WC_BUTTON, "&Testsida", IDC_PM_TESTPAGE, 130, 41, 50, 14, WS_DISABLED | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 130, 58, 50, 14, kMarginsTab | BS_PUSHBUTTON},
};
const DialogTemplate kMarginsTemplate{int(IDD_PRINT_MARGINS), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                      0, 0, 0, 187, 78, "Justering av utskrift", "MS Sans Serif", 8, kMarginsItems,
                                      nullptr};
const CDialogTemplateRegistration kMarginsRegistration("Fjolmar2012", kMarginsTemplate);

// The millimetres are small numbers: more digits than this are a typing slip, not an adjustment.
constexpr int kMarginsTextLimit = 6;

// The whole text as one whole number (an optional minus, digits only, nothing around them).
bool MarginsWholeNumber(const CString& text, int& value) {
  const char* first = text.c_str();
  const char* last = first + text.GetLength();
  if (first == last) return false;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last;
}

// The entry of the current printer, empty without one: an entry must have a name, so nothing is kept then.
CString MarginsPrinterEntry() {
  CString driver, device, port;
  GetPrinterNames(driver, device, port);
  return device;
}

CString MarginsSection() {
  CAppSupport* support = GetAppSupport();
  return support ? support->GetProfileSection() : CString();
}

// "x,y, flag": each field read on its own, so that a damaged entry leaves only its missing fields at 0.
void ReadAdjustmentFields(const CString& entry, int (&fields)[3]) {
  int at = 0;
  for (int& field : fields) {
    const int comma = entry.Find(',', at);
    CString part = comma < 0 ? entry.Mid(at) : entry.Mid(at, comma - at);
    part.Trim();
    if (!MarginsWholeNumber(part, field)) field = 0;
    if (comma < 0) return;
    at = comma + 1;
  }
}

}  // namespace

bool GetPrintAdjustment(int& x, int& y) {
  x = 0;
  y = 0;
  CWinApp* app = AfxGetApp();
  const CString entry = MarginsPrinterEntry();
  if (!app || entry.IsEmpty()) return false;
  const CString stored = app->GetProfileString(MarginsSection(), entry, "");
  if (stored.IsEmpty()) return false;
  int fields[3] = {0, 0, 0};
  ReadAdjustmentFields(stored, fields);
  x = fields[0];
  y = fields[1];
  return fields[2] != 0;
}

IMPLEMENT_DYNAMIC(CPrintMargins, CBaseDialog)

CPrintMargins::CPrintMargins(UINT templateId, CWnd* parent) : CBaseDialog(templateId, parent) {}

BOOL CPrintMargins::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  int x = 0, y = 0;
  flag_ = GetPrintAdjustment(x, y);
  for (auto [id, value] : {std::pair{IDC_PM_SIDEWAYS, x}, std::pair{IDC_PM_VERTICAL, y}}) {
    SendDlgItemMessage(id, EM_LIMITTEXT, kMarginsTextLimit, 0);
    CString text;
    text.Format("%d", value);
    SetDlgItemText(id, text);
  }
  UpdateOkButton();
  return TRUE;
}

BOOL CPrintMargins::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  const int code = HIWORD(DWORD(wParam));
  if (code == EN_CHANGE && (id == IDC_PM_SIDEWAYS || id == IDC_PM_VERTICAL)) {
    UpdateOkButton();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_PM_OK) {
    OnOK();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_PM_TESTPAGE) return TRUE;
  return CBaseDialog::OnCommand(wParam, lParam);
}

CString CPrintMargins::ItemText(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

void CPrintMargins::UpdateOkButton() {
  int value = 0;
  const bool valid = MarginsWholeNumber(ItemText(IDC_PM_SIDEWAYS), value) &&
                     MarginsWholeNumber(ItemText(IDC_PM_VERTICAL), value);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PM_OK), valid);
  // Enter must not reach a disabled OK: the default falls back to button id 1.
  SendMessage(DM_SETDEFID, WPARAM(valid ? IDC_PM_OK : IDOK), 0);
}

void CPrintMargins::OnOK() {
  if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_PM_OK))) return;
  CWinApp* app = AfxGetApp();
  const CString entry = MarginsPrinterEntry();
  if (app && !entry.IsEmpty()) {
    CString stored;
    stored.Format("%s,%s, %d", ItemText(IDC_PM_SIDEWAYS).c_str(), ItemText(IDC_PM_VERTICAL).c_str(),
                  flag_ ? 1 : 0);
    app->WriteProfileString(MarginsSection(), entry, stored);
  }
  EndDialog(IDOK);
}
