#include "framework/trees/ptreewnd.h"

#include <algorithm>
#include <cstring>

#include "framework/trees/ptreerepr.h"
#include "platform/appfw/dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/scrollwindow.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The window font selected into a device context of the window for the life of the object.
class CTreeDC {
 public:
  CTreeDC(HWND window, HFONT font) : window_(window), dc_(::GetDC(window)) {
    if (font) old_ = SelectObject(dc_, font);
  }
  ~CTreeDC() {
    if (old_) SelectObject(dc_, old_);
    ::ReleaseDC(window_, dc_);
  }
  CTreeDC(const CTreeDC&) = delete;
  CTreeDC& operator=(const CTreeDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HFONT old_ = nullptr;
};

}  // namespace

bool CPTreeWnd::RegisterWindowClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kWindowClass, &existing)) return true;
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kWindowClass;
  return RegisterClass(&wc) != 0;
}

CPTreeWnd::~CPTreeWnd() {
  if (titleTip_.m_hWnd) titleTip_.DestroyWindow();
  if (m_hWnd) DestroyWindow();
  if (font_) DeleteObject(font_);
}

CPTitleTipTree::~CPTitleTipTree() {
  if (nodeFont_) DeleteObject(nodeFont_);
}

// The font is made when the tip is placed for a node and kept for the tip's painting, which comes later.
void CPTitleTipTree::SelectOwnerFont(CDC& dc) {
  previous_ = ::SelectObject(dc.m_hDC, tree_->GetWindowFont());
  if (const CPTreeNode* node = tree_->GetTipNode()) {
    if (nodeFont_) DeleteObject(nodeFont_);
    CPTreeRepr::SelectNodeFont(dc.m_hDC, node, &nodeFont_);
    return;
  }
  if (nodeFont_) ::SelectObject(dc.m_hDC, nodeFont_);
}

void CPTitleTipTree::RestoreFont(CDC& dc) {
  if (previous_) ::SelectObject(dc.m_hDC, previous_);
  previous_ = nullptr;
}

void CPTitleTipTree::ForgetCurrent() {
  CPTitleTip::ForgetCurrent();
  tree_->ClearHot();
}

bool CPTreeWnd::AttachToControl(CWnd* dialog, int controlId, CPTreeRepr* tree) {
  if (!dialog || !SubclassDlgItem(UINT(controlId), dialog)) return false;
  if (!titleTip_.m_hWnd) titleTip_.Create(this);
  if (!font_) {
    LOGFONTA font{};
    const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    font.lfHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    DeleteDC(screen);
    font.lfWeight = 400;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    font_ = CreateFontIndirectA(&font);
  }
  owner_ = dialog;
  controlId_ = controlId;
  tree_ = tree;
  UpdateScrollBars();
  Invalidate(TRUE);
  return true;
}

void CPTreeWnd::SendCommand(CWnd* to, WORD code) {
  if (to) to->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(controlId_), code), LPARAM(reinterpret_cast<intptr_t>(m_hWnd)));
}

void CPTreeWnd::NotifySelChange(CTreeChangeInfo& change, bool after) {
  if (!owner_ || !m_hWnd) return;
  const LPARAM record = LPARAM(reinterpret_cast<intptr_t>(&change));
  if (!after) {
    owner_->SendMessage(PWM_TREE_SELECTING, WPARAM(controlId_), record);
    return;
  }
  owner_->SendMessage(PWM_TREE_SELECTED, WPARAM(controlId_), record);
  SendCommand(owner_, kTreeNotifySelChange);
}

void CPTreeWnd::NotifyCheckToggled(CPTreeNode* node) {
  if (!owner_ || !m_hWnd) return;
  owner_->SendMessage(PWM_TREE_CHECK_TOGGLED, WPARAM(controlId_), LPARAM(reinterpret_cast<intptr_t>(node)));
  SendCommand(owner_, kTreeNotifyCheckToggled);
  EnsureCurrentVisible();
}

