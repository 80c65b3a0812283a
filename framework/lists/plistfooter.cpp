#include "framework/lists/plistfooter.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/lists/pbaselist.h"
#include "framework/lists/plistheader.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/paint.h"

namespace {
constexpr int kCaptionInset = 7;
}

CPListFooter::~CPListFooter() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPListFooter::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_STATIC, "", style, rect, parent, id);
}

void CPListFooter::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  CRect client;
  GetClientRect(&client);
  const HFONT font = CreateFontA(client.Height() - kCaptionInset, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                 0, "MS Sans Serif");
  const HFONT oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const HWND parent = ::GetParent(m_hWnd);
  SetTextColor(dc, parent ? COLORREF(::SendMessage(parent, PWM_GET_TEXTCOLOR, 0, 0)) : GetSysColor(COLOR_WINDOWTEXT));
  if (owner_) owner_->DrawFooter(dc);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  EndPaint(m_hWnd, &paint);
}

LRESULT CPListFooter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      if (!owner_) break;
      CRect client;
      GetClientRect(&client);
      FillSolidRect(reinterpret_cast<HDC>(wParam), &client, DialogBackColorOf(::GetParent(m_hWnd)));
      return 1;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      Invalidate();
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
