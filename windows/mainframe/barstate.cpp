// The frame's saved bar state under "FjolmarBarState": which control bars there were, whether each was shown
// and where the navigation bar was docked. A state that names a bar the frame no longer has was written by
// another build of the frame, so it is ignored as a whole rather than applied in part.

#include "framework/shell/navigatebar.h"
#include "platform/appfw/statusbar.h"
#include "platform/appfw/winapp.h"
#include "windows/mainframe/mainframe.h"

namespace {

constexpr char kBarStateSummary[] = "%s-Summary";
constexpr char kBarStateBar[] = "%s-Bar%d";
constexpr int kBarStateMaxBars = 64;

CString BarStateSection(const char* format, const char* name, int index = 0) {
  CString section;
  section.Format(format, name, index);
  return section;
}

// The frame's control bars by their ids.
CWnd* FindControlBar(CMainFrame& frame, UINT id) {
  if (CNavigateBar* bar = frame.GetNavigateBar(); bar && id == kNavigateBarId) return bar;
  if (id == AFX_IDW_TOOLBAR && frame.m_wndToolBar.m_hWnd) return &frame.m_wndToolBar;
  if (id == AFX_IDW_STATUS_BAR && frame.m_wndStatusBar.m_hWnd) return &frame.m_wndStatusBar;
  return nullptr;
}

}  // namespace

void CMainFrame::SaveBarState(const char* name) {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  const UINT ids[] = {AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR, kNavigateBarId};
  int count = 0;
  for (const UINT id : ids) {
    CWnd* bar = FindControlBar(*this, id);
    if (!bar) continue;
    const CString section = BarStateSection(kBarStateBar, name, count++);
    app->WriteProfileInt(section, "BarID", int(id));
    app->WriteProfileInt(section, "Visible", bar->IsWindowVisible() ? 1 : 0);
    if (id == kNavigateBarId) app->WriteProfileInt(section, "Docking", int(GetNavigateBar()->GetDockSide()));
  }
  app->WriteProfileInt(BarStateSection(kBarStateSummary, name), "Bars", count);
}

bool CMainFrame::IsBarStateValid(const char* name) {
  CWinApp* app = AfxGetApp();
  if (!app) return false;
  const int count = int(app->GetProfileInt(BarStateSection(kBarStateSummary, name), "Bars", 0));
  if (count <= 0 || count > kBarStateMaxBars) return false;
  for (int i = 0; i < count; ++i) {
    const UINT id = app->GetProfileInt(BarStateSection(kBarStateBar, name, i), "BarID", 0) % 65536;
    if (!FindControlBar(*this, id)) return false;
  }
  return true;
}

// Docks the navigation bar where it was; it docks only left or right.
void CMainFrame::LoadBarState(const char* name) {
  CWinApp* app = AfxGetApp();
  CNavigateBar* navigator = GetNavigateBar();
  if (!app || !navigator) return;
  const int count = int(app->GetProfileInt(BarStateSection(kBarStateSummary, name), "Bars", 0));
  for (int i = 0; i < count; ++i) {
    const CString section = BarStateSection(kBarStateBar, name, i);
    if (app->GetProfileInt(section, "BarID", 0) % 65536 != kNavigateBarId) continue;
    const int side = int(app->GetProfileInt(section, "Docking", int(NavDock::kLeft)));
    navigator->Dock(side == int(NavDock::kRight) ? NavDock::kRight : NavDock::kLeft);
  }
}
