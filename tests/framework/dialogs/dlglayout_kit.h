#pragma once
// A plain dialog of the window layer that carries the layout components the way a framework dialog does: its
// anchor layout, placement and colours, wired to the messages that drive them.

#include <memory>

#include "framework/dialogs/anchorlayout.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/dialogcolors.h"
#include "framework/dialogs/dialogplacement.h"
#include "framework/controls/sizegrip.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "tests/support/windowrects.h"

namespace dlglayout {

class LayoutDialog : public IDialogPlacementHost {
 public:
  // A dialog of the style whose client area is width x height at (x, y) on the screen (in the parent's client
  // area for a child).
  explicit LayoutDialog(DWORD style, int width = 300, int height = 200, int x = 0, int y = 0,
                        HWND parent = nullptr) {
    dialogTemplate_.style = style | DS_SETFONT;
    hwnd_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, parent, Proc, LPARAM(this));
    RECT rect{x, y, x + width, y + height};
    AdjustWindowRectEx(&rect, DWORD(GetWindowLong(hwnd_, GWL_STYLE)), FALSE, 0);
    SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
  }
  ~LayoutDialog() override {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  LayoutDialog(const LayoutDialog&) = delete;
  LayoutDialog& operator=(const LayoutDialog&) = delete;

  HWND hwnd() const { return hwnd_; }
  // A child in client coordinates.
  HWND AddChild(const char* className, int id, int x, int y, int width, int height, DWORD style = 0) {
    return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, hwnd_,
                          reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
  }
  RECT ChildRect(int id) const {
    RECT rect{};
    GetWindowRect(GetDlgItem(hwnd_, id), &rect);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  RECT Client() const {
    RECT rect;
    GetClientRect(hwnd_, &rect);
    return rect;
  }
  RECT WindowRect() const {
    RECT rect;
    GetWindowRect(hwnd_, &rect);
    return rect;
  }
  // Gives the client area a new size (the window keeps its frame).
  void SizeClient(int width, int height) {
    const RECT window = WindowRect(), client = Client();
    SetWindowPos(hwnd_, nullptr, 0, 0, width + (window.right - window.left) - client.right,
                 height + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
  }
  // Runs the relayouts posted to the dialog; answers how many there were.
  int PumpRelayouts() {
    MSG msg;
    int count = 0;
    while (PeekMessage(&msg, hwnd_, PWM_RELAYOUT, PWM_RELAYOUT, PM_REMOVE)) {
      DispatchMessage(&msg);
      ++count;
    }
    return count;
  }

  CAnchorLayout anchors;
  CDialogColors colors;
  CDialogPlacement placement{*this};
  int mode = 0;
  bool useWorkArea = false;
  RECT workArea{};
  int relayouts = 0;

  HWND PlacementWindow() const override { return hwnd_; }
  int PlacementModeFlags() const override { return mode; }
  RECT PlacementWorkArea() const override { return useWorkArea ? workArea : DesktopWorkArea(); }
  const CAnchorLayout* PlacementAnchors() const override { return &anchors; }
  void PlacementLayout() override { anchors.Layout(hwnd_); }

 private:
  static INT_PTR Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtr(hwnd, DWLP_USER, lParam);
      return TRUE;
    }
    auto* self = reinterpret_cast<LayoutDialog*>(GetWindowLongPtr(hwnd, DWLP_USER));
    return self ? self->OnMessage(message, wParam, lParam) : FALSE;
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CtlColorKindOf(message) >= 0) {
      bool handled = false;
      const HBRUSH brush = colors.OnCtlColor(hwnd_, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                                             CtlColorKindOf(message), &handled);
      return handled ? INT_PTR(brush) : FALSE;
    }
    switch (message) {
      case PWM_RELAYOUT:
        ++relayouts;
        anchors.OnRelayout(hwnd_);
        return TRUE;
      case WM_SIZE:
        anchors.Layout(hwnd_);
        return TRUE;
      case WM_VSCROLL:
      case WM_HSCROLL:
        placement.OnScroll(message == WM_VSCROLL, LOWORD(DWORD(wParam)), SHORT(HIWORD(DWORD(wParam))));
        return TRUE;
      case WM_MOUSEWHEEL:
        placement.OnMouseWheel(SHORT(HIWORD(DWORD(wParam))));
        return TRUE;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd_, &paint);
        PaintByDefault(hwnd_, paint);
        DrawDialogSizeGrip(hwnd_, paint.hdc, colors.GetBackColor());
        EndPaint(hwnd_, &paint);
        return TRUE;
      }
      default:
        return FALSE;
    }
  }

  DialogTemplate dialogTemplate_;
  HWND hwnd_ = nullptr;
};

// The shared rectangle sizes, so that files that also include them name one function.
using ::Height;
using ::Width;

}  // namespace dlglayout
