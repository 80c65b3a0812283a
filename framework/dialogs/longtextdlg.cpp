#include "framework/dialogs/longtextdlg.h"

#include "framework/dialogs/longtextwnd.h"
#include "framework/dialogs/recreate.h"
#include "framework/values/textutil.h"
#include "platform/base/hook.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/minmaxinfo.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kPlaceholder = WS_VISIBLE | SS_LEFT;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultLayoutWidth = 1500;
constexpr COLORREF kWhite = 0xFFFFFF;

const DialogItemTemplate kCloseItems[] = {
    {WC_STATIC, "", IDC_LONGTEXT_TEXT, 7, 7, 358, 246, kPlaceholder},
    {WC_BUTTON, "&St\xE4ng", IDC_LONGTEXT_OK, 373, 6, 44, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Skriv &ut ...", IDC_LONGTEXT_PRINT, 373, 28, 44, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Avbryt", IDC_LONGTEXT_CANCEL, 373, 52, 44, 14, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON},
};

const DialogItemTemplate kImportItems[] = {
    {WC_STATIC, "", IDC_LONGTEXT_TEXT, 7, 7, 358, 246, kPlaceholder},
    {WC_BUTTON, "&Importera", IDC_LONGTEXT_OK, 373, 6, 44, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "&Avbryt", IDC_LONGTEXT_CANCEL, 373, 28, 44, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Skriv &ut ...", IDC_LONGTEXT_PRINT, 373, 50, 44, 14, kTab | BS_PUSHBUTTON},
};

const DialogItemTemplate kContinueItems[] = {
    {WC_STATIC, "", IDC_LONGTEXT_TEXT, 7, 7, 358, 246, kPlaceholder},
    {WC_BUTTON, "&Forts\xE4tt \xE4nd\xE5", IDC_LONGTEXT_OK, 373, 6, 55, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "&Avbryt", IDC_LONGTEXT_CANCEL, 373, 28, 55, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Skriv &ut ...", IDC_LONGTEXT_PRINT, 373, 50, 55, 14, kTab | BS_PUSHBUTTON},
};

const DialogTemplate kCloseTemplate{IDD_LONGTEXT_CLOSE, kDialogStyle, 0, 0, 0, 422, 260, "", "MS Sans Serif", 8,
                                    kCloseItems, nullptr};
const DialogTemplate kImportTemplate{IDD_LONGTEXT_IMPORT, kDialogStyle, 0, 0, 0, 422, 260, "", "MS Sans Serif", 8,
                                     kImportItems, nullptr};
const DialogTemplate kContinueTemplate{IDD_LONGTEXT_CONTINUE, kDialogStyle, 0, 0, 0, 435, 260, "", "MS Sans Serif",
                                       8, kContinueItems, nullptr};

const CDialogTemplateRegistration kCloseRegistration("Fjolmar2012", kCloseTemplate);
const CDialogTemplateRegistration kImportRegistration("Fjolmar2012", kImportTemplate);
const CDialogTemplateRegistration kContinueRegistration("Fjolmar2012", kContinueTemplate);

// The text grows with the dialog; the buttons keep to its right edge.
const AnchorEntry kAnchors[] = {
    {IDC_LONGTEXT_TEXT, 1, 1},    {IDC_LONGTEXT_OK, -1, 0}, {IDC_LONGTEXT_PRINT, -1, 0},
    {IDC_LONGTEXT_CANCEL, -1, 0}, {57670, -1, 0},           {-1, 0, 0},
};

using PrintLauncher = CHook<LongTextPrintLauncher, struct PrintLauncherTag>;

}  // namespace

LongTextPrintLauncher SetLongTextPrintLauncher(LongTextPrintLauncher launcher) { return PrintLauncher::Set(launcher); }

BEGIN_MESSAGE_MAP(CMLTextDlg, CPDialog2)
  ON_COMMAND(IDC_LONGTEXT_OK, OnCloseCommand)
  ON_COMMAND(IDC_LONGTEXT_PRINT, OnPrint)
  ON_COMMAND(IDC_LONGTEXT_CANCEL, OnCancelCommand)
  ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CMLTextDlg, CPDialog2)

