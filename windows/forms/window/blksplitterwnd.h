#pragma once
// CSplitterMDI: a child frame whose client is a CBlkSplitterWnd; CBlkSplitterWnd: the splitter that holds the
// form view as its first pane (id 0xE900), sized to its client area. Commands go to the form view first, then to
// the splitter. The platform has no splitter of its own, so this one keeps a single pane: a form is not split
// into two panes.

#include "framework/shell/mdichild.h"

class CView;

class CBlkSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CBlkSplitterWnd)

 public:
  // Creates the splitter and its first pane from the creation context.
  BOOL CreatePanes(CWnd* frame, CCreateContext* context, UINT id);
  CView* GetPane() const;
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;

 protected:
  LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CSplitterMDI : public CMDI {
  DECLARE_DYNCREATE(CSplitterMDI)

 public:
  CBlkSplitterWnd& GetSplitter() { return splitter_; }
  void InitialUpdateFrame(CDocument* doc, BOOL makeVisible) override;

 protected:
  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
  LRESULT OnActivePane(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CBlkSplitterWnd splitter_;
};
