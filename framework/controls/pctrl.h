#pragma once
// CPCtrl: the second base of every framework control (edit, combo, radio group, check box, picture button, list,
// drop-down combo). The first base is the control's window class; CPCtrl is mixed in behind it and carries what
// the framework controls share: the owning dialog and control id, the link to a bound value's connector (from
// CPCtrlLink), enable/show/focus/geometry requests routed through a framework dialog so that it can keep its
// own bookkeeping, hover tracking for controls with a hot look, and the tool-tip text request to the dialog.
// CPCtrl has no window of its own: everything goes through the dialog and the control id, and every operation
// does nothing (or answers false, -1, empty) without a dialog, a child window or a connector.

#include "framework/values/connector.h"
#include "platform/appfw/geometry.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CPCtrlHost;
class CWnd;

class CPCtrl : public CPCtrlLink {
 public:
  CPCtrl() = default;
  ~CPCtrl() override;

  // Focus to the control: through the framework dialog's own focus operation, otherwise straight to the child
  // when it exists, is enabled and (when onlyIfVisible) visible. Nothing without a dialog.
  virtual void SetFocusToControl(bool onlyIfVisible);
  virtual int GetControlId() const { return controlId_; }
  // The dialog's child with the control id; null without a dialog.
  virtual HWND GetControlWindow() const;

  // Called by each control's attach operation after subclassing the dialog's child window.
  void Register(CWnd* dialog, int controlId);
  CWnd* GetDialog() const { return dialog_; }
  bool IsFrameworkDialog() const { return dialogIsFramework_; }

  void EnableControl(bool enable);
  bool IsControlEnabled() const;
  void ShowControl(bool show);
  bool IsControlVisible() const;
  // The control's rectangle in the dialog's client coordinates; empty without a dialog or child.
  CRect GetControlRect() const;
  // Moves the control directly behind window in the z-order, which is the dialog's tab order.
  void SetTabOrderAfter(HWND window);
  // Asks the dialog for the control's tool-tip text (PWM_QUERY_TOOLTIP); the dialog's answer, 0 without one.
  LRESULT RequestToolTipText(char* buffer);

  // Hover tracking, called from the control's own message handlers.
  void OnHoverMouseMove(int x, int y);    // WM_MOUSEMOVE
  void OnHoverButtonUp(int x, int y);     // WM_LBUTTONUP
  void OnHoverMenuLoopEnd();              // WM_EXITMENULOOP
  LRESULT OnHoverMouseLeave();            // WM_MOUSELEAVE; answers 0
  void OnHoverNcDestroy();                // WM_NCDESTROY
  // Whether a client point of the control window, or the cursor, lies inside the control.
  bool IsPointInside(int x, int y) const;
  bool IsCursorInside() const;
  // Repaints the control at once when the inside/outside state changed.
  void UpdateHover(int x, int y);
  void UpdateHoverFromCursor();
  // -1 not yet tested, 0 outside, 1 inside.
  int GetHoverState() const { return hoverState_; }
  bool IsTrackingLeave() const { return trackingLeave_; }

 private:
  CPCtrlHost* FrameworkDialog() const;
  void ReleaseOwnHoverTracking();

  CWnd* dialog_ = nullptr;  // not owned
  bool dialogIsFramework_ = false;
  int controlId_ = -1;
  int hoverState_ = -1;
  bool trackingLeave_ = false;
};

// A child window's rectangle in its parent's client coordinates.
CRect GetChildRectInParent(HWND child);

// The program-wide frame hook's tracked window: the control that the mouse is over, recorded while its leave is
// tracked. A change drops the input still queued for the previously tracked window (framehook.h).
void SetHoverTrackedWindow(HWND window);
HWND GetHoverTrackedWindow();
