#pragma once
// CPButton: the framework's owner-drawn push button. Its caption in the dialog template describes its face (see
// pbuttonface.h): an optional picture beside or above the text, framed or not, and a tool tip after the first
// line feed. The button takes over the dialog's default-button role while it has the focus, can give the focus
// back to where it came from after a click, turns BM_CLICK into real mouse messages (posted unless the setting
// "PostBMClick" is 0), and passes paging keys and the wheel on to the scroll target its framework dialog names.

#include "framework/controls/pctrl.h"
#include "platform/appfw/controls.h"

struct DRAWITEMSTRUCT;

// Picture button -> the window it stands on (its parent, or the parent's parent for a button of a child dialog such
// as a page): the brush behind the button (wParam the button's DC, lParam the button), 0 for the buttons' shared one.
constexpr UINT PWM_BUTTON_BRUSH = 0x970;

class CPButton : public CButton, public CPCtrl {
  DECLARE_DYNAMIC(CPButton)
 public:
  // Frame styles.
  static constexpr int kFrameHotTracked = 0;
  static constexpr int kFrameSystem = 1;
  static constexpr int kFrameFlat = 2;
  static constexpr int kMaxClickDepth = 10;

  CPButton() = default;
  ~CPButton() override;

  // Subclasses the window when not yet subclassed and registers with its parent under the window's id.
  BOOL Attach(CWnd* window);
  BOOL AttachById(CWnd* dialog, int controlId);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Draws the face for an owner-draw request (the button paints itself through it).
  virtual void DrawItem(DRAWITEMSTRUCT* item);
  // The pressed look for good (a toggle or the current choice); answers the previous setting.
  virtual bool SetHighlight(bool on);
  virtual bool IsHighlighted() const { return highlighted_; }

  void SetFrameStyle(int style) { frameStyle_ = style; }
  int GetFrameStyle() const { return frameStyle_; }
  // After a click, give the focus back to the window that had it (such a button is created without a tab stop).
  void SetReturnFocus(bool on) { returnFocus_ = on; }
  void SetNoFocusRect(bool on) { noFocusRect_ = on; }

  // The setting "PostBMClick" of the application's settings section, read at the first BM_CLICK of the run;
  // forgetting it makes the next BM_CLICK read it again (after the settings changed, and for tests).
  static void ForgetSettings();

 protected:
  LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnExitMenuLoopMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnClickMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetStyleMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDlgCodeMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyUpMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseWheelMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlCommand(WPARAM, LPARAM) { return 1; }
  LRESULT OnValidate(WPARAM, LPARAM) { return 2; }
  LRESULT OnGetToolTip(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  HWND ScrollTarget() const;
  bool DrawsAsDefault(const DRAWITEMSTRUCT& item) const;
  void ReturnFocus(HWND previous);

  int frameStyle_ = kFrameHotTracked;
  bool returnFocus_ = false;
  bool noFocusRect_ = false;
  bool highlighted_ = false;
  HWND previousFocus_ = nullptr;
  int previousDefaultId_ = -1;
};
