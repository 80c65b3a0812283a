/*
 * Shows a flat, ordered list of tree nodes as rows of a list box; each row's item data is the
 * pointer to its node, and the node's level gives the depth. FillList makes rows for the ROT nodes
 * and lets expansion add the rest. Expand and Collapse change only the rows below one node, while
 * the operations on subtrees and whole trees set the expanded flags and then refill. A node's
 * shown flag must agree with the rows, which InsertRow, Collapse and ResetContent see to. Mouse
 * and keyboard messages end in these same operations.
 */
#include "framework/trees/ptreelist.h"

#include <algorithm>

#include "framework/controls/rbuttonmenu.h"
#include "framework/lists/ptitletip.h"
#include "framework/filesystem/paths.h"
#include "framework/text/strutil.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"

// Turns CR into a blank and drops LF, so "a\r\nb" becomes "a b" with a single blank. A lone LF
// disappears without leaving one. Null gives the empty text.
CString FlattenLineBreaks(const char* text) {
  CString flat;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '\n') continue;
    flat += *c == '\r' ? ' ' : *c;
  }
  return flat;
}

CSetRedrawHandler::CSetRedrawHandler(CPTreeList* list) : list_(list) {
  if (list_->m_hWnd) list_->SendMessage(WM_SETREDRAW, FALSE);
  // Counted, because guards nest: ExpandAll holds one while FillList makes its own.
  ++list_->redrawLock_;
}

CSetRedrawHandler::~CSetRedrawHandler() {
  // Only the outermost guard turns drawing on again and repaints, so a nested refill does not
  // flicker halfway. The window may be gone by then, but the count is still taken down.
  if (--list_->redrawLock_ > 0 || !list_->m_hWnd) return;
  list_->SendMessage(WM_SETREDRAW, TRUE);
  list_->Invalidate(TRUE);
}

CPTreeList::~CPTreeList() {
  DeleteAllNodes();
  if (m_hWnd) DestroyWindow();
}

bool CPTreeList::Attach(CWnd* dialog, int controlId) {
  // A list that already has its window skips the subclassing and only gets its row height.
  if (!m_hWnd && (!dialog || !SubclassDlgItem(UINT(controlId), dialog))) return false;
  MEASUREITEMSTRUCT measure;
  measure.CtlType = ODT_LISTBOX;
  measure.CtlID = UINT(controlId);
  // A dialog control exists before it is subclassed, so the height request Windows sends at
  // creation has already passed. The height is therefore measured and set by hand.
  MeasureItem(measure);
  SendMessage(LB_SETITEMHEIGHT, 0, LPARAM(measure.itemHeight));
  return true;
}

// Touches no rows, and these still carry the old node pointers. ResetContent or FillList must
// follow before a row is read again.
void CPTreeList::DeleteAllNodes() {
  nodeList_.DeleteAll();
  nodeCount_ = 0;
}

// A second list is refused; so is one of more than 20 ids, and the list is then left without columns, so that
// drawing never reads past the ids it counted.
bool CPTreeList::SetColumnIds(const int* ids) {
  if (columnIds_) return false;
  if (!ids) return true;
  int count = 0;
  while (ids[count] != -1) {
    if (++count > kMaxColumns) {
      columnIds_ = nullptr;
      columnCount_ = 0;
      return false;
    }
  }
  // Only the pointer is kept, so the caller's array, ended by -1, must live as long as the list.
  columnIds_ = ids;
  columnCount_ = count;
  return true;
}

// ---- navigation ----

CNodeInfo* CPTreeList::GetNodeAtRow(int row) const {
  // Answers the end node for a bad row, so callers can read level or kind without a null check.
  if (row < 0 || !m_hWnd || row >= GetCount()) return CNodeInfo::GetEndNode();
  auto* node = reinterpret_cast<CNodeInfo*>(GetItemData(row));
  return node ? node : CNodeInfo::GetEndNode();
}

CNodeInfo* CPTreeList::GetFirstNode() const {
  return const_cast<CPTreeList*>(this)->GetNodeList().GetFirstNode();
}

CNodeInfo* CPTreeList::GetPrevNode(const CNodeInfo* node) const {
  CTreeNodePtrList& list = const_cast<CPTreeList*>(this)->GetNodeList();
  if (!node || node == CNodeInfo::GetEndNode() || nodeCount_ == 0 || node == list.GetFirstNode())
    return CNodeInfo::GetEndNode();
  CNodeInfo* prev = list.GetPrevNode(node);
  return prev ? prev : CNodeInfo::GetEndNode();
}

