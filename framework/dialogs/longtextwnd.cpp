#include "framework/dialogs/longtextwnd.h"

#include <algorithm>

#include "framework/markup/mldc.h"
#include "framework/values/textutil.h"
#include "platform/appfw/gdiobj.h"
#include "platform/appfw/resourceexception.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/scrollwindow.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* kClassName = "PTextWnd";
constexpr UINT kMarkupFormat = DT_WORDBREAK | DT_NOPREFIX;
constexpr int kWheelLines = 3;  // line steps of one notch of the mouse wheel

// Class style 0, the arrow cursor, no background brush (the window fills its own background), no icon.
bool RegisterTextWndClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kClassName, &existing)) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  return RegisterClass(&wc) != 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTextWnd, CWnd)

BEGIN_MESSAGE_MAP(CTextWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_VSCROLL()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
END_MESSAGE_MAP()

CTextWnd::CTextWnd(const char* text, COLORREF background, int marginX, int marginY)
    : text_(text), background_(background), marginX_(marginX), marginY_(marginY) {}

CTextWnd::~CTextWnd() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

void CTextWnd::PostNcDestroy() {}

BOOL CTextWnd::CreateInPlace(DWORD style, CWnd* parent, int controlId) {
  CRect rect(0, 0, 0, 0);
  if (CWnd* control = parent ? parent->GetDlgItem(controlId) : nullptr) {
    control->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    control->DestroyWindow();
  }
  RegisterTextWndClass();
  return CreateEx(0, kClassName, "", style, rect.left, rect.top, rect.Width(), rect.Height(),
                  parent ? parent->m_hWnd : nullptr, HMENU(uintptr_t(controlId)));
}

void CTextWnd::SetText(const char* text) {
  text_ = text;
  if (!m_hWnd) return;
  Invalidate(TRUE);
  Layout();
}

int CTextWnd::OnCreate(CREATESTRUCT* create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  Layout();
  return 0;
}

void CTextWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Layout();
}

CRect CTextWnd::TextRect() const {
  CRect rect;
  GetClientRect(&rect);
  rect.DeflateRect(marginX_, marginY_);
  return rect;
}

int CTextWnd::ApplyFont(CMLDC& dc) {
  if (fontSize == 0) fontSize = 8;
  if (!fontName[0]) StrCopyN(fontName, "Arial", int(sizeof fontName));
  dc.SetBaseFont(fontName, -MulDiv(fontSize, dc.GetDeviceCaps(LOGPIXELSY), 72), bold != 0, false, false);
  CFont* previous = dc.CreateMarkupFont(false, 100, bold != 0, false, false);
  const int height = dc.GetLineHeight();
  if (previous) ::DeleteObject(dc.SelectObject(previous->m_hObject));
  return height;
}

void CTextWnd::Layout() {
  if (!text_ || !m_hWnd) return;
  try {
    CMLDC dc(m_hWnd, FALSE);
    CRect rect = TextRect();
    pageHeight_ = rect.Height();
    lineHeight_ = ApplyFont(dc);
    // The whole text is measured: lines may run past the page.
    const int textHeight = dc.DrawMarkup(kMarkupScreen, text_, -1, &rect, 0, 0, kMarkupFormat | DT_NOCLIP, FALSE);
    const int line = std::max(lineHeight_, 1);
    int range = textHeight <= pageHeight_ ? 0 : ((textHeight - pageHeight_) / line + 1) * line;
    if (keepScrollBar) range = std::max(range, 1);
    scrollOffset_ = 0;
    ::SetScrollRange(m_hWnd, SB_VERT, 0, range, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, 0, TRUE);
  } catch (const CResourceException&) {
    // No display context: the text keeps its last layout.
  }
}

void CTextWnd::OnPaint() {
  try {
    CMLDC dc(m_hWnd, TRUE);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, background_);
    if (!text_ || !*text_) return;
    // Scrolled text never covers the margins above and below it.
    dc.ExcludeClipRect(client.left, client.top, client.right, client.top + marginY_);
    dc.ExcludeClipRect(client.left, client.bottom - marginY_, client.right, client.bottom);
    CRect rect = TextRect();
    rect.top -= scrollOffset_;
    const int line = ApplyFont(dc);
    rect.bottom += line;  // a partly shown last line is drawn too
    dc.SetBkMode(TRANSPARENT);
    dc.DrawMarkup(kMarkupScreen, text_, -1, &rect, 0, 0, kMarkupFormat, TRUE);
  } catch (const CResourceException&) {
    ::ValidateRect(m_hWnd, nullptr);
  }
}

// The step in pixels of a scroll code; line = the line height, page = the page height.
int CTextWnd::ScrollStep(UINT code, UINT pos, int current, int maximum) const {
  const int line = lineHeight_;
  const int page = pageHeight_;
  switch (code) {
    case SB_LINEUP: return -line;
    case SB_LINEDOWN: return line;
    case SB_PAGEUP: return std::min(-line, line - page);
    case SB_PAGEDOWN: return std::max(page - line, line);
    case SB_THUMBPOSITION: return int(pos) - current;
    case SB_TOP: return -current;
    case SB_BOTTOM: return maximum - current;
    default: return 0;
  }
}

void CTextWnd::OnVScroll(UINT code, UINT pos, CWnd*) {
  const int current = ::GetScrollPos(m_hWnd, SB_VERT);
  int minimum = 0, maximum = 0;
  ::GetScrollRange(m_hWnd, SB_VERT, &minimum, &maximum);
  int step = ScrollStep(code, pos, current, maximum);
  if (current + step < 0 || current + step > maximum) return;
  if (lineHeight_ > 0) step = lineHeight_ * (step / lineHeight_);  // whole lines, cut toward zero
  ::SetScrollPos(m_hWnd, SB_VERT, current + step, TRUE);
  UpdateWindow();
  const CRect inside = TextRect();
  ::ScrollWindow(m_hWnd, 0, -step, &inside, &inside);
  scrollOffset_ += step;
}

int ScrollCodeOfKey(UINT key) {
  const struct {
    UINT key;
    int code;
  } keys[] = {{VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},
              {VK_END, SB_BOTTOM},   {VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}};
  for (const auto& k : keys)
    if (k.key == key) return k.code;
  return -1;
}

void CTextWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const int code = ScrollCodeOfKey(key);
  if (code < 0) return CWnd::OnKeyDown(key, repeat, flags);
  SendMessage(WM_VSCROLL, WPARAM(code), 0);
}

// The dialog's buttons pass the wheel on to the text: each notch is three line steps.
LRESULT CTextWnd::OnMouseWheel(WPARAM wParam, LPARAM) {
  const int notches = SHORT(HIWORD(DWORD(wParam))) / 120;
  const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (int i = 0; i < std::abs(notches) * kWheelLines; ++i) SendMessage(WM_VSCROLL, code, 0);
  return 0;
}

void CTextWnd::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  CWnd::OnLButtonDown(flags, point);
}

UINT CTextWnd::OnGetDlgCode() { return UINT(DLGC_WANTARROWS); }
