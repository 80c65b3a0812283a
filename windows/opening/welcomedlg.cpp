#include "windows/opening/welcomedlg.h"

#include <algorithm>

#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/values/format.h"
#include "framework/values/textutil.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/backups/backupdlg.h"
#include "windows/opening/openhelpers.h"

namespace {

constexpr DWORD kWelcomeTab = WS_VISIBLE | WS_TABSTOP;
constexpr int kWelcomeLinkExtra = 50;  // the link may run this many pixels past its control
constexpr int kWelcomeMargin = 7;      // the dialog's margin on either side, in dialog units
// A link wider than the dialog's room widens the dialog: these controls reach its right margin and widen with it,
// the buttons in its foot keep their place at the right.
constexpr int kWelcomeWidened[] = {IDC_WELCOME_AREA, IDC_WELCOME_LAST, IDC_INFO_GROUP, IDC_INFO_NAME, IDC_INFO_NOTICE};
constexpr int kWelcomeMovedRight[] = {IDCANCEL, IDC_WELCOME_HELP};

const DialogItemTemplate kWelcomeItems[] = {
    {WC_STATIC, "{fss20b:Välkommen till Zelko Fjolmar!}", -1, 7, 7, 286, 16, WS_VISIBLE},
    {WC_STATIC, "{fss10b:Vad vill du göra?}", -1, 7, 26, 286, 10, WS_VISIBLE},
    {WC_STATIC, "#AREA", IDC_WELCOME_AREA, 7, 38, 286, 16, WS_VISIBLE},
    {WC_STATIC, "{PB:Öppna senast sparade fjolmar: %s %s}", IDC_WELCOME_LAST, 12, 41, 276, 11, WS_VISIBLE},
    {WC_BUTTON, "b_LC_BTNNEWFJOLMAR:&Ny ...", IDC_WELCOME_NEW, 7, 58, 110, 16, kWelcomeTab | BS_PUSHBUTTON},
    {WC_STATIC, "Skapa ett nytt fjolmar/företag", -1, 124, 62, 169, 8, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "b_LC_BTNOPEN:&Öppna ...", IDC_WELCOME_OPEN, 7, 78, 110, 16, kWelcomeTab | BS_PUSHBUTTON},
    {WC_STATIC, "Öppna ett fjolmar du tidigare arbetat med", -1, 124, 82, 169, 8, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "&Återställ säkerhetskopia ...", IDC_WELCOME_RESTORE, 7, 98, 110, 16, kWelcomeTab | BS_PUSHBUTTON},
    {WC_STATIC, "Läsa in en säkerhetskopia", -1, 124, 102, 169, 8, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "&Ta emot skickat fjolmar ...", IDC_WELCOME_RECEIVE, 7, 118, 110, 16, kWelcomeTab | BS_PUSHBUTTON},
    {WC_STATIC, "Ta emot ett skickat fjolmar", -1, 124, 122, 169, 8, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "&Signatur:", IDC_WELCOME_SIGNATURE_LABEL, 7, 142, 40, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_WELCOME_SIGNATURE, 50, 140, 60, 12, kWelcomeTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "", IDC_INFO_GROUP, 7, 156, 286, 36, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "Zelko Fjolmar ", IDC_INFO_NAME, 14, 163, 270, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_STATIC, "", IDC_INFO_NOTICE, 14, 172, 270, 17, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_STATIC, "#", IDC_DATA_FOLDER_LINE, 7, 194, 100, 8, SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS},
    {WC_BUTTON, "Avbryt", IDCANCEL, 187, 196, 50, 14, kWelcomeTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_WELCOME_HELP, 243, 196, 50, 14, kWelcomeTab | BS_DEFPUSHBUTTON},
};
const DialogTemplate kWelcomeTemplate{int(IDD_WELCOME), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                                      300, 217, "Zelko Fjolmar Välkommen", "MS Sans Serif", 8, kWelcomeItems, nullptr};
const CDialogTemplateRegistration kWelcomeRegistration("Fjolmar2012", kWelcomeTemplate);

// The link is drawn in Arial bold of 10 points: its text is measured in that font.
class CWelcomeLinkFont {
 public:
  explicit CWelcomeLinkFont(HWND window) : window_(window), dc_(GetDC(window)) {
    const int height = -MulDiv(10, GetDeviceCaps(dc_, LOGPIXELSY), 72);
    font_ = CreateFontA(height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    old_ = SelectObject(dc_, font_);
  }
  ~CWelcomeLinkFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    ReleaseDC(window_, dc_);
  }
  CWelcomeLinkFont(const CWelcomeLinkFont&) = delete;
  CWelcomeLinkFont& operator=(const CWelcomeLinkFont&) = delete;

  int Width(std::string_view text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.data(), int(text.size()), &size);
    return size.cx;
  }

 private:
  HWND window_;
  HDC dc_;
  HFONT font_ = nullptr;
  HFONT old_ = nullptr;
};

}  // namespace

IMPLEMENT_DYNAMIC(CWelcomeDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CWelcomeDlg, CBaseDialog)
  ON_COMMAND_RANGE(IDC_WELCOME_OPEN, IDC_WELCOME_NEW, OnChoice)
  ON_COMMAND(IDC_WELCOME_RECEIVE, OnReceive)
  ON_COMMAND(IDC_WELCOME_RESTORE, OnRestore)
  ON_MESSAGE(PWM_TEXT_BUTTON_COMMAND, OnLinkCommand)
END_MESSAGE_MAP()

