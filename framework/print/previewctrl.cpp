#include "framework/print/previewctrl.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "framework/controls/pedit.h"
#include "framework/print/metapages.h"
#include "framework/print/printstrings.h"
#include "framework/text/textres.h"
#include "platform/appfw/controls.h"
#include "platform/appfw/windowdcs.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/units.h"
#include "platform/gdi/windowdc.h"
#include "platform/base/modulestate.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/scrollwindow.h"
#include "platform/ui/styles.h"

namespace {

constexpr int kMaxBarRange = 32000;
constexpr int kLineScroll = 15;
constexpr int kPageGapAt100 = 16;
constexpr UINT kNoCode = 0xFF;
constexpr COLORREF kShadow = RGB(64, 64, 64);

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// A page's frame in pixels of the screen at 100 %: the frame is in hundredths of a millimetre; 0 x 0 when the
// metafile's header cannot be read.
SIZE FrameInPixels(const CMetaPage* page) {
  ENHMETAHEADER header;
  if (!page || !page->metafile || !GetEnhMetaFileHeader(page->metafile, sizeof header, &header)) return SIZE{0, 0};
  const HDC screen = GetDC(nullptr);
  const int horzRes = GetDeviceCaps(screen, HORZRES), horzMm = GetDeviceCaps(screen, HORZSIZE);
  const int vertRes = GetDeviceCaps(screen, VERTRES), vertMm = GetDeviceCaps(screen, VERTSIZE);
  ReleaseDC(nullptr, screen);
  if (horzMm <= 0 || vertMm <= 0) return SIZE{0, 0};
  return SIZE{MulDiv(header.rclFrame.right, horzRes, horzMm * 100), MulDiv(header.rclFrame.bottom, vertRes, vertMm * 100)};
}

SIZE Zoomed(SIZE size, int zoom) { return SIZE{MulDiv(size.cx, zoom, 100), MulDiv(size.cy, zoom, 100)}; }

// Nested size handling is cut off: laying out shows and hides the bars, which sizes the client area again.
bool& SizeHandlingRuns() {
  static bool running = false;
  return running;
}

class CFlag {
 public:
  explicit CFlag(int32_t& flag) : flag_(flag) { flag_ = 1; }
  ~CFlag() { flag_ = 0; }
  CFlag(const CFlag&) = delete;
  CFlag& operator=(const CFlag&) = delete;

 private:
  int32_t& flag_;
};

}  // namespace

// --- CPreviewCtrl ---

IMPLEMENT_DYNAMIC(CPreviewCtrl, CWnd)

CPreviewCtrl::~CPreviewCtrl() = default;

SIZE CPreviewCtrl::GetPageSize(int, bool) { return SIZE{0, 0}; }
SIZE CPreviewCtrl::GetMaxPageSize(bool) { return SIZE{0, 0}; }
CRect CPreviewCtrl::GetViewRect() { return CRect(); }
bool CPreviewCtrl::HitTestPage(POINT, int*) { return false; }
int CPreviewCtrl::SetZoom(int) { return 0; }

CRect CPreviewCtrl::ClientRect() const {
  CRect client;
  GetClientRect(&client);
  return client;
}

HCURSOR CPreviewCtrl::ClickCursor() {
  if (!clickCursor_) clickCursor_ = LoadCursor(AfxGetResourceHandle(), IDC_PREVIEW_CURSOR);
  if (!clickCursor_) clickCursor_ = LoadCursor(nullptr, IDC_CROSS);  // a module without the picture
  return clickCursor_;
}

POINT CPreviewCtrl::GetScrollPixels() const {
  return POINT{::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT) * verticalFactor_};
}

int CPreviewCtrl::ScrollLimit(int bar) const {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!::GetScrollInfo(m_hWnd, bar, &info)) return 0;
  const int limit = std::max(0, info.nMax - std::max(1, int(info.nPage)) + 1);
  return bar == SB_VERT ? limit * verticalFactor_ : limit;
}

void CPreviewCtrl::SetScrollSizes(SIZE total, SIZE page, SIZE line) {
  mapMode_ = MM_TEXT;
  total_ = totalDevice_ = total;
  pageScroll_ = page;
  lineScroll_ = line;
  verticalFactor_ = 1;
  ::SetScrollPos(m_hWnd, SB_HORZ, 0, FALSE);
  ::SetScrollPos(m_hWnd, SB_VERT, 0, FALSE);
  UpdateBars();
}