CNodeInfo* CPTreeList::GetNextNode(const CNodeInfo* node) const {
  if (node == CNodeInfo::GetEndNode()) return CNodeInfo::GetEndNode();
  if (!node || nodeCount_ == 0) return CNodeInfo::GetEndNode();
  CNodeInfo* next = const_cast<CPTreeList*>(this)->GetNodeList().GetNextNode(node);
  return next ? next : CNodeInfo::GetEndNode();
}

// Unlike the other walks this one answers null when there is no sibling. A node of a lower level
// means that the parent's subtree has ended.
CNodeInfo* CPTreeList::GetNextSibling(const CNodeInfo* node) const {
  if (!node) return nullptr;
  for (CNodeInfo* next = GetNextNode(node); !IsEnd(next); next = GetNextNode(next)) {
    if (next->level == node->level) return next;
    if (next->level < node->level) return nullptr;
  }
  return nullptr;
}

CNodeInfo* CPTreeList::GetNextShownNode(const CNodeInfo* node) const {
  CNodeInfo* next = GetNextNode(node);
  while (!IsEnd(next) && !next->shown) next = GetNextNode(next);
  return next;
}

bool CPTreeList::CanHaveChildren(const CNodeInfo* node) const {
  if (!node) return false;
  switch (node->kind) {
    case kNodeRot: case kNodeLinje: case kNodeTomrad: case kNodeSlut: case kNodeSidbryt: return false;
    default: return true;
  }
}

// Differs from CanHaveChildren in one kind: ROT nodes are accepted here.
bool CPTreeList::CanCollapse(const CNodeInfo* node) const {
  if (!node) return false;
  switch (node->kind) {
    case kNodeLinje: case kNodeTomrad: case kNodeSlut: case kNodeSidbryt: return false;
    default: return true;
  }
}

HICON CPTreeList::GetNodeIcon(const CNodeInfo* node, bool variant) const {
  return node ? node->GetIcon(variant ? 1 : 0) : nullptr;
}

HICON CPTreeList::GetNodeStatusIcon(const CNodeInfo* node, bool variant) const {
  return node ? node->GetStatusIcon(variant ? 1 : 0) : nullptr;
}

// ---- structure ----

bool CPTreeList::InsertNodeAfter(std::unique_ptr<CNodeInfo> node, CNodeInfo* after) {
  if (!GetNodeList().InsertAfter(std::move(node), after)) return false;
  // The count follows only a successful insertion. No row is made; the node appears when its
  // parent is expanded or the list is refilled.
  ++nodeCount_;
  return true;
}

bool CPTreeList::InsertAfterSubtree(std::unique_ptr<CNodeInfo> node, CNodeInfo* parent) {
  // Going behind the last descendant keeps the flat order intact. With parent P at level 1
  // followed by A at 2 and B at 3, a new node of level 2 lands after B and becomes P's last child.
  return InsertNodeAfter(std::move(node), GetLastDescendant(parent));
}

int CPTreeList::RemoveNode(CNodeInfo* node, bool deleteNode) {
  std::unique_ptr<CNodeInfo> kept;
  const int removed = GetNodeList().RemoveNode(node, deleteNode, &kept);
  if (removed > 0) nodeCount_ -= removed;
  modified_ = 1;
  return removed;
}

int CPTreeList::RemoveSubtree(CNodeInfo* node) {
  if (node && node == GetSelectedNode()) SetCurSel(0);
  const int removed = GetNodeList().RemoveSubtree(node);
  if (removed > 0) {
    nodeCount_ -= removed;
    modified_ = 1;
  }
  RefillKeepSelection();
  return removed;
}

void CPTreeList::AssignNewId(CNodeInfo* node) {
  if (node) node->id = GetNodeList().NextFreeId();
}

// ---- queries ----

int CPTreeList::CountSubtree(const CNodeInfo* node) { return GetNodeList().CountSubtree(node); }

CNodeInfo* CPTreeList::GetLastDescendant(CNodeInfo* node) { return GetNodeList().GetLastOfSubtree(node); }

