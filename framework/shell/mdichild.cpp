/*
 * Adds the maximise style before the window exists, and turns a help request into a help context,
 * taken from the message first and from the window's own numbers second.
 */
#include "framework/shell/mdichild.h"

#include "framework/shell/app.h"
#include "framework/shell/appmainframe.h"

IMPLEMENT_DYNCREATE(CMDI, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMDI, CMDIChildWnd)
  ON_COMMAND(ID_CONTEXT_MENU, OnContextMenuCommand)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

BOOL CMDI::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  BOOL maximized = FALSE;
  const bool anyActive = frame && frame->MDIGetActive(&maximized);
  if (!anyActive || maximized) cs.style |= WS_MAXIMIZE;
  return TRUE;
}

void CMDI::OnContextMenuCommand() {
  if (CAppMainFrame* frame = GetAppMainFrame()) frame->ShowContextMenu(m_nContextKind, this);
}

LRESULT CMDI::OnCommandHelp(WPARAM, LPARAM lParam) {
  CWinApp* app = AfxGetApp();
  if (!app) return 0;
  uintptr_t context = uintptr_t(lParam);
  if (context == 0) {
    // The offsets keep the two number ranges apart: help id 57346 becomes 122882, context kind 5
    // becomes 131077. With neither, context stays 0 and the contents page opens.
    if (m_nIDHelp > 57345)
      context = m_nIDHelp + 65536u;
    else if (m_nContextKind != -1)
      context = uintptr_t(m_nContextKind) + 131072u;
  }
  app->WinHelp(context, context ? HELP_CONTEXT : HELP_CONTENTS);
  return 1;
}
