#include "platform/appfw/toolbar.h"

#include "platform/appfw/frame.h"
#include "platform/appfw/windowdcs.h"
#include "platform/appfw/wndclass.h"
#include "platform/base/resources.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/input.h"
#include "platform/ui/rect.h"
#include "platform/ui/tooltip.h"

namespace {

constexpr const char* kToolbarClassName = "ToolbarWindow32";
constexpr int kSeparatorWidth = 8, kLeftMargin = 4;
constexpr COLORREF kImageBackground = RGB(192, 192, 192);  // the strip's background, left out when drawn

// The update of a toolbar button.
class CToolCmdUI : public CCmdUI {
 public:
  CToolBar* bar = nullptr;
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    const UINT style = bar->GetButtonStyle(int(m_nIndex));
    bar->SetButtonStyle(int(m_nIndex), on ? style & ~TBBS_DISABLED : style | TBBS_DISABLED);
  }
  void SetCheck(int check) override {
    CCmdUI::SetCheck(check);
    const UINT style = bar->GetButtonStyle(int(m_nIndex));
    bar->SetButtonStyle(int(m_nIndex), check ? style | TBBS_CHECKED : style & ~TBBS_CHECKED);
  }
};

}  // namespace

IMPLEMENT_DYNAMIC(CToolBar, CWnd)

BEGIN_MESSAGE_MAP(CToolBar, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CToolBar::~CToolBar() {
  if (m_hbmImages) DeleteObject(m_hbmImages);
}

void CToolBar::PostNcDestroy() { m_hToolTip = nullptr; }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
  if (!parent || !parent->m_hWnd) return FALSE;
  EnsureWindowClass(kToolbarClassName);
  m_dwBarStyle = style & (CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
  RECT client{};
  parent->GetClientRect(&client);
  const RECT rect{0, 0, client.right, m_nHeight};
  (void)ctrlStyle;  // the bar is always drawn flat
  const DWORD windowStyle = (style & WS_VISIBLE) | WS_CHILD;
  if (!CWnd::Create(kToolbarClassName, "", windowStyle, rect, parent, id)) return FALSE;
  m_hToolTip = CreateToolTipWindow(m_hWnd);
  if (!m_hToolTip) return FALSE;
  // The tip speaks in the desktop's own font, as its menus do.
  ::SendMessage(m_hToolTip, WM_SETFONT, WPARAM(reinterpret_cast<uintptr_t>(GetStockObject(DEFAULT_GUI_FONT))), FALSE);
  return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT bitmapId) {
  const HBITMAP bitmap = LoadBitmapA(GetResourceModule(), MAKEINTRESOURCE(bitmapId));
  if (!bitmap) return FALSE;
  if (m_hbmImages) DeleteObject(m_hbmImages);
  m_hbmImages = bitmap;
  return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  if (count < 0 || (count > 0 && !ids)) return FALSE;
  m_buttons.clear();
  int image = 0;
  for (int i = 0; i < count; ++i) {
    Button button;
    button.id = ids[i];
    if (button.id == ID_SEPARATOR)
      button.style = TBBS_SEPARATOR;
    else
      button.image = image++;
    m_buttons.push_back(button);
  }
  AddToolTips();
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  m_sizeButton = button;
  m_sizeImage = image;
  AddToolTips();
}

void CToolBar::SetHeight(int height) {
  m_nHeight = height;
  if (!m_hWnd) return;
  RECT rect{};
  GetWindowRect(&rect);
  SetWindowPos(nullptr, 0, 0, rect.right - rect.left, height, SWP_NOMOVE | SWP_NOZORDER);
  if (CFrameWnd* frame = GetParentFrameOf(this)) frame->RecalcLayout();
}

void CToolBar::SetBarStyle(DWORD style) {
  m_dwBarStyle = style;
  if (m_hToolTip) ::SendMessage(m_hToolTip, TTM_ACTIVATE, (style & CBRS_TOOLTIPS) ? TRUE : FALSE, 0);
}

UINT CToolBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_buttons[size_t(index)].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_buttons[size_t(i)].id == id && id != ID_SEPARATOR) return i;
  return -1;
}

