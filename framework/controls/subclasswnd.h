#pragma once
// CSubclassWnd: a hook that watches and answers the messages of someone else's window without taking the window
// over. Any number of hooks can sit on one window: the one attached last sees each message first and passes it
// on; the window's own procedure gets what the last hook of the chain passes on. CSubclassWndMap knows the first
// hook of each hooked window, and one shared window procedure dispatches every hooked window's messages through
// it. A window being destroyed loses all its hooks before its own procedure sees WM_NCDESTROY.

#include "platform/appfw/object.h"
#include "platform/base/wintypes.h"
#include "platform/ui/window.h"

class CSubclassWnd : public CObject {
  DECLARE_DYNAMIC(CSubclassWnd)

 public:
  CSubclassWnd() = default;
  // Destroying a hook does not detach it: its owner does that first.
  ~CSubclassWnd() override = default;
  CSubclassWnd(const CSubclassWnd&) = delete;
  CSubclassWnd& operator=(const CSubclassWnd&) = delete;

  // Attaches the hook to the window, or with null detaches it. A hook that sits on a window is detached by its
  // owner before it is attached elsewhere.
  bool SetHookedWindow(HWND window);
  bool IsHooked() const { return hooked_ != nullptr; }
  HWND GetHookedWindow() const { return hooked_; }

  // The hook's answer to one message of its window; the default passes it on along the chain.
  virtual LRESULT OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Passes the message now being handled on along the chain (the default above, not an override).
  LRESULT PassCurrentMessage();

 private:
  friend class CSubclassWndMap;
  LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hooked_ = nullptr;
  WNDPROC previous_ = nullptr;
  CSubclassWnd* next_ = nullptr;
};

// Window handle to the first hook of that window's chain; one map in the program (GetSubclassWndMap).
class CSubclassWndMap {
 public:
  void Add(HWND window, CSubclassWnd* hook);
  void Remove(CSubclassWnd* hook);
  void RemoveAll(HWND window);
  CSubclassWnd* Find(HWND window) const;

  // The shared window procedure of every hooked window.
  static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

CSubclassWndMap& GetSubclassWndMap();
