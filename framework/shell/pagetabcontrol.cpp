/*
 * Runs a strip of tabs as a child window that lays out, paints and switches its tabs but leaves
 * the showing of pages to its parent. Arrow keys and clicks on another tab go through SelectItem,
 * which asks the parent, stores the new index, tells the parent and arranges the rows again.
 * LayoutTabs writes a rectangle into each item; hit testing, invalidation and painting read those
 * rectangles, so no tab can be hit or drawn before a first layout. When resized, the strip sets
 * its own height from the number of rows.
 */
#include "framework/shell/pagetabcontrol.h"

#include <algorithm>

#include "framework/dialogs/tabbitmap.h"
#include "framework/shell/appdrawresources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/cursor.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* kClassName = "QORVI_PAGETABS";

// A class that is already registered counts as success, because registering the same name again
// would fail and no second strip could be created.
bool RegisterStripClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kClassName, &existing)) return true;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kClassName;
  return RegisterClass(&wc) != 0;
}

// The parent's font with another weight; false when the parent has none.
bool MakeWeightedFont(CFont& font, HFONT parentFont, LONG weight) {
  LOGFONTA description{};
  if (!parentFont || !GetObjectA(reinterpret_cast<HGDIOBJ>(parentFont), sizeof description, &description)) return false;
  description.lfWeight = weight;
  return font.CreateFontIndirect(&description) != FALSE;
}

// The result depends on the font selected in the DC, so the caller has to select the one it wants
// measured.
int CaptionWidth(HDC dc, const CString& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), text.GetLength(), &size);
  return int(size.cx);
}

// A device context of the window with a font selected for as long as the object lives.
class CStripDC {
 public:
  CStripDC(HWND window, HFONT font) : window_(window), dc_(GetDC(window)) {
    if (dc_ && font) previous_ = SelectObject(dc_, font);
  }
  // The DC's own font goes back in before the release, so that the strip's font is not left
  // selected. Without a DC there is nothing to undo.
  ~CStripDC() {
    if (!dc_) return;
    if (previous_) SelectObject(dc_, previous_);
    ReleaseDC(window_, dc_);
  }
  // A copy would release the same DC twice.
  CStripDC(const CStripDC&) = delete;
  CStripDC& operator=(const CStripDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HFONT previous_ = nullptr;
};

}  // namespace

BEGIN_MESSAGE_MAP(CPageTabControl, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CPageTabControl::~CPageTabControl() {
  // The window goes while the tabs and fonts still exist, since members are destroyed only after
  // this body; messages sent during the destruction can still use them.
  if (m_hWnd) DestroyWindow();
}

BOOL CPageTabControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!RegisterStripClass()) return FALSE;
  // The id travels in the menu argument, which is where Windows expects it for a child window.
  return CreateEx(0, kClassName, "", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  parent ? parent->m_hWnd : nullptr, HMENU(uintptr_t(id)));
}

int CPageTabControl::OnCreate(CREATESTRUCT* cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  const HFONT parentFont = GetParent() ? GetParent()->GetFont() : nullptr;
  // Bold serves the selected tab and light the others. Existing fonts are kept if the window is
  // created again. Without a parent font both stay null, and the DC's current font is used.
  if (!m_fontBold.GetSafeHandle() && MakeWeightedFont(m_fontBold, parentFont, FW_BOLD))
    MakeWeightedFont(m_fontLight, parentFont, 300);
  return 0;
}

void CPageTabControl::AddItem(const char* text, const char* bitmap, BOOL bitmapLeft) {
  auto item = std::make_unique<CPageTabItem>();
  item->m_strText = text ? text : "";
  item->m_strBitmap = bitmap ? bitmap : "";
  item->m_bBitmapLeft = bitmapLeft;
  m_items.push_back(std::move(item));
  // Before the window exists an item is only stored, because a layout needs its DC and client
  // area.
  if (!m_hWnd) return;
  LayoutTabs(0);
  Invalidate();
}

