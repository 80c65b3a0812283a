/*
 * Shortens a command's prompt to its first line and leaves other message strings to the base
 * class.
 */
#include "framework/shell/mdiframewndex.h"

#include "platform/base/resources.h"

IMPLEMENT_DYNAMIC(CMDIFrameWndEx, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWndEx, CMDIFrameWnd)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageStringEx)
END_MESSAGE_MAP()

LRESULT CMDIFrameWndEx::OnSetMessageStringEx(WPARAM wParam, LPARAM lParam) {
  const char* text = wParam ? FindStringResource(GetResourceModule(), UINT(wParam)) : nullptr;
  const CString value = text ? CString(text) : CString();
  const int newline = value.Find('\n');
  // Covers a missing string, one without a line break (-1) and one that begins with it (0).
  if (newline <= 0) return OnSetMessageString(wParam, lParam);
  SetMessageText(value.Left(newline));
  return 0;
}