// The parent is the nearest earlier node with a lower level. For levels 0, 1, 2, 1 the last node
// passes 2 and 1 and reaches 0. A top-level node gets the end node.
CNodeInfo* CPTreeList::GetParentNode(const CNodeInfo* node) const {
  if (!node) return CNodeInfo::GetEndNode();
  CNodeInfo* prev = GetPrevNode(node);
  while (prev != CNodeInfo::GetEndNode() && prev->level >= node->level) prev = GetPrevNode(prev);
  return prev;
}

// Stops at an equal level too: for levels 0, 1, 2, 1 the last node passes only the 2 and answers
// its sibling at level 1.
CNodeInfo* CPTreeList::GetPrevSiblingOrParent(const CNodeInfo* node) const {
  if (!node) return CNodeInfo::GetEndNode();
  CNodeInfo* prev = GetPrevNode(node);
  while (prev != CNodeInfo::GetEndNode() && prev->level > node->level) prev = GetPrevNode(prev);
  return prev;
}

bool CPTreeList::HasChildren(const CNodeInfo* node) const {
  if (!node || node == CNodeInfo::GetEndNode()) return false;
  // A first child always follows its parent directly, so one look ahead is enough.
  const CNodeInfo* next = GetNextNode(node);
  return !IsEnd(next) && next->level > node->level;
}

bool CPTreeList::HasFolderBelow(const CNodeInfo* node) const {
  if (!node) return false;
  for (CNodeInfo* next = GetNextNode(node); !IsEnd(next) && next->level > node->level; next = GetNextNode(next))
    if (next->IsKind(kNodeMap)) return true;
  return false;
}

// Walks the whole subtree but accepts only a direct child; a sum row of a nested folder lies more
// than one level deeper and is passed over.
CNodeInfo* CPTreeList::FindSumChild(const CNodeInfo* node) const {
  if (!node) return nullptr;
  for (CNodeInfo* next = GetNextNode(node); !IsEnd(next) && next->level > node->level; next = GetNextNode(next))
    if (next->IsKind(kNodeSum) && next->level == node->level + 1) return next;
  return nullptr;
}

bool CPTreeList::IsDescendantOf(const CNodeInfo* node, const CNodeInfo* ancestor) const {
  if (!node || !ancestor) return false;
  for (CNodeInfo* up = GetParentNode(node); up != CNodeInfo::GetEndNode(); up = GetParentNode(up)) {
    // Tested before the ROT check, so that a root itself counts as an ancestor. Behind a root the
    // climb ends.
    if (up == ancestor) return true;
    if (up->IsKind(kNodeRot)) return false;
  }
  return false;
}

bool CPTreeList::HasExpandButton(const CNodeInfo* node) const {
  return buttonsEnabled_ && node && (node->IsKind(kNodeMap) || node->IsIndented()) && HasChildren(node);
}

// Answers the node itself when nothing before it has a row.
CNodeInfo* CPTreeList::GetShownPredecessor(CNodeInfo* node) const {
  for (CNodeInfo* prev = GetPrevNode(node); prev != CNodeInfo::GetEndNode(); prev = GetPrevNode(prev))
    if (prev->shown) return prev;
  return node;
}

bool CPTreeList::ClearMarks() {
  bool any = false;
  for (CNodeInfo* node = GetFirstNode(); !IsEnd(node); node = GetNextNode(node)) {
    // The walk goes on after the first mark, since every node must be cleared; the answer tells
    // whether any mark was set.
    any = any || node->marked;
    node->marked = 0;
  }
  return any;
}

// Answers null, not the end node, when nothing is selected.
CNodeInfo* CPTreeList::GetSelectedNode() const {
  if (!m_hWnd) return nullptr;
  const int row = GetCurSel();
  return row < 0 ? nullptr : reinterpret_cast<CNodeInfo*>(GetItemData(row));
}

int CPTreeList::RowOf(const CNodeInfo* node) const {
  if (!m_hWnd || !node) return -1;
  for (int row = 0; row < GetCount(); ++row)
    if (reinterpret_cast<CNodeInfo*>(GetItemData(row)) == node) return row;
  return -1;
}

// ---- rows and selection ----

int CPTreeList::InsertRow(int row, CNodeInfo* node) {
  // A node already shown is refused, so it never gets two rows.
  if (row == -1 || !node || node->shown || !m_hWnd) return -1;
  const int at = InsertString(row, "");
  // A row that landed elsewhere would upset the row arithmetic of Expand and FillList, so it is
  // taken out again. A negative answer means that no row was made.
  if (at != row) {
    if (at >= 0) DeleteString(UINT(at));
    return -1;
  }
  SetItemData(at, reinterpret_cast<uintptr_t>(node));
  node->shown = 1;
  return at;
}

