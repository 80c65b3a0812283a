#include "framework/dialogs/pdialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/controls/appsupport.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/editinput.h"
#include "framework/dialogs/recreate.h"
#include "framework/controls/sizegrip.h"
#include "framework/controls/pbutton.h"
#include "framework/dialogs/pdialogapp.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/urnlinks.h"
#include "framework/services/explorerwindows.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/units.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"

IMPLEMENT_DYNAMIC(CPDialog, CDialog)

namespace {

// The drawing window of an embedded web browser; right-button messages aimed at it are kept from the browser.
constexpr const char* kBrowserWindowClass = "Internet Explorer_Server";
constexpr const char* kBigListClass = "QORVI_BIGLISTRS";
constexpr UINT kListDoubleClick = 2;

int32_t defaultMaxWidth = -1;
int32_t defaultMaxHeight = -1;

bool IsNoId(int id) { return id == -1 || id == 0xFFFF; }

// The edit's own window procedure under a one-line field that was re-created as a multi-line edit.
constexpr const char* kOneLineEditProcProp = "PDialogOneLineEditProc";

// A multi-line edit reports no change when its text is set by code, a one-line edit does: the parent's change
// handling and the bound value follow such a text only through that report. The re-created field keeps the
// one-line behaviour: it takes the first line of the text and reports the change.
LRESULT OneLineEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(::GetProp(edit, kOneLineEditProcProp));
  if (!previous) return 0;
  if (message == WM_NCDESTROY) {
    ::RemoveProp(edit, kOneLineEditProcProp);
    return CallWindowProc(previous, edit, message, wParam, lParam);
  }
  if (message != WM_SETTEXT) return CallWindowProc(previous, edit, message, wParam, lParam);
  const char* given = lParam ? reinterpret_cast<const char*>(lParam) : "";
  const std::string firstLine(given, std::strcspn(given, "\r\n"));
  const LRESULT result =
      CallWindowProc(previous, edit, message, wParam, LPARAM(reinterpret_cast<intptr_t>(firstLine.c_str())));
  if (result && ::IsWindow(edit)) {
    const HWND parent = ::GetParent(edit);
    const WORD id = WORD(::GetDlgCtrlID(edit));
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), LPARAM(reinterpret_cast<intptr_t>(edit)));
    if (::IsWindow(edit))
      ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), LPARAM(reinterpret_cast<intptr_t>(edit)));
  }
  return result;
}

void KeepOneLineBehaviour(HWND edit) {
  const auto previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(edit, GWLP_WNDPROC));
  ::SetProp(edit, kOneLineEditProcProp, reinterpret_cast<HANDLE>(previous));
  ::SetWindowLongPtr(edit, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<intptr_t>(&OneLineEditProc)));
}

DWORD StyleKind(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)) & 0xF; }

bool IsPushKind(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW; }

// A maximum size scaled to the screen; -1 stays "no limit".
int32_t ScaledMaxX(int value) { return value == -1 ? -1 : DpiScaleX(value); }
int32_t ScaledMaxY(int value) { return value == -1 ? -1 : DpiScaleY(value); }

HWND MainWindow() { return AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr; }

// A user setting of the application's profile section; the default without an application.
int UserSettingInt(const char* entry, int defaultValue) {
  CAppSupport* app = GetAppSupport();
  return app ? app->GetUserSettingInt(app->GetProfileSection(), entry, defaultValue) : defaultValue;
}

}  // namespace

bool IsPushButtonLike(HWND window) { return HasClassNameNoCase(window, "button") && IsPushKind(StyleKind(window)); }

void SetDefaultMaxDialogSize(int width, int height) {
  defaultMaxWidth = ScaledMaxX(width);
  defaultMaxHeight = ScaledMaxY(height);
}

void CommitFocusedDialogControl() {
  for (HWND hwnd = ::GetFocus(); hwnd; hwnd = ::GetParent(hwnd)) {
    if (auto* dialog = DYNAMIC_DOWNCAST(CPDialog, CWnd::FromHandlePermanent(hwnd))) {
      dialog->CommitFocusedControl();
      return;
    }
  }
}

