/*
 * Turns one action piece of a markup text into a child button that looks like a link and carries
 * out the piece's action. Create makes the window from a CTextAction, and OnPaint draws the
 * caption through the same drawer as the text. Clicks arrive as PWM_CTRL_COMMAND and end in
 * DoAction, as do Enter and Space. The button follows the visibility and enabled state of its
 * owner, the text control, which it looks up by id each time.
 */
#include "framework/markup/markuptextbutton.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "framework/controls/ctrlmessages.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuparea.h"
#include "framework/messages/appmessages.h"
#include "framework/services/apputil.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "platform/base/shellexec.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"

IMPLEMENT_DYNAMIC(CPTextButton, CButton)

BEGIN_MESSAGE_MAP(CPTextButton, CButton)
  ON_WM_PAINT()
  ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
  ON_MESSAGE(WM_SETCURSOR, OnSetCursorMessage)
  ON_MESSAGE(PWM_CTRL_COMMAND, OnCtrlCommand)
  ON_MESSAGE(PWM_GET_TOOLTIP, OnGetToolTip)
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kBsTop = 0x400;
constexpr UINT kHelpFlags = 257;

struct LinkColour {
  COLORREF normal;
  COLORREF hover;
};
// Lookup is by the exact normal colour: a link in RGB(255, 0, 0) turns RGB(255, 192, 192) under
// the mouse.
constexpr LinkColour kLinkColours[] = {
    {RGB(0, 0, 192), RGB(128, 0, 192)},     {RGB(0, 164, 0), RGB(0, 225, 0)},
    {RGB(255, 255, 255), RGB(128, 128, 128)}, {RGB(255, 255, 128), RGB(255, 255, 192)},
    {RGB(255, 0, 0), RGB(255, 192, 192)},   {RGB(0, 255, 0), RGB(128, 255, 128)},
    {RGB(0, 0, 255), RGB(128, 0, 192)},     {RGB(255, 0, 255), RGB(255, 128, 255)},
    {RGB(0, 255, 255), RGB(255, 192, 192)}, {RGB(0, 0, 0), RGB(192, 192, 192)},
    {RGB(64, 64, 64), RGB(192, 192, 192)},  {RGB(0, 80, 0), RGB(128, 255, 128)},
    {RGB(96, 0, 96), RGB(255, 0, 255)},
};

bool RegisterTextButtonClass() {
  // Copying the system button's class data keeps its window procedure, so the new class behaves as
  // a button under its own name. The static runs this once, and a failure is remembered too.
  static const bool registered = [] {
    WNDCLASS wc;
    if (!GetClassInfo(nullptr, WC_BUTTON, &wc)) return false;
    wc.lpszClassName = CPTextButton::kClassName;
    return RegisterClass(&wc) != 0;
  }();
  return registered;
}

int ChannelDistance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

// A link argument: 0x01 stands for ":", and "<scheme>rest" for "scheme://rest".
CString LinkTarget(const CString& argument) {
  CString target = argument;
  target.Replace('\x01', ':');
  if (target.GetLength() > 0 && target[0] == '<') {
    // "<abc>x/y" becomes "abc>x/y" here, "close" is 3, and the parts "abc" and "x/y" are joined
    // with "://". Without a ">" only the "<" is dropped.
    target = target.Mid(1);
    const int close = target.Find('>');
    if (close >= 0) target = target.Left(close) + "://" + target.Mid(close + 1);
  }
  return target;
}

}  // namespace

