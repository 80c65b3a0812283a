#include "platform/appfw/view.h"

#include "platform/appfw/document.h"
#include "platform/appfw/frame.h"
#include "platform/appfw/windowdcs.h"

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (m_hWnd) Invalidate();
}

void CView::OnActivateView(BOOL activate, CView*, CView*) {
  if (activate && m_hWnd) SetFocus();
}

CFrameWnd* CView::GetParentFrame() const { return GetParentFrameOf(this); }

int CView::OnCreate(CREATESTRUCT* cs) {
  if (cs && cs->lpCreateParams) {
    const auto* context = static_cast<const CCreateContext*>(cs->lpCreateParams);
    if (context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  }
  return int(Default());
}

void CView::OnDestroy() {
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  Default();
}

void CView::PostNcDestroy() {
  // The document learns last, so that a document that closes with its last view finds the window gone.
  if (m_pDocument) m_pDocument->RemoveView(this);
  if (m_bAutoDelete) delete this;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra) {
  if (CWnd::OnCmdMsg(id, code, extra)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra);
}

BOOL CView::HasCommandHandler(UINT id) {
  return CWnd::HasCommandHandler(id) || (m_pDocument && m_pDocument->HasCommandHandler(id));
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total) {
  mapMode_ = mapMode;
  total_ = total;
}