bool CPTreeList::SelectVisibleNode(const CNodeInfo* node) {
  const int row = RowOf(node);
  if (row < 0) return false;
  SetCurSel(row);
  return true;
}

bool CPTreeList::SelectNode(const CNodeInfo* node) {
  if (!node || !m_hWnd || !::IsWindow(m_hWnd)) return false;
  // Each pass looks for the node and otherwise opens the first folded ancestor it meets, then
  // scans again because the rows have moved. A node three folds deep takes up to four passes.
  for (;;) {
    bool expanded = false;
    for (int row = 0; row < GetCount() && !expanded; ++row) {
      CNodeInfo* held = GetNodeAtRow(row);
      if (held == node) {
        SetCurSel(row);
        return true;
      }
      // The flag is checked after the call, so an expansion that had no effect ends the search
      // instead of repeating forever.
      if (!held->expanded && IsDescendantOf(node, held)) expanded = ExpandRow(row) >= 0 && held->expanded;
    }
    if (!expanded) return false;
  }
}

CNodeInfo* CPTreeList::SelectParent(CNodeInfo* node, int row) {
  // Counts the shown nodes passed on the way up, the parent included. From row 5 with two shown
  // siblings above, passed is 3 and the parent is at row 2.
  int passed = 0;
  CNodeInfo* prev = GetPrevNode(node);
  for (; prev != CNodeInfo::GetEndNode(); prev = GetPrevNode(prev)) {
    if (prev->shown) ++passed;
    if (prev->level < node->level) break;
  }
  if (prev == CNodeInfo::GetEndNode()) passed = row;  // a top-level node: every row above it
  // Answering the node itself tells the caller that the selection did not move;
  // ClimbSelectionOutOf depends on it.
  if (row - passed < 0) return node;
  SetCurSel(row - passed);
  return prev;
}

bool CPTreeList::SelectByText(const char* text) {
  if (!text || !*text || !m_hWnd) return false;
  for (int row = 0; row < GetCount(); ++row) {
    if (CompareNoCase(GetNodeAtRow(row)->text, text) == 0) {
      SetCurSel(row);
      return true;
    }
  }
  return false;
}

int CPTreeList::MoveSelection(int how) {
  if (!m_hWnd) return -1;
  const int current = GetCurSel();
  if (current < 0) return -1;
  // Targets by the value of how: 0 first row, 1 next, 2 previous, 3 last. There is no wrapping; a
  // target outside the list answers -1 and leaves the selection alone.
  const int targets[] = {0, current + 1, current - 1, GetCount() - 1};
  if (how < 0 || how > 3) return -1;
  const int target = targets[how];
  if (target < 0 || target >= GetCount() || SetCurSel(target) < 0) return -1;
  return target;
}

void CPTreeList::RefillKeepSelection() {
  const CNodeInfo* selected = GetSelectedNode();
  FillList();
  if (selected && GetNodeList().IndexOf(selected) >= 0) SelectNode(selected);
}

void CPTreeList::ResetContent() {
  // The flags must fall together with the rows, or InsertRow would refuse these nodes at the next
  // filling.
  for (CNodeInfo* node = GetNodeList().GetFirstNode(); node && !node->IsKind(kNodeSlut);
       node = GetNodeList().GetNextNode(node))
    node->shown = 0;
  if (m_hWnd) CListBox::ResetContent();
}

void CPTreeList::SelectRowOf(const CNodeInfo* node) {
  const int row = RowOf(node);
  if (row >= 0) SetCurSel(row);
}

// ---- filling, expanding, collapsing ----

void CPTreeList::FillList() {
  CSetRedrawHandler guard(this);
  CNodeInfo* node = GetFirstNode();
  ResetContent();
  nodeCount_ = GetNodeList().GetCount();
  int row = 0;
  for (; node && !node->IsKind(kNodeSlut); node = GetNodeList().GetNextNode(node)) {
    // Other kinds get their rows through the expansion of a root, not here.
    if (!node->IsKind(kNodeRot)) continue;
    if (InsertRow(row, node) < 0) continue;
    if (node->expanded) {
      // Expand turns away a node already marked as expanded, so the flag is cleared first to let
      // the expansion run.
      node->expanded = 0;
      // Moves past the rows just added: a root at row 0 with three rows below it puts the next
      // root at row 4.
      row += ExpandRow(row);
    }
    ++row;
  }
}

