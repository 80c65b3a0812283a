#include "framework/dialogs/appsupportstatus.h"

#include <cstring>

#include "platform/appfw/statusbar.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"

namespace {

HWND FindDescendant(HWND parent, int id) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND found = FindDescendant(child, id)) return found;
  }
  return nullptr;
}

CStatusBar* MainStatusBar() {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->m_hWnd) return nullptr;
  const HWND bar = FindDescendant(main->m_hWnd, int(AFX_IDW_STATUS_BAR));
  return bar ? DYNAMIC_DOWNCAST(CStatusBar, CWnd::FromHandlePermanent(bar)) : nullptr;
}

int TextWidth(CStatusBar& bar, const char* text) {
  HDC dc = GetDC(bar.m_hWnd);
  if (!dc) return 0;
  const HFONT font = bar.GetFont();
  HFONT previous = font ? SelectObject(dc, font) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &extent);
  if (previous) SelectObject(dc, previous);
  ReleaseDC(bar.m_hWnd, dc);
  return extent.cx;
}

struct PaneInfo {
  UINT id = 0;
  UINT style = 0;
  int width = 0;
};

// The main window's status bar when it has the pane, with the pane's info.
CStatusBar* PaneOfMainBar(int pane, PaneInfo& info) {
  CStatusBar* bar = MainStatusBar();
  if (!bar || pane < 0 || pane >= bar->GetCount()) return nullptr;
  bar->GetPaneInfo(pane, info.id, info.style, info.width);
  return bar;
}

}  // namespace

void SetStatusPaneText(int pane, const char* text) {
  PaneInfo info;
  CStatusBar* bar = PaneOfMainBar(pane, info);
  if (!bar) return;
  if (text && *text) {
    info.width = TextWidth(*bar, text);
    if (info.width != 0) info.width += 2;
  }
  bar->SetPaneInfo(pane, info.id, info.style, info.width);
  bar->SetPaneText(pane, text ? text : "");
  bar->Invalidate();
}

void ResetStatusPane(int pane) {
  PaneInfo info;
  if (CStatusBar* bar = PaneOfMainBar(pane, info)) bar->SetPaneInfo(pane, info.id, SBPS_NOBORDERS, 0);
}
