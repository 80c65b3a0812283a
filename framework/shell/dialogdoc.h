#pragma once
// CDialogDoc and CPMDIChildWnd: the document and the child frame of a page view. The document holds nothing; it
// asks each of its views whether it may close (PWM_QUERY_CLOSE_VIEW), and the frame asks it before it closes, so
// that a page that refuses keeps its frame open.

#include "platform/appfw/document.h"
#include "platform/appfw/mdiframe.h"

class CDialogDoc : public CDocument {
  DECLARE_DYNCREATE(CDialogDoc)
 public:
  void Serialize(CArchive& archive) override;
  // Each view answers PWM_QUERY_CLOSE_VIEW; the first refusal answers false.
  BOOL CanViewsClose();
};

class CPMDIChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(CPMDIChildWnd)
 public:
  bool IsClosing() const { return m_bClosing; }

 protected:
  LRESULT OnQueryCloseFrame(WPARAM wParam, LPARAM lParam);
  void OnClose();
  LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  bool m_bClosing = false;
};
