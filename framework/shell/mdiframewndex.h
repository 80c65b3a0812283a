#pragma once
// CMDIFrameWndEx: the framework's multiple-document frame. A command's status-bar prompt is the part of its
// string before the line break (the part after it is the tool tip).

#include "platform/appfw/mdiframe.h"

class CMDIFrameWndEx : public CMDIFrameWnd {
  DECLARE_DYNAMIC(CMDIFrameWndEx)
 protected:
  LRESULT OnSetMessageStringEx(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
