#pragma once
// CPMScroll: the framework's up/down control beside a field (its buddy, as a rule a CPEdit). It draws two
// stacked arrow buttons and asks the buddy's dialog to step the buddy's value with PWM_SPIN (+1 up, -1 down),
// which the dialog hands to the buddy; the buddy steps by its own input type. Holding a button repeats with
// acceleration (timer 1: steps at 0, 700, 1050 ms and then every 50 ms); dragging from the middle line steps
// one per two pixels. The control lives as long as its window and deletes itself with it.

#include "platform/appfw/wnd.h"

class CPMScroll : public CWnd {
  DECLARE_DYNAMIC(CPMScroll)
 public:
  static constexpr UINT_PTR kRepeatTimer = 1;

  // Creates the control beside buddy (narrowing the buddy to make room when shrinkBuddy is set and the buddy is
  // wide enough). The window owns the object; the answer is null when the window could not be made.
  static CPMScroll* AttachTo(CWnd* buddy, bool shrinkBuddy);

  // Places the control again beside its buddy (the buddy edit calls it when it moves).
  void Reposition();
  HWND GetBuddy() const { return buddy_; }
  bool IsDragging() const { return dragAnchor_ != -1; }
  int GetRepeatInterval() const { return repeatInterval_; }

  // The geometry beside a buddy rectangle (in the parent's client coordinates): two thirds of its height wide,
  // overlapping its right edge by one pixel.
  static CRect PlaceBeside(const CRect& buddy);

 protected:
  CPMScroll(CWnd* buddy, bool shrinkBuddy);
  ~CPMScroll() override;

  LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonUpMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  bool Create();
  bool QueryBuddyMayChange() const;
  LRESULT SendSpin(int step) const;
  void Press(int y);
  void EndPress();
  int MiddleY() const;
  HWND BuddyParent() const;

  HWND buddy_ = nullptr;  // by handle: the buddy's object may go first
  int autoDelete_ = 1;
  int dragAnchor_ = -1;
  int lastY_ = 0;
  int repeatInterval_ = 700;
  bool shrinkBuddy_ = false;
};
