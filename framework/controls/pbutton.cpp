#include "framework/controls/pbutton.h"

#include <array>
#include <cstring>

#include "framework/controls/appsupport.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/pbuttonface.h"
#include "framework/controls/pbuttonpaint.h"
#include "framework/controls/ctrlhost.h"
#include "platform/appfw/winapp.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CPButton, CButton)

BEGIN_MESSAGE_MAP(CPButton, CButton)
  ON_MESSAGE(WM_PAINT, OnPaintMessage)
  ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
  ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoopMessage)
  ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
  ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
  ON_MESSAGE(WM_NCDESTROY, OnNcDestroyMessage)
  ON_MESSAGE(BM_CLICK, OnClickMessage)
  ON_MESSAGE(BM_SETSTYLE, OnSetStyleMessage)
  ON_MESSAGE(WM_CHAR, OnCharMessage)
  ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMessage)
  ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
  ON_MESSAGE(WM_KEYUP, OnKeyUpMessage)
  ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMessage)
  ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
  ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
  ON_MESSAGE(PWM_CTRL_COMMAND, OnCtrlCommand)
  ON_MESSAGE(PWM_VALIDATE, OnValidate)
  ON_MESSAGE(PWM_GET_TOOLTIP, OnGetToolTip)
END_MESSAGE_MAP()

namespace {

constexpr int kFocusGained = 6;
constexpr int kFocusLost = 7;
constexpr int kToolTipBufferSize = 1001;  // characters with the terminator

// The buttons whose clicks are running, innermost last; an entry is cleared when its button's window goes.
std::array<CPButton*, CPButton::kMaxClickDepth> clickStack{};
int clickDepth = 0;

// -1: not read yet this run.
int postBMClick = -1;

int PostBMClickSetting() {
  if (postBMClick >= 0) return postBMClick;
  postBMClick = 1;
  CWinApp* app = AfxGetApp();
  CAppSupport* support = GetAppSupport();
  if (!app || !support) return postBMClick;
  char section[256] = {};
  if (LoadStringA(GetResourceModule(), support->GetProductNameId(), section, sizeof section) <= 0) return postBMClick;
  postBMClick = int(app->GetProfileInt(section, "PostBMClick", 1));
  return postBMClick;
}

// The scroll command of each paging key, in key order.
struct ScrollKey {
  UINT key;
  WORD command;
};
constexpr ScrollKey kScrollKeys[] = {{VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_END, SB_BOTTOM},
                                     {VK_HOME, SB_TOP},     {VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}};

const ScrollKey* FindScrollKey(WPARAM key) {
  for (const ScrollKey& entry : kScrollKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}

CString WindowTextOf(HWND hwnd) {
  CString text;
  const int length = ::GetWindowTextLength(hwnd);
  if (length <= 0) return text;
  std::string buffer(size_t(length) + 1, '\0');
  buffer.resize(size_t(::GetWindowText(hwnd, buffer.data(), int(buffer.size()))));
  return CString(buffer);
}

bool HasButtonClass(HWND hwnd) {
  char name[32] = {};
  ::GetClassName(hwnd, name, sizeof name);
  return CString(name).CompareNoCase("Button") == 0;
}

// The dialog's default button id, -1 when it has none.
int DefaultIdOf(HWND dialog) {
  const DWORD answer = DWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0));
  return HIWORD(answer) == DC_HASDEFID ? int(LOWORD(answer)) : -1;
}

// The window to give the focus back to: a focus inside a grid (its cell editor) is remembered as the grid itself.
HWND FocusToRemember(HWND focus) {
  for (HWND window = focus; window; window = ::GetParent(window))
    if (IsFrameworkObjectOf(window, "CPGrid")) return window;
  return focus;
}

// The window the button stands on may give the colour behind it: a page view does, for its own buttons and for
// those of the page it shows.
HBRUSH AskStandingBrush(HWND button, HDC dc) {
  const WPARAM dcParam = WPARAM(reinterpret_cast<uintptr_t>(dc));
  const LPARAM self = LPARAM(reinterpret_cast<intptr_t>(button));
  HWND holder = ::GetParent(button);
  for (int level = 0; holder && level < 2; ++level) {
    if (const LRESULT brush = ::SendMessage(holder, PWM_BUTTON_BRUSH, dcParam, self))
      return reinterpret_cast<HBRUSH>(brush);
    if (!(DWORD(::GetWindowLong(holder, GWL_STYLE)) & WS_CHILD)) break;
    holder = ::GetParent(holder);
  }
  return nullptr;
}

}  // namespace

CPButton::~CPButton() {
  for (CPButton*& entry : clickStack)
    if (entry == this) entry = nullptr;
}

BOOL CPButton::Attach(CWnd* window) {
  if (!window || !window->m_hWnd) return FALSE;
  if (!m_hWnd && !SubclassWindow(window->m_hWnd)) return FALSE;
  Register(GetParent(), GetDlgCtrlID());
  return TRUE;
}

BOOL CPButton::AttachById(CWnd* dialog, int controlId) {
  if (!m_hWnd && !SubclassDlgItem(UINT(controlId), dialog)) return FALSE;
  Register(dialog, controlId);
  return TRUE;
}

