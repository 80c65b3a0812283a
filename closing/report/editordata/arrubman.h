#pragma once
// CArRubMan: the working copy behind the dialog that creates a new heading (an own document) or changes one: its
// caption, title, page and note settings, document id and the tree row it hangs under. The dialog edits the
// working heading; the editor's controller applies it to the real heading afterwards. Two rules are checked here:
// a caption is unique among its future siblings, and a heading never hangs under itself or its own sub-headings.

#include <memory>

#include "platform/base/cstring.h"

class CArTreeItem;
class CArTreeItemList;
class CReportCtrl;
class CReportRub;

class CArRubMan {
 public:
  static constexpr const char* kNewCaption = "Ny Rubrik";
  static constexpr int kDeepestLevel = 5;

  CArRubMan();
  virtual ~CArRubMan();
  CArRubMan(const CArRubMan&) = delete;
  CArRubMan& operator=(const CArRubMan&) = delete;

  void Reset();
  void SetCtrl(CReportCtrl* ctrl) { ctrl_ = ctrl; }
  void SetTreeList(CArTreeItemList* list) { treeList_ = list; }
  void SetEditedItem(CArTreeItem* item) { editedItem_ = item; }
  // With an edited item: a new heading starts without parent; a change takes the item's parent and heading.
  void SetNewMode(bool isNew);

  CString GetWorkingCaption() const;
  CString GetWorkingDocId() const;
  bool HasWorkingDocId() const { return !GetWorkingDocId().IsEmpty(); }
  CArTreeItem* GetNewParent() const { return newParent_; }
  CArTreeItem* GetEditedItem() const { return editedItem_; }
  CArTreeItem* GetOldParent() const { return oldParent_; }
  CArTreeItemList* GetTreeList() const { return treeList_; }
  const CReportRub& GetWorkingRub() const { return *workingRub_; }
  bool IsNew() const { return isNew_; }
  bool IsModified() const { return modified_; }

  // Trimmed; refused (false) when not unique under the chosen parent.
  bool SetWorkingName(const CString& text);
  bool SetWorkingTitle(const CString& text);
  void SetWorkingIsNote(int value);
  void SetWorkingPageBreak(int value);
  void SetWorkingShowPageHeader(int value);
  void SetWorkingShowPageNumber(int value);
  void SetWorkingRestartPageNumbering(int value);
  bool AddWorkingNoteRef(int id);
  bool RemoveWorkingNoteRef(int id);

  bool IsNameUnique(const CString& text) const;
  bool CanLinkTo(const CArTreeItem* item) const;
  bool SetNewParent(CArTreeItem* item);
  // An own id ("E" and the next number) for the working heading when it has none.
  void AssignWorkingDocId();
  // The working heading's caption, title, page and note settings, id and level go to the heading.
  void ApplyTo(CReportRub& heading);

  // Set by the dialog when the user confirms; not read here.
  bool confirmed = false;

 private:
  // The headings under the new parent with that caption, the changed heading itself left out.
  int CountSiblingsNamed(const CString& text) const;

  CArTreeItemList* treeList_ = nullptr;
  CArTreeItem* editedItem_ = nullptr;
  CArTreeItem* newParent_ = nullptr;
  CArTreeItem* oldParent_ = nullptr;
  CReportCtrl* ctrl_ = nullptr;
  bool isNew_ = false;
  bool modified_ = false;
  std::unique_ptr<CReportRub> workingRub_;
};