BEGIN_MESSAGE_MAP(CPDialog, CDialog)
  ON_MESSAGE(PWM_QUERY_CHANGE, OnCtrlQueryChange)
  ON_MESSAGE(PWM_CHANGE_REFUSED, OnCtrlChangeRefused)
  ON_MESSAGE(PWM_REQUEST, OnCtrlRequest)
  ON_MESSAGE(PWM_CHANGED, OnCtrlChanged)
  ON_MESSAGE(PWM_SETFOCUS, OnCtrlSetFocus)
  ON_MESSAGE(PWM_COMMITTED, OnCtrlCommitted)
  ON_MESSAGE(PWM_KILLFOCUS, OnCtrlKillFocus)
  ON_MESSAGE(PWM_SPIN, OnCtrlSpin)
  ON_MESSAGE(PWM_QUERY_CORNER_MARKS, OnQueryCtrlState)
  ON_WM_RBUTTONDOWN()
  ON_MESSAGE(PWM_COLLECT_MENU, OnCollectContextMenu)
  ON_COMMAND(kCmd519, OnCmd519)
  ON_WM_SIZE()
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_NCDESTROY()
  ON_MESSAGE(WM_ENTERIDLE, OnIdleUpdate)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
  ON_MESSAGE(PWM_URN_LINK, OnUrnLinkMessage)
  ON_MESSAGE(PWM_OPEN_FOLDER, OnOpenFolderMessage)
  ON_MESSAGE(WM_CTLCOLORMSGBOX, OnCtlColorMessage)
  ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorMessage)
  ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorMessage)
  ON_MESSAGE(WM_CTLCOLORBTN, OnCtlColorMessage)
  ON_MESSAGE(WM_CTLCOLORDLG, OnCtlColorMessage)
  ON_MESSAGE(WM_CTLCOLORSCROLLBAR, OnCtlColorMessage)
  ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorMessage)
  ON_MESSAGE(PWM_GET_BACKCOLOR, OnGetBackColor)
  ON_MESSAGE(PWM_GET_TEXTCOLOR, OnGetTextColor)
  ON_MESSAGE(PWM_RELAYOUT, OnRelayout)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CPDialog::CPDialog() : maxWidth(defaultMaxWidth), maxHeight(defaultMaxHeight) {}

CPDialog::CPDialog(const char* templateName, CWnd* parent)
    : CDialog(templateName, parent), maxWidth(defaultMaxWidth), maxHeight(defaultMaxHeight) {}

CPDialog::CPDialog(UINT id, CWnd* parent)
    : CDialog(id, parent), maxWidth(defaultMaxWidth), maxHeight(defaultMaxHeight), templateId(int32_t(id)) {}

CPDialog::~CPDialog() = default;  // the colours delete their brush

// --- Command routing and Enter ---

namespace {

// A dialog's "Hjälp" button, whatever its id: its caption without the mnemonic mark.
bool IsHelpButton(HWND control) {
  CString caption;
  const int length = ::GetWindowTextLength(control);
  ::GetWindowText(control, caption.GetBuffer(length + 1), length + 1);
  caption.ReleaseBuffer();
  caption.Remove('&');
  return caption == "Hjälp";
}

}  // namespace

BOOL CPDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) return CDialog::OnCommand(wParam, lParam);
  switch (ReflectControlCommand(m_hWnd, wParam, lParam)) {
    case CtrlCommandOutcome::Refused: return FALSE;
    case CtrlCommandOutcome::Taken: return TRUE;
    case CtrlCommandOutcome::Route: break;
  }
  if (CDialog::OnCommand(wParam, lParam)) return TRUE;
  // A help button that its dialog leaves unhandled asks for the dialog's help, as F1 does.
  if (HIWORD(DWORD(wParam)) != BN_CLICKED || !IsHelpButton(reinterpret_cast<HWND>(lParam))) return FALSE;
  SendMessage(WM_COMMANDHELP, 0, 0);
  return TRUE;
}

void CPDialog::OnOK() {
  if (GetDlgItem(IDOK)) {
    CDialog::OnOK();
    return;
  }
  OnEnterKey();
}