BOOL CPButton::PreCreateWindow(CREATESTRUCT& cs) {
  if (returnFocus_) cs.style &= ~WS_TABSTOP;
  return CButton::PreCreateWindow(cs);
}

bool CPButton::SetHighlight(bool on) {
  const bool previous = highlighted_;
  highlighted_ = on;
  if (m_hWnd) Invalidate();
  return previous;
}

void CPButton::ForgetSettings() { postBMClick = -1; }

// The default look follows the focus: the focused button is drawn as default, and the dialog's default button
// keeps the look only while the focus is on a child that is no button.
bool CPButton::DrawsAsDefault(const DRAWITEMSTRUCT& item) const {
  const HWND dialog = ::GetParent(m_hWnd);
  if (!dialog) return false;
  const int defaultId = DefaultIdOf(dialog);
  const HWND focus = ::GetFocus();
  const HWND defaultButton = defaultId >= 0 ? ::GetDlgItem(dialog, defaultId) : nullptr;
  if (focus == m_hWnd) {
    if (defaultButton && defaultButton != m_hWnd && (item.itemAction & ODA_FOCUS))
      ::InvalidateRect(defaultButton, nullptr, TRUE);
    return true;
  }
  if (defaultButton != m_hWnd) return false;
  if (focus && ::GetParent(focus) == dialog && !HasButtonClass(focus)) return true;
  if (item.itemAction & ODA_FOCUS) ::InvalidateRect(defaultButton, nullptr, TRUE);
  return false;
}

void CPButton::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  const CPButtonFace face = ParseButtonCaption(WindowTextOf(m_hWnd));
  CPButtonPaintState state;
  state.action = item->itemAction;
  state.frameStyle = frameStyle_;
  state.buttonStyle = GetStyle();
  state.pressed = (item->itemState & ODS_SELECTED) || highlighted_;
  state.isDefault = face.framed && DrawsAsDefault(*item);
  state.hasFocus = ::GetFocus() == m_hWnd;
  state.enabled = !(item->itemState & ODS_DISABLED) && IsWindowEnabled();
  state.hot = IsCursorInside() || ((state.buttonStyle & BS_FLAT) && state.hasFocus) || state.pressed;
  state.spaceDown = (GetKeyState(VK_SPACE) & 0x8000) != 0;
  state.noFocusRect = noFocusRect_;
  state.owner = m_hWnd;
  const int saved = SaveDC(item->hDC);
  state.background = AnswerButtonColors(item->hDC);
  if (const HBRUSH own = AskStandingBrush(m_hWnd, item->hDC)) state.background = own;
  if (const HFONT font = GetFont()) SelectObject(item->hDC, font);
  PaintButtonFace(item->hDC, item->rcItem, face, state);
  RestoreDC(item->hDC, saved);
}

// The button draws its own face; the parent gets no WM_DRAWITEM for it.
LRESULT CPButton::OnPaintMessage(WPARAM, LPARAM) {
  if ((GetButtonStyle() & BS_TYPEMASK) != BS_OWNERDRAW) return Default();
  PAINTSTRUCT paint;
  BeginPaint(m_hWnd, &paint);
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(GetDlgCtrlID());
  item.itemAction = ODA_DRAWENTIRE;
  const UINT buttonState = GetState();
  item.itemState = ((buttonState & BST_PUSHED) ? ODS_SELECTED : 0) | ((buttonState & BST_FOCUS) ? ODS_FOCUS : 0) |
                   (IsWindowEnabled() ? 0 : ODS_DISABLED);
  item.hwndItem = m_hWnd;
  item.hDC = paint.hdc;
  GetClientRect(&item.rcItem);
  DrawItem(&item);
  EndPaint(m_hWnd, &paint);
  return 0;
}

LRESULT CPButton::OnMouseMoveMessage(WPARAM, LPARAM lParam) {
  OnHoverMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  return Default();
}

LRESULT CPButton::OnMouseLeaveMessage(WPARAM, LPARAM) { return OnHoverMouseLeave(); }

LRESULT CPButton::OnExitMenuLoopMessage(WPARAM, LPARAM) {
  OnHoverMenuLoopEnd();
  return Default();
}

LRESULT CPButton::OnLButtonDownMessage(WPARAM, LPARAM) {
  previousFocus_ = FocusToRemember(::GetFocus());
  return Default();
}

LRESULT CPButton::OnLButtonUpMessage(WPARAM, LPARAM lParam) {
  const HWND self = m_hWnd;
  const HWND previous = previousFocus_;
  previousFocus_ = nullptr;
  const bool pushed = clickDepth < kMaxClickDepth;
  const int slot = clickDepth;
  if (pushed) clickStack[size_t(clickDepth++)] = this;
  OnHoverButtonUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // The click is reported here: its command may open dialogs or destroy this button.
  const LRESULT result = Default();
  if (!pushed) return result;
  --clickDepth;
  // A cleared entry means the window went, and with it possibly this object.
  if (clickStack[size_t(slot)] != this || !::IsWindow(self)) return result;
  clickStack[size_t(slot)] = nullptr;
  if (returnFocus_ && ::GetFocus() == self) ReturnFocus(previous);
  return result;
}

