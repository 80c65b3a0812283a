#include "platform/appfw/windowdcs.h"

#include "platform/appfw/resourceexception.h"
#include "platform/appfw/wnd.h"
#include "platform/gdi/windowdc.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

HWND WindowdcsHandleOf(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

}  // namespace

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(WindowdcsHandleOf(wnd)) {
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(WindowdcsHandleOf(wnd)) {
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(WindowdcsHandleOf(wnd)) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
