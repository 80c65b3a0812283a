#pragma once
// CPArea: a collapsible region of a dialog, made from an "#AREA" or "{qh:" static. Its header line (the markup,
// with a link button that toggles it) stays; collapsed, the controls inside its band are hidden and everything
// below moves up by the height it gave up. The control lists are taken from the dialog's layout when the area is
// attached.

#include <vector>

#include "framework/markup/markupstatic.h"

class CInt;

class CPArea : public CPText {
  DECLARE_DYNAMIC(CPArea)
 public:
  CPArea() = default;

  // Takes over the dialog's static and sorts the dialog's controls into the area's lists.
  BOOL Attach(CWnd* dialog, int areaId);
  // 1 expand, 0 collapse, -1 toggle; answers whether the area is expanded afterwards.
  BOOL Expand(int mode);
  // The initial state: the dialog's answer (and a stored value it binds) decides.
  void SyncWithData();

  BOOL IsExpanded() const override { return expanded_; }
  BOOL IsArea() const override { return TRUE; }
  // Whether the window is one of the controls inside the area.
  bool ContainsControl(HWND window) const;
  bool ContainsId(int id) const;
  // The dialog's requests for a contained control; remembered while collapsed.
  void EnableControl(int id, BOOL enable);
  void ShowControl(int id, BOOL show);
  // Puts a control made later into every list that holds the existing one.
  bool AddControlLike(int newId, int existingId);
  void FocusFirstControl();
  // Replaces the header text of the first header button, keeping its markup up to the first "}".
  void SetHeaderText(const char* text);
  // Two controls of which one shows in the header while collapsed and the other in the body while expanded;
  // false when a pair was set before (the ids are taken all the same).
  bool SetPair(int topId, int bottomId);
  // The state the dialog asks for (binding its stored value on the way); true without a dialog.
  bool QueryState();
  // Collapsed although its stored value and the dialog ask for it open: its header symbols show red.
  bool ShouldExpand();
  // Inside a collapsed enclosing area: expanding and collapsing only record the wanted state, which the area
  // takes when the enclosing area opens.
  bool IsDeferred() const { return deferred_; }
  void LayoutHeaderButtons();
  int GetFullHeight() const { return fullHeight_; }

  bool userOverride = false;  // the user toggled the area; quick help leaves it alone

 protected:
  void OnPaint() override;
  void ExcludeControlsInside(HDC dc) const;
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }

 private:
  void MoveBeforeContainedControls();
  void BuildLists();
  int HeaderHeight();
  void MoveControls(int delta, bool collapsing);
  void CorrectResizeLayout(int shift);
  void SyncPair();
  // The areas among the inside controls that are not inside a collapsed area among them.
  std::vector<CPArea*> OpenNestedAreas() const;
  RECT ControlRect(int id) const;
  HWND Control(int id) const;
  static bool Holds(const std::vector<int>& list, int id);

  int areaId_ = -1;
  int fullHeight_ = 0;
  bool expanded_ = true;
  bool wanted_ = true;
  bool deferred_ = false;
  int pairTop_ = -1;
  int pairBottom_ = -1;
  bool pairSet_ = false;
  CInt* bound_ = nullptr;
  bool listsBuilt_ = false;
  std::vector<int> inside_;
  std::vector<int> insideHidden_;
  std::vector<int> insideDisabled_;
  std::vector<int> below_;
  std::vector<int> above_;
  std::vector<int> covering_;

  DECLARE_MESSAGE_MAP()
};
