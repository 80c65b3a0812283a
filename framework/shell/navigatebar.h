#pragma once
// CNavigateBar: the docking side pane of the main window that carries the navigation panel. It stands along the
// frame's left or right edge or floats in a small frame of its own, has a caption band with a close and a pin
// button, hides itself while page views are shown unless it is pinned, shows itself again while the mouse rests
// at the frame's edge (two 200 ms checks on timers 777 and 778), and keeps its sizes in the program's profile.

#include <memory>

#include "platform/appfw/wnd.h"

class CFrameWnd;
class CNavigateContainerDlg;

// The bar's state bits.
constexpr UINT kNavShowPending = 1;   // show-on-hover check running
constexpr UINT kNavHidePending = 2;   // auto-hide check running
constexpr UINT kNavPinned = 4;
constexpr UINT kNavHiddenByProgram = 8;
// Re-evaluate the bar (posted).
constexpr UINT PWM_NAVIGATEBAR_REFRESH = 2366;
constexpr UINT kNavShowTimer = 777, kNavHideTimer = 778, kNavCheckMs = 200;
// While a caption button is hot: whether the mouse has left it.
constexpr UINT kNavHotTimer = 779, kNavHotCheckMs = 100;
// The bar's control id among the frame's bars.
constexpr UINT kNavigateBarId = 0xE820;
// Hit codes of the caption buttons.
constexpr int kNavHitClose = 20, kNavHitPin = 5;
constexpr int kNavCaptionBand = 26;
// Half the width of the strip along a client edge where the resting mouse shows the bar.
constexpr int kNavEdgeZone = 6;

enum class NavDock { kLeft, kRight, kFloating };

class CNavigateBar : public CWnd {
 public:
  CNavigateBar();
  ~CNavigateBar() override;

  // Creates the bar as a hidden side bar of the frame, with its container; the caption is the title of the small
  // frame the bar floats in.
  BOOL Create(CFrameWnd* frame, const char* caption);
  CNavigateContainerDlg* GetContainer() const { return container_.get(); }

  void SetStateFlags(UINT bits);
  void ClearStateFlags(UINT bits);
  bool HasStateFlags(UINT bits) const { return (state_ & bits) == bits; }
  bool IsPinned() const { return HasStateFlags(kNavPinned); }
  UINT GetState() const { return state_; }
  bool IsPinDown() const { return pinDown_; }
  bool IsTimerRunning(UINT_PTR id) const { return id == kNavShowTimer ? showTimer_ : id == kNavHideTimer && hideTimer_; }

  // Shows or hides the bar by the rules of the pins, checks and page views.
  void UpdateVisibility();
  // Every message of the program passes here (mouse moves feed the show-on-hover check).
  void OnMouseMessage(UINT message);
  // Whether the mouse (frame client coordinates) rests on the bar or at the edge of its side.
  bool IsMouseOverNavigator(POINT mouse) const;
  bool IsBarVisible() const;

  void Dock(NavDock side);
  void Float(POINT topLeft);
  NavDock GetDockSide() const { return dock_; }
  bool IsFloating() const { return dock_ == NavDock::kFloating; }
  // The caption band above the client area of a docked bar and its buttons' rectangles, in window coordinates of
  // the bar (0, 0 its top-left corner); empty while the bar floats.
  RECT GetBandRect() const;
  RECT GetButtonRect(int hitCode) const;
  // The caption button under a screen point (kNavHitClose or kNavHitPin), or 0.
  int HitCaptionButton(POINT screenPoint) const;

  // Sizes in the profile: section "<profile>-PSCBar-<id>".
  void LoadState(const char* profileName);
  void SaveState(const char* profileName) const;
  SIZE sizeHorz{200, 100}, sizeVert{200, 400}, sizeFloat{200, 400};
  static constexpr SIZE kMinSize{60, 40};

  bool mouseMoveWatch = false;
  bool hasNavigator = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CNavigateMiniFrame;
  void OnTimerTick(UINT_PTR id);
  void OnCaptionButton(int hitCode);
  void OnFloatingChanged(bool floating);
  void OnRefresh();
  void Layout();
  void PaintBand();
  void SetPinDown(bool down);
  void FrameChanged();
  void TrackCaptionButtons(int hit, bool pressed);
  void CheckHotButton();
  bool HasFocusWithin() const;
  void ShowBar(bool show);
  CFrameWnd* Frame() const { return frame_; }
  void StartTimer(UINT_PTR id, bool& running);
  void StopTimer(UINT_PTR id, bool& running);

  UINT state_ = 0;
  bool pinDown_ = false;
  int hotButton_ = 0, pressedButton_ = 0;  // the caption button under the mouse, and the one pressed
  bool showTimer_ = false, hideTimer_ = false;
  bool floatingChangePending_ = false;
  bool redockPending_ = false;  // a float the frame refuses: the posted double click docks the bar again
  NavDock dock_ = NavDock::kLeft;
  CFrameWnd* frame_ = nullptr;
  std::unique_ptr<CNavigateContainerDlg> container_;
  std::unique_ptr<CWnd> miniFrame_;
};

// The main frame's bar, or null before the frame exists.
CNavigateBar* GetNavigateBar();
// Re-evaluates the bar now, or posts PWM_NAVIGATEBAR_REFRESH to it.
void RefreshNavigateBar(bool later);
// The program-wide forms of the state operations; nothing happens without a bar.
void SetNavigateBarFlags(UINT bits);
void ClearNavigateBarFlags(UINT bits);
bool HasNavigateBarFlags(UINT bits);
// While on, activating and deactivating page views clears the show-on-hover check and refreshes the bar.
void SetNavigateBarAutoMode(bool on);
bool IsNavigateBarAutoMode();
