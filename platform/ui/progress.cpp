// The progress bar's state and messages.

#include "platform/ui/progress.h"

#include <algorithm>

#include "platform/ui/controlimpl.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"

namespace {

class CProgressState : public CWindowState {
 public:
  int lower = 0;
  int upper = 100;
  int position = 0;
  int step = 10;
};

LRESULT MovePosition(HWND hwnd, CProgressState& state, int position) {
  const int previous = state.position;
  state.position = std::clamp(position, state.lower, std::max(state.lower, state.upper));
  if (state.position != previous) InvalidateRect(hwnd, nullptr, TRUE);
  return previous;
}

LRESULT SetRange(HWND hwnd, CProgressState& state, int lower, int upper) {
  const LRESULT previous = LRESULT(MAKELONG(WORD(state.lower), WORD(state.upper)));
  state.lower = lower;
  state.upper = upper;
  MovePosition(hwnd, state, state.position);
  InvalidateRect(hwnd, nullptr, TRUE);
  return previous;
}

LRESULT OnProgressMessage(HWND hwnd, CProgressState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE:
      return SetRange(hwnd, state, LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
    case PBM_SETRANGE32:
      return SetRange(hwnd, state, int(wParam), int(lParam));
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{state.lower, state.upper};
      return wParam ? state.lower : state.upper;
    case PBM_SETPOS:
      return MovePosition(hwnd, state, int(wParam));
    case PBM_GETPOS:
      return state.position;
    case PBM_SETSTEP: {
      const int previous = state.step;
      state.step = int(wParam);
      return previous;
    }
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    default:
      return ui::ControlDefault(hwnd, message, wParam, lParam);
  }
}

}  // namespace

namespace ui {

LRESULT ProgressBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlProc<CProgressState>(hwnd, message, wParam, lParam, OnProgressMessage);
}

}  // namespace ui