BOOL CPTextButton::Create(CWnd* dialog, const RECT& rect, int ownerControlId, const CTextAction& action) {
  // This stays off until the caller hands ownership to the window; a failed creation must not
  // delete an object the caller still holds.
  autoDelete = false;
  dialog_ = dialog;
  action_ = action;
  ownerControlId_ = ownerControlId;
  caption_ = action.text;
  if (!dialog || !dialog->m_hWnd || !RegisterTextButtonClass()) return FALSE;
  const int id = CPDialogMarkup::FindFreeControlId(*dialog);
  if (id < 0) return FALSE;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | kBsTop | BS_OWNERDRAW;
  // The window is one pixel wider than the piece: left 25 and right 65 give a width of 41.
  if (!CreateEx(0, kClassName, "", style, rect.left, rect.top, rect.right + 1 - rect.left, rect.bottom - rect.top,
                dialog->m_hWnd, reinterpret_cast<HMENU>(intptr_t(id))))
    return FALSE;
  ShowCaptionAsText();
  const HWND owner = ::GetDlgItem(dialog->m_hWnd, ownerControlId);
  if (owner) {
    // Going directly before the owner puts the button above the text and ahead of it in the tab
    // order. Several buttons of one text keep their creation order, since each goes in behind the
    // one made before it.
    const HWND beforeOwner = ::GetWindow(owner, GW_HWNDPREV);
    ::SetWindowPos(m_hWnd, beforeOwner ? beforeOwner : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return TRUE;
}

void CPTextButton::AdjustForOwnerBorder() {
  const HWND owner = OwnerWindow();
  if (owner == m_hWnd) return;
  const DWORD exStyle = DWORD(GetWindowLong(owner, GWL_EXSTYLE));
  // The piece was measured from the owner's client area but placed from its outer edge, so the
  // button moves in by the border: a client edge with a modal frame gives 2 + 3 = 5 pixels.
  int border = (exStyle & WS_EX_CLIENTEDGE) ? 2 : 0;
  if (exStyle & WS_EX_DLGMODALFRAME) border += 3;
  else if (exStyle & WS_EX_STATICEDGE) border += 1;
  if (border == 0) return;
  RECT rect{};
  GetWindowRect(&rect);
  ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
  MoveWindow(rect.left + border, rect.top + border, rect.right - rect.left, rect.bottom - rect.top);
}

// The window's text is the caption's shown part, so that the dialog finds the button's key ("&K") in it as in any
// button's; the button paints the caption itself.
void CPTextButton::ShowCaptionAsText() {
  // "Save\nStores the file" gives the window text "Save"; OnGetToolTip answers the part after the
  // line feed.
  const int lineFeed = caption_.Find('\n');
  ::SetWindowText(m_hWnd, lineFeed >= 0 ? caption_.Left(lineFeed) : caption_);
}

void CPTextButton::SetCaption(const char* text) {
  // Read before redraw goes off, because WM_SETREDRAW with FALSE makes the window count as hidden.
  const bool visible = m_hWnd && IsWindowVisible();
  if (visible) SendMessage(WM_SETREDRAW, FALSE);
  caption_ = text ? text : "";
  if (m_hWnd) ShowCaptionAsText();
  if (visible) {
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
  }
}

HWND CPTextButton::OwnerWindow() const {
  const HWND owner = dialog_ && dialog_->m_hWnd ? ::GetDlgItem(dialog_->m_hWnd, ownerControlId_) : nullptr;
  // Without an owner the button stands in for it, so the visibility and enabled tests fall back to
  // its own state.
  return owner ? owner : m_hWnd;
}

bool CPTextButton::OwnerVisible() const { return ::IsWindowVisible(OwnerWindow()) != FALSE; }

void CPTextButton::TakeOverOwnerEnabledState() {
  const BOOL ownerEnabled = ::IsWindowEnabled(OwnerWindow());
  if (IsWindowEnabled() != ownerEnabled) EnableWindow(ownerEnabled);
}

COLORREF CPTextButton::MapLinkColour(COLORREF colour) const {
  for (const LinkColour& entry : kLinkColours)
    if (entry.normal == colour) return AdjustForBackground(hover_ ? entry.hover : entry.normal);
  // A colour outside the table keeps its value (no complement of the whole 32-bit word).
  return AdjustForBackground(colour);
}

COLORREF CPTextButton::AdjustForBackground(COLORREF colour) const {
  if (!dialog_ || highlight) return colour;
  // A framework dialog answers its background colour; any other window has the button face behind it.
  const COLORREF background = CPDialogMarkup::HostOf(dialog_)
                                  ? COLORREF(dialog_->SendMessage(PWM_GET_BACKCOLOR))
                                  : GetSysColor(COLOR_BTNFACE);
  // The distance is the sum of the three channel differences, 0 to 765. White on a (240, 240, 240)
  // background is only 45 away and is turned into black; from 200 on the colour is kept.
  if (ChannelDistance(colour, background) >= 200) return colour;
  return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

void CPTextButton::OnPaint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  if (!dc) {
    EndPaint(m_hWnd, &paint);
    return;
  }
  // Since only an enabled button gets here, painting can disable it but not enable it again;
  // OnCtrlCommand takes over either state.
  if (IsWindowEnabled() && OwnerVisible()) TakeOverOwnerEnabledState();
  if (IsWindowVisible() && OwnerVisible()) {
    RECT client{};
    GetClientRect(&client);
    if (highlight) {
      const HBRUSH brush = CreateSolidBrush(RGB(255, 255, 224));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
    } else {
      const LRESULT answer = dialog_ ? dialog_->SendMessage(WM_CTLCOLORBTN, WPARAM(reinterpret_cast<uintptr_t>(dc)),
                                                            LPARAM(reinterpret_cast<intptr_t>(m_hWnd)))
                                     : 0;
      FillRect(dc, &client, answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_BTNFACE));
    }
    LOGFONTA logFont = action_.font;
    // A marked piece is underlined only under the mouse; an unmarked one keeps its font's own
    // setting.
    if (action_.marked) logFont.lfUnderline = hover_ ? 1 : 0;
    const HFONT font = CreateFontIndirectA(&logFont);
    const HFONT oldFont = SelectObject(dc, font);
    SetTextColor(dc, MapLinkColour(action_.colour));
    SetBkMode(dc, TRANSPARENT);
    const int lineFeed = caption_.Find('\n');
    const CString shown = lineFeed >= 0 ? caption_.Left(lineFeed) : caption_;
    CPDrawText drawer;
    CTextActionArray scratch;
    // A closed area that its stored value wants open shows its symbols in red.
    drawer.Draw(m_hWnd, dc, shown, -1, &client, DT_SINGLELINE, &scratch, area && area->ShouldExpand());
    // The font must leave the context before it is deleted, as GDI cannot free a selected one.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    if (GetState() & BST_FOCUS) DrawFocusRect(dc, &client);
  }
  EndPaint(m_hWnd, &paint);
}

void CPTextButton::DoAction() {
  switch (action_.kind) {
    case 'B':
      // The argument is compared as text, and only a button tied to an area takes this branch;
      // otherwise "0" is posted like any number.
      if (area && action_.argument == "0") {
        area->userOverride = true;
        area->Expand(-1);
        if (area->IsExpanded()) area->FocusFirstControl();
      } else if (dialog_) {
        // Posted rather than sent, so the dialog's handler runs after the click has been dealt
        // with and may then destroy this button. An argument that is not a number arrives as 0.
        dialog_->PostMessage(PWM_TEXT_BUTTON_COMMAND, WPARAM(ownerControlId_), LPARAM(std::atoi(action_.argument)));
      }
      break;
    case 'H':
      ShowHelpTopic(action_.helpFile, kHelpFlags, DWORD(std::atoi(action_.argument)));
      break;
    case 'L':
      OpenLink();
      break;
    default: break;
  }
}

void CPTextButton::OpenLink() {
  const CString target = LinkTarget(action_.argument);
  // ShellExecute reports success by a value above 32.
  if (ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL) > 32) return;
  CString shown = action_.argument;
  shown.Replace('\x01', ':');
  RegisterFrameworkStrings();
  ShowWarning(FormatRes(IDS_CANNOT_OPEN_LINK, shown));
}

