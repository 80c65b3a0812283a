#include "windows/forms/window/blksplitterwnd.h"

#include "platform/appfw/view.h"
#include "platform/appfw/wndclass.h"
#include "windows/forms/window/formwindowmessages.h"

IMPLEMENT_DYNAMIC(CBlkSplitterWnd, CWnd)
IMPLEMENT_DYNCREATE(CSplitterMDI, CMDI)

BEGIN_MESSAGE_MAP(CBlkSplitterWnd, CWnd)
  ON_MESSAGE(WM_SIZE, OnSizeMessage)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CSplitterMDI, CMDI)
  ON_MESSAGE(PWM_ACTIVE_PANE, OnActivePane)
END_MESSAGE_MAP()

namespace {

constexpr const char* kSplitterClass = "AfxFrameOrView";

}  // namespace

BOOL CBlkSplitterWnd::CreatePanes(CWnd* frame, CCreateContext* context, UINT id) {
  EnsureWindowClass(kSplitterClass);
  const RECT none{0, 0, 0, 0};
  if (!Create(kSplitterClass, "", WS_CHILD | WS_VISIBLE, none, frame, id)) return FALSE;
  CObject* object = context && context->m_pNewViewClass ? context->m_pNewViewClass->CreateObject() : nullptr;
  auto* view = dynamic_cast<CView*>(object);
  if (!view) {
    delete object;
    return FALSE;
  }
  view->m_bAutoDelete = TRUE;
  return view->Create(kSplitterClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, none, this, AFX_IDW_PANE_FIRST, context);
}

CView* CBlkSplitterWnd::GetPane() const {
  if (!m_hWnd) return nullptr;
  return dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, int(AFX_IDW_PANE_FIRST))));
}

BOOL CBlkSplitterWnd::OnCmdMsg(UINT id, int code, void* extra) {
  if (CView* pane = GetPane(); pane && pane->OnCmdMsg(id, code, extra)) return TRUE;
  return CWnd::OnCmdMsg(id, code, extra);
}

LRESULT CBlkSplitterWnd::OnSizeMessage(WPARAM, LPARAM lParam) {
  if (CView* pane = GetPane()) pane->MoveWindow(RECT{0, 0, LOWORD(lParam), HIWORD(lParam)}, TRUE);
  return 0;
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

LRESULT CSplitterMDI::OnActivePane(WPARAM, LPARAM) { return LRESULT(splitter_.GetPane()); }