void CPDialog::CloseOK() { CDialog::OnOK(); }

void CPDialog::OnEnterKey() {
  const HWND focus = ::GetFocus();
  if (HasClassNameNoCase(focus, kBigListClass, 30)) {
    SendMessage(WM_COMMAND, MAKEWPARAM(WORD(::GetDlgCtrlID(focus)), kListDoubleClick), LPARAM(focus));
    return;
  }
  if (HasClassNameNoCase(focus, "BUTTON", 30) && IsPushKind(StyleKind(focus))) {
    SendMessage(WM_COMMAND, WPARAM(WORD(::GetDlgCtrlID(focus))), LPARAM(focus));
    return;
  }
  if (HasClassNameNoCase(focus, "EDIT", 30)) {
    const int target = int(::SendMessage(focus, PWM_ENTER_TARGET, 0, 0));
    if (target != 0) {
      GotoControl(target);  // stays where it is when the target cannot take the focus
      return;
    }
  }
  GotoNextControl();
}

void CPDialog::GotoNextControl() { SendMessage(WM_NEXTDLGCTL, 0, 0); }

BOOL CPDialog::PreTranslateMessage(MSG* msg) {
  lastChar = 0;
  if (msg->message == WM_CHAR) lastChar = BYTE(msg->wParam);
  const bool rightButton = msg->message == WM_CONTEXTMENU || msg->message == WM_RBUTTONDOWN ||
                           msg->message == WM_RBUTTONUP || msg->message == WM_RBUTTONDBLCLK;
  if (rightButton && HasClassNameNoCase(msg->hwnd, kBrowserWindowClass, 32) && !AllowHtmlMouse()) {
    if (msg->message == WM_RBUTTONUP)
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_CONTEXTMENU, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// --- Validation, commit and change flags ---

BOOL CPDialog::ValidateControl(int id) {
  if (IsNoId(id)) return TRUE;
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (!control) return TRUE;
  return ::SendMessage(control, PWM_VALIDATE, 0, 0) != 3;
}

BOOL CPDialog::ValidateAllControls() {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (!IsNoId(id) && !ValidateControl(id)) return FALSE;
  }
  return TRUE;
}

void CPDialog::CommitFocusedControl() {
  const HWND focus = ::GetFocus();
  if (!IsFrameworkObjectOf(focus, "CPEdit")) return;
  ::SetFocus(m_hWnd);
  ::SetFocus(focus);
}

void CPDialog::SetModified() { SetChangeFlags(GetChangeFlags() | kChangeFlagModified); }

void CPDialog::SetChangeFlags(int32_t flags) {
  if (changeFlagsLock == 0) changeFlags = flags;
}

int32_t CPDialog::GetChangeFlags() { return changeFlags; }

// --- Hooks with empty or fixed defaults ---

void CPDialog::ReservedA(LPARAM) {}
void CPDialog::ReservedB(LPARAM) {}
void CPDialog::AddContextMenuItems() {}
BOOL CPDialog::IsRepaintOnEnable(int) { return FALSE; }
BOOL CPDialog::DrawListCell(int, HDC, int, int, const char*, const RECT&, UINT, BOOL) { return FALSE; }
void CPDialog::OnHtmlLinkCommand(UrnLinkRecord*) {}
BOOL CPDialog::AllowHtmlMouse() { return FALSE; }
DWORD CPDialog::GetHelpContextId() { return 0; }
void CPDialog::OnHtmlNavigateComplete(LPARAM) {}
void CPDialog::OnCmd519() {}
void CPDialog::OnListLayoutApplied() {}
LRESULT CPDialog::OnCtrlQueryChange(WPARAM, LPARAM) { return 1; }
LRESULT CPDialog::OnCtrlRequest(WPARAM, LPARAM) { return 0; }
LRESULT CPDialog::OnQueryCtrlState(WPARAM, LPARAM) { return 0; }

// --- The private control messages ---

LRESULT CPDialog::OnCtrlChangeRefused(WPARAM, LPARAM) {
  MessageBeep(1);
  return 1;
}

LRESULT CPDialog::OnCtrlChanged(WPARAM wParam, LPARAM) {
  SetModified();
  if (LOWORD(DWORD(wParam)) != 0) changedSinceCommit = true;
  return 0;
}

LRESULT CPDialog::OnCtrlSetFocus(WPARAM wParam, LPARAM lParam) {
  const HWND control = reinterpret_cast<HWND>(lParam);
  if (HasClassNameNoCase(control, "EDIT", 50) || HasClassNameNoCase(control, "COMBOBOX", 50))
    ::InvalidateRect(control, nullptr, TRUE);
  focusedCtrlId = LOWORD(DWORD(wParam));
  return 0;
}

LRESULT CPDialog::OnCtrlCommitted(WPARAM, LPARAM) {
  changedSinceCommit = false;
  return 0;
}

LRESULT CPDialog::OnCtrlKillFocus(WPARAM wParam, LPARAM) {
  const int id = LOWORD(DWORD(wParam));
  if (id == 0) return 0;
  if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::InvalidateRect(control, nullptr, TRUE);
  return 0;
}

LRESULT CPDialog::OnCtrlSpin(WPARAM wParam, LPARAM lParam) {
  const HWND buddy = reinterpret_cast<HWND>(lParam);
  if (!buddy || buddy == m_hWnd) return 0;  // the step goes back to the buddy edit, never round to the dialog
  return ::SendMessage(buddy, PWM_SPIN, wParam, lParam);
}

// --- Right-button menu ---

void CPDialog::OnRButtonDown(UINT, CPoint point) {
  CRButtonMenu* menu = CRButtonMenu::Begin(this, point.x, point.y);
  if (!menu) return;
  AddContextMenuItems();
  menu->Track();
}

LRESULT CPDialog::OnCollectContextMenu(WPARAM, LPARAM) {
  AddContextMenuItems();
  return 1;
}

// --- Help ---

LRESULT CPDialog::OnCommandHelp(WPARAM, LPARAM) {
  const DWORD id = GetHelpContextId();
  if (id == 0) {
    CallAppHelp(kHelpContext, kHelpIdResourceBase + m_nIDHelp);
    return TRUE;
  }
  CallAppHelp(kHelpForceFile, 0);
  CallAppHelp(kHelpContext, id);
  return TRUE;
}

// --- Embedded browser and URN links ---

BOOL CPDialog::HandleUrnLink(const char* linkText) { return RunUrnLink(urnLinkTable, linkText, m_hWnd, MainWindow()); }

void CPDialog::OnHtmlBeforeNavigate(const char* url, BOOL* cancel) {
  const char* link = UrnLinkTextOf(url);
  if (!link) return;
  HandleUrnLink(link);
  if (cancel) *cancel = TRUE;
}

void CPDialog::OnHtmlNewWindow(BOOL* cancel) {
  // No HTML text is ever loaded here (there is no browser), so the "HTMLcancel" value stays unread and the user
  // setting "BlockNewIEWindow" decides.
  if (cancel && UserSettingInt("BlockNewIEWindow", 0) != 0) *cancel = TRUE;
}

LRESULT CPDialog::OnUrnLinkMessage(WPARAM, LPARAM) {
  OnHtmlLinkCommand(&GetUrnLinkRecord());
  return 1;
}

LRESULT CPDialog::OnOpenFolderMessage(WPARAM wParam, LPARAM lParam) {
  const auto* folder = reinterpret_cast<const CString*>(wParam);
  return OpenFolderInExplorer(folder ? static_cast<const char*>(*folder) : "", lParam != 0, false);
}

LRESULT CPDialog::OnIdleUpdate(WPARAM, LPARAM) {
  if (IsWindowVisible()) UpdateDialogControls(this, FALSE);
  return 0;
}

// --- Life cycle ---

int CPDialog::OnCreate(CREATESTRUCT* cs) {
  // A top-level dialog shows a normal cursor even inside a caller's wait-cursor section.
  if (IsTopLevelDialog()) {
    savedWaitCursorCount = GetWaitCursorCount();
    ClearWaitCursorCount();
  }
  return CWnd::OnCreate(cs);
}

BOOL CPDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  AddMultiLineToSingleLineEdits();
  if (anchors.Table()) InitResizeLayout(false);
  CenterWindow();
  SetChangeFlags(0);
  return TRUE;
}