LRESULT CPTextButton::OnCtrlCommand(WPARAM wParam, LPARAM lParam) {
  if (!OwnerVisible()) return 1;
  // The owner may have changed since the last paint, so its state is taken over before the test.
  // The answer 1 means that nothing was done.
  TakeOverOwnerEnabledState();
  if (!IsWindowEnabled()) return 1;
  const int code = int(HIWORD(DWORD(wParam)));
  if (code == BN_CLICKED) {
    DoAction();
    SetCommandConsumed(true);
  } else if (code == BN_SETFOCUS && dialog_) {
    dialog_->SendMessage(PWM_SETFOCUS, wParam, lParam);
  }
  return 0;
}

LRESULT CPTextButton::OnGetToolTip(WPARAM, LPARAM lParam) {
  const int lineFeed = caption_.Find('\n');
  char* buffer = reinterpret_cast<char*>(lParam);
  if (lineFeed < 0 || !buffer) return 0;
  // The tip is cut to 1000 characters and copied with its terminator, so the caller's buffer needs
  // room for 1001 bytes.
  const CString tip = caption_.Mid(lineFeed + 1).Left(1000);
  std::memcpy(buffer, tip.c_str(), size_t(tip.GetLength()) + 1);
  return 1;
}

LRESULT CPTextButton::OnSetCursorMessage(WPARAM wParam, LPARAM lParam) {
  const HWND owner = OwnerWindow();
  if (!::IsWindowEnabled(owner) || !::IsWindowVisible(owner)) return Default();
  (void)wParam;
  (void)lParam;
  SetCursor(LoadCursor(nullptr, IDC_HAND));
  return TRUE;
}

