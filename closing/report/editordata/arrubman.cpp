/*
 * Holds the state of one heading being created or changed: a working heading that takes the input,
 * the tree item edited and the parent chosen. SetNewMode fills the working heading from an
 * existing one, so editedItem_ and treeList_ must be in place before it is called. The setters
 * change only the working heading and mark it modified; ApplyTo copies it to the real one. Names
 * are judged among the headings under newParent_, so a parent is needed before a name can be
 * accepted.
 */
#include "closing/report/editordata/arrubman.h"

#include "closing/report/editordata/artreeitem.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportrub.h"

namespace {

// A page flag is stored as 1 when it is set, else 0.
int RubManFlag(int value) { return value == 1 ? 1 : 0; }

// Takes its own copy, because the trim calls change the string in place.
CString RubManTrimmed(CString text) {
  text.TrimLeft();
  text.TrimRight();
  return text;
}

}  // namespace

// The working heading must exist before Reset, which writes to it.
CArRubMan::CArRubMan() : workingRub_(std::make_unique<CReportRub>(kNewCaption)) { Reset(); }

CArRubMan::~CArRubMan() = default;

// The tree, item and parent pointers are only dropped, not deleted; the working heading is reused.
void CArRubMan::Reset() {
  treeList_ = nullptr;
  editedItem_ = nullptr;
  newParent_ = nullptr;
  oldParent_ = nullptr;
  ctrl_ = nullptr;
  isNew_ = false;
  modified_ = false;
  confirmed = false;
  CReportRub& rub = *workingRub_;
  rub.name = kNewCaption;
  rub.title = "";
  rub.pageBreak = 0;
  rub.isNote = 0;
  rub.SetNoteRefText("");
  rub.docId = "";
}

void CArRubMan::SetNewMode(bool isNew) {
  isNew_ = isNew;
  if (!editedItem_) return;
  if (isNew) {
    // A new heading starts without a parent, so IsNameUnique answers false until SetNewParent has
    // succeeded.
    newParent_ = oldParent_ = nullptr;
    return;
  }
  newParent_ = oldParent_ = treeList_ ? treeList_->GetParentItem(editedItem_) : nullptr;
  CReportRub* heading = editedItem_->heading;
  if (!heading) return;
  CReportRub& rub = *workingRub_;
  // The caption is read with GetTitle, the same call CountSiblingsNamed compares with.
  rub.name = heading->GetTitle(0);
  rub.title = heading->GetHeadingText(0);
  rub.pageBreak = heading->pageBreak;
  rub.showPageHeader = RubManFlag(heading->showPageHeader);
  rub.showPageNumber = RubManFlag(heading->showPageNumber);
  rub.restartPageNumbering = RubManFlag(heading->restartPageNumbering);
  rub.isNote = heading->isNote;
  rub.SetNoteRefIds(heading->GetNotDef().refIds);
  rub.docId = heading->docId;
}

CString CArRubMan::GetWorkingCaption() const { return workingRub_->name; }

CString CArRubMan::GetWorkingDocId() const { return workingRub_->docId; }

// A refused name leaves the working heading and the modified mark unchanged.
bool CArRubMan::SetWorkingName(const CString& text) {
  const CString name = RubManTrimmed(text);
  if (!IsNameUnique(name)) return false;
  workingRub_->name = name;
  modified_ = true;
  return true;
}

// Unlike the name, a title may be empty or shared with another heading.
bool CArRubMan::SetWorkingTitle(const CString& text) {
  workingRub_->title = RubManTrimmed(text);
  modified_ = true;
  return true;
}

void CArRubMan::SetWorkingIsNote(int value) {
  workingRub_->isNote = value;
  modified_ = true;
}

void CArRubMan::SetWorkingPageBreak(int value) {
  workingRub_->pageBreak = value;
  modified_ = true;
}

void CArRubMan::SetWorkingShowPageHeader(int value) {
  workingRub_->showPageHeader = value;
  modified_ = true;
}

void CArRubMan::SetWorkingShowPageNumber(int value) {
  workingRub_->showPageNumber = value;
  modified_ = true;
}

void CArRubMan::SetWorkingRestartPageNumbering(int value) {
  workingRub_->restartPageNumbering = value;
  modified_ = true;
}