// The bars the client size needs, each with the client as its page; the vertical one in units of the factor, which
// doubles until the range fits the bar. Showing a bar narrows the client, so the bars are set until it stays.
void CPreviewCtrl::UpdateBars() {
  if (barsUpdating_ || !m_hWnd) return;
  CFlag guard(barsUpdating_);
  const POINT pixels = GetScrollPixels();
  for (int pass = 0; pass < 3; ++pass) {
    const CRect client = ClientRect();
    SCROLLINFO horizontal;
    horizontal.fMask = SIF_ALL;
    horizontal.nMax = std::max(0, int(total_.cx) - 1);
    horizontal.nPage = UINT(std::max(1, Width(client)));
    horizontal.nPos = std::clamp(int(pixels.x), 0, std::max(0, int(total_.cx) - Width(client)));
    ::SetScrollInfo(m_hWnd, SB_HORZ, &horizontal, TRUE);

    int range = int(total_.cy) - Height(client);
    verticalFactor_ = 1;
    while (range > kMaxBarRange) {
      range /= 2;
      verticalFactor_ *= 2;
    }
    SCROLLINFO vertical;
    vertical.fMask = SIF_ALL;
    const int pageUnits = std::max(1, Height(client) / verticalFactor_);
    vertical.nMax = range > 0 ? range + pageUnits - 1 : 0;
    vertical.nPage = UINT(pageUnits);
    vertical.nPos = std::clamp(int(pixels.y) / verticalFactor_, 0, std::max(0, range));
    ::SetScrollInfo(m_hWnd, SB_VERT, &vertical, TRUE);
    if (ClientRect() == client) break;
  }
}

bool CPreviewCtrl::OnScroll(UINT code, int position, bool doScroll) {
  const UINT horizontalCode = code & 0xFF, verticalCode = (code >> 8) & 0xFF;
  const int x = ::GetScrollPos(m_hWnd, SB_HORZ), y = ::GetScrollPos(m_hWnd, SB_VERT);
  int dx = 0, dy = 0;  // dy in units of the vertical bar
  switch (horizontalCode) {
    case SB_LINEUP: dx = -lineScroll_.cx; break;
    case SB_LINEDOWN: dx = lineScroll_.cx; break;
    case SB_PAGEUP: dx = -pageScroll_.cx; break;
    case SB_PAGEDOWN: dx = pageScroll_.cx; break;
    case SB_TOP: dx = -x; break;
    case SB_BOTTOM: dx = INT_MAX / 2; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: dx = position - x; break;
    default: break;
  }
  switch (verticalCode) {
    case SB_LINEUP: dy = -std::max(1, int(lineScroll_.cy)); break;
    case SB_LINEDOWN: dy = std::max(1, int(lineScroll_.cy)); break;
    case SB_PAGEUP: dy = -pageScroll_.cy; break;
    case SB_PAGEDOWN: dy = pageScroll_.cy; break;
    case SB_TOP: dy = -y; break;
    case SB_BOTTOM: dy = INT_MAX / 2 / verticalFactor_; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: dy = position / verticalFactor_ - y; break;
    default: break;
  }
  return OnScrollBy(SIZE{dx, dy * verticalFactor_}, doScroll);
}

bool CPreviewCtrl::OnScrollBy(SIZE delta, bool doScroll) {
  const POINT from = GetScrollPixels();
  const int x = std::clamp(int(from.x) + int(delta.cx), 0, ScrollLimit(SB_HORZ));
  const int y = std::clamp(int(from.y) + int(delta.cy), 0, ScrollLimit(SB_VERT));
  if (x == from.x && y == from.y) return false;
  if (!doScroll) return true;
  ScrollWindow(m_hWnd, from.x - x, from.y - y, nullptr, nullptr);
  ::SetScrollPos(m_hWnd, SB_HORZ, x, TRUE);
  ::SetScrollPos(m_hWnd, SB_VERT, y / verticalFactor_, TRUE);
  Invalidate(FALSE);
  return true;
}

void CPreviewCtrl::OnScrollMessage(int bar, UINT code) {
  SCROLLINFO info;
  info.fMask = SIF_TRACKPOS;
  ::GetScrollInfo(m_hWnd, bar, &info);
  const int position = bar == SB_VERT ? info.nTrackPos * verticalFactor_ : info.nTrackPos;
  // The code word of both bars: the horizontal code in the low byte, the vertical one in the high byte.
  const UINT word = bar == SB_VERT ? (code << 8) | kNoCode : (kNoCode << 8) | code;
  OnScroll(word, position, true);
}