void CPDialog::AddMultiLineToSingleLineEdits() {
  // With select-all-on-focus and Enter navigation both on, single-line edits become multi-line ones, so that the
  // edit sees Enter itself.
  if (!CPEditOptions::SelectAllOnFocus || !CPEditOptions::EnterNavigation) return;
  constexpr DWORD kKeepsAsItIs = ES_MULTILINE | ES_PASSWORD | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!HasClassNameNoCase(child, "Edit") || (DWORD(::GetWindowLong(child, GWL_STYLE)) & kKeepsAsItIs)) continue;
    child = PModifyStyle(child, 0, ES_MULTILINE | ES_AUTOVSCROLL, 0, 0);
    if (!child) return;
    KeepOneLineBehaviour(child);
  }
}

void CPDialog::OnSize(UINT type, int cx, int cy) {
  if (initialClientRect.IsRectNull()) GetClientRect(&initialClientRect);
  if (anchors.IsRecorded()) {
    ::LockWindowUpdate(m_hWnd);
    anchors.Layout(m_hWnd, GetAnchorMaxSize());
    CWnd::OnSize(type, cx, cy);
    ::LockWindowUpdate(nullptr);
  } else {
    CWnd::OnSize(type, cx, cy);
  }
  if (drawSizeGrip && HasSizingBorder()) Invalidate(FALSE);
}

