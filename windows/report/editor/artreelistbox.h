#pragma once
// CArTreeListBox: the annual-report editor's document tree on the framework's tree list. Its rows are the
// editor's tree items; a click always tells the editor again which row is selected; a row's full text shows in a
// title tip right of where its text starts; its right-button menu offers changing the document and mapping the
// references of a shown table.

#include "closing/report/editordata/artreeitem.h"
#include "framework/lists/ptitletip.h"
#include "framework/trees/ptreelist.h"

inline constexpr UINT kCmdChangeDocument = 45000;
inline constexpr UINT kCmdMapReferences = 45008;

// What the tree's menu asks of the annual-report editor that hosts it.
class IArTreeMenuOwner {
 public:
  virtual ~IArTreeMenuOwner() = default;
  // The shown alternative may be changed in an electronic K2 report.
  virtual bool CanEditCurrent() = 0;
  // The current heading may be changed in a K2 report without electronic filing.
  virtual bool IsHeadingEditableK2() = 0;
  virtual bool GridShowsTable() = 0;
};

class CArTreeListBox : public CPTreeList {
 public:
  // A row's text lies this far right of its indentation when the row shows an icon.
  static constexpr int kIconStep = 30;

  CArTreeListBox() { items_.listBox = this; }

  CTreeNodePtrList& GetNodeList() override { return items_; }
  CArTreeItemList& GetItems() { return items_; }
  bool UsesSmallIcons() const override { return false; }
  int AddContextMenuItems(WPARAM wParam, LPARAM lParam) override;
  // Null while the tree is not the annual-report editor's: the menu then offers nothing of it.
  void SetMenuOwner(IArTreeMenuOwner* owner) { owner_ = owner; }
  // Where a row's text starts in list coordinates; -1 outside the rows.
  int TextStart(int row) const;
  // The framework's jump to the next shown row starting with the typed letter; the editor is told of the row, as
  // of a click, so that it shows the document.
  int CharToItem(UINT character, int caret) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowTitleTip(int x, int y);
  void NotifySelection();

  CArTreeItemList items_;
  CPTitleTip tip_;
  IArTreeMenuOwner* owner_ = nullptr;
};