BOOL CPageTabControl::SelectItem(int index, BOOL focus) {
  if (index != m_nCurSel) {
    // The parent is asked while the old tab is still current, so a refusal leaves nothing to undo.
    if (GetParent() && GetParent()->SendMessage(PWM_TAB_SELECTING, WPARAM(index), 0) != 0) return FALSE;
    const int old = m_nCurSel;
    // Stored before the notice goes out, so a parent that calls GetCurSel while handling it gets
    // the new tab.
    m_nCurSel = index;
    if (GetParent()) GetParent()->SendMessage(PWM_TAB_SELECTED, WPARAM(index), focus ? 1 : 0);
    // Both tabs are repainted here because LayoutTabs invalidates only tabs that moved, and in a
    // single row a new selection moves none.
    for (int changed : {old, index})
      if (changed >= 0 && changed < GetItemCount()) InvalidateRect(&GetItem(changed)->m_rect, TRUE);
  } else if (index >= 0 && index < GetItemCount() && !GetItem(index)->m_rect.IsRectEmpty()) {
    return TRUE;
  }
  LayoutTabs(m_nCurSel);
  return TRUE;
}

BOOL CPageTabControl::SelectNext(BOOL forward) {
  const int count = GetItemCount();
  if (count == 0) return FALSE;
  // Adding count keeps the dividend from going negative: with 3 tabs, going back from tab 0 gives
  // (0 + 3 - 1) % 3 = 2.
  const int next = forward ? (m_nCurSel + count + 1) % count : (m_nCurSel + count - 1) % count;
  return SelectItem(next, TRUE);
}

BOOL CPageTabControl::SetShown(BOOL shown) {
  // Only the flag changes, which painting and mouse clicks consult; nothing is invalidated here.
  const BOOL previous = m_bShown;
  m_bShown = shown;
  return previous;
}

int CPageTabControl::HitTest(CPoint point) const {
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetItem(i)->m_rect.PtInRect(point)) return i;
  return -1;
}

CPageTabControl::Metrics CPageTabControl::Measure(HDC dc) const {
  Metrics metrics;
  SIZE m{};
  GetTextExtentPoint32A(dc, "M", 1, &m);
  // A font 13 pixels high gives rows of 13 + 6 + 2 = 21.
  metrics.rowHeight = int(m.cy) + 2 * kTabMarginY + 2;
  for (const auto& item : m_items) metrics.widestCaption = std::max(metrics.widestCaption, CaptionWidth(dc, item->m_strText));
  return metrics;
}

void CPageTabControl::LayoutTabs(int anchor) {
  if (!m_hWnd || m_items.empty()) return;
  // Measured in bold, the font of the selected tab, so that a caption has its room when its tab is
  // chosen.
  const CStripDC strip(m_hWnd, m_fontBold);
  const Metrics metrics = Measure(strip.dc());
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  const int count = GetItemCount();
  const int commonWidth = metrics.widestCaption + 2 * kTabMarginX + 2 * kTabGapX;
  int x = kTabGapX;
  int y = -metrics.rowHeight;  // rows are built upward
  for (int i = 0; i < count; ++i) {
    CPageTabItem& item = *GetItem(i);
    // Kept so that the last loop can tell which tabs moved.
    item.m_rectOld = item.m_rect;
    const int captionWidth = CaptionWidth(strip.dc(), item.m_strText);
    // With equal widths, 3 tabs in 300 pixels get 300 / 3 - 4 = 96 each, starting at 2, 100 and
    // 198; the last takes 300 - 198 - 3 = 99 and so absorbs the rounding. A tab before the last is
    // never narrower than its caption.
    int tabWidth = commonWidth;
    if (m_bEqualWidths)
      tabWidth = i == count - 1 ? width - x - kTabGapX - 1 : std::max(width / count - 2 * kTabGapX, captionWidth);
    // The last tab's width turns negative when the tabs before it already fill the row; it then
    // gets a width from its caption, and the test below moves it to a new row.
    if (tabWidth < 0) tabWidth = captionWidth + 2 * kTabMarginX;
    item.m_nWidth = tabWidth;
    // A tab too wide for what is left of the row starts a new row; a row always takes at least one tab.
    if (x > kTabGapX && x + tabWidth + kTabGapX > width + 1) {
      x = kTabGapX;
      y -= metrics.rowHeight;
    }
    item.m_rect = CRect(x, y, x + tabWidth, y + metrics.rowHeight);
    x += tabWidth + kTabGapX;
  }
  // With three rows of 21 the bottoms are at 0, -21 and -42, and the height is 63. An anchor in
  // the second row gives a shift of 84: its row ends at 63, the third at 42, and the first at 84,
  // which wraps to 21.
  m_nHeight = -y;
  // The anchor's row goes to the bottom; the rows built before it wrap round to the top.
  const int shift = anchor >= 0 && anchor < count ? m_nHeight - GetItem(anchor)->m_rect.bottom : 0;
  for (auto& item : m_items) {
    item->m_rect.OffsetRect(0, shift);
    if (item->m_rect.bottom > m_nHeight) item->m_rect.OffsetRect(0, -m_nHeight);
    item->m_rect.OffsetRect(0, kTabGapY);
  }
  m_nHeight += kTabGapY;
  // More than one row's height means several rows; a single row keeps the widths worked out above.
  if (m_nHeight > metrics.rowHeight + kTabGapY) StretchRows(width);
  for (const auto& item : m_items)
    if (!(item->m_rect == item->m_rectOld)) {
      InvalidateRect(&item->m_rectOld, TRUE);
      InvalidateRect(&item->m_rect, TRUE);
    }
}

