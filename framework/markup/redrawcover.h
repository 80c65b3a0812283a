#pragma once
// CNoRedraw: an invisible window laid over a window while it is rebuilt. It never paints, so the screen keeps
// showing what was there; destroying it (its user does so when the rebuild is done) lets the screen beneath
// repaint, and the covered window is updated at once. The setting "DisableNoRedraw" of the application's
// profile switches covering off.

#include "platform/appfw/wnd.h"

class CNoRedraw : public CWnd {
  DECLARE_DYNAMIC(CNoRedraw)
 public:
  CNoRedraw() = default;
  ~CNoRedraw() override;

  // Covers the rectangle (screen coordinates; null: the window's rectangle) over the window. Does nothing when
  // the setting disables covering or when neither a rectangle nor a window is given.
  void Cover(const RECT* rect, CWnd* window);
  // The setting is read once per run; this makes the next Cover read it again.
  static void ForgetSetting();

 protected:
  void PostNcDestroy() override;
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  void OnPaint();

  CWnd* covered_ = nullptr;

  DECLARE_MESSAGE_MAP()
};
