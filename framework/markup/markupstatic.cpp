/*
 * Takes over a dialog's static control and shows markup in it, leaving the clickable pieces to
 * separate link buttons. Attach reads the caption, handles its "#" prefixes and runs one measuring
 * pass; WM_PAINT later goes through the same Render. There the target argument and needsLayout_
 * decide between measuring and painting. linkButtonIds_ and buttonsOrigin_ remember the buttons
 * and where the text stood, so that OnMove can carry them along.
 */
#include "framework/markup/markupstatic.h"

#include <cstring>
#include <memory>

#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuparea.h"
#include "framework/markup/markuptextbutton.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"

IMPLEMENT_DYNAMIC(CPText, CStatic)

BEGIN_MESSAGE_MAP(CPText, CStatic)
  ON_WM_PAINT()
  ON_WM_ENABLE()
  ON_WM_MOVE()
  ON_MESSAGE(WM_GETTEXT, OnGetText)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kEndEllipsis = 0x4000;
constexpr DWORD kPathEllipsis = 0x8000;
constexpr DWORD kCenterImage = 0x200;

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

BOOL CPText::Attach(CWnd* dialog, int controlId) {
  autoDelete = false;
  dialog_ = dialog;
  const HWND control = dialog ? ::GetDlgItem(dialog->m_hWnd, controlId) : nullptr;
  if (!control) return FALSE;
  // The caption must be read before subclassing: afterwards WM_GETTEXT reaches OnGetText, which
  // answers markup_, still empty at this point. The extra byte holds the terminator, and the
  // resize drops it again.
  std::string buffer(size_t(::GetWindowTextLength(control)) + 1, '\0');
  buffer.resize(size_t(::GetWindowText(control, buffer.data(), int(buffer.size()))));
  CString text(buffer);
  if (!SubclassWindow(control)) return FALSE;

  if (HasPrefixNoCase(text, "#SUBINFO")) {
    RemoveAllNoCase(text, "#SUBINFO");
    subInfo_ = true;
  }
  bool withoutBox = false;
  if (HasPrefixNoCase(text, "#NCINFO")) {
    // The swapped prefix lets the next test handle this case too: "#NCINFOName" becomes
    // "#INFOName" and then "Name", placed in the tab order but with info_ false.
    text = "#INFO" + text.Mid(7);
    withoutBox = true;
  }
  if (HasPrefixNoCase(text, "#INFO")) {
    RemoveAllNoCase(text, "#INFO");
    info_ = !withoutBox;
    PlaceInTabOrder();
  }
  ::SetWindowText(m_hWnd, "");
  markup_ = text;
  needsLayout_ = true;
  const HDC dc = ::GetDC(m_hWnd);
  // With needsLayout_ set this draws nothing: it measures, creates the link buttons and clears the
  // flag, so that the next WM_PAINT paints.
  Render(dc, nullptr);
  ::ReleaseDC(m_hWnd, dc);
  return TRUE;
}

void CPText::SetInfoStyle(bool framed) {
  info_ = framed;
  subInfo_ = !framed;
  Invalidate();
}

void CPText::SetText(const char* markup) {
  if (m_hWnd && IsWindowVisible()) {
    // Redraw is switched only on a visible window, because WM_SETREDRAW with TRUE would also make
    // a hidden one visible.
    SendMessage(WM_SETREDRAW, FALSE);
    markup_ = markup ? markup : "";
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
    return;
  }
  markup_ = markup ? markup : "";
}

SIZE CPText::GetTextExtent() {
  SIZE extent{};
  if (!m_hWnd) return extent;
  const HWND owner = dialog_ ? dialog_->m_hWnd : m_hWnd;
  const HDC dc = ::GetDC(owner);
  // Measuring into a target leaves needsLayout_ and the set of link buttons alone. The result does
  // not include the 3 pixel inset that a framed information box has when painted.
  RECT target{0, 0, 1024, 1024};
  extent.cy = Render(dc, &target);
  extent.cx = target.right - target.left;
  ::ReleaseDC(owner, dc);
  return extent;
}

int CPText::GetLinkButtonId(int index) const {
  if (index < 0 || index >= int(linkButtonIds_.size())) return 0;
  return linkButtonIds_[size_t(index)];
}

void CPText::PostNcDestroy() {
  CStatic::PostNcDestroy();
  if (autoDelete) delete this;
}

void CPText::OnPaint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  if (dc) Render(dc, nullptr);
  EndPaint(m_hWnd, &paint);
}

