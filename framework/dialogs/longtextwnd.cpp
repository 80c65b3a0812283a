#include "framework/dialogs/longtextwnd.h"

#include <algorithm>

#include "platform/appfw/wndclass.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"

namespace {

constexpr const char* kClassName = "QORVI_TEXTWND";

}  // namespace

BEGIN_MESSAGE_MAP(CTextWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
END_MESSAGE_MAP()

CTextWnd::CTextWnd(DWORD style, COLORREF background, int marginX, int marginY)
    : style_(style), background_(background), marginX_(marginX), marginY_(marginY) {}

CTextWnd::~CTextWnd() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  if (font_) DeleteObject(font_);
}

void CTextWnd::PostNcDestroy() {}

BOOL CTextWnd::CreateInPlace(CWnd* dialog, int placeholderId, DWORD style) {
  CWnd* placeholder = dialog ? dialog->GetDlgItem(placeholderId) : nullptr;
  if (!placeholder) return FALSE;
  RECT rect{};
  placeholder->GetWindowRect(&rect);
  dialog->ScreenToClient(&rect);
  const HWND before = placeholder->m_hWnd;
  ::DestroyWindow(before);
  EnsureWindowClass(kClassName);
  if (!CreateEx(0, kClassName, "", style | style_, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, dialog->m_hWnd, HMENU(uintptr_t(placeholderId))))
    return FALSE;
  MeasureLines();
  return TRUE;
}

void CTextWnd::SetText(const char* text) {
  text_ = text;
  SplitLines();
  firstLine_ = 0;
  MeasureLines();
  if (m_hWnd) Invalidate();
}

void CTextWnd::SplitLines() {
  lines_.clear();
  if (!text_ || !*text_) return;
  const char* start = text_;
  for (const char* p = text_;; ++p) {
    if (*p == '\n' || *p == '\0') {
      int length = int(p - start);
      if (length > 0 && start[length - 1] == '\r') --length;
      lines_.emplace_back(start, length);
      if (*p == '\0') break;
      start = p + 1;
    }
  }
  if (!lines_.empty() && lines_.back().IsEmpty()) lines_.pop_back();  // a final line break ends the last line
}

HFONT CTextWnd::Font() {
  const CString key = fontFace + CString(std::to_string(fontSize));
  if (font_ && key == fontKey_) return font_;
  if (font_) DeleteObject(font_);
  HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) DeleteDC(screen);
  LOGFONTA font{};
  font.lfHeight = -((fontSize * dpi + 36) / 72);
  font.lfWeight = 400;
  const CString face = fontFace.Left(LF_FACESIZE - 1);
  std::copy_n(face.c_str(), face.GetLength() + 1, font.lfFaceName);
  font_ = CreateFontIndirectA(&font);
  fontKey_ = key;
  return font_;
}

void CTextWnd::MeasureLines() {
  if (!m_hWnd) return;
  HDC dc = GetDC(m_hWnd);
  if (dc) {
    HFONT previous = SelectObject(dc, Font());
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics) && metrics.tmHeight > 0) lineHeight_ = int(metrics.tmHeight);
    SelectObject(dc, previous);
    ReleaseDC(m_hWnd, dc);
  }
  UpdateScrollBar();
}

int CTextWnd::GetLinesPerPage() const {
  if (!m_hWnd) return 1;
  RECT client{};
  GetClientRect(&client);
  return std::max(1, int(client.bottom - client.top - 2 * marginY_) / std::max(lineHeight_, 1));
}

void CTextWnd::UpdateScrollBar() {
  if (!m_hWnd) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(GetLineCount() - 1, 0);
  info.nPage = UINT(GetLinesPerPage());
  info.nPos = firstLine_;
  SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CTextWnd::ScrollTo(int line) {
  const int last = std::max(GetLineCount() - GetLinesPerPage(), 0);
  line = std::clamp(line, 0, last);
  if (line == firstLine_) return;
  firstLine_ = line;
  UpdateScrollBar();
  Invalidate();
}

void CTextWnd::OnVScroll(UINT code, UINT pos, CWnd*) {
  const int page = GetLinesPerPage();
  switch (code) {
    case SB_LINEUP: return ScrollTo(firstLine_ - 1);
    case SB_LINEDOWN: return ScrollTo(firstLine_ + 1);
    case SB_PAGEUP: return ScrollTo(firstLine_ - page);
    case SB_PAGEDOWN: return ScrollTo(firstLine_ + page);
    case SB_TOP: return ScrollTo(0);
    case SB_BOTTOM: return ScrollTo(GetLineCount());
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return ScrollTo(int(pos));
    default: return;
  }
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
  if (code >= 0) return OnVScroll(UINT(code), 0, nullptr);
  CWnd::OnKeyDown(key, repeat, flags);
}

LRESULT CTextWnd::OnMouseWheel(WPARAM wParam, LPARAM) {
  const int delta = SHORT(HIWORD(DWORD(wParam)));
  ScrollTo(firstLine_ - delta / 120 * 3);
  return 0;
}

void CTextWnd::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  CWnd::OnLButtonDown(flags, point);
}

UINT CTextWnd::OnGetDlgCode() { return UINT(DLGC_WANTARROWS); }

void CTextWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  UpdateScrollBar();
  ScrollTo(firstLine_);
}

void CTextWnd::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  if (!dc) return;
  RECT client{};
  GetClientRect(&client);
  HBRUSH brush = CreateSolidBrush(background_);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  HFONT previous = SelectObject(dc, Font());
  SetBkMode(dc, TRANSPARENT);
  int y = marginY_;
  for (int line = firstLine_; line < GetLineCount() && y < client.bottom; ++line, y += lineHeight_) {
    RECT row{LONG(marginX_), LONG(y), LONG(client.right - marginX_), LONG(y + lineHeight_)};
    DrawTextA(dc, lines_[size_t(line)], -1, &row, DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
  }
  SelectObject(dc, previous);
  EndPaint(m_hWnd, &paint);
}