// Ctrl or Shift held: nothing. One notch scrolls the wheel's lines, at most a page; a setting of one page a notch
// (or a single line back) scrolls a page.
void CPreviewCtrl::OnWheel(WPARAM wParam) {
  if (LOWORD(DWORD(wParam)) & (MK_CONTROL | MK_SHIFT)) return;
  const int delta = SHORT(HIWORD(DWORD(wParam)));
  const bool vertical = (GetStyle() & WS_VSCROLL) != 0;
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int page = vertical ? pageScroll_.cy : pageScroll_.cx;
  const int line = vertical ? lineScroll_.cy : lineScroll_.cx;
  int amount = 0;
  const int notches = lines == WHEEL_PAGESCROLL ? 0 : MulDiv(-delta, int(lines), WHEEL_DELTA);
  if (notches == -1 || lines == WHEEL_PAGESCROLL)
    amount = delta > 0 ? -page : page;
  else
    amount = std::min(notches * line, page);
  const bool scrolled = OnScrollBy(vertical ? SIZE{0, amount} : SIZE{amount, 0}, true);
  if (scrolled) UpdateWindow();
}

LRESULT CPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HSCROLL:
      OnScrollMessage(SB_HORZ, LOWORD(DWORD(wParam)));
      return 0;
    case WM_VSCROLL:
      OnScrollMessage(SB_VERT, LOWORD(DWORD(wParam)));
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(wParam);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// --- CPreviewCtrlMeta ---

IMPLEMENT_DYNAMIC(CPreviewCtrlMeta, CPreviewCtrl)

int CPreviewCtrlMeta::GetPageCount() const { return pages_ ? pages_->GetPageCount() : 0; }

SIZE CPreviewCtrlMeta::GetPageSize(int index, bool zoomed) {
  if (index < 0 || index >= GetPageCount()) return GetMaxPageSize(zoomed);
  return Zoomed(FrameInPixels(pages_->GetPage(index)), zoom_);
}

SIZE CPreviewCtrlMeta::GetMaxPageSize(bool zoomed) {
  if (largestPage_.cx <= 0 && largestPage_.cy <= 0) {
    SIZE largest{0, 0};
    for (int i = 0; i < GetPageCount(); ++i) {
      const SIZE frame = FrameInPixels(pages_->GetPage(i));
      if (frame.cx <= 0 || frame.cy <= 0) return SIZE{0, 0};  // asked again next time
      largest = SIZE{std::max(largest.cx, frame.cx), std::max(largest.cy, frame.cy)};
    }
    largestPage_ = largest;
  }
  return zoomed ? Zoomed(largestPage_, zoom_) : largestPage_;
}

CRect CPreviewCtrlMeta::GetViewRect() { return ClientRect(); }

int CPreviewCtrlMeta::Step() { return int(GetMaxPageSize(true).cy) + pageGap_; }

CRect CPreviewCtrlMeta::PageRect(int index) {
  const SIZE size = GetPageSize(index, true);
  const CRect client = ClientRect();
  const POINT scroll = GetScrollPixels();
  const int left = size.cx < Width(client) ? (Width(client) - size.cx) / 2 : pageInset_;
  const int top = pageGap_ + index * Step();
  return CRect(left - scroll.x, top - scroll.y, left - scroll.x + size.cx, top - scroll.y + size.cy);
}

bool CPreviewCtrlMeta::HitTestPage(POINT point, int* page) {
  const int step = Step();
  if (step <= 0) return false;
  const int top = GetScrollPixels().y;
  const int bottom = ClientRect().bottom + top;
  for (int i = top / step; i < GetPageCount() && i * step < bottom; ++i) {
    const CRect rect = PageRect(i);
    if (!PtInRect(&rect, point)) continue;
    if (page) *page = i;
    return true;
  }
  return false;
}

int CPreviewCtrlMeta::SetZoom(int zoom) {
  if ((zoom < 1 || zoom > 9999) && zoom != kZoomWholePage && zoom != kZoomFullWidth) zoom = 100;
  const CRect client = ClientRect();
  return ZoomAt(zoom, client.CenterPoint());
}

int CPreviewCtrlMeta::ZoomAt(int zoom, POINT point) {
  if (zooming_) return zoom_;
  CFlag guard(zooming_);
  const int before = zoom_;
  const POINT scroll = GetScrollPixels();
  // The point in units of 1/100 pixel at 100 %, so that it survives the change of zoom.
  const POINT document{MulDiv(point.x + scroll.x, 10000, zoom_), MulDiv(point.y + scroll.y, 10000, zoom_)};
  ApplyZoom(zoom);
  CenterOn(POINT{MulDiv(document.x, zoom_, 10000), MulDiv(document.y, zoom_, 10000)});
  UpdatePageText();
  return before;
}

