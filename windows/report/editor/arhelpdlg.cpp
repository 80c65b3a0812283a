// The description window and its edit.

#include "windows/report/editor/arhelpdlg.h"

#include <memory>

#include "framework/dialogs/anchorlayout.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/dc.h"
#include "platform/ui/dialogtemplate.h"

namespace {

// COLORREF holds blue, green and red from the high byte down, so C0, FF, FF is full red and green
// with less blue.
constexpr COLORREF kHelpBackground = 0xC0FFFF;
constexpr int kHelpEditFlags = 2049;  // read-only multi-line text

const DialogItemTemplate kHelpItems[] = {
    {WC_EDIT, "", IDC_AR_HELP_TEXT, 0, 0, 180, 120,
     WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL},
};
const DialogTemplate kHelpTemplate{int(IDD_AR_HELP), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0,
                                   180, 120, "Beskrivning", "MS Sans Serif", 8, kHelpItems, nullptr};
const CDialogTemplateRegistration kHelpRegistration("Fjolmar2012", kHelpTemplate);

const AnchorEntry kHelpAnchors[] = {{IDC_AR_HELP_TEXT, 1, 1}, {-1, 0, 0}};

CARHelpDlg* openHelpWindow = nullptr;
CString keptHelpText;

}  // namespace

IMPLEMENT_DYNAMIC(CPARHelpEdit, CPEdit)

BEGIN_MESSAGE_MAP(CPARHelpEdit, CPEdit)
  ON_MESSAGE(WM_VSCROLL, OnScrollMessage)
  ON_MESSAGE(WM_MOUSEWHEEL, OnScrollMessage)
END_MESSAGE_MAP()

LRESULT CPARHelpEdit::OnScrollMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  Invalidate(TRUE);
  return result;
}

IMPLEMENT_DYNAMIC(CARHelpDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CARHelpDlg, CPDialog2)
  ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorHelp)
  ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorHelp)
END_MESSAGE_MAP()

CARHelpDlg::CARHelpDlg() : CPDialog2(IDD_AR_HELP, nullptr) { background_.CreateSolidBrush(kHelpBackground); }

BOOL CARHelpDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  RECT frame{};
  GetWindowRect(&frame);
  const int width = int(frame.right - frame.left);
  // The zero width and height are ignored because of SWP_NOSIZE. On a screen 1920 wide, a window
  // of 300 is moved to x 1620.
  SetWindowPos(nullptr, GetSystemMetrics(SM_CXSCREEN) - width, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  helpEdit_.Attach(this, IDC_AR_HELP_TEXT, kHelpEditFlags);
  SetResizeTable(kHelpAnchors);
  return TRUE;
}

// Both colour messages lead here because a read-only edit asks for its colours with
// WM_CTLCOLORSTATIC. The brush stays owned by the dialog; Windows does not free it, so it has to
// live as long as the edit paints.
LRESULT CARHelpDlg::OnCtlColorHelp(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != helpEdit_.m_hWnd) return Default();
  const HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  return LRESULT(reinterpret_cast<intptr_t>(HBRUSH(background_.GetSafeHandle())));
}

void CARHelpDlg::ShowText(const char* text) {
  helpEdit_.SetText(text ? text : "");
  helpEdit_.Invalidate(TRUE);
}

// A modeless dialog is closed with DestroyWindow; EndDialog would only hide it, and PostNcDestroy
// would not free the object.
void CARHelpDlg::OnOK() { DestroyWindow(); }
void CARHelpDlg::OnCancel() { DestroyWindow(); }

// This is the last call the window gets, so the object frees itself here; the global pointer is
// cleared first so that OpenDescriptionWindow makes a new window next time.
void CARHelpDlg::PostNcDestroy() {
  if (openHelpWindow == this) openHelpWindow = nullptr;
  delete this;
}

CARHelpDlg* GetDescriptionWindow() { return openHelpWindow; }

void OpenDescriptionWindow(bool focus) {
  if (openHelpWindow) {
    if (focus) openHelpWindow->SetFocus();
    return;
  }
  auto window = std::make_unique<CARHelpDlg>();
  if (!window->Create(IDD_AR_HELP, AfxGetMainWnd())) return;
  // The window deletes itself when it is destroyed.
  openHelpWindow = window.release();
  if (!keptHelpText.IsEmpty()) openHelpWindow->ShowText(keptHelpText);
  openHelpWindow->ShowWindow(SW_SHOW);
}

// The text is kept before the window is looked at, so OpenDescriptionWindow already finds the new
// one. The second test of openHelpWindow catches a window that could not be created: the answer is
// false, yet the text stays kept.
bool SetDescriptionText(bool create, const char* text) {
  keptHelpText = text ? text : "";
  if (!openHelpWindow && !create) return false;
  if (!openHelpWindow) OpenDescriptionWindow(false);
  if (!openHelpWindow) return false;
  openHelpWindow->ShowText(keptHelpText);
  return true;
}
