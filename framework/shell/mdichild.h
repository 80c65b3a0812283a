#pragma once
// CMDI: the shell's base of the other child frames. It opens maximised when no child window is active or the
// active one is maximised, asks the main frame for the context menu of its kind and answers help requests with
// its own help context.

#include "platform/appfw/mdiframe.h"

constexpr UINT ID_CONTEXT_MENU = 32810;

class CMDI : public CMDIChildWnd {
  DECLARE_DYNCREATE(CMDI)
 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int m_nContextKind = -1;

 protected:
  void OnContextMenuCommand();
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