// Without an owner nothing refuses a change, and nothing asks to move the current node.
bool CPTreeWnd::AskExpand(CTreeChangeInfo& change, bool after) {
  if (!owner_ || !m_hWnd) return !after;
  return owner_->SendMessage(after ? PWM_TREE_EXPANDED : PWM_TREE_QUERY_EXPAND, WPARAM(controlId_),
                             LPARAM(reinterpret_cast<intptr_t>(&change))) != 0;
}

RECT CPTreeWnd::GetScrolledClientRect() const {
  RECT client{};
  if (!m_hWnd) return client;
  GetClientRect(&client);
  OffsetRect(&client, -GetScrollPos(m_hWnd, SB_HORZ), -GetScrollPos(m_hWnd, SB_VERT));
  return client;
}

void CPTreeWnd::InvalidateNodeRow(const CPTreeNode* node) {
  if (!m_hWnd || !node || !tree_) return;
  CTreeDC dc(m_hWnd, font_);
  const RECT scrolled = GetScrolledClientRect();
  RECT row;
  if (!tree_->GetNodeRect(dc, scrolled, node, row)) return;
  RECT wide{scrolled.left - 1000, row.top, scrolled.right + 1000, row.bottom};
  InvalidateRect(&wide, TRUE);
}

void CPTreeWnd::UpdateScrollBars() {
  if (!m_hWnd || !tree_) return;
  const int oldV = GetScrollPos(m_hWnd, SB_VERT), oldH = GetScrollPos(m_hWnd, SB_HORZ);
  SIZE size;
  {
    CTreeDC dc(m_hWnd, font_);
    size = tree_->GetExtent(dc);
  }
  RECT client;
  GetClientRect(&client);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (GetScrollInfo(m_hWnd, SB_VERT, &info) && info.nMax > 0 && info.nPage > 0) client.right += GetSystemMetrics(SM_CYVSCROLL);
  if (GetScrollInfo(m_hWnd, SB_HORZ, &info) && info.nMax > 0 && info.nPage > 0) client.bottom += GetSystemMetrics(SM_CXHSCROLL);
  int w = size.cx, h = size.cy;
  const int cw = client.right - client.left, ch = client.bottom - client.top;
  if (h > ch || (w > cw && h + GetSystemMetrics(SM_CXHSCROLL) > ch)) w += GetSystemMetrics(SM_CYVSCROLL);
  if (w > cw) h += GetSystemMetrics(SM_CXHSCROLL);
  auto apply = [&](int bar, int extent, int page, int old) {
    SCROLLINFO set;
    set.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    set.nMin = 0;
    set.nMax = extent < page ? 0 : extent;
    set.nPage = UINT(page);
    set.nPos = 0;
    SetScrollInfo(m_hWnd, bar, &set, FALSE);
    SCROLLINFO pos;
    pos.fMask = SIF_POS;
    pos.nPos = std::clamp(old, 0, std::max(0, set.nMax - page));
    SetScrollInfo(m_hWnd, bar, &pos, TRUE);
  };
  apply(SB_VERT, h, ch, oldV);
  apply(SB_HORZ, w, cw, oldH);
}

void CPTreeWnd::ScrollBy(int bar, int change) {
  if (change == 0) return;
  const int pos = GetScrollPos(m_hWnd, bar);
  UpdateWindow();
  if (bar == SB_VERT) ScrollWindow(m_hWnd, 0, -change, nullptr, nullptr);
  else ScrollWindow(m_hWnd, -change, 0, nullptr, nullptr);
  SCROLLINFO set;
  set.fMask = SIF_POS;
  set.nPos = pos + change;
  SetScrollInfo(m_hWnd, bar, &set, TRUE);
  Invalidate(TRUE);
}

