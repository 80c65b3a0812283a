#pragma once
// CPTreeList: the framework's tree control on an owner-drawn list box. The tree is a flat node list
// (CTreeNodePtrList) in which a node's children are the deeper nodes that follow it; the list box holds one row
// per node that is shown, with the node as the row's item data. The control fills its rows from the node list,
// expands and collapses nodes, moves subtrees, draws rows with indentation, guide lines, a plus/minus box and
// column texts placed under dialog controls, and answers the keyboard (arrows, type-ahead) and the mouse.

#include <memory>

#include "framework/trees/treenodeptrlist.h"
#include "platform/appfw/controls.h"

// Posted to the parent with wParam the list and lParam the row when a document row is activated.
constexpr UINT PWM_TREELIST_OPEN_DOCUMENT = 0x90D;

class CPTreeList;

// Suspends drawing of the list while its rows are rebuilt; the outermost guard switches drawing on again and
// invalidates the list once.
class CSetRedrawHandler {
 public:
  explicit CSetRedrawHandler(CPTreeList* list);
  virtual ~CSetRedrawHandler();
  CSetRedrawHandler(const CSetRedrawHandler&) = delete;
  CSetRedrawHandler& operator=(const CSetRedrawHandler&) = delete;

 private:
  CPTreeList* list_;
};

// Results of the move operations.
constexpr int kMoveDone = 1;
constexpr int kMoveNullArgument = -1;
constexpr int kMoveIntoOwnSubtree = -2;
constexpr int kMoveOntoItself = -3;

class CPTreeList : public CListBox {
  friend class CSetRedrawHandler;

 public:
  static constexpr int kMaxColumns = 20;

  CPTreeList() = default;
  ~CPTreeList() override;

  // Takes over the dialog's list box (owner-drawn, fixed rows) and gives it the row height of MeasureItem.
  bool Attach(CWnd* dialog, int controlId);

