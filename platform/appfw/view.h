#pragma once
// Views: a window that shows a document and draws itself through OnDraw. CScrollView adds the size of the drawing
// it scrolls over. A view made by its frame from a creation context joins the context's document, routes
// commands after itself to that document and deletes itself with its window.

#include "platform/appfw/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  // Called once after the view's window exists and before it is first shown: an update with no hint.
  virtual void OnInitialUpdate();
  // The document changed; the view repaints.
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  virtual void OnDraw(CDC* dc) = 0;
  // The frame made this view active (activate) or another one.
  virtual void OnActivateView(BOOL activate, CView* activeView, CView* deactiveView);

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL HasCommandHandler(UINT id) override;
  void PostNcDestroy() override;

  BOOL m_bAutoDelete = FALSE;  // set by the frame that made the view

 protected:
  friend class CDocument;
  int OnCreate(CREATESTRUCT* cs);
  void OnDestroy();
  void OnPaint();
  CDocument* m_pDocument = nullptr;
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
