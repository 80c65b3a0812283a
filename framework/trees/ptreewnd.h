#pragma once
// CPTreeWnd: the window of the owner-drawn tree. It takes over a dialog control of the class "QORVI_PTREEWND",
// keeps its own 8-point font, scrolls the tree's drawing, turns keys and clicks into operations of the tree, sends
// the owner dialog the tree's notifications, and shows a node's whole text in a title tip when the window cuts it.

#include <cstdint>

#include "framework/lists/ptitletip.h"
#include "platform/appfw/wnd.h"

class CPTreeRepr;
class CPTreeNode;
class CPTreeWnd;
struct CTreeChangeInfo;

// The title tip of a tree window: it measures and draws the text in the font of the node it is shown for, and
// going away clears the tree's hot node, as the mouse has left it.
class CPTitleTipTree : public CPTitleTip {
 public:
  explicit CPTitleTipTree(CPTreeWnd* tree) : tree_(tree) {}
  ~CPTitleTipTree() override;
  void SelectOwnerFont(CDC& dc) override;
  void RestoreFont(CDC& dc) override;
  void ForgetCurrent() override;

 private:
  CPTreeWnd* tree_;
  HFONT nodeFont_ = nullptr;  // the font of the node whose text the tip shows
  HFONT previous_ = nullptr;
};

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
  // No node is hot any more: its row is repainted, the mouse released and the title tip hidden.
  void ClearHot();
  HFONT GetWindowFont() const { return font_; }
  CPTreeRepr* GetTree() const { return tree_; }
  // The tree's current node (null without one or without a tree) and a node's text, check state (0 clear, 1 set,
  // 2 none) and data value; a null node has an empty text, no check state and the data -1.
  CPTreeNode* GetCurrentNode() const;
  CString GetNodeText(const CPTreeNode* node) const;
  int32_t GetNodeCheck(const CPTreeNode* node) const;
  int32_t GetNodeData(const CPTreeNode* node) const;
  // Sets the check state and draws the node's row anew; nothing for a null node.
  void SetNodeCheck(CPTreeNode* node, int32_t state);
  // The node the title tip is being shown for; null otherwise.
  const CPTreeNode* GetTipNode() const { return tipNode_; }
  CPTitleTip& GetTitleTip() { return titleTip_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnKeyDown(UINT key);
  void HandleClick(int x, int y, bool doubleClick);
  void OnScroll(int bar, WORD code, int thumb);
  void OnWheel(int delta);
  void ScrollBy(int bar, int change);
  void OnMouseMove(int x, int y);
  void ShowTitleTip(int x, int y);
  void Paint();
  void SendCommand(CWnd* to, WORD code);

  bool inMouse_ = false;
  bool inKey_ = false;
  CPTreeRepr* tree_ = nullptr;
  HFONT font_ = nullptr;
  CWnd* owner_ = nullptr;
  int controlId_ = 0;
  CPTitleTipTree titleTip_{this};
  const CPTreeNode* tipNode_ = nullptr;
};
