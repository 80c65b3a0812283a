// The default answers of every window to the messages it does not handle itself.

#include <algorithm>
#include <cstring>

#include "platform/ui/cursor.h"
#include "platform/ui/framesizing.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/scrolltrack.h"
#include "platform/ui/windowimpl.h"

namespace {

LRESULT CopyText(const CString& text, WPARAM bufferMax, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || bufferMax == 0) return 0;
  const int count = std::min(text.GetLength(), int(bufferMax) - 1);
  memcpy(out, text.c_str(), size_t(count));
  out[count] = '\0';
  return count;
}

LRESULT PassToParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const ui::Window* window = ui::Find(hwnd);
  if (!window || !(window->style & WS_CHILD) || !window->parent) return 0;
  return SendMessage(window->parent, message, wParam, lParam);
}

LRESULT EraseWithClassBrush(HWND hwnd, const ui::Window& window, WPARAM dc) {
  const HBRUSH brush = window.windowClass ? window.windowClass->background : nullptr;
  return FillBackground(hwnd, reinterpret_cast<HDC>(dc), brush) ? 1 : 0;
}

// The cursor of a hit: the sizing arrows on a sizable frame, the class cursor in the client area, else the arrow.
UINT FrameCursorOf(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

LRESULT OnSetCursor(HWND hwnd, const ui::Window& window, WPARAM wParam, LPARAM lParam) {
  // The parent decides first, so that a dialog can show one cursor over all its controls; a parent asked about
  // its child's point leaves the cursor to the child.
  if ((window.style & WS_CHILD) && window.parent && SendMessage(window.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  if (reinterpret_cast<HWND>(wParam) != hwnd) return FALSE;
  const LRESULT hit = LRESULT(SHORT(LOWORD(DWORD(lParam))));
  const UINT mouseMessage = HIWORD(DWORD(lParam));
  if (hit == HTERROR) {
    if (mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN) MessageBeep(0);
    return FALSE;
  }
  if (hit != HTCLIENT) {
    SetCursor(LoadCursor(nullptr, FrameCursorOf(hit)));
    return TRUE;
  }
  const HCURSOR classCursor = window.windowClass ? window.windowClass->cursor : nullptr;
  if (!classCursor) return FALSE;
  SetCursor(classCursor);
  return TRUE;
}

LRESULT OnNcButtonUp(HWND hwnd, WPARAM hit) {
  if (LRESULT(hit) == HTCLOSE) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ui::Window* window = ui::Find(hwnd);
  if (!window) return 0;
  if (LRESULT answer = 0; HandleFrameMessage(hwnd, message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName) window->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      InvalidateRect(hwnd, nullptr, TRUE);
      ui::NotifyWindowTitleChanged(hwnd);
      // A title bar shows the text: it is drawn again too, as the system does.
      if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        const RECT frameOnly{};
        RedrawWindow(hwnd, &frameOnly, nullptr, RDW_INVALIDATE | RDW_FRAME);
      }
      return TRUE;
    case WM_GETTEXT:
      return CopyText(window->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return window->text.GetLength();
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      PaintByDefault(hwnd, paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_NCPAINT:
      PaintFrameByDefault(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return EraseWithClassBrush(hwnd, *window, wParam);
    case WM_SETREDRAW:
      window->redrawOff = wParam == 0;
      return 0;
    case WM_NCCALCSIZE:
      // The frame the styles give; a window with a band of its own takes more after asking here.
      if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
        const RECT insets = ui::FrameInsets(*window);
        rect->left += insets.left, rect->top += insets.top, rect->right -= insets.right, rect->bottom -= insets.bottom;
        rect->right = std::max(rect->left, rect->right), rect->bottom = std::max(rect->top, rect->bottom);
      }
      return 0;
    case WM_NCHITTEST:
      return NonClientHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETCURSOR:
      return OnSetCursor(hwnd, *window, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      if (LRESULT(wParam) == HTCAPTION && !(window->style & WS_CHILD)) {
        SetActiveWindow(hwnd);
        BeginCaptionMove(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      if (LRESULT(wParam) == HTVSCROLL || LRESULT(wParam) == HTHSCROLL)
        TrackWindowScrollBar(hwnd, LRESULT(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (LRESULT(wParam) == HTMENU) TrackMenuBarItem(hwnd, MenuBarItemAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_NCLBUTTONDBLCLK:
      if (LRESULT(wParam) == HTVSCROLL || LRESULT(wParam) == HTHSCROLL)
        TrackWindowScrollBar(hwnd, LRESULT(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SYSCHAR: {
      // Alt with the mnemonic of a menu-bar item opens its pop-up.
      const HWND top = GetAncestor(hwnd, GA_ROOT);
      if (GetMenu(top)) TrackMenuBarItemFrom(top, MenuBarItemOfMnemonic(top, char(wParam)), true);
      return 0;
    }
    case WM_SYSKEYUP: {
      // Alt let go with no other key pressed since it went down takes the menu bar (input.cpp sends it as a
      // system key only then).
      const HWND top = GetAncestor(hwnd, GA_ROOT);
      if (wParam == VK_MENU && GetMenu(top)) TrackMenuBarKeys(top);
      return 0;
    }
    case WM_NCLBUTTONUP:
      return OnNcButtonUp(hwnd, wParam);
    case WM_MOUSEACTIVATE:
      return 1;
    case WM_ACTIVATE:
      if (LOWORD(DWORD(wParam)) != WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    case WM_NCACTIVATE: {
      const RECT frameOnly{};  // the title bar changes colour; the client area stays as it is
      RedrawWindow(hwnd, &frameOnly, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return TRUE;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      if (wParam == VK_F10 && GetMenu(GetAncestor(hwnd, GA_ROOT))) TrackMenuBarKeys(GetAncestor(hwnd, GA_ROOT));
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_RBUTTONUP: {
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &screen);
      SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), PointToLParam(screen.x, screen.y));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      return PassToParent(hwnd, message, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return 0;
    default:
      return 0;
  }
}
