#pragma once
// CPCtrlHost: the framework dialog as its controls see it. A control that lives in a framework dialog routes its
// focus, enable and show requests through the dialog so that the dialog can keep its own bookkeeping, and asks it
// a few questions; the dialog base implements this interface, so the controls need not know the dialog classes.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CWnd;

class CPCtrlHost {
 public:
  virtual void FocusHostedControl(int id, bool onlyIfVisible) = 0;
  virtual void EnableHostedControl(int id, bool enable) = 0;
  virtual void ShowHostedControl(int id, bool show) = 0;
  // The control's rectangle in the dialog's client coordinates; empty when there is none.
  virtual RECT HostedControlRect(int id) const = 0;
  // Whether a disabled check box or radio button of that id keeps a readable caption.
  virtual bool RepaintsOnEnable(int id) = 0;
  // The window that the dialog scrolls with the paging keys of its buttons; null for none.
  virtual HWND ScrollTargetWindow() const = 0;
  // Enter in an edit whose default button is an OK the dialog does not have.
  virtual void HandleEnterKey() = 0;

 protected:
  ~CPCtrlHost() = default;
};

// The framework dialog behind a window object; null for any other window.
CPCtrlHost* CtrlHostOf(CWnd* dialog);
CPCtrlHost* CtrlHostOf(HWND dialog);

// Whether hwnd's class name equals className without regard to case (read into bufferMax characters).
bool HasClassNameNoCase(HWND hwnd, const char* className, int bufferMax = 64);

// Makes every button child of parent (class "Button" or "PTextButton") a tool of the tool-tip window, whose text
// the tool tip asks of parent when it is shown; answers how many were added.
int AddButtonTools(HWND toolTip, HWND parent);

// Whether the window's framework object is of the run-time class of that name (or derives from it).
bool IsFrameworkObjectOf(HWND hwnd, const char* runtimeClassName);

// The first control id from 20001 upward that no child of the dialog has; -1 when every id below 0xFFFF is taken.
constexpr int kFirstFreeControlId = 20001;
int FindFreeControlId(HWND dialog);