// Marked as modified only when the list of references really changed.
bool CArRubMan::AddWorkingNoteRef(int id) {
  if (!workingRub_->GetNotDef().AddRefId(id)) return false;
  modified_ = true;
  return true;
}

bool CArRubMan::RemoveWorkingNoteRef(int id) {
  if (!workingRub_->GetNotDef().RemoveRefId(id)) return false;
  modified_ = true;
  return true;
}

// Needs a newParent_, which IsNameUnique checks first. A parent item without a heading stands for
// the top level, where the document's own headings are the siblings. Case is ignored, so "Noter"
// and "NOTER" collide.
int CArRubMan::CountSiblingsNamed(const CString& text) const {
  int count = 0;
  const CReportRub* self = isNew_ || !editedItem_ ? nullptr : editedItem_->heading;
  auto countIn = [&](const std::vector<std::unique_ptr<CReportRub>>& rubs) {
    for (const std::unique_ptr<CReportRub>& rub : rubs)
      if (rub.get() != self && rub->GetTitle(0).CompareNoCase(text) == 0) ++count;
  };
  if (newParent_->heading) {
    countIn(newParent_->heading->subRubs);
  } else if (CReportDoc* doc = ctrl_ ? ctrl_->GetDoc() : nullptr) {
    countIn(doc->rubs);
  }
  return count;
}

bool CArRubMan::IsNameUnique(const CString& text) const {
  const CString name = RubManTrimmed(text);
  if (name.IsEmpty() || !newParent_) return false;
  // The changed heading itself is no sibling: counting it in would let a rename take a sibling's caption.
  return CountSiblingsNamed(name) == 0;
}

bool CArRubMan::CanLinkTo(const CArTreeItem* item) const {
  if (!item) return false;
  // A new heading has no sub-headings that could contain the item, so only the depth counts: the
  // child lands one level below it.
  if (isNew_) return item->level < kDeepestLevel;
  // Linking a heading to itself or to one of its sub-headings would make a loop. With the edited
  // row at level 2 followed by levels 3, 4 and 2, the first two are refused and the walk stops at
  // the third.
  if (item == editedItem_) return false;
  if (treeList_ && editedItem_) {
    // The rows after the edited one while deeper than it are its sub-headings.
    for (CNodeInfo* row = treeList_->GetNextNode(editedItem_); row && row->level > editedItem_->level;
         row = treeList_->GetNextNode(row))
      if (row == item) return false;
  }
  return item->level < kDeepestLevel;
}

// The name is not tested again here, so after a change of parent IsNameUnique has to be asked
// anew.
bool CArRubMan::SetNewParent(CArTreeItem* item) {
  if (!CanLinkTo(item)) return false;
  newParent_ = item;
  modified_ = true;
  return true;
}

// An id already there is kept, so references to it still hold.
void CArRubMan::AssignWorkingDocId() {
  if (workingRub_->HasDocId() || !ctrl_) return;
  workingRub_->AssignOwnDocId(ctrl_);
}

// Copies values and sets the level, but does not place the heading under newParent_; that is up to
// the caller.
void CArRubMan::ApplyTo(CReportRub& heading) {
  const CReportRub& rub = *workingRub_;
  heading.SetTitle(rub.title);
  heading.SetName(rub.name);
  heading.pageBreak = rub.pageBreak;
  heading.isNote = rub.isNote;
  heading.SetNoteRefIds(workingRub_->GetNotDef().refIds);
  heading.docId = rub.docId;
  // A heading without an id gets its own at once, so that a note the user makes can be referred to.
  if (heading.docId.IsEmpty() && ctrl_) {
    // The id is made on the working heading and then copied, so applying again reuses it.
    AssignWorkingDocId();
    heading.docId = workingRub_->docId;
  }
  // A parent heading at level 2 gives 3; a parent item without a heading, or no parent, gives 1.
  heading.SetLevel(newParent_ && newParent_->heading ? newParent_->heading->level + 1 : 1);
  // Tested after SetLevel, so the new level decides. Deeper headings keep the page flags they had.
  if (heading.level == 1) {
    heading.showPageHeader = RubManFlag(rub.showPageHeader);
    heading.showPageNumber = RubManFlag(rub.showPageNumber);
    heading.restartPageNumbering = RubManFlag(rub.restartPageNumbering);
  }
  heading.SetModified();
}