void CPTreeList::RedrawNow() {
  if (!m_hWnd) return;
  Invalidate(TRUE);
  UpdateWindow();
}

int CPTreeList::Expand(CNodeInfo* node, int row) {
  if (!node || row == -1 || !m_hWnd || row >= GetCount() || node->expanded || IsEnd(node)) return 0;
  node->expanded = 1;
  int inserted = 0;
  CNodeInfo* next = GetNextNode(node);
  // Ends at the first node outside the subtree, or at one that already has a row.
  while (!IsEnd(next) && next->level > node->level && !next->shown) {
    // Skips only this node; its descendants are judged one by one as the walk goes on.
    if (!next->IsVisible(&GetNodeList(), 0)) {
      next = GetNextNode(next);
      continue;
    }
    InsertRow(row + ++inserted, next);
    // An open child lets the walk continue into its children, while a folded one has its subtree
    // skipped below. With row 2 holding a folder with folded child A and open child B, which has
    // child b, the rows become A at 3, B at 4 and b at 5, and the answer is 3.
    if (next->expanded) {
      next = GetNextNode(next);
      continue;
    }
    const int level = next->level;
    do next = GetNextNode(next);
    while (!IsEnd(next) && next->level > level);
  }
  // Without new rows the list box has no reason to repaint, yet the node's state has changed.
  if (inserted == 0) RedrawNow();
  return inserted;
}

int CPTreeList::Collapse(CNodeInfo* node, int row) {
  if (!node || !node->expanded) return 0;
  // Only this node's flag changes. Open nodes below keep theirs, so a later Expand brings back the
  // same picture.
  node->expanded = 0;
  if (!CanCollapse(node) || !m_hWnd) return 0;
  int below = 0;
  // First the shown flags are cleared, while the rows can still be read, and then the rows are
  // deleted.
  for (int r = row + 1; r < GetCount(); ++r, ++below) {
    CNodeInfo* held = GetNodeAtRow(r);
    if (held->level <= node->level) break;
    held->shown = 0;
  }
  // The index stays the same, because each deletion moves the next row up into its place.
  for (int i = 0; i < below; ++i) DeleteString(UINT(row + 1));
  if (below == 0) RedrawNow();
  return below;
}

// Sets flags only, leaving SUM nodes as they are; the rows are wrong until FillList has run.
void CPTreeList::SetSubtreeExpanded(CNodeInfo* node, bool expanded) {
  if (!node->IsKind(kNodeSum)) node->expanded = expanded ? 1 : 0;
  for (CNodeInfo* next = GetNextNode(node); !IsEnd(next) && next->level > node->level; next = GetNextNode(next))
    if (!next->IsKind(kNodeSum)) next->expanded = expanded ? 1 : 0;
}

void CPTreeList::ExpandSubtree(CNodeInfo* node) {
  if (IsEnd(node)) return;
  CSetRedrawHandler guard(this);
  // Taken before the refill, which drops all rows and with them the selection.
  const CNodeInfo* selected = GetSelectedNode();
  SetSubtreeExpanded(node, true);
  FillList();
  SelectRowOf(selected);
}

void CPTreeList::ExpandAll() {
  CSetRedrawHandler guard(this);
  const CNodeInfo* selected = GetSelectedNode();
  // Starting from the ROT nodes is enough, since SetSubtreeExpanded reaches everything below them.
  for (CNodeInfo* node = GetFirstNode(); !IsEnd(node); node = GetNextNode(node))
    if (node->IsKind(kNodeRot)) SetSubtreeExpanded(node, true);
  FillList();
  SelectRowOf(selected);
}

// A selection inside the folded subtree climbs to the subtree's node, which stays shown.
void CPTreeList::ClimbSelectionOutOf(CNodeInfo* node) {
  for (CNodeInfo* selected = GetSelectedNode(); selected && selected != node && IsDescendantOf(selected, node);
       selected = GetSelectedNode()) {
    // The selection could not move up, and without this exit the loop would never end.
    if (SelectParent(selected, GetCurSel()) == selected) break;
  }
}

void CPTreeList::CollapseSubtree(CNodeInfo* node) {
  if (IsEnd(node)) return;
  CSetRedrawHandler guard(this);
  // Must happen before the refill: SelectParent counts rows that are still there, and afterwards
  // the selected node would have none.
  ClimbSelectionOutOf(node);
  const CNodeInfo* selected = GetSelectedNode();
  SetSubtreeExpanded(node, false);
  FillList();
  SelectRowOf(selected);
}