void CPText::OnEnable(BOOL enable) {
  Default();
  (void)enable;
  Invalidate();
}

LRESULT CPText::OnGetText(WPARAM wParam, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  if (wParam == 0 || !buffer) return 0;
  // wParam counts the terminator: with a buffer of 5, "abcdef" is cut to "abcd" and 4 is answered.
  const int count = std::min(int(wParam) - 1, markup_.GetLength());
  std::memcpy(buffer, markup_.c_str(), size_t(count));
  buffer[count] = '\0';
  return count;
}

CString CPText::ShownMarkup() const {
  // The whole-text test comes first, since "#AREAX" also begins with "#AREA" and would otherwise
  // be shown as "X".
  if (markup_.CompareNoCase("#AREAX") == 0) return CString();
  if (HasPrefixNoCase(markup_, "#AREA")) return markup_.Mid(5);
  return markup_;
}

UINT CPText::DrawFlags() const {
  const DWORD style = GetStyle();
  const DWORD kind = style & SS_TYPEMASK;
  UINT flags = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  if (style & kCenterImage) flags |= DT_VCENTER | DT_SINGLELINE;
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
  if ((style & SS_LEFTNOWORDWRAP) != SS_LEFTNOWORDWRAP) flags |= DT_WORDBREAK;
  if (style & kEndEllipsis) flags |= DT_END_ELLIPSIS;
  if (style & kPathEllipsis) flags |= DT_PATH_ELLIPSIS;
  // The two bits together (0x4000 | 0x8000 = 0xC000) are a style of their own, so the masked value
  // is compared whole.
  if ((style & (kEndEllipsis | kPathEllipsis)) == (kEndEllipsis | kPathEllipsis)) flags |= DT_WORD_ELLIPSIS;
  return flags;
}

// The parent's brush for the static, with the context's colours set as the parent wants them.
HBRUSH CPText::ParentBrush(HDC dc) const {
  // Both colours are defaults that the parent's handler may replace in the context. The brush
  // stays the parent's or the system's, so the caller must not delete it.
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const HWND parent = ::GetParent(m_hWnd);
  const LRESULT answer = parent ? ::SendMessage(parent, WM_CTLCOLORSTATIC, WPARAM(reinterpret_cast<uintptr_t>(dc)),
                                                LPARAM(reinterpret_cast<intptr_t>(m_hWnd)))
                                : 0;
  return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_BTNFACE);
}