  virtual void FillList();
  virtual CNodeInfo* GetNodeAtRow(int row) const;
  virtual CNodeInfo* GetFirstNode() const;
  virtual CNodeInfo* GetPrevNode(const CNodeInfo* node) const;
  virtual CNodeInfo* GetNextNode(const CNodeInfo* node) const;
  virtual CNodeInfo* GetNextSibling(const CNodeInfo* node) const;
  virtual CNodeInfo* GetNextShownNode(const CNodeInfo* node) const;
  virtual int GetNodeCount() const { return nodeCount_; }
  virtual bool CanHaveChildren(const CNodeInfo* node) const;
  virtual bool CanCollapse(const CNodeInfo* node) const;
  virtual void DrawNodeText(HDC dc, const char* text, const RECT& rect, UINT format, CNodeInfo* node, int controlId,
                            int colourMode);
  virtual void DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char* text, CNodeInfo* node,
                               int colourMode, bool printing);
  virtual HICON GetNodeIcon(const CNodeInfo* node, bool variant) const;
  virtual HICON GetNodeStatusIcon(const CNodeInfo* node, bool variant) const;
  // True: icons at 17 by 17 pixels with a 20-pixel step; false: at their own size with a 30-pixel step.
  virtual bool UsesSmallIcons() const = 0;
  virtual int ToggleNode(CNodeInfo* node, int row);
  virtual CTreeNodePtrList& GetNodeList() { return nodeList_; }
  virtual bool CanCollapseRoot(int) const { return true; }
  virtual int AddContextMenuItems(WPARAM, LPARAM) { return 0; }
  virtual void DrawItem(const DRAWITEMSTRUCT& item);
  virtual void MeasureItem(MEASUREITEMSTRUCT& item);
  // -2 handled; otherwise the list box's own handling.
  virtual int VKeyToItem(UINT key, int caret);
  virtual int CharToItem(UINT character, int caret);

  void DeleteAllNodes();
  // Caller-owned control ids ending with -1 (negative: right-aligned); false for a second list or more than 20
  // ids, which leaves no columns in use.
  bool SetColumnIds(const int* ids);
  int GetColumnCount() const { return columnCount_; }
  const int* GetColumnIds() const { return columnIds_; }

  // Structure.
  bool InsertNodeAfter(std::unique_ptr<CNodeInfo> node, CNodeInfo* after);
  bool InsertAfterSubtree(std::unique_ptr<CNodeInfo> node, CNodeInfo* parent);
  int RemoveNode(CNodeInfo* node, bool deleteNode);
  int RemoveSubtree(CNodeInfo* node);
  void AssignNewId(CNodeInfo* node);

  // Queries.
  int CountSubtree(const CNodeInfo* node);
  CNodeInfo* GetLastDescendant(CNodeInfo* node);
  CNodeInfo* GetParentNode(const CNodeInfo* node) const;
  CNodeInfo* GetPrevSiblingOrParent(const CNodeInfo* node) const;
  bool HasChildren(const CNodeInfo* node) const;
  bool HasFolderBelow(const CNodeInfo* node) const;
  CNodeInfo* FindSumChild(const CNodeInfo* node) const;
  bool HasSumChild(const CNodeInfo* node) const { return FindSumChild(node) != nullptr; }
  bool IsDescendantOf(const CNodeInfo* node, const CNodeInfo* ancestor) const;
  bool HasExpandButton(const CNodeInfo* node) const;
  CNodeInfo* GetShownPredecessor(CNodeInfo* node) const;
  bool ClearMarks();
  CNodeInfo* GetSelectedNode() const;
  int RowOf(const CNodeInfo* node) const;

  // Rows and selection.
  int InsertRow(int row, CNodeInfo* node);
  bool SelectVisibleNode(const CNodeInfo* node);
  bool SelectNode(const CNodeInfo* node);
  CNodeInfo* SelectParent(CNodeInfo* node, int row);
  bool SelectByText(const char* text);
  enum EMove { kMoveFirst = 0, kMoveNext = 1, kMovePrev = 2, kMoveLast = 3 };
  int MoveSelection(int how);
  void RefillKeepSelection();
  void ResetContent();

  // Expanding and collapsing; Expand and Collapse answer the rows inserted or removed.
  int Expand(CNodeInfo* node, int row);
  int Collapse(CNodeInfo* node, int row);
  int ExpandRow(int row) { return Expand(GetNodeAtRow(row), row); }
  int CollapseRow(int row) { return Collapse(GetNodeAtRow(row), row); }
  void ExpandSubtree(CNodeInfo* node);
  void ExpandSubtreeAtRow(int row) { ExpandSubtree(GetNodeAtRow(row)); }
  void CollapseSubtree(CNodeInfo* node);
  void CollapseSubtreeAtRow(int row) { CollapseSubtree(GetNodeAtRow(row)); }
  void ExpandAll();
  void CollapseAll();
  void ExpandToLevel(int level);
  void ShowFolders();
  void ActivateSelection();

  // Moving; kMoveDone or a refusal code, MoveNodeDown and MoveNodeUp whether the node moved.
  int MoveSubtree(CNodeInfo* node, CNodeInfo* after, bool refill, bool keepLevel);
  int MoveFolder(CNodeInfo* node, CNodeInfo* target, bool refill);
  bool MoveNodeDown(CNodeInfo* node, bool force);
  bool MoveNodeUp(CNodeInfo* node, bool force);

  // Files.
  bool ReadFromFile(const char* path, const CRuntimeClass* nodeClass);
  bool WriteToFile(const char* path, int32_t version) { return GetNodeList().WriteToFile(path, version); }
  // Appends the nodes of a template in text form; false when the file cannot be opened.
  bool LoadTemplate(const char* path, int ignored, const CRuntimeClass* nodeClass);
  static bool FileExists(const char* path);

  void DrawRow(int row, const RECT& rect, HDC dc, UINT itemState, bool printing);

  bool IsModified() const { return modified_ != 0; }
  void SetModified(bool on) { modified_ = on ? 1 : 0; }
  void EnableButtons(bool on) { buttonsEnabled_ = on ? 1 : 0; }
  int GetIndent() const { return indent_; }
  int GetRedrawLock() const { return redrawLock_; }
  // The plus/minus box of a row in list coordinates (right and bottom excluded); empty without a node.
  CRect GetExpandBoxRect(int row) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  void OnLeftButtonDown(LPARAM lParam);
  void OnRightButtonDown(int x, int y);
  void RedrawNow();
  bool IsEnd(const CNodeInfo* node) const { return !node || node->IsKind(kNodeSlut); }
  void ClimbSelectionOutOf(CNodeInfo* node);
  void SetSubtreeExpanded(CNodeInfo* node, bool expanded);
  void SelectRowOf(const CNodeInfo* node);
  void DrawGuideLines(HDC dc, int row, const RECT& rect, int scale);
  void DrawPlusMinus(HDC dc, const CNodeInfo* node, int base, int middle, int scale, bool printing);
  void DrawPageBreak(HDC dc, const RECT& rect, int middle);

  CTreeNodePtrList nodeList_;
  int redrawLock_ = 0;
  int nodeCount_ = 0;
  const int* columnIds_ = nullptr;
  int columnCount_ = 0;
  int modified_ = 0;
  int buttonsEnabled_ = 1;
  int indent_ = 19;
};

// Every carriage return becomes a blank and every line feed is dropped.
CString FlattenLineBreaks(const char* text);