void CToolBar::GetItemRect(int index, RECT* rect) const {
  if (!rect) return;
  *rect = RECT{};
  const int top = (m_nHeight - m_sizeButton.cy) / 2;
  int left = kLeftMargin;
  for (int i = 0; i < GetCount(); ++i) {
    const Button& button = m_buttons[size_t(i)];
    const bool separator = button.style & TBBS_SEPARATOR;
    int width = separator ? (button.width > 0 ? button.width : kSeparatorWidth) : int(m_sizeButton.cx);
    if (button.hidden) width = 0;
    if (i == index) {
      *rect = RECT{left, top, left + width, top + int(m_sizeButton.cy)};
      return;
    }
    left += width;
  }
}

UINT CToolBar::GetButtonStyle(int index) const {
  return index >= 0 && index < GetCount() ? m_buttons[size_t(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount() || m_buttons[size_t(index)].style == style) return;
  m_buttons[size_t(index)].style = style;
  if (!m_hWnd) return;
  RECT rect{};
  GetItemRect(index, &rect);
  InvalidateRect(&rect);
}

void CToolBar::SetSeparatorWidth(int index, int width) {
  if (index < 0 || index >= GetCount() || !(m_buttons[size_t(index)].style & TBBS_SEPARATOR)) return;
  m_buttons[size_t(index)].width = width > 0 ? width : 0;
  AddToolTips();
  if (m_hWnd) Invalidate();
}

int CToolBar::GetSeparatorWidth(int index) const {
  if (index < 0 || index >= GetCount() || !(m_buttons[size_t(index)].style & TBBS_SEPARATOR)) return 0;
  const int width = m_buttons[size_t(index)].width;
  return width > 0 ? width : kSeparatorWidth;
}

void CToolBar::HideButton(int index, bool hide) {
  if (index < 0 || index >= GetCount() || m_buttons[size_t(index)].hidden == hide) return;
  m_buttons[size_t(index)].hidden = hide;
  AddToolTips();
  if (m_hWnd) Invalidate();
}

bool CToolBar::IsButtonHidden(int index) const { return index >= 0 && index < GetCount() && m_buttons[size_t(index)].hidden; }

// Each button is a tool whose tip text is the part of its command's string after the line break.
void CToolBar::AddToolTips() {
  if (!m_hToolTip) return;
  for (int id = 1; id <= m_nTools; ++id) {
    TOOLINFOA info;
    info.hwnd = m_hWnd;
    info.uId = uintptr_t(id);
    ::SendMessage(m_hToolTip, TTM_DELTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
  }
  m_nTools = GetCount();
  for (int i = 0; i < GetCount(); ++i) {
    if (m_buttons[size_t(i)].style & TBBS_SEPARATOR) continue;
    const char* text = FindStringResource(GetResourceModule(), m_buttons[size_t(i)].id);
    CString tip = text ? text : "";
    const int newline = tip.Find('\n');
    tip = newline >= 0 ? tip.Mid(newline + 1) : CString();
    TOOLINFOA info;
    info.hwnd = m_hWnd;
    info.uId = uintptr_t(i + 1);
    GetItemRect(i, &info.rect);
    info.lpszText = const_cast<char*>(tip.c_str());
    ::SendMessage(m_hToolTip, TTM_ADDTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
  }
}

int CToolBar::ButtonAt(CPoint point) const {
  for (int i = 0; i < GetCount(); ++i) {
    RECT rect{};
    GetItemRect(i, &rect);
    const Button& button = m_buttons[size_t(i)];
    if (!(button.style & TBBS_SEPARATOR) && !button.hidden && PtInRect(&rect, point)) return i;
  }
  return -1;
}

void CToolBar::OnPaint() {
  // A bar drawn before the first idle time would show every button enabled, and take a click on one whose
  // command is off: it asks for the states first (before the paint begins, so that the change draws now).
  if (!m_bStatesTaken) OnUpdateCmdUI(GetParentFrameOf(this), TRUE);
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (m_dwBarStyle & CBRS_BORDER_BOTTOM) {
    RECT line{client.left, client.bottom - 1, client.right, client.bottom};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
  }
  const HDC images = CreateCompatibleDC(dc);
  const HBITMAP old = m_hbmImages ? SelectObject(images, m_hbmImages) : nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    const Button& button = m_buttons[size_t(i)];
    RECT rect{};
    GetItemRect(i, &rect);
    if (button.hidden) continue;
    if (button.style & TBBS_SEPARATOR) {
      RECT line{(rect.left + rect.right) / 2 - 1, rect.top + 2, (rect.left + rect.right) / 2, rect.bottom - 2};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      continue;
    }
    const bool pressed = i == m_nPressed || (button.style & TBBS_CHECKED);
    if (pressed) DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (i == m_nHover && !(button.style & TBBS_DISABLED)) DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    if (!m_hbmImages) continue;
    const int x = rect.left + (rect.right - rect.left - int(m_sizeImage.cx)) / 2 + (pressed ? 1 : 0);
    const int y = rect.top + (rect.bottom - rect.top - int(m_sizeImage.cy)) / 2 + (pressed ? 1 : 0);
    if (button.style & TBBS_DISABLED) {
      // Greyed and sunk into the bar, so that the button is still known.
      DrawEmbossed(dc, x, y, int(m_sizeImage.cx), int(m_sizeImage.cy), images, button.image * int(m_sizeImage.cx), 0);
      continue;
    }
    StretchTransparentBitmap(dc, x, y, int(m_sizeImage.cx), int(m_sizeImage.cy), images,
                             button.image * int(m_sizeImage.cx), 0, int(m_sizeImage.cx), int(m_sizeImage.cy),
                             kImageBackground);
  }
  if (old) SelectObject(images, old);
  DeleteDC(images);
}

void CToolBar::OnLButtonDown(UINT flags, CPoint point) {
  RelayToToolTip(WM_LBUTTONDOWN, flags, point);
  const int index = ButtonAt(point);
  if (index < 0 || (m_buttons[size_t(index)].style & TBBS_DISABLED)) return;
  m_nPressed = index;
  Invalidate();
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
  const int pressed = m_nPressed;
  m_nPressed = -1;
  Invalidate();
  if (pressed < 0 || ButtonAt(point) != pressed) return;
  if (CWnd* owner = GetParent()) owner->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(GetItemID(pressed)), 0), 0);
}

