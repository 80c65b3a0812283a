#include "windows/forms/window/blksplitterwnd.h"

#include "platform/appfw/view.h"
#include "windows/forms/window/formwindowmessages.h"

IMPLEMENT_DYNAMIC(CBlkSplitterWnd, CSplitterWnd)
IMPLEMENT_DYNCREATE(CSplitterMDI, CMDI)

BEGIN_MESSAGE_MAP(CSplitterMDI, CMDI)
  ON_MESSAGE(PWM_ACTIVE_PANE, OnActivePane)
END_MESSAGE_MAP()

BOOL CBlkSplitterWnd::CreatePanes(CWnd* frame, CCreateContext* context, UINT id) {
  return Create(frame, kMaxRows, 1, kMinPane, context, WS_CHILD | WS_VISIBLE | SPLS_DYNAMIC_SPLIT, id);
}

CView* CBlkSplitterWnd::GetPane() const { return dynamic_cast<CView*>(CSplitterWnd::GetPane(0, 0)); }

BOOL CBlkSplitterWnd::OnCmdMsg(UINT id, int code, void* extra) {
  if (CView* pane = GetPane(); pane && pane->OnCmdMsg(id, code, extra)) return TRUE;
  return CWnd::OnCmdMsg(id, code, extra);
}

BOOL CSplitterMDI::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  return splitter_.CreatePanes(this, context, AFX_IDW_PANE_FIRST);
}

void CSplitterMDI::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
  CView* pane = splitter_.GetPane();
  if (pane && !GetActiveView()) SetActiveView(pane, FALSE);
  CMDI::InitialUpdateFrame(doc, makeVisible);
  if (pane) pane->OnActivateView(TRUE, pane, nullptr);
}

LRESULT CSplitterMDI::OnActivePane(WPARAM, LPARAM) { return LRESULT(splitter_.GetActivePane()); }