// Each row of a strip of several rows reaches the right edge: the spare width is shared out among its tabs and
// the last tab takes the remainder of the division.
void CPageTabControl::StretchRows(int width) {
  const int count = GetItemCount();
  for (int first = 0; first < count;) {
    // Tabs of one row are neighbours in the list and share their top, even after the rows have
    // been rotated.
    int last = first;
    while (last + 1 < count && GetItem(last + 1)->m_rect.top == GetItem(first)->m_rect.top) ++last;
    const int tabs = last - first + 1;
    const int spare = width - kTabGapX - GetItem(last)->m_rect.right - 1;
    if (spare > 0) {
      // With 10 spare pixels and 3 tabs, each grows by 3, the tabs move right by 0, 3 and 6, and
      // the last gets the remaining 1.
      const int extra = spare / tabs;
      for (int j = 0; j < tabs; ++j) {
        CRect& rect = GetItem(first + j)->m_rect;
        rect.OffsetRect(j * extra, 0);
        rect.right += extra;
      }
      GetItem(last)->m_rect.right += spare - extra * tabs;
    }
    first = last + 1;
  }
}

void CPageTabControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // SetWindowPos below sends another size message; the flag stops that one from starting a layout
  // again.
  if (m_bInSize) return;
  m_bInSize = TRUE;
  LayoutTabs(0);
  LayoutTabs(m_nCurSel);
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_bInSize = FALSE;
}

// Without these answers the dialog's keyboard handling would keep the arrow and Tab keys, and
// OnKeyDown would not see them.
UINT CPageTabControl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB; }

void CPageTabControl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_TAB:
      if (GetParent()) GetParent()->SendMessage(PWM_TAB_KEY, 0, 0);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      // SelectNext tells the parent that the page should take the focus; taking it back lets the
      // next arrow key reach the strip again.
      if (SelectNext(key == VK_RIGHT)) SetFocus();
      return;
    default:
      CWnd::OnKeyDown(key, repeat, flags);
  }
}

void CPageTabControl::OnLButtonDown(UINT, CPoint point) {
  if (!m_bShown) return;
  const int hit = HitTest(point);
  if (hit < 0) return;
  if (hit != m_nCurSel) {
    // The focus is left to the parent here, whereas a click on the tab already selected brings it
    // to the strip.
    SelectItem(hit, TRUE);
    return;
  }
  if (GetItem(hit)->m_rect.IsRectEmpty()) LayoutTabs(m_nCurSel);
  SetFocus();
}

void CPageTabControl::InvalidateSelectedTab() {
  if (!m_bShown || !IsWindowVisible() || m_nCurSel < 0 || m_nCurSel >= GetItemCount()) return;
  CRect rect = GetItem(m_nCurSel)->m_rect;
  // The same growth and offset as DrawCard uses for the selected tab, so the whole card is
  // repainted.
  rect.InflateRect(kTabGapX, kTabGapY);
  rect.OffsetRect(0, kTabGapY);
  InvalidateRect(&rect, TRUE);
}

void CPageTabControl::OnSetFocus(CWnd*) { InvalidateSelectedTab(); }
void CPageTabControl::OnKillFocus(CWnd*) { InvalidateSelectedTab(); }

LRESULT CPageTabControl::OnEraseBackground(WPARAM wParam, LPARAM) {
  const HDC dc = reinterpret_cast<HDC>(wParam);
  CWnd* parent = GetParent();
  // The parent may supply the brush, so that the strip matches its background; the face brush
  // stands in when it gives none.
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(
                              WM_CTLCOLORMSGBOX, wParam, LPARAM(reinterpret_cast<uintptr_t>(parent->m_hWnd))))
                        : nullptr;
  if (!brush) brush = GetAppDrawResources().faceBrush;
  CRect client;
  GetClientRect(&client);
  FillRect(dc, &client, brush);
  return 1;
}

