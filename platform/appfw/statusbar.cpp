#include "platform/appfw/statusbar.h"

#include "platform/appfw/windowdcs.h"
#include "platform/appfw/wndclass.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"

namespace {

constexpr const char* kClassName = "msctls_statusbar32";
constexpr int kGap = 2, kTextMargin = 3, kGripWidth = 12;

}  // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

BEGIN_MESSAGE_MAP(CStatusBar, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!parent || !parent->m_hWnd) return FALSE;
  EnsureWindowClass(kClassName);
  RECT client{};
  parent->GetClientRect(&client);
  constexpr int kHeight = 20;
  const RECT rect{client.left, client.bottom - kHeight, client.right, client.bottom};
  return CWnd::Create(kClassName, "", style | WS_CHILD, rect, parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  if (count < 0 || (count > 0 && !ids)) return FALSE;
  panes_.assign(size_t(count), Pane{});
  for (int i = 0; i < count; ++i) panes_[size_t(i)].id = ids[i];
  if (!panes_.empty()) panes_.front().style = SBPS_NOBORDERS | SBPS_STRETCH;
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  if (!IsPane(index)) return;
  const Pane& pane = panes_[size_t(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (!IsPane(index)) return;
  Pane& pane = panes_[size_t(index)];
  pane.id = id;
  pane.style = style;
  pane.width = width < 0 ? 0 : width;
  if (m_hWnd) Invalidate();
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
  if (!IsPane(index)) return FALSE;
  panes_[size_t(index)].text = text ? text : "";
  // The pane is drawn with the bar's next paint, as the other panes are: a start that sets several panes paints
  // the bar once.
  if (m_hWnd && update) Invalidate();
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const { return IsPane(index) ? panes_[size_t(index)].text : CString(); }

void CStatusBar::GetItemRect(int index, RECT* rect) const {
  if (!rect) return;
  *rect = RECT{};
  if (!IsPane(index) || !m_hWnd) return;
  RECT client{};
  GetClientRect(&client);
  int right = client.right - kGripWidth;
  // The fixed panes from the right; the first pane stretches over the rest.
  for (int i = GetCount() - 1; i >= 0; --i) {
    const int width = i == 0 ? right - kGap : panes_[size_t(i)].width + 2 * kTextMargin;
    const RECT pane{right - width, client.top + kGap, right, client.bottom - 1};
    if (i == index) {
      *rect = pane;
      return;
    }
    right = pane.left - kGap;
  }
}

int CStatusBar::GetTextWidth(const char* text) const {
  const HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  const CString value = text ? text : "";
  GetTextExtentPoint32A(dc, value.c_str(), value.GetLength(), &size);
  DeleteDC(dc);
  return int(size.cx);
}

void CStatusBar::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < GetCount(); ++i) {
    RECT pane{};
    GetItemRect(i, &pane);
    if (!(panes_[size_t(i)].style & SBPS_NOBORDERS)) DrawEdge(dc, &pane, BDR_SUNKENOUTER, BF_RECT);
    RECT text = pane;
    text.left += kTextMargin;
    const CString& value = panes_[size_t(i)].text;
    DrawTextA(dc, value.c_str(), value.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}