// Every root folds, and the list is filled once for all of them rather than once a root.
void CPTreeList::CollapseAll() {
  CSetRedrawHandler guard(this);
  for (CNodeInfo* node = GetFirstNode(); !IsEnd(node); node = GetNextNode(node)) {
    if (!node->IsKind(kNodeRot)) continue;
    ClimbSelectionOutOf(node);
    SetSubtreeExpanded(node, false);
  }
  const CNodeInfo* selected = GetSelectedNode();
  FillList();
  SelectRowOf(selected);
}

void CPTreeList::ExpandToLevel(int level) {
  CSetRedrawHandler guard(this);
  CNodeInfo* selected = GetSelectedNode();
  for (CNodeInfo* node = GetFirstNode(); !IsEnd(node); node = GetNextNode(node)) {
    // Deeper nodes keep their flags. For level 1, nodes at level 0 open and those at level 1 fold,
    // while a node at level 2 remembers its state until its parent is opened.
    if (node->level == level) node->expanded = 0;
    else if (node->level < level) node->expanded = 1;
  }
  FillList();
  // A selected node that lost its row passes the selection to the nearest shown node before it.
  if (selected) SelectRowOf(selected->shown ? selected : GetShownPredecessor(selected));
}

void CPTreeList::ShowFolders() {
  CSetRedrawHandler guard(this);
  CNodeInfo* selected = GetSelectedNode();
  for (CNodeInfo* node = GetFirstNode(); !IsEnd(node); node = GetNextNode(node))
    node->expanded = HasFolderBelow(node) ? 1 : 0;
  FillList();
  if (selected) SelectRowOf(selected->shown ? selected : GetShownPredecessor(selected));
}

int CPTreeList::ToggleNode(CNodeInfo* node, int row) {
  if (!node || !(node->IsKind(kNodeRot) || node->IsKind(kNodeMap) || node->IsKind(kNodeDok))) return 0;
  if (!node->expanded) Expand(node, row);
  else if (!node->IsKind(kNodeRot) || CanCollapseRoot(row)) Collapse(node, row);
  return 0;
}

void CPTreeList::ActivateSelection() {
  if (!m_hWnd) return;
  const int row = GetCurSel();
  if (row < 0) return;
  CNodeInfo* node = GetNodeAtRow(row);
  if (node->IsKind(kNodeDok)) {
    if (CWnd* parent = GetParent())
      parent->PostMessage(PWM_TREELIST_OPEN_DOCUMENT, WPARAM(reinterpret_cast<uintptr_t>(this)), LPARAM(row));
    return;
  }
  ToggleNode(node, row);
}

// ---- keys ----

int CPTreeList::VKeyToItem(UINT key, int) {
  const int row = GetCurSel();
  if (row < 0) return -1;
  CNodeInfo* node = GetNodeAtRow(row);
  if (key == VK_LEFT) {
    // Left folds an open node first; on a folded or childless one it moves to the parent.
    if (node->expanded && HasChildren(node)) CollapseRow(row);
    else SelectParent(node, row);
    // The answer -2 means that the key is used up, and WindowProc then keeps it from the list box;
    // -1 lets the list box handle it.
    return -2;
  }
  if (key == VK_RIGHT && !node->expanded && HasChildren(node)) {
    ExpandRow(row);
    return -2;
  }
  return -1;
}

// The next shown node after the selected one, wrapping past the end, whose text starts with the character in
// either case.
int CPTreeList::CharToItem(UINT character, int) {
  const int row = GetCurSel();
  if (GetCount() == 0) return -1;
  CNodeInfo* start = row < 0 ? GetNodeAtRow(0) : GetNodeAtRow(row);
  // Clearing bit 0x20 makes both cases of a letter equal: 'a' (0x61) and 'A' (0x41) both give
  // 0x41. The node's first character is treated the same way below.
  const auto key = BYTE(character) & ~0x20;
  CNodeInfo* node = start;
  // The bound ends the search even if the walk never comes back to start.
  for (int guard = 0; guard <= GetNodeList().GetCount(); ++guard) {
    node = GetNextNode(node);
    if (IsEnd(node)) node = GetFirstNode();
    if (!node || node == start) break;
    if (node->shown && !node->text.IsEmpty() && (BYTE(node->text[0]) & ~0x20) == key) {
      SelectRowOf(node);
      return -2;
    }
  }
  return -1;
}