void CToolBar::RelayToToolTip(UINT message, UINT flags, CPoint point) {
  if (!m_hToolTip || !(m_dwBarStyle & CBRS_TOOLTIPS)) return;
  MSG relay{m_hWnd, message, WPARAM(flags), PointToLParam(point.x, point.y), 0, POINT{}};
  ::SendMessage(m_hToolTip, TTM_RELAYEVENT, 0, LPARAM(reinterpret_cast<intptr_t>(&relay)));
}

void CToolBar::OnMouseMove(UINT flags, CPoint point) {
  RelayToToolTip(WM_MOUSEMOVE, flags, point);
  // The bar hears when the mouse leaves it, to take the tip and the hover frame away.
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  ::TrackMouseEvent(&track);
  const int hover = ButtonAt(point);
  if (hover == m_nHover) return;
  m_nHover = hover;
  Invalidate();
  if ((m_dwBarStyle & CBRS_FLYBY) && GetParent())
    GetParent()->SendMessage(WM_SETMESSAGESTRING, hover >= 0 ? GetItemID(hover) : AFX_IDS_IDLEMESSAGE, 0);
}

LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM) {
  if (m_hToolTip) ::SendMessage(m_hToolTip, TTM_POP, 0, 0);
  if (m_nHover < 0) return 0;
  m_nHover = -1;
  Invalidate();
  // The pointer left by the side or under a dialog the button opened: the status bar no longer names the button.
  if ((m_dwBarStyle & CBRS_FLYBY) && GetParent()) GetParent()->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
  return 0;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  if (!target) return;
  m_bStatesTaken = true;
  for (int i = 0; i < GetCount(); ++i) {
    if (m_buttons[size_t(i)].style & TBBS_SEPARATOR) continue;
    CToolCmdUI state;
    state.bar = this;
    state.m_nID = m_buttons[size_t(i)].id;
    state.m_nIndex = UINT(i);
    state.DoUpdate(target, disableIfNoHandler);
  }
}

LRESULT CToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  OnUpdateCmdUI(GetParentFrameOf(this), BOOL(wParam));
  return 0;
}