void CPButton::ReturnFocus(HWND previous) {
  if (previous && ::IsWindow(previous)) ::SetFocus(previous);
  else if (const HWND parent = ::GetParent(m_hWnd)) ::SetFocus(parent);
}

LRESULT CPButton::OnNcDestroyMessage(WPARAM, LPARAM) {
  for (CPButton*& entry : clickStack)
    if (entry == this) entry = nullptr;
  OnHoverNcDestroy();
  return Default();
}

LRESULT CPButton::OnClickMessage(WPARAM, LPARAM) {
  if (PostBMClickSetting() != 0) {
    PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessage(WM_LBUTTONUP, MK_LBUTTON, 0);
  } else {
    const HWND self = m_hWnd;
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (::IsWindow(self)) ::SendMessage(self, WM_LBUTTONUP, MK_LBUTTON, 0);
  }
  return 1;
}

LRESULT CPButton::OnCharMessage(WPARAM wParam, LPARAM) {
  const UINT kind = GetButtonStyle() & BS_TYPEMASK;
  if (wParam != '\r' || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && kind != BS_OWNERDRAW)) return Default();
  if (const HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), BN_CLICKED), LPARAM(reinterpret_cast<intptr_t>(m_hWnd)));
  return 0;
}

// The dialog manager marks its default button by the push-button kinds; a framework button draws itself and
// stays owner-drawn, whichever of the two it is given.
LRESULT CPButton::OnSetStyleMessage(WPARAM wParam, LPARAM lParam) {
  const DWORD kind = DWORD(wParam) & BS_TYPEMASK;
  if ((GetButtonStyle() & BS_TYPEMASK) == BS_OWNERDRAW && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON))
    wParam = (wParam & ~WPARAM(BS_TYPEMASK)) | BS_OWNERDRAW;
  return DefWindowProc(BM_SETSTYLE, wParam, lParam);
}

LRESULT CPButton::OnGetDlgCodeMessage(WPARAM, LPARAM) {
  const LRESULT code = Default();
  return ScrollTarget() ? code | DLGC_WANTARROWS : code;
}

LRESULT CPButton::OnKeyDownMessage(WPARAM wParam, LPARAM) {
  const HWND target = ScrollTarget();
  const ScrollKey* scroll = target ? FindScrollKey(wParam) : nullptr;
  if (!scroll) return Default();
  ::SendMessage(target, WM_VSCROLL, MAKEWPARAM(scroll->command, 0), 0);
  return 0;
}

LRESULT CPButton::OnKeyUpMessage(WPARAM wParam, LPARAM) {
  if (ScrollTarget() && FindScrollKey(wParam)) return 0;
  return Default();
}

LRESULT CPButton::OnMouseWheelMessage(WPARAM wParam, LPARAM lParam) {
  if (const HWND target = ScrollTarget()) return ::SendMessage(target, WM_MOUSEWHEEL, wParam, lParam);
  return Default();
}

LRESULT CPButton::OnSetFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  const HWND self = m_hWnd;
  if (!self) return result;
  SendToParentCtrl(self, PWM_SETFOCUS, kFocusGained);
  previousDefaultId_ = -1;
  const HWND dialog = ::GetParent(self);
  if (!::IsWindow(self) || !dialog || !IsWindowEnabled() || (GetButtonStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
    return result;
  const int defaultId = DefaultIdOf(dialog);
  const int ownId = GetDlgCtrlID();
  if (defaultId < 0 || defaultId == ownId || !::GetDlgItem(dialog, defaultId)) return result;
  ::SendMessage(dialog, DM_SETDEFID, WPARAM(ownId), 0);
  previousDefaultId_ = defaultId;
  return result;
}

LRESULT CPButton::OnKillFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  const HWND self = m_hWnd;
  if (!self) return result;
  SendToParentCtrl(self, PWM_KILLFOCUS, kFocusLost);
  const HWND dialog = ::GetParent(self);
  if (previousDefaultId_ >= 0 && dialog && ::GetDlgItem(dialog, previousDefaultId_) &&
      DefaultIdOf(dialog) == GetDlgCtrlID())
    ::SendMessage(dialog, DM_SETDEFID, WPARAM(previousDefaultId_), 0);
  previousDefaultId_ = -1;
  return result;
}

LRESULT CPButton::OnGetToolTip(WPARAM, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  const CPButtonFace face = ParseButtonCaption(WindowTextOf(m_hWnd));
  if (!buffer || !face.hasToolTip) return 0;
  const size_t length = std::min(size_t(face.toolTip.GetLength()), size_t(kToolTipBufferSize - 1));
  std::memcpy(buffer, face.toolTip.c_str(), length);
  buffer[length] = '\0';
  return 1;
}

// The window that the parent framework dialog scrolls with this button's paging keys and wheel; null for none.
HWND CPButton::ScrollTarget() const {
  const CPCtrlHost* dialog = CtrlHostOf(::GetParent(m_hWnd));
  return dialog ? dialog->ScrollTargetWindow() : nullptr;
}
