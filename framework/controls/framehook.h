#pragma once
// CFrameHook: the hook through which the framework controls' hover handling hears that a menu loop of a frame
// ended, so that the control under the mouse checks again whether the mouse is still there. The hook sits on the
// frame window while a control is tracked; changing the tracked control drops what is still queued for the
// previously tracked control's window, except its paint and its mouse-leave notice.

#include "framework/controls/subclasswnd.h"

class CFrameHook : public CSubclassWnd {
 public:
  CFrameHook() = default;
  ~CFrameHook() override;

  void SetFrameWindow(HWND frame) { frame_ = frame; }
  HWND GetFrameWindow() const { return frame_; }
  void SetTrackedControl(HWND control);
  HWND GetTrackedControl() const { return tracked_; }

  LRESULT OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND frame_ = nullptr;
  HWND tracked_ = nullptr;
};

// The program's one frame hook, used by the controls' hover handling.
CFrameHook& GetFrameHook();