void CPTreeWnd::EnsureCurrentVisible() {
  if (!m_hWnd || !tree_ || !tree_->GetCurrentNode()) return;
  RECT row;
  {
    CTreeDC dc(m_hWnd, font_);
    if (!tree_->GetNodeRect(dc, GetScrolledClientRect(), tree_->GetCurrentNode(), row)) return;
  }
  RECT client;
  GetClientRect(&client);
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(m_hWnd, SB_VERT, &info)) return;
  const int limit = std::max(0, info.nMax - int(info.nPage));
  if (row.top < client.top) {
    ScrollBy(SB_VERT, -std::min(info.nPos, int(client.top - row.top)));
  } else if (row.bottom > client.bottom) {
    const int down = std::min(limit - info.nPos, int(row.bottom - client.bottom));
    ScrollBy(SB_VERT, down);
    if (row.top - down < client.top) ScrollBy(SB_VERT, -std::min(info.nPos + down, int(client.top - (row.top - down))));
  }
}

void CPTreeWnd::OnScroll(int bar, WORD code, int thumb) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(m_hWnd, bar, &info)) return;
  const int step = GetSystemMetrics(bar == SB_VERT ? SM_CXHSCROLL : SM_CYVSCROLL);
  const int page = std::max(1, int(info.nPage) - step);
  int change = 0;
  switch (code) {
    case SB_LINEUP: change = -step; break;
    case SB_LINEDOWN: change = step; break;
    case SB_PAGEUP: change = -page; break;
    case SB_PAGEDOWN: change = page; break;
    // The message carries 16 bits of the thumb; a tree taller than that takes the tracked position, which the
    // bar keeps whole, whenever its low 16 bits are the message's.
    case SB_THUMBPOSITION: case SB_THUMBTRACK:
      change = (WORD(thumb) == WORD(info.nTrackPos) ? info.nTrackPos : thumb) - info.nPos;
      break;
    case SB_TOP: change = -info.nPos; break;
    case SB_BOTTOM: change = info.nMax - info.nPos; break;
    default: break;
  }
  const int limit = std::max(0, info.nMax - int(info.nPage));
  change = std::clamp(info.nPos + change, 0, limit) - info.nPos;
  ScrollBy(bar, change);
}

// A notch of 120 moves 24 pixels.
void CPTreeWnd::OnWheel(int delta) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(m_hWnd, SB_VERT, &info) || (info.nMin == 0 && info.nMax == 0)) return;
  const int step = delta / 5;
  const int limit = std::max(0, info.nMax - int(info.nPage));
  if (step < 0) ScrollBy(SB_VERT, std::min(-step, limit - info.nPos));
  else ScrollBy(SB_VERT, -std::min(step, info.nPos));
}

void CPTreeWnd::OnKeyDown(UINT key) {
  inKey_ = true;
  switch (key) {
    case VK_SPACE:
      if (tree_->ToggleCurrentCheck()) NotifyCheckToggled(tree_->GetCurrentNode());
      Invalidate(TRUE);
      break;
    case VK_LEFT: tree_->ExpandNode(nullptr, false); break;
    case VK_RIGHT: tree_->ExpandNode(nullptr, true); break;
    case VK_UP: tree_->SelectPrevNode(nullptr); break;
    case VK_DOWN: tree_->SelectNextNode(nullptr); break;
    default: break;
  }
  inKey_ = false;
}

void CPTreeWnd::HandleClick(int x, int y, bool doubleClick) {
  inMouse_ = true;
  const bool changed = tree_->OnClick(x + GetScrollPos(m_hWnd, SB_HORZ), y + GetScrollPos(m_hWnd, SB_VERT),
                                      doubleClick, GetScrolledClientRect(), true);
  inMouse_ = false;
  if (changed && m_hWnd) Invalidate(TRUE);
}

void CPTreeWnd::OnMouseMove(int x, int y) {
  CPTreeNode* before = tree_->GetHotNode();
  CPTreeNode* after;
  {
    CTreeDC dc(m_hWnd, font_);
    after = tree_->TrackHotNode(x + GetScrollPos(m_hWnd, SB_HORZ), y + GetScrollPos(m_hWnd, SB_VERT), dc,
                                GetScrolledClientRect());
  }
  if (before != after) {
    InvalidateNodeRow(before);
    InvalidateNodeRow(after);
  }
  RECT client{};
  GetClientRect(&client);
  if (!PtInRect(&client, POINT{x, y})) return ClearHot();
  ShowTitleTip(x, y);
}

