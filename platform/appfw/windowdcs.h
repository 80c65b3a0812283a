#pragma once
// The device contexts of a window, each given back when the object dies: CPaintDC between BeginPaint and
// EndPaint, CClientDC over the client area and CWindowDC over the whole window. Each throws CResourceException
// when the window gives no context.

#include "platform/appfw/dc.h"
#include "platform/ui/paint.h"

class CWnd;

class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd = nullptr;
};

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* wnd);  // null: the screen
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* wnd);  // null: the screen
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
