#include "framework/shell/appview.h"

#include "framework/controls/ctrlmessages.h"

IMPLEMENT_DYNAMIC(CAppView, CScrollView)

BEGIN_MESSAGE_MAP(CAppView, CScrollView)
  ON_WM_CREATE()
  ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
  ON_MESSAGE(PWM_VIEW_READY, OnViewReady)
  ON_MESSAGE(PWM_QUERY_LEAVE, OnQueryLeave)
END_MESSAGE_MAP()

BOOL CAppView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) return CScrollView::OnCommand(wParam, lParam);
  switch (ReflectControlCommand(m_hWnd, wParam, lParam)) {
    case CtrlCommandOutcome::Refused: return FALSE;
    case CtrlCommandOutcome::Taken: return TRUE;
    case CtrlCommandOutcome::Route: break;
  }
  return CScrollView::OnCommand(wParam, lParam);
}

void CAppView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  PostMessage(PWM_VIEW_READY, 0, 0);
}

void CAppView::OnDraw(CDC*) {}

CString CAppView::FormatListText(const char* text) {
  CString formatted = text ? text : "";
  formatted.Replace("\t", " - ");
  return formatted;
}

int CAppView::OnCreate(CREATESTRUCT* cs) {
  CScrollView::OnCreate(cs);
  return 0;
}