int CPText::Render(HDC dc, RECT* target) {
  if (!dc) return 0;
  const bool painting = target == nullptr;
  RECT client{};
  GetClientRect(&client);
  RECT layout = client;
  if (info_) InflateRect(&layout, -3, -3);
  if (IsArea() && IsExpanded() && dialog_) {
    const int inset = CPDialogMarkup::AskAreaFrames(*dialog_, GetDlgCtrlID(), nullptr, RECT{});
    layout.left += inset;
    layout.top += inset;
  }
  const COLORREF oldBack = GetBkColor(dc);
  const COLORREF oldText = GetTextColor(dc);
  const HBRUSH brush = ParentBrush(dc);
  const HFONT font = GetFont();
  const HFONT oldFont = font ? SelectObject(dc, font) : nullptr;

  // The background is filled only in a pass that really draws, and not for an area unless it is an
  // information text.
  if (painting && !needsLayout_) {
    if (IsInfoText()) {
      const HBRUSH infoBrush = CreateSolidBrush(kInfoBackground);
      FillRect(dc, &client, infoBrush);
      DeleteObject(infoBrush);
      if (info_) FrameRect(dc, &client, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    } else if (!IsArea()) {
      FillRect(dc, &client, brush);
    }
  }

  UINT flags = DrawFlags();
  if (!painting || needsLayout_) flags |= DT_CALCRECT;
  RECT drawRect = painting ? layout : *target;
  CTextActionArray actions;
  CPDrawText drawer;
  const CString shown = ShownMarkup();
  const int height = drawer.Draw(m_hWnd, dc, shown, -1, &drawRect, flags, &actions, false);
  if (target) *target = drawRect;
  if (painting) {
    // While the markup has no action pieces buttonsCreated_ stays false, so the first ones brought
    // by a later SetText get their buttons at the next paint. Once it is set, only another due
    // layout creates buttons.
    if ((needsLayout_ || !buttonsCreated_) && !actions.empty()) {
      CreateLinkButtons(actions);
      buttonsCreated_ = true;
    }
    needsLayout_ = false;
  }

  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  if (oldFont) SelectObject(dc, oldFont);
  // Filling and drawing can paint over the buttons that lie on this window, so they are queued to
  // repaint after it.
  for (int id : linkButtonIds_)
    if (dialog_)
      if (const HWND button = ::GetDlgItem(dialog_->m_hWnd, id)) ::InvalidateRect(button, nullptr, TRUE);
  return height;
}

void CPText::CreateLinkButtons(const CTextActionArray& actions) {
  if (!dialog_) return;
  const RECT mine = RectInParent(m_hWnd);
  buttonsOrigin_ = POINT{mine.left, mine.top};
  const int textId = GetDlgCtrlID();
  for (const CTextAction& action : actions) {
    auto button = std::make_unique<CPTextButton>();
    // Action rectangles count from the text's own corner: a piece at (5, 0)-(45, 13) in a text at
    // (20, 30) lands at (25, 30)-(65, 43).
    const RECT where{mine.left + action.rect.left, mine.top + action.rect.top, mine.left + action.rect.right,
                     mine.top + action.rect.bottom};
    // A button that fails is deleted by the unique_ptr; autoDelete is set only after success, so
    // the object has one owner at a time.
    if (!button->Create(dialog_, where, textId, action)) continue;
    CPTextButton* made = button.release();  // the window owns it now
    made->autoDelete = true;
    made->highlight = IsInfoText();
    const int buttonId = made->GetDlgCtrlID();
    if (IsArea()) {
      made->area = dynamic_cast<CPArea*>(this);
    } else {
      made->AdjustForOwnerBorder();
      CPDialogMarkup::AreAllAreasAccepting(*dialog_, buttonId, textId);
    }
    linkButtonIds_.push_back(buttonId);
  }
  // A text that is one button and nothing else leaves its key ("{PB:&Kopplingstabell}") to the button, which the
  // dialog then presses with it, rather than count as a label of the same key.
  const bool buttonAlone = !linkButtonIds_.empty() && markup_.GetLength() > 1 && markup_[0] == '{' &&
                           markup_.Find('{', 1) < 0 && markup_[markup_.GetLength() - 1] == '}';
  // DrawFlags reads this style as well, so later passes hand DT_NOPREFIX to the drawer.
  if (buttonAlone) ModifyStyle(0, SS_NOPREFIX);
}

void CPText::OnMove(int, int) {
  if (!dialog_ || linkButtonIds_.empty()) return;
  const RECT mine = RectInParent(m_hWnd);
  // Shifting by the difference keeps each button's own offset, border correction included: a text
  // going from (10, 20) to (10, 50) moves its buttons down by 30. Moving the dialog itself gives
  // 0, as these are parent coordinates.
  const int dx = mine.left - buttonsOrigin_.x, dy = mine.top - buttonsOrigin_.y;
  if (dx == 0 && dy == 0) return;
  buttonsOrigin_ = POINT{mine.left, mine.top};
  for (int id : linkButtonIds_) {
    const HWND button = ::GetDlgItem(dialog_->m_hWnd, id);
    if (!button) continue;
    const RECT at = RectInParent(button);
    ::MoveWindow(button, at.left + dx, at.top + dy, at.right - at.left, at.bottom - at.top, TRUE);
  }
}

// An information text comes in the tab order directly before the first control that lies within it.
void CPText::PlaceInTabOrder() {
  if (!dialog_) return;
  const RECT mine = RectInParent(m_hWnd);
  for (HWND child = ::GetWindow(dialog_->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (child == m_hWnd || id == IDOK || id == IDCANCEL) continue;
    const RECT other = RectInParent(child);
    // Vertically the control must fit whole, its bottom strictly above the text's: in a text from
    // 10 to 100, a control ending at 100 does not count. Horizontally one edge inside is enough.
    const bool within = other.top >= mine.top && other.bottom < mine.bottom;
    const bool leftInside = other.left >= mine.left && other.left <= mine.right;
    const bool rightInside = other.right >= mine.left && other.right <= mine.right;
    if (!within || !(leftInside || rightInside)) continue;
    // Tab order follows the z-order, so inserting the text behind the control's predecessor puts
    // it directly before the control. If the text is that predecessor, it is already in place.
    const HWND previous = ::GetWindow(child, GW_HWNDPREV);
    if (previous == m_hWnd) return;
    ::SetWindowPos(m_hWnd, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
}
