#pragma once
// CPTreeWnd: the window of the owner-drawn tree. It takes over a dialog control of the class "QORVI_PTREEWND",
// keeps its own 8-point font, scrolls the tree's drawing, turns keys and clicks into operations of the tree, and
// sends the owner dialog the tree's notifications.

#include "platform/appfw/wnd.h"

class CPTreeRepr;
class CPTreeNode;
struct CTreeChangeInfo;

class CPTreeWnd : public CWnd {
 public:
  static constexpr const char* kWindowClass = "QORVI_PTREEWND";
  static bool RegisterWindowClass();

  CPTreeWnd() = default;
  ~CPTreeWnd() override;

  bool AttachToControl(CWnd* dialog, int controlId, CPTreeRepr* tree);
  bool IsInMouseHandling() const { return inMouse_; }
  bool IsInKeyHandling() const { return inKey_; }
  CWnd* GetOwnerDialog() const { return owner_; }

  void NotifySelChange(CTreeChangeInfo& change, bool after);
  void NotifyCheckToggled(CPTreeNode* node);
  bool AskExpand(CTreeChangeInfo& change, bool after);
  void UpdateScrollBars();
  void EnsureCurrentVisible();
  RECT GetScrolledClientRect() const;
  void InvalidateNodeRow(const CPTreeNode* node);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnKeyDown(UINT key);
  void HandleClick(int x, int y, bool doubleClick);
  void OnScroll(int bar, WORD code, int thumb);
  void OnWheel(int delta);
  void ScrollBy(int bar, int change);
  void OnMouseMove(int x, int y);
  void Paint();
  void SendCommand(CWnd* to, WORD code);

  bool inMouse_ = false;
  bool inKey_ = false;
  CPTreeRepr* tree_ = nullptr;
  HFONT font_ = nullptr;
  CWnd* owner_ = nullptr;
  int controlId_ = 0;
};
