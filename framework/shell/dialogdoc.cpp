/*
 * Lets the views of a page frame veto its closing: the frame's close handler asks the document,
 * which asks its views, and the base close runs only when none refuses.
 */
#include "framework/shell/dialogdoc.h"

#include "framework/shell/appmainframe.h"
#include "platform/appfw/view.h"

IMPLEMENT_DYNCREATE(CDialogDoc, CDocument)
IMPLEMENT_DYNCREATE(CPMDIChildWnd, CMDIChildWnd)

void CDialogDoc::Serialize(CArchive&) {}

BOOL CDialogDoc::CanViewsClose() {
  const std::vector<CView*> views = GetViews();
  for (CView* view : views)
    if (view->m_hWnd && !view->SendMessage(PWM_QUERY_CLOSE_VIEW, 0, 0)) return FALSE;
  return TRUE;
}

BEGIN_MESSAGE_MAP(CPMDIChildWnd, CMDIChildWnd)
  ON_MESSAGE(PWM_QUERY_CLOSE_FRAME, OnQueryCloseFrame)
  ON_WM_CLOSE()
  ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
  ON_WM_SIZE()
END_MESSAGE_MAP()

LRESULT CPMDIChildWnd::OnQueryCloseFrame(WPARAM, LPARAM) {
  // A frame whose document is no CDialogDoc has nobody to refuse, so it answers 1.
  auto* doc = dynamic_cast<CDialogDoc*>(GetActiveDocument());
  return !doc || doc->CanViewsClose() ? 1 : 0;
}

void CPMDIChildWnd::OnClose() {
  if (!SendMessage(PWM_QUERY_CLOSE_FRAME, 0, 0)) return;
  // Set before the base call, so that size messages arriving while the frame closes are dropped by
  // OnSize.
  m_bClosing = true;
  CMDIChildWnd::OnClose();
}

LRESULT CPMDIChildWnd::OnNcActivateMessage(WPARAM wParam, LPARAM) {
  if (wParam) m_bClosing = false;  // a close that did not go through
  return Default();
}

void CPMDIChildWnd::OnSize(UINT type, int cx, int cy) {
  if (m_bClosing) return;
  CMDIChildWnd::OnSize(type, cx, cy);
}