// Over a node's text that the window cuts off at its right edge, the tip shows the whole text in the node's font.
void CPTreeWnd::ShowTitleTip(int x, int y) {
  const RECT scrolled = GetScrolledClientRect();
  RECT text{};
  {
    CTreeDC dc(m_hWnd, font_);
    const CPTreeNode* node = tree_->HitTest(x + GetScrollPos(m_hWnd, SB_HORZ), y + GetScrollPos(m_hWnd, SB_VERT), dc,
                                            scrolled, nullptr);
    if (!node || !tree_->GetNodeTextRect(dc, scrolled, node, text) || x < text.left) return;
    tipNode_ = node;
  }
  RECT client{};
  GetClientRect(&client);
  text.right = client.right - 3;
  text.top -= 1;
  titleTip_.Show(text, tipNode_->GetText(), 0, false);
  tipNode_ = nullptr;
}

void CPTreeWnd::ClearHot() {
  if (!m_hWnd || !tree_) return;
  CPTreeNode* before = tree_->GetHotNode();
  {
    CTreeDC dc(m_hWnd, font_);
    tree_->TrackHotNode(-1, -1, dc, GetScrolledClientRect());
  }
  if (before != tree_->GetHotNode()) InvalidateNodeRow(before);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (titleTip_.m_hWnd && titleTip_.IsWindowVisible()) titleTip_.ShowWindow(SW_HIDE);
}

void CPTreeWnd::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  const HFONT old = font_ ? SelectObject(dc, font_) : nullptr;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  if (tree_) tree_->Paint(dc, GetScrolledClientRect(), m_hWnd);
  if (old) SelectObject(dc, old);
  EndPaint(m_hWnd, &paint);
}

LRESULT CPTreeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tree_) return CWnd::WindowProc(message, wParam, lParam);
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: OnKeyDown(UINT(wParam)); break;
    case WM_SETFOCUS: SendCommand(GetParent(), kTreeNotifySetFocus); Invalidate(TRUE); break;
    case WM_KILLFOCUS: SendCommand(GetParent(), kTreeNotifyKillFocus); Invalidate(TRUE); break;
    case WM_SIZE: UpdateScrollBars(); Invalidate(TRUE); break;
    case WM_GETFONT: return LRESULT(reinterpret_cast<intptr_t>(font_));
    case WM_SETFONT: return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      RECT client;
      GetClientRect(&client);
      const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      return tree_->PaintBackground(dc, GetScrolledClientRect());
    }
    case WM_LBUTTONDOWN:
      HandleClick(x, y, false);
      if (m_hWnd) {
        SetFocus();
        ::SetCapture(m_hWnd);
      }
      return 0;
    case WM_LBUTTONUP:
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      return 0;
    case WM_LBUTTONDBLCLK:
      SendCommand(GetParent(), kTreeNotifyDoubleClick);
      HandleClick(x, y, true);
      return 0;
    case WM_RBUTTONDOWN:
      SetFocus();
      SendCommand(GetParent(), kTreeNotifyRightButton);
      return 0;
    case WM_MOUSEMOVE: OnMouseMove(x, y); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(DWORD(wParam)), short(HIWORD(DWORD(wParam)))); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(DWORD(wParam)), short(HIWORD(DWORD(wParam)))); return 0;
    case WM_MOUSEWHEEL: OnWheel(short(HIWORD(DWORD(wParam)))); return 0;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

CPTreeNode* CPTreeWnd::GetCurrentNode() const { return tree_ ? tree_->GetCurrentNode() : nullptr; }

CString CPTreeWnd::GetNodeText(const CPTreeNode* node) const { return CPTreeRepr::GetNodeText(node); }

int32_t CPTreeWnd::GetNodeCheck(const CPTreeNode* node) const { return node ? node->state : kNoCheckBox; }

int32_t CPTreeWnd::GetNodeData(const CPTreeNode* node) const { return node ? node->props.data : -1; }

void CPTreeWnd::SetNodeCheck(CPTreeNode* node, int32_t state) {
  if (!node) return;
  node->state = state;
  InvalidateNodeRow(node);
}

