#pragma once
// CPageStepButtons: the pair of buttons under a page that step to the previous and the next page of the
// navigation tree. Their captions name the neighbouring pages in the tooltip; they sit at the bottom right of the
// page's work area and follow the page in the tab order.

#include <memory>

#include "platform/base/wintypes.h"

class CPButton;
class CWnd;

constexpr int kStepButtonPrev = 1413, kStepButtonNext = 1412;

class CPageStepButtons {
 public:
  CPageStepButtons();
  ~CPageStepButtons();
  CPageStepButtons(const CPageStepButtons&) = delete;
  CPageStepButtons& operator=(const CPageStepButtons&) = delete;

  bool Create(CWnd* view);
  // An empty text gives the caption without a neighbour.
  void SetNeighbours(const char* previous, const char* next);
  // Places both by the page's work area in view coordinates.
  void Layout(const RECT& workArea);
  void SetTabOrder(CWnd* page);
  CPButton* GetPrevious() const { return previous_.get(); }
  CPButton* GetNext() const { return next_.get(); }

 private:
  std::unique_ptr<CPButton> previous_;
  std::unique_ptr<CPButton> next_;
};