CMLTextDlg::CMLTextDlg(bool resizable, int templateId, int width, const char* closeCaption, int printSetting,
                       int printFontSize)
    : CPDialog2(UINT(templateId)),
      printFontSize_(printFontSize),
      layoutWidth_(width == -1 ? kDefaultLayoutWidth : -1),
      templateId_(templateId),
      textWindow_(std::make_unique<CTextWnd>(nullptr, kWhite, 2, 2)),
      printSetting_(printSetting),
      initialWidth_(width == -1 ? kDefaultWidth : width),
      closeCaption_(closeCaption),
      resizable_(resizable) {
  SetScrollTarget(textWindow_.get());
}

CMLTextDlg::~CMLTextDlg() = default;

void CMLTextDlg::SetTextSource(const char* text) {
  text_ = text;
  if (textWindow_->m_hWnd) textWindow_->SetText(text);
}

void CMLTextDlg::SetTitle(const char* title) {
  title_ = title;
  printTitle_ = title;
}

void CMLTextDlg::SetScreenFont(const char* face, int size) {
  screenFontFace_ = face;
  screenFontSize_ = size;
  SetPrintFont(face, size);
}

void CMLTextDlg::SetPrintFont(const char* face, int size) {
  printFontFace_ = face;
  printFontSize_ = size;
}

int CMLTextDlg::GetLayoutWidth() { return layoutWidth_; }

BOOL CMLTextDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  textWindow_->fontSize = screenFontSize_;
  StrCopyN(textWindow_->fontName, screenFontFace_, int(sizeof textWindow_->fontName));
  // The layout width (1500 or -1, never 0) keeps the text window's scroll bar.
  textWindow_->keepScrollBar = GetLayoutWidth();
  if (title_ == "#") title_.Empty();
  if (!title_.IsEmpty()) SetWindowText(title_);
  textWindow_->CreateInPlace(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP, this,
                             IDC_LONGTEXT_TEXT);
  if (text_) textWindow_->SetText(text_);
  RECT window{};
  GetWindowRect(&window);
  minimumSize_ = SIZE{window.right - window.left, window.bottom - window.top};
  if (resizable_) SetResizeTable(kAnchors);  // recorded with the text window in the placeholder's place
  SetWindowSizeCentred(m_hWnd, initialWidth_, initialHeight_);
  if (closeCaption_ && GetDlgItem(IDC_LONGTEXT_OK)) SetDlgItemText(IDC_LONGTEXT_OK, closeCaption_);
  return TRUE;
}

void CMLTextDlg::OnCancel() { EndDialog(IDCANCEL); }

DWORD CMLTextDlg::GetHelpContextId() {
  if (m_helpId) return m_helpId;
  if (templateId_ == IDD_LONGTEXT_CLOSE) return 0;
  return CPDialog2::GetHelpContextId();
}

void CMLTextDlg::CloseOK() { EndDialog(IDOK); }

void CMLTextDlg::OnSize(UINT type, int cx, int cy) {
  CPDialog2::OnSize(type, cx, cy);
  if (textWindow_->m_hWnd) textWindow_->Invalidate();
}

LRESULT CMLTextDlg::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (info && minimumSize_.cx > 0) info->ptMinTrackSize = POINT{minimumSize_.cx, minimumSize_.cy};
  return 0;
}

void CMLTextDlg::OnPrint() {
  if (LongTextPrintLauncher launcher = PrintLauncher::Get()) launcher(*this, printSetting_);
}

bool CMLTextDlg::PrintWithContext(CLongTextPrinter& printer) {
  if (text_ && *text_) {
    printer.PrintText(text_, printFontFace_, printFontSize_, 0, 100);
    printer.NewPage();
  }
  return true;
}

BEGIN_MESSAGE_MAP(CMLTextDlgButton, CButton)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

UINT CMLTextDlgButton::OnGetDlgCode() { return UINT(DLGC_BUTTON | DLGC_WANTALLKEYS); }

void CMLTextDlgButton::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* dialog = GetParent();
  if (!dialog) return CButton::OnKeyDown(key, repeat, flags);
  if (const int code = ScrollCodeOfKey(key); code >= 0) {
    dialog->SendDlgItemMessage(IDC_LONGTEXT_TEXT, WM_VSCROLL, WPARAM(code), 0);
    return;
  }
  switch (key) {
    case VK_TAB:
      dialog->PostMessage(WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
      return;
    case VK_RETURN:
      dialog->PostMessage(WM_COMMAND, WPARAM(GetDlgCtrlID()), LPARAM(m_hWnd));
      return;
    case VK_ESCAPE:
      dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
      return;
    default:
      CButton::OnKeyDown(key, repeat, flags);
  }
}
