#pragma once
// CSplitterMDI: a child frame whose client is a CBlkSplitterWnd; CBlkSplitterWnd: the dynamic splitter that holds
// the form view as its first pane (id 0xE900) and, once the user drags its split box up from the bottom, a second
// form view of the same document below it. Commands go to the form view first, then to the splitter.

#include "framework/shell/mdichild.h"
#include "platform/appfw/splitter.h"

class CView;

class CBlkSplitterWnd : public CSplitterWnd {
  DECLARE_DYNAMIC(CBlkSplitterWnd)

 public:
  // At most two rows of form views, each at least 10 by 10 pixels.
  static constexpr int kMaxRows = 2;
  static constexpr SIZE kMinPane{10, 10};
  BOOL CreatePanes(CWnd* frame, CCreateContext* context, UINT id);
  // The first pane, the form view.
  CView* GetPane() const;
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
};

class CSplitterMDI : public CMDI {
  DECLARE_DYNCREATE(CSplitterMDI)

 public:
  CBlkSplitterWnd& GetSplitter() { return splitter_; }
  void InitialUpdateFrame(CDocument* doc, BOOL makeVisible) override;

 protected:
  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
  // The pane that is active: the one with the focus, else the frame's active view.
  LRESULT OnActivePane(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CBlkSplitterWnd splitter_;
};