void CPDialog::OnDestroy() {
  if (smallIcon) {
    SendMessage(WM_SETICON, 0, 0);
    smallIcon = nullptr;
  }
  if (savePosition && HasSizingBorder()) SaveWindowPosition();
  CWnd::OnDestroy();
}

void CPDialog::OnNcDestroy() {
  anchors.Clear();
  if (IsTopLevelDialog()) SetWaitCursorCount(savedWaitCursorCount);
  CWnd::OnNcDestroy();
}

bool CPDialog::HasSizingBorder() const { return (GetStyle() & WS_THICKFRAME) != 0; }

void CPDialog::SaveWindowPosition() {
  CRect rect;
  GetWindowRect(&rect);
  char entry[32], value[64];
  std::snprintf(entry, sizeof entry, "DialogPos%d", int(templateId));
  std::snprintf(value, sizeof value, "%d,%d,%d,%d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
  if (CAppSupport* app = GetAppSupport()) app->WriteSettingString(app->GetProfileSection(), entry, value);
}

RECT FitRectIntoWorkArea(const RECT& saved, const RECT& work) {
  CRect rect(saved);
  if (rect.left < 0) rect.OffsetRect(-rect.left, 0);
  if (rect.right > work.right) rect.OffsetRect(work.right - rect.right, 0);
  if (rect.bottom > work.bottom) rect.OffsetRect(0, work.bottom - rect.bottom);
  if (rect.top < 0) rect.OffsetRect(0, -rect.top);
  return RECT{std::max(rect.left, work.left), std::max(rect.top, work.top), std::min(rect.right, work.right),
              std::min(rect.bottom, work.bottom)};
}

void CPDialog::RestorePosition() {
  CAppSupport* app = GetAppSupport();
  if (!app) return;
  char entry[32];
  std::snprintf(entry, sizeof entry, "DialogPos%d", int(templateId));
  const CString saved = app->GetSettingString(app->GetProfileSection(), entry, "");
  RECT rect{};
  int left = 0, top = 0, right = 0, bottom = 0;
  if (std::sscanf(saved, "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) return;
  rect = RECT{left, top, right, bottom};
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  MoveWindow(FitRectIntoWorkArea(rect, work), TRUE);
}

// --- Colours, size grip and anchored layout ---

LRESULT CPDialog::OnCtlColorMessage(WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  const HBRUSH brush = colors.OnCtlColor(m_hWnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                                         CtlColorKindOf(GetCurrentMessage()->message), &handled);
  return handled ? LRESULT(reinterpret_cast<intptr_t>(brush)) : Default();
}

void CPDialog::OnPaint() {
  PAINTSTRUCT paint;
  ::BeginPaint(m_hWnd, &paint);
  PaintByDefault(m_hWnd, paint);
  DrawDialogSizeGrip(m_hWnd, paint.hdc, GetBackColor(), drawSizeGrip);  // after the background, which would cover it
  ::EndPaint(m_hWnd, &paint);
}

LRESULT CPDialog::OnRelayout(WPARAM, LPARAM) {
  anchors.OnRelayout(m_hWnd, GetAnchorMaxSize());
  return 0;
}

bool CPDialog::SetResizeTable(const AnchorEntry* table, int referenceWidth, int referenceHeight) {
  return anchors.SetTable(m_hWnd, table, referenceWidth, referenceHeight, GetAnchorMaxSize());
}

void CPDialog::InitResizeLayout(bool force, int referenceWidth, int referenceHeight) {
  anchors.Record(m_hWnd, force, referenceWidth, referenceHeight, GetAnchorMaxSize());
}

void CPDialog::RecordResizeLayoutAgain() { InitResizeLayout(true); }

// --- Controls by id ---

LRESULT CPDialog::GotoControl(int id) { return SetFocusToControl(id, true); }

LRESULT CPDialog::SetFocusToControl(int id, bool onlyIfVisible) {
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (!control || !::IsWindowEnabled(control) || (onlyIfVisible && !::IsWindowVisible(control))) return 0;
  return SendMessage(WM_NEXTDLGCTL, WPARAM(control), TRUE);
}

void CPDialog::FocusFirstTabStop() {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLong(child, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(child) && ::IsWindowEnabled(child)) {
      SendMessage(WM_NEXTDLGCTL, WPARAM(child), TRUE);
      return;
    }
  }
}

void CPDialog::ShowControl(int id, bool show) {
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (!control) return;
  const HWND focus = ::GetFocus();
  if (!show && focus && (focus == control || ::IsChild(control, focus))) GotoNextControl();
  ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
  if (!IsFrameworkObjectOf(control, "CWebBrowser2")) ::EnableWindow(control, show);
}

void CPDialog::EnableControl(int id, BOOL enable) {
  if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable);
}

void CPDialog::ShowControls(const int* ids, bool show) {
  for (; ids && *ids != -1; ++ids) ShowControl(*ids, show);
}

void CPDialog::GetControlRect(int id, RECT* rect) const {
  *rect = RECT{};
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (!control) return;
  ::GetWindowRect(control, rect);
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  ::MapWindowPoints(nullptr, m_hWnd, corners, 2);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CPDialog::ShiftResizeRecords(std::span<const int> above, std::span<const int> below, int areaId, int shift) {
  for (int id : above) AddToAnchorBottomGap(id, shift);
  for (int id : below) MoveAnchorRect(id, shift);
  AddToAnchorHeight(areaId, shift);
}

RECT CPDialog::HostedControlRect(int id) const {
  RECT rect;
  GetControlRect(id, &rect);
  return rect;
}

bool CPDialog::IsTopLevelDialog() const {
  if (modeFlags == 0) return true;
  return (modeFlags & (kModeHostedInContainer | kModeHostsSubPages)) != 0 && (modeFlags & kModePageInView) == 0;
}

void CPDialog::ApplyMaxSize(RECT* rect) const {
  if (maxWidth > 0) rect->right = std::min<LONG>(rect->right, maxWidth);
  if (maxHeight > 0) rect->bottom = std::min<LONG>(rect->bottom, maxHeight);
}

void CPDialog::SetMaxSize(int width, int height) {
  maxWidth = ScaledMaxX(width);
  maxHeight = ScaledMaxY(height);
}

BOOL CPDialog::SetButtonHighlight(int id, bool on) {
  CPButton* button = DYNAMIC_DOWNCAST(CPButton, CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id)));
  return button && button->SetHighlight(on);
}

void CPDialog::GetControlText(CString& text, int id) const { GetDlgItemText(id, text); }

void CPDialog::SetControlTextRes(int id, UINT stringId) {
  CString text;
  text.LoadString(stringId);
  SetDlgItemText(id, text);
}
