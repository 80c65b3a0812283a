// The static control: texts, frames, icons and bitmaps. It takes no focus and lets the mouse through unless it
// has SS_NOTIFY.

#include <memory>

#include "platform/ui/controlimpl.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowimpl.h"

namespace {

class CStaticState : public CWindowState {
 public:
  HANDLE image = nullptr;
};

DWORD StaticStyleOf(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }

LRESULT OnStaticMessage(HWND hwnd, CStaticState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return (StaticStyleOf(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (StaticStyleOf(hwnd) & SS_NOTIFY) ui::NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StaticStyleOf(hwnd) & SS_NOTIFY) ui::NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
      HANDLE previous = state.image;
      state.image = reinterpret_cast<HANDLE>(message == STM_SETICON ? LPARAM(wParam) : lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return LRESULT(reinterpret_cast<intptr_t>(previous));
    }
    case STM_GETIMAGE:
    case STM_GETICON:
      return LRESULT(reinterpret_cast<intptr_t>(state.image));
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      if ((StaticStyleOf(hwnd) & SS_TYPEMASK) == SS_OWNERDRAW) {
        ui::PaintOwnerDrawnControl(hwnd, ODT_STATIC, 0);
        return 0;
      }
      return ui::ControlDefault(hwnd, message, wParam, lParam);
    default:
      return ui::ControlDefault(hwnd, message, wParam, lParam);
  }
}

}  // namespace

namespace ui {

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlProc<CStaticState>(hwnd, message, wParam, lParam, OnStaticMessage);
}

}  // namespace ui