void CPreviewCtrlMeta::ApplyZoom(int zoom) {
  if (zoom != kZoomKeep) {
    if (zoom == 0) zoom = 100;
    zoomMode_ = zoom == kZoomFullWidth ? kZoomFullWidth : zoom == kZoomWholePage ? kZoomWholePage : 0;
    if (zoomMode_ == 0) zoom_ = zoom;
  }
  LayOut();
}

// The layout at the zoom (fitted again in a fit mode): the scroll sizes, both positions at 0, the bars.
void CPreviewCtrlMeta::LayOut() {
  if (!m_hWnd) return;
  for (int pass = 0; pass < 3; ++pass) {
    const CRect client = ClientRect();
    if (zoomMode_ != 0) zoom_ = FitZoom();
    pageGap_ = MulDiv(kPageGapAt100, zoom_, 100);
    pageInset_ = 1;
    const SIZE largest = GetMaxPageSize(true);
    const int count = GetPageCount();
    const SIZE total{largest.cx + 2 * pageInset_, count * largest.cy + (count + 1) * pageGap_};
    SetScrollSizes(total, SIZE{Width(client) * 29 / 30, Height(client) * 29 / 30}, SIZE{kLineScroll, kLineScroll});
    if (ClientRect() == client) break;
  }
  if (zoomBox_ && zoomBox_->m_hWnd) zoomBox_->SetWindowText(FormatZoom());
  Invalidate(FALSE);
  if (CWnd* parent = GetParent()) parent->Invalidate(FALSE);
}

// The zoom at which the largest page fits the client area: its width (full width) or all of it (whole page). A
// page whose size is not known (its metafile cannot be read) gives 100 %.
int CPreviewCtrlMeta::FitZoom() {
  const SIZE page = GetMaxPageSize(false);
  if (page.cx <= 0 || page.cy <= 0) return 100;
  const CRect client = ClientRect();
  const double widthRatio = double(Width(client)) / double(page.cx);
  const double heightRatio = zoomMode_ == kZoomWholePage ? double(Height(client)) / double(page.cy) : 10000.0;
  const int zoom = int(100.0 * std::min(widthRatio, heightRatio)) - 1;
  return zoom < 1 ? 100 : zoom;
}

void CPreviewCtrlMeta::CenterOn(POINT point) {
  const CRect client = ClientRect();
  const POINT scroll = GetScrollPixels();
  OnScrollBy(SIZE{point.x - Width(client) / 2 - scroll.x, point.y - Height(client) / 2 - scroll.y}, true);
}

void CPreviewCtrlMeta::SetZoomBox(CComboBox* box) {
  zoomBox_ = box;
  FillZoomBox();
}

void CPreviewCtrlMeta::FillZoomBox() {
  if (!zoomBox_ || !zoomBox_->m_hWnd) return;
  RegisterPrintStrings();
  zoomBox_->ResetContent();
  zoomBox_->AddString(LoadResString(IDS_ZOOM_WHOLE_PAGE));
  zoomBox_->AddString(LoadResString(IDS_ZOOM_FULL_WIDTH));
  for (const char* percent : {"100%", "10%", "50%", "75%", "150%", "200%"}) zoomBox_->AddString(percent);
  zoomBox_->SetCurSel(2);
  ApplyZoomFromBox();
}

void CPreviewCtrlMeta::ApplyZoomFromBox() {
  if (!zoomBox_ || !zoomBox_->m_hWnd) return;
  CString text;
  zoomBox_->GetWindowText(text);
  int zoom = std::atoi(text);
  if (zoom == 0) zoom = text.Left(1) == "F" ? kZoomFullWidth : text.Left(1) == "H" ? kZoomWholePage : 100;
  SetZoom(zoom);
  zoomBox_->SetWindowText(FormatZoom());
}

CString CPreviewCtrlMeta::FormatZoom() const {
  CString text;
  if (zoomMode_ == kZoomWholePage || zoomMode_ == kZoomFullWidth)
    text.Format("%c%d%%", zoomMode_ == kZoomWholePage ? 'H' : 'F', zoom_);
  else
    text.Format("%d%%", zoom_);
  return text;
}