void CPageTabControl::DrawCard(HDC dc, const CPageTabItem& item, bool selected) const {
  const CAppDrawResources& resources = GetAppDrawResources();
  CRect r = item.m_rect;
  if (selected) r.InflateRect(kTabGapX, kTabGapY);
  r.OffsetRect(0, kTabGapY);
  // Highlight runs up the left side and along the top, shadow and dark down the right. Each LineTo
  // starts where the last ended, and no bottom edge is drawn, so the card stays open towards the
  // page.
  const HPEN previous = SelectObject(dc, HPEN(resources.highlightPen));
  MoveToEx(dc, r.left, r.bottom - 2, nullptr);
  LineTo(dc, r.left, r.top + 2);
  LineTo(dc, r.left + 2, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, HPEN(resources.shadowPen));
  LineTo(dc, r.right - 1, r.bottom - 1);
  SelectObject(dc, HPEN(resources.darkPen));
  MoveToEx(dc, r.right, r.top + 2, nullptr);
  LineTo(dc, r.right, r.bottom - 1);
  SelectObject(dc, previous);
  if (!item.m_strBitmap.IsEmpty()) {
    CRect bitmapRect = r;
    if (selected) bitmapRect.OffsetRect(0, -1);
    DrawTabBitmap(item.m_strBitmap.c_str(), dc, bitmapRect, item.m_bBitmapLeft != 0);
  }
  CRect text = r;
  text.OffsetRect(0, kTabMarginY);
  DrawTextA(dc, item.m_strText.c_str(), item.m_strText.GetLength(), &text, DT_CENTER | DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
}

// A highlight line along the last pixel row, broken where the selected tab opens onto the page.
void CPageTabControl::DrawBaseLine(HDC dc, const RECT& client) const {
  const HPEN previous = SelectObject(dc, HPEN(GetAppDrawResources().highlightPen));
  const int y = int(client.bottom) - 1;
  const bool hasSelected = m_nCurSel >= 0 && m_nCurSel < GetItemCount() && !GetItem(m_nCurSel)->m_rect.IsRectEmpty();
  if (hasSelected) {
    const CRect& selected = GetItem(m_nCurSel)->m_rect;
    MoveToEx(dc, 0, y, nullptr);
    // LineTo leaves out its end point. For a tab from 100 to 196 the line covers 0 to 97 and
    // resumes at 199, just past the card's dark edge at 198.
    LineTo(dc, selected.left - 2, y);
    MoveToEx(dc, selected.right + 3, y, nullptr);
    LineTo(dc, int(client.right) + 1, y);
  } else {
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, int(client.right) + 1, y);
  }
  SelectObject(dc, previous);
}

void CPageTabControl::OnPaint() {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even for a hidden strip, since an update region left standing
  // would bring the paint message back again and again.
  const HDC dc = BeginPaint(m_hWnd, &paint);
  if (m_bShown && dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetAppDrawResources().textColor);
    const HFONT previous = m_fontLight.GetSafeHandle() ? SelectObject(dc, HFONT(m_fontLight)) : nullptr;
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != m_nCurSel && !GetItem(i)->m_rect.IsRectEmpty()) DrawCard(dc, *GetItem(i), false);
    if (m_fontBold.GetSafeHandle()) SelectObject(dc, HFONT(m_fontBold));
    // Drawn after the others because its enlarged card overlaps its neighbours.
    if (m_nCurSel >= 0 && m_nCurSel < GetItemCount() && !GetItem(m_nCurSel)->m_rect.IsRectEmpty())
      DrawCard(dc, *GetItem(m_nCurSel), true);
    CRect client;
    GetClientRect(&client);
    DrawBaseLine(dc, client);
    if (::GetFocus() == m_hWnd && m_nCurSel >= 0 && m_nCurSel < GetItemCount()) {
      CRect focus = GetItem(m_nCurSel)->m_rect;
      focus.OffsetRect(0, kTabGapY);
      // DrawFocusRect inverts pixels, so it relies on the background having been erased first.
      DrawFocusRect(dc, &focus);
    }
    if (previous) SelectObject(dc, previous);
  }
  EndPaint(m_hWnd, &paint);
}