// ---- files ----

bool CPTreeList::ReadFromFile(const char* path, const CRuntimeClass* nodeClass) {
  const bool read = GetNodeList().ReadFromFile(path, nodeClass);
  // Taken from the list also after a failed read, so the count always matches what it holds. Rows
  // are not made here.
  nodeCount_ = GetNodeList().GetCount();
  return read;
}

bool CPTreeList::FileExists(const char* path) { return ::FileExists(path); }

// ---- messages ----

CRect CPTreeList::GetExpandBoxRect(int row) const {
  CRect item;
  if (!m_hWnd || SendMessage(LB_GETITEMRECT, WPARAM(row), LPARAM(&item)) == LB_ERR) return CRect();
  const CNodeInfo* node = GetNodeAtRow(row);
  const int base = node->level * indent_ + (node->IsIndented() ? 10 : 0);
  const int middle = (item.top + item.bottom) / 2;
  // A square of 9 by 9 pixels around the node's indent. With an indent_ of 20 and level 2, base is
  // 40 and the box spans 33 to 42.
  return CRect(base - 4 - 3, middle - 4, base + 4 - 2, middle + 4 + 1);
}

void CPTreeList::OnLeftButtonDown(LPARAM lParam) {
  if (!buttonsEnabled_) return;
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const DWORD hit = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, lParam));
  // A nonzero high word means that the point lies outside the client area; the low word is then
  // merely the nearest row.
  if (HIWORD(hit) != 0) return;
  const int row = int(LOWORD(hit));
  CNodeInfo* node = GetNodeAtRow(row);
  if (IsEnd(node) || !GetExpandBoxRect(row).PtInRect(point)) return;
  if (node->expanded) CollapseRow(row);
  else ExpandRow(row);
}

void CPTreeList::OnRightButtonDown(int x, int y) {
  CRButtonMenu* menu = CRButtonMenu::Begin(this, x, y);
  if (::GetFocus() != m_hWnd) SetFocus();
  // The items must be added between Begin and Track, and the focus is set before them so that they
  // are made for the list in focus.
  AddContextMenuItems(0, 0);
  if (menu) menu->Track();
}

LRESULT CPTreeList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND: {
      CRect client;
      GetClientRect(&client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, HBRUSH(GetStockObject(WHITE_BRUSH)));
      return 1;
    }
    case WM_LBUTTONDOWN: {
      HideCurrentTitleTip();
      // The list box handles the click first, so the row is already selected when its expand box
      // folds or opens it.
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      OnLeftButtonDown(lParam);
      return result;
    }
    case WM_LBUTTONDBLCLK:
      ActivateSelection();
      break;
    case WM_RBUTTONDOWN:
      OnRightButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CONTEXTMENU:
      // The keyboard sends -1 as the position, which may arrive as 32 bits or sign-extended. The
      // mouse needs nothing here, as WM_RBUTTONDOWN has already opened the menu.
      if (lParam == LPARAM(MAKELONG(0xFFFF, 0xFFFF)) || lParam == -1) OnRightButtonDown(1, 1);
      return 0;
    case WM_MOUSEWHEEL:
      // One line for each wheel message, whatever its distance, by way of the line steps below.
      SendMessage(WM_VSCROLL, short(HIWORD(DWORD(wParam))) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      return 0;
    case WM_VSCROLL:
      if (LOWORD(DWORD(wParam)) == SB_LINEUP || LOWORD(DWORD(wParam)) == SB_LINEDOWN) {
        const int step = LOWORD(DWORD(wParam)) == SB_LINEUP ? -1 : 1;
        // The clamp keeps the top row within the list, and at 0 when it is empty. Page and thumb
        // scrolling stay with the list box.
        SetTopIndex(std::clamp(GetTopIndex() + step, 0, std::max(0, GetCount() - 1)));
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (VKeyToItem(UINT(wParam), GetCurSel()) == -2) return 0;
      break;
    case WM_CHAR:
      if (CharToItem(UINT(wParam), GetCurSel()) == -2) return 0;
      // Swallowed even without a match, so the list box's own search by typing never runs; its
      // rows hold empty strings.
      return 0;
    case WM_NCDESTROY:
      // The nodes can outlive the window, so their shown flags are cleared before it is gone.
      ResetContent();
      break;
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
