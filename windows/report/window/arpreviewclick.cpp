#include "windows/report/window/arpreviewclick.h"

#include "framework/print/metapages.h"
#include "platform/gdi/units.h"
#include "platform/ui/window.h"

const CArPreviewArea* FindPreviewArea(const std::vector<CArPreviewArea>& areas, int page, int y) {
  if (areas.empty()) return nullptr;
  const CArPreviewArea* before = nullptr;  // the last area of an earlier page
  const CArPreviewArea* onPage = nullptr;
  const CArPreviewArea* firstOnPage = nullptr;
  for (const CArPreviewArea& area : areas) {
    if (area.page < page) before = &area;
    if (area.page != page) continue;
    if (!firstOnPage) firstOnPage = &area;
    if (area.y <= y) onPage = &area;
  }
  if (onPage) return onPage;
  if (before) return before;
  if (firstOnPage) return firstOnPage;
  // A page before every heading: the first heading after it.
  for (const CArPreviewArea& area : areas)
    if (area.page > page) return &area;
  return &areas.back();
}

// The pages of the print before go too: the preview shows the pages of the store from the first, so pages kept
// from an earlier document would stand before the new one's.
void CPrintHandlerClick::ClearForPrint() {
  Clear();
  GetStore().FreePages();
  areas_.clear();
}

void CPrintHandlerClick::OnPagesLaidOut(CMetaHandleStorage* store, int pageCount, std::vector<void*>* hooks) {
  CPrintHandler::OnPagesLaidOut(store, pageCount, hooks);
  if (store && collectAreas) collectAreas(*store, pageCount, areas_);
}

IMPLEMENT_DYNAMIC(CPreviewCtrlMetaClick, CPreviewCtrlMeta)

const CArPreviewArea* CPreviewCtrlMetaClick::HitTest(POINT clientPoint) {
  int page = -1;
  if (!handler_ || !HitTestPage(clientPoint, &page)) return nullptr;
  const CRect rect = PageRect(page);
  const int zoom = GetZoom() > 0 ? GetZoom() : 100;
  // The point in the page's own pixels at 100 %, the unit the areas were recorded in.
  const int y = MulDiv(clientPoint.y - rect.top, 100, zoom);
  return FindPreviewArea(handler_->GetAreas(), page, y);
}

LRESULT CPreviewCtrlMetaClick::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDBLCLK:
      // A double click leaves review mode: the page toggles it.
      if (CWnd* page = GetParent()) page->PostMessage(WM_COMMAND, 45018, 0);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus();
      return 0;
    case WM_RBUTTONDOWN:
      // The page hit-tests the press; it reaches it as the page's own right click.
      if (CWnd* page = GetParent()) {
        POINT point{short(LOWORD(DWORD(lParam))), short(HIWORD(DWORD(lParam)))};
        ::MapWindowPoints(m_hWnd, page->m_hWnd, &point, 1);
        page->SendMessage(WM_RBUTTONDOWN, wParam, MAKELPARAM(point.x, point.y));
      }
      return 0;
    default:
      return CPreviewCtrlMeta::WindowProc(message, wParam, lParam);
  }
}
