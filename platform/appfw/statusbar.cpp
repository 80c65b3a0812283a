#include "platform/appfw/statusbar.h"

#include "platform/appfw/wndclass.h"

namespace {

constexpr const char* kClassName = "msctls_statusbar32";

}  // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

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
  if (m_hWnd) {
    Invalidate();
    if (update) UpdateWindow();
  }
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const { return IsPane(index) ? panes_[size_t(index)].text : CString(); }
