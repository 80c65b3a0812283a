#pragma once
// CCoolControlsManager: the flat look of the standard controls in every dialog of the user-interface thread,
// without the dialogs knowing. A call-window-procedure hook sees each dialog being initialised; the manager then
// replaces the window procedure of each child control by its own, chosen by the window's class name, and draws a
// thin two-level frame after the control's own painting: raised ("hot") while the mouse is over it or while it has
// the focus. A 100-millisecond timer follows the mouse. The kinds of control live in coolcontrolkinds.h.

#include <cstdint>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/window.h"

// State flags of a subclassed control.
constexpr WORD kCoolHot = 1;       // the mouse is over it
constexpr WORD kCoolSmall = 2;     // at most 29 pixels high
constexpr WORD kCoolFocused = 4;
constexpr WORD kCoolReadOnly = 8;

// Modes of the hook.
constexpr int kCoolDialogMode = 1;  // dialogs are taken when they initialise
constexpr int kCoolCreateMode = 0;  // every child window is taken when it is created

constexpr UINT kCoolHoverInterval = 100;

class CCoolControlsManager {
 public:
  class CCMCore {
   public:
    virtual ~CCMCore() = default;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    void Subclass(HWND window, WNDPROC procedure);
    void Unsubclass();
    HWND GetHwnd() const { return hwnd_; }

   protected:
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
    WNDPROC previous_ = nullptr;
  };

  class CCMControl : public CCMCore {
   public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual bool NeedsHoverUpdate(POINT screenPoint);
    // The window's own whole-window context and its window rectangle moved to 0, 0; false without a context.
    virtual bool GetDrawContext(HDC& dc, RECT& rect, HWND& owner);
    virtual void DrawControl(HDC dc, const RECT& rect);
    virtual bool HasFocus();
    virtual bool AlwaysRedraw() { return false; }

    // Repaints the frame now; force draws even when the hot or focused look has not changed.
    void UpdateControl(bool force = false);
    void SetState(WORD clear, WORD set, bool redraw);
    WORD GetState() const { return state_; }

   protected:
    bool IsHot() const { return (state_ & (kCoolHot | kCoolFocused)) != 0; }
    // The common frame in the colours of the control's state.
    void DrawCommonFrame(HDC dc, const RECT& rect);
    // A flat scroll bar over the rectangle: arrow buttons at both ends and, for an enabled bar with a range, the
    // thumb. isControl: the window is a scroll-bar control (else the bar is one of the window's own).
    void DrawScrollBar(HDC dc, const RECT& rect, bool vertical, bool isControl);

    WORD state_ = 0;
    WORD lastState_ = 0;
  };

  class CCMDialog : public CCMCore {
   public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };

  CCoolControlsManager() = default;
  virtual ~CCoolControlsManager();
  CCoolControlsManager(const CCoolControlsManager&) = delete;
  CCoolControlsManager& operator=(const CCoolControlsManager&) = delete;

  // threadId -1: the calling thread.
  void InstallHook(DWORD threadId, int mode);
  void UninstallHook(DWORD threadId);
  // Subclasses one window by its class (read from the window when null); true when it was subclassed.
  bool AddControl(HWND window, const char* className = nullptr);
  bool RemoveControl(HWND window);
  void AddDialog(HWND dialog);
  void SubclassDialog(HWND dialog);
  void RemoveDialog(HWND dialog);
  void RemoveChildren(HWND window);

  static bool IsEnabled();
  // Code that must not be disturbed clears the flag for a while and restores the previous value.
  static bool SetEnabled(bool enabled);

  CCMControl* FindControl(HWND window) const;
  bool IsDialogSubclassed(HWND dialog) const;
  HWND GetHotWindow() const;
  bool IsTimerRunning() const { return timerId_ != 0; }
  int GetMode() const { return mode_; }

  // The hover step the timer runs every 100 milliseconds.
  void OnHoverTimer();

 private:
  void StopTimerWhenIdle();

  int32_t mode_ = kCoolDialogMode;
  uintptr_t timerId_ = 0;
};

CCoolControlsManager& GetCoolControlsManager();

// Drawing primitives of the flat look; colours are system colour indexes.
void CoolFillSolidRect(HDC dc, const RECT& rect, int colorIndex);
void CoolDraw3dRect(HDC dc, int x, int y, int width, int height, int topLeft, int bottomRight);
void DrawFlatFrame(HDC dc, const RECT& rect, int outerTopLeft, int outerBottomRight, int innerTopLeft,
                   int innerBottomRight);
void DrawThreeLevelFrame(HDC dc, const RECT& rect, const int colors[6]);