void CPreviewCtrlMeta::GoToPage(int page) {
  const int count = GetPageCount();
  currentPage_ = std::max(0, std::min(page, count - 1));
  if (count == 0) return;
  const int position =
      (currentPage_ * int(GetMaxPageSize(true).cy) + (currentPage_ + 1) * pageGap_) / verticalFactor_;
  OnScrollBy(SIZE{0, position * verticalFactor_ - GetScrollPixels().y}, true);
  UpdatePageText();
  Invalidate(FALSE);
}

void CPreviewCtrlMeta::Refresh() {
  GoToPage(0);
  UpdateBars();
  SetZoom(zoomMode_ != 0 ? zoomMode_ : zoom_);
}

// The pages in view: the first whose band reaches the top of the client area to the last whose top lies above its
// bottom.
void CPreviewCtrlMeta::UpdatePageText() {
  const int count = GetPageCount(), step = Step();
  if (!pageField_ || !pageField_->m_hWnd || count == 0 || step <= 0) return;
  const int top = GetScrollPixels().y;
  const int height = Height(ClientRect());
  int first = top / step;
  int last = std::min((top + height) / step, count - 1);
  if (last > 0 && pageGap_ + last * step >= top + height) --last;
  first = std::min(first, last);
  CString text;
  if (first == last)
    text.Format("%d", first + 1);
  else
    text.Format("%d-%d", first + 1, last + 1);
  pageField_->SetText(text);
  currentPage_ = first;
}

void CPreviewCtrlMeta::Paint() {
  CPaintDC paint(this);
  const HDC dc = paint.m_hDC;
  const CRect client = ClientRect();
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  const int step = Step();
  if (step <= 0) return;
  const int top = GetScrollPixels().y;
  const HBRUSH shadow = CreateSolidBrush(kShadow);
  for (int i = top / step; i < GetPageCount() && i * step < client.bottom + top; ++i) {
    const CMetaPage* page = pages_->GetPage(i);
    if (!page) break;
    const CRect sheet = PageRect(i);
    CRect shade = sheet;
    shade.OffsetRect(pageGap_ / 5, pageGap_ / 5);
    FillRect(dc, &shade, shadow);
    FillRect(dc, &sheet, HBRUSH(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &sheet, HBRUSH(GetStockObject(BLACK_BRUSH)));
    CRect target = sheet;
    if (page->scaleX != 100) target.right = target.left + MulDiv(target.Width(), page->scaleX, 100);
    if (page->scaleY != 100) target.bottom = target.top + MulDiv(target.Height(), page->scaleY, 100);
    if (page->metafile) PlayEnhMetaFile(dc, page->metafile, &target);
  }
  DeleteObject(shadow);
}

// Each click on a page zooms about the clicked point to the next of full width, 100 % and the whole page.
void CPreviewCtrlMeta::OnLeftButton(POINT point) {
  if (!HitTestPage(point, nullptr)) return;
  clickMode_ = clickMode_ == 2 ? 0 : clickMode_ + 1;
  static constexpr int kClickZooms[] = {kZoomWholePage, kZoomFullWidth, 100};
  ZoomAt(kClickZooms[clickMode_], point);
}

void CPreviewCtrlMeta::OnSize(WPARAM type, LPARAM size) {
  if (type == 0 && size == 0) {  // posted by the dialog: the zoom box text only
    if (zoomBox_ && zoomBox_->m_hWnd) zoomBox_->SetWindowText(FormatZoom());
    return;
  }
  if (SizeHandlingRuns() || zooming_ || barsUpdating_) return;
  SizeHandlingRuns() = true;
  LayOut();
  UpdatePageText();
  SizeHandlingRuns() = false;
}

LRESULT CPreviewCtrlMeta::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      OnSize(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLeftButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_CHAR:
      return 0;
    case WM_RBUTTONDOWN: {
      CWnd* parent = GetParent();
      if (GetCapture() || !parent) return 0;
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      MapWindowPoints(m_hWnd, parent->m_hWnd, &point, 1);
      parent->SendMessage(WM_RBUTTONDOWN, wParam, MAKELPARAM(WORD(point.x), WORD(point.y)));
      return 0;
    }
    case WM_SETCURSOR: {
      POINT point{};
      GetCursorPos(&point);
      ScreenToClient(&point);
      SetCursor(HitTestPage(point, nullptr) ? ClickCursor() : LoadCursor(nullptr, IDC_ARROW));
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
      const LRESULT result = CPreviewCtrl::WindowProc(message, wParam, lParam);
      UpdatePageText();
      return result;
    }
    default:
      return CPreviewCtrl::WindowProc(message, wParam, lParam);
  }
}