CWelcomeDlg::CWelcomeDlg(CWnd* parent) : CBaseDialog(IDD_WELCOME, parent) {}

namespace {

CString WholeLinkText(const CString& company, const CString& closing) {
  return Format("Öppna senast sparade fjolmar: Företag %s, Fjolmar %s", company, closing);
}

RECT ControlPlace(HWND dialog, HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace

CString CWelcomeDlg::LastClosingLinkText(HWND measureIn, const CString& company, const CString& closing,
                                         int width) {
  if (company.IsEmpty() || closing.IsEmpty()) return "{fss10:Inget senaste fjolmar finns att öppna.}";
  const CWelcomeLinkFont font(measureIn);
  const RECT room{0, 0, width, 100};
  const CString fitted = FitTextWithEllipsis([&font](std::string_view line) { return font.Width(line); },
                                             WholeLinkText(company, closing), room);
  return Format("{fss10bPB:%s}", fitted);
}

// The dialog grows by what the whole link lacks, up to the screen's width; a link longer still ends in "...". The
// link's own control is made as wide as the text it shows, which its drawing does not pass.
void CWelcomeDlg::WidenForLink(HWND link, const CString& company, const CString& closing) {
  if (company.IsEmpty() || closing.IsEmpty()) return;
  CRect window;
  GetWindowRect(&window);
  const int needed = CWelcomeLinkFont(link).Width(WholeLinkText(company, closing).view()) + 1;  // fits when narrower
  RECT margin{0, 0, kWelcomeMargin, 0};
  MapDialogRect(&margin);
  // A widened dialog keeps a margin's room after the link too, so that it does not end flush with the group below.
  const int lacking = needed - LinkRoom(link);
  const int grow = std::min(lacking + margin.right, GetSystemMetrics(SM_CXSCREEN) - window.Width());
  if (lacking > 0 && grow > 0) {
    SetWindowPos(nullptr, 0, 0, window.Width() + grow, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const int id : kWelcomeWidened) MoveControl(id, 0, grow);
    for (const int id : kWelcomeMovedRight) MoveControl(id, grow, 0);
  }
  const RECT at = ControlPlace(m_hWnd, link);
  const int shown = std::min(needed, LinkRoom(link));
  if (shown > at.right - at.left) MoveControl(IDC_WELCOME_LAST, 0, shown - (at.right - at.left));
}

void CWelcomeDlg::MoveControl(int id, int right, int wider) {
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (!control) return;
  const RECT at = ControlPlace(m_hWnd, control);
  ::MoveWindow(control, at.left + right, at.top, at.right - at.left + wider, at.bottom - at.top, FALSE);
}

// The link may run past its control, but not past the dialog's right margin: there it would be cut at the edge
// instead of ending in "...".
int CWelcomeDlg::LinkRoom(HWND link) {
  RECT place{}, client{};
  ::GetWindowRect(link, &place);
  ScreenToClient(&place);
  GetClientRect(&client);
  RECT margin{0, 0, kWelcomeMargin, 0};
  MapDialogRect(&margin);
  const int toMargin = client.right - margin.right - place.left;
  return std::min(place.right - place.left + kWelcomeLinkExtra, toMargin);
}

BOOL CWelcomeDlg::OnInitDialog() {
  const bool standalone = IsStandaloneStart();
  // The link's text is set before the base turns the markup into controls: they lay out the text they find.
  if (standalone) {
    CString company, closing;
    GetLastOpened(company, closing);
    const HWND link = ::GetDlgItem(m_hWnd, IDC_WELCOME_LAST);
    WidenForLink(link, company, closing);
    ::SetWindowText(link, LastClosingLinkText(link, company, closing, LinkRoom(link)));
  }
  CBaseDialog::OnInitDialog();
  ConnectControl(&GetCurrentCompanyData().signature, IDC_WELCOME_SIGNATURE, 0x401, kSignatureLimit);
  FillProgramInfo(*this);
  // Every choice asks for a signature: a start whose parameters gave none shows the field as a standalone start does.
  CString given = GetCurrentCompanyData().signature.GetString();
  given.Trim();
  const bool askSignature = standalone || given.IsEmpty();
  ShowControl(IDC_WELCOME_SIGNATURE_LABEL, askSignature);
  ShowControl(IDC_WELCOME_SIGNATURE, askSignature);
  CPDialogMarkup::ConvertMarkupControls(*this);
  CPDialogMarkup::RecalcArea(*this, IDC_WELCOME_AREA, standalone ? 1 : 0);  // the last-closing link's area
  return TRUE;
}

bool CWelcomeDlg::CheckSignature() {
  UpdateData(TRUE);
  CDString& signature = GetCurrentCompanyData().signature;
  CString typed = signature.GetString();
  typed.Trim();
  signature = typed;
  UpdateData(FALSE);
  const CString refusal = CheckSignatureText(typed);
  if (refusal.IsEmpty()) return true;
  PMessageBoxWarning(refusal, "OK");
  GotoDlgCtrl(GetDlgItem(IDC_WELCOME_SIGNATURE));
  return false;
}

void CWelcomeDlg::OnChoice(UINT id) {
  if (CheckSignature()) EndDialogChecked(int(LOWORD(id)));
}

LRESULT CWelcomeDlg::OnLinkCommand(WPARAM wParam, LPARAM) {
  if (int(wParam) == IDC_WELCOME_LAST) OnChoice(IDC_WELCOME_LAST);
  return 0;
}
