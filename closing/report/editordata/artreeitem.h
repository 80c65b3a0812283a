#pragma once
// The rows of the annual-report editor's document tree: one root row and one row per heading of the report, kept
// flat in display order with a level each. The tree visitor fills the list from the document and reuses rows by
// position, so a rebuild after an insertion, deletion or move keeps the expanded state row by row.

#include "closing/report/model/repvisitor.h"
#include "framework/trees/treenodeptrlist.h"

class CPTreeList;
class CReportRub;

// The icon resource of a heading row by its level and its heading's work status (0 none, 1 done, 2 changed).
int ArTreeIconId(int level, int status);
// Loads the icon of a resource id; the main window registers the loader of its icons. The previous one back.
using ArTreeIconLoader = HICON (*)(int resourceId);
ArTreeIconLoader SetArTreeIconLoader(ArTreeIconLoader loader);

class CArTreeItem : public CNodeInfo {
 public:
  // The root row: node kind 0, level 0, the given caption.
  explicit CArTreeItem(const char* rootText);
  // A heading row at a depth: node kind 2, the heading's caption with note numbering.
  CArTreeItem(CReportRub* rub, int depth);

  // The row shows another heading at another depth; its expanded state stays.
  void Reset(CReportRub* rub, int depth);
  HICON GetIcon(int variant) const override;
  bool HasHeading() const { return hasHeading != 0; }

  CReportRub* heading = nullptr;
  int hasHeading = 0;
};

class CArTreeItemList;

class CArTreeVisitor : public CRepVisitorBase {
 public:
  explicit CArTreeVisitor(CArTreeItemList& list) : list_(list) {}

  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;

  bool HasDocument() const { return documentPresent_; }

 private:
  CArTreeItemList& list_;
  CNodeInfo* cursor_ = nullptr;
  int depth_ = 0;
  bool documentPresent_ = true;
};

class CArTreeItemList : public CTreeNodePtrList {
 public:
  CArTreeItemList() : visitor(*this) {}

  CArTreeItem* GetItem(int index) const { return static_cast<CArTreeItem*>(GetAt(index)); }
  CArTreeItem* GetLastItem() const { return static_cast<CArTreeItem*>(GetLastNode()); }
  // Positions count from the row after the first (the root row); -1 for a row not in the list.
  CArTreeItem* GetAtPosition(int position) const { return position < 0 ? nullptr : GetItem(position + 1); }
  int GetPosition(const CNodeInfo* item) const;
  // The row and every row after it go, the last first.
  void RemoveFrom(CNodeInfo* item);
  // The root row with the caption when the list is empty.
  void EnsureRoot(const char* caption);
  // The parent row of a row, or null for the root row.
  CArTreeItem* GetParentItem(const CNodeInfo* item) const { return static_cast<CArTreeItem*>(FindParent(item)); }

  CArTreeVisitor visitor;
  // The list box that shows the rows (not owned); refilled after every visit.
  CPTreeList* listBox = nullptr;
};
