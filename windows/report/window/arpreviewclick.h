#pragma once
// The review preview of the annual-report editor: CPrintHandlerClick is the print job whose recorded pages the
// preview shows, keeping where each heading's print starts; CPreviewCtrlMetaClick finds the heading under a point
// of the preview.

#include <functional>
#include <vector>

#include "framework/print/previewctrl.h"
#include "framework/print/printhandler.h"
#include "windows/report/window/arwindowparts.h"

// The area under a point at y (page pixels at 100 %) of page, among the areas in print order: on the page the last
// one starting at or above y; above the page's first one, the last one of an earlier page (else that first one);
// on a page without areas, the last one of an earlier page (else the first one after). Null without areas.
const CArPreviewArea* FindPreviewArea(const std::vector<CArPreviewArea>& areas, int page, int y);

class CPrintHandlerClick : public CPrintHandler {
 public:
  // The job is emptied for the next print; the click areas go with its pages.
  void ClearForPrint();
  // Once the pages are laid out, before they are recorded, the collector reads the headings' places off them.
  void OnPagesLaidOut(CMetaHandleStorage* store, int pageCount, std::vector<void*>* hooks) override;
  std::function<void(CMetaHandleStorage& store, int pageCount, std::vector<CArPreviewArea>& areas)> collectAreas;
  std::vector<CArPreviewArea>& GetAreas() { return areas_; }
  const std::vector<CArPreviewArea>& GetAreas() const { return areas_; }

 private:
  std::vector<CArPreviewArea> areas_;
};

class CPreviewCtrlMetaClick : public CPreviewCtrlMeta {
  DECLARE_DYNAMIC(CPreviewCtrlMetaClick)
 public:
  void SetHandler(CPrintHandlerClick* handler) { handler_ = handler; }
  // The area under a point of the client area; null outside every page or without areas.
  const CArPreviewArea* HitTest(POINT clientPoint);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CPrintHandlerClick* handler_ = nullptr;  // the page's
};