void CPTextButton::OnMouseMove(UINT flags, CPoint point) {
  if (!hover_) {
    hover_ = true;
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    // A leave request serves for one WM_MOUSELEAVE only, so it is made anew each time the mouse
    // enters; hover_ keeps further moves from repeating it.
    TrackMouseEvent(&track);
    Invalidate(FALSE);
  }
  (void)flags;
  (void)point;
  Default();
}

LRESULT CPTextButton::OnMouseLeave(WPARAM, LPARAM) {
  hover_ = false;
  Invalidate(FALSE);
  return Default();
}

void CPTextButton::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const HWND parent = ::GetParent(m_hWnd);
  // OnGetDlgCode claims all keys, so the dialog no longer handles Tab, the arrows or Escape for
  // this button, and they are passed on by hand. For WM_NEXTDLGCTL 1 means the previous control
  // and 0 the next.
  switch (key) {
    case VK_TAB:
      ::SendMessage(parent, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
      return;
    case VK_RETURN:
    case VK_SPACE:
      // Default is not called, or the button's own handling of Space would add a click and run the
      // action twice.
      DoAction();
      return;
    case VK_ESCAPE:
      ::SendMessage(parent, WM_COMMAND, WPARAM(IDCANCEL), 0);
      return;
    case VK_UP:
      ::SendMessage(parent, WM_NEXTDLGCTL, 1, 0);
      return;
    case VK_DOWN:
      ::SendMessage(parent, WM_NEXTDLGCTL, 0, 0);
      return;
    default:
      (void)repeat;
      (void)flags;
      Default();
  }
}

// Alt+Up folds the area of a header button away, Alt+Down opens it and goes to its first control.
void CPTextButton::OnSysKeyDown(UINT key, UINT, UINT) {
  Default();
  if (!area) return;
  if (key == VK_UP) area->Expand(0);
  // The focus moves only when Expand answers true.
  if (key == VK_DOWN && area->Expand(1)) area->FocusFirstControl();
}

// The button takes its own keys, and its key in the dialog presses it as a push button's does.
UINT CPTextButton::OnGetDlgCode() { return UINT(DLGC_WANTALLKEYS | DLGC_UNDEFPUSHBUTTON); }

void CPTextButton::PostNcDestroy() {
  CButton::PostNcDestroy();
  // This must stay the last step, as no member may be used after it.
  if (autoDelete) delete this;
}
