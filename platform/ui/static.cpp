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
  HFONT font = nullptr;
  HANDLE image = nullptr;
};

DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }

void PaintOwnerDrawn(HWND hwnd) {
  PAINTSTRUCT paint;
  BeginPaint(hwnd, &paint);
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_STATIC;
  item.CtlID = UINT(GetDlgCtrlID(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
  item.hwndItem = hwnd;
  item.hDC = paint.hdc;
  GetClientRect(hwnd, &item.rcItem);
  SendMessage(GetParent(hwnd), WM_DRAWITEM, WPARAM(item.CtlID), LPARAM(reinterpret_cast<intptr_t>(&item)));
  EndPaint(hwnd, &paint);
}

LRESULT OnStaticMessage(HWND hwnd, CStaticState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return (StyleOf(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (StyleOf(hwnd) & SS_NOTIFY) ui::NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StyleOf(hwnd) & SS_NOTIFY) ui::NotifyParent(hwnd, STN_DBLCLK);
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
    case WM_SETFONT:
      state.font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return LRESULT(reinterpret_cast<intptr_t>(state.font));
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      if ((StyleOf(hwnd) & SS_TYPEMASK) == SS_OWNERDRAW) {
        PaintOwnerDrawn(hwnd);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

namespace ui {

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) SetState(hwnd, std::make_unique<CStaticState>());
  CStaticState* state = GetState<CStaticState>(hwnd);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  return OnStaticMessage(hwnd, *state, message, wParam, lParam);
}

}  // namespace ui
