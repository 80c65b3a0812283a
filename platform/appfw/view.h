#pragma once
// Views: a window that shows a document and draws itself through OnDraw. CScrollView adds the size of the drawing
// it scrolls over. Only what the program's view bases use is here: the first update, drawing on paint and the
// scroll sizes; documents and frames are the program's own.

#include "platform/appfw/wnd.h"

class CDC;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  // Called once after the view's window exists and before it is first shown: an update with no hint.
  virtual void OnInitialUpdate();
  // The document changed; the view repaints.
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  virtual void OnDraw(CDC* dc) = 0;

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  // The mapping mode and the size of the drawing in its logical units.
  void SetScrollSizes(int mapMode, SIZE total);
  SIZE GetTotalSize() const { return total_; }
  int GetMapMode() const { return mapMode_; }

 private:
  int mapMode_ = 0;
  SIZE total_{};
};
