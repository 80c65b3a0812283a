// The documents of the annual-report editor page: done marks, new, change, delete and move, the standard
// documents, and the tree's expand and collapse commands.

#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "framework/dialogs/pmessagebox.h"
#include "windows/report/editor/arsdlg.h"
#include "windows/report/window/ardlg.h"
#include "windows/report/window/arnewdokumentdlg.h"

namespace {

constexpr char kArObligatoryWarning[] =
    "Det är inte tillåtet att ta bort '%s' ur årsredovisningen när K2 används, eftersom det är ett obligatoriskt "
    "dokument för K2.";

// Recurses through the sub-documents and marks each one finished and modified. The heading passed
// in is left alone, since the caller has already toggled it.
void ArSetDoneBelow(CReportRub& heading) {
  for (const std::unique_ptr<CReportRub>& sub : heading.subRubs) {
    sub->status.SetFinished();
    sub->SetModified();
    ArSetDoneBelow(*sub);
  }
}

}  // namespace

void CArDlg::OnToggleDone() {
  if (CArTreeItem* row = ctrl_.GetCurrentItem(); row && row->heading) ToggleDone(row);
  RepaintTree();
}

// Done reaches every sub-document; not done reaches every done document above.
void CArDlg::ToggleDone(CArTreeItem* row) {
  CReportRub* heading = row->heading;
  heading->status.ToggleDone();
  if (heading->status.IsFinished()) ArSetDoneBelow(*heading);
  heading->SetModified();
  if (heading->status.IsFinished()) return;
  CArTreeItemList& rows = tree_.GetItems();
  // Reopening a document climbs its parents, so that no finished one stands above it. With A and
  // its child B both done, toggling B clears A too, while B's siblings keep their marks. The climb
  // ends at the first row without a heading.
  for (CArTreeItem* parent = rows.GetParentItem(row); parent && parent->heading; parent = rows.GetParentItem(parent))
    if (parent->heading->status.IsFinished()) {
      parent->heading->status.ToggleDone();
      parent->heading->SetModified();
    }
}

void CArDlg::OnNewDocument() {
  const CReportRegime regime = GetReportRegime();
  const CReportRub* heading = ctrl_.GetCurrentHeading();
  if (regime.IsK2WithoutElectronicFiling() && (!heading || heading->k2Locked)) {
    AddStandardDocuments();
  } else {
    CARNewDokumentDlg dialog(regime.IsElectronicK2(), this);
    if (dialog.DoModal() != IDOK) return;
    if (dialog.GetChoice() == IDC_ARNEW_NOTE) EditDocument(true, true, false);
    else if (dialog.GetChoice() == IDC_ARNEW_OWN) EditDocument(true, false, false);
    else AddStandardDocuments();
  }
  if (grid_) {
    grid_->ResetCurrentCell();
    if (gridItem_ >= 0) grid_->ShowItem(gridItem_);
  }
}

void CArDlg::OnChangeDocument() {
  const CReportRegime regime = GetReportRegime();
  bool restricted = false;
  if (regime.IsElectronicK2() && !CanEditCurrent()) return;
  // A heading that may not be edited here still opens when IsS0540 holds, but with the restricted
  // flag handed on to the dialog; otherwise the command stops.
  if (regime.IsK2WithoutElectronicFiling() && !IsHeadingEditableK2()) {
    if (!ctrl_.IsS0540()) return;
    restricted = true;
  }
  // Kept from before the dialog, because EditDocument may rebuild the tree and select another
  // heading.
  const CReportRub* edited = ctrl_.GetCurrentHeading();
  if (EditDocument(false, false, restricted)) SelectHeading(edited);
}

// Returns true only when the installed modifyDocument callback reports success. editDialogRunning_
// stays raised through the whole attempt, so a new way out after it is set must also reset it.
// OnBeginModify comes second in the condition and is not asked when there is neither a new
// document nor a current heading.
bool CArDlg::EditDocument(bool isNew, bool note, bool restricted) {
  const CArWindowParts& parts = GetArWindowParts();
  if (!parts.modifyDocument) return false;
  editDialogRunning_ = true;
  bool done = false;
  if ((isNew || ctrl_.HasHeading()) && OnBeginModify(IDC_AR_FIELDS) && ctrl_.GetCurrentItem()) {
    ctrl_.PrepareHeadingManager();
    ctrl_.FillDocumentParts(isNew);
    if (parts.modifyDocument(ctrl_, tree_, isNew, note, restricted, this)) {
      if (CReportRub* placed = ctrl_.ApplyHeadingPlacement()) {
        RebuildTree();
        SelectHeading(placed);
      }
      if (grid_) grid_->ResetCurrentCell();
      ctrl_.ApplyDocumentParts();
      StoreTexts();
      FillAlternatives();
      done = true;
    }
  }
  editDialogRunning_ = false;
  return done;
}

void CArDlg::OnDeleteDocument() {
  const CReportRub* heading = ctrl_.GetCurrentHeading();
  if (!heading) return;
  CReportRub* title = ctrl_.GetCurrentHeading();
  const CString name = title->GetTitle(1);
  if (GetReportRegime().IsK2WithoutElectronicFiling() && heading->k2Obligatory) {
    CString warning;
    warning.Format(kArObligatoryWarning, name.c_str());
    PMessageBoxWarning(warning.c_str(), "OK");
    return;
  }
  CString question = "Ska aktuell rad tas bort?";
  if (!name.IsEmpty()) question.Format("Ska '%s' tas bort?", name.c_str());
  if (PMessageBoxQuestion(question.c_str(), "&Ja;&Nej", 2, 2) != 1) return;
  CArTreeItem* next = ctrl_.DeleteCurrent();
  tree_.FillList();
  if (next) tree_.SelectNode(next);
  SelectCurrentDocument();
}

// The next (down) or previous (up) top-level row whose document a K2 report lets move; null when the walk down
// gives up. Walking up to the root row gives the first row after it.
CArTreeItem* CArDlg::FindMoveTarget(CArTreeItem* row, bool down) {
  CArTreeItemList& rows = tree_.GetItems();
  const int start = rows.IndexOf(row);
  for (int i = start + (down ? 1 : -1); i >= 0 && i < rows.GetCount(); i += down ? 1 : -1) {
    CArTreeItem* candidate = rows.GetItem(i);
    // The level is tested first, so sub-documents between two top-level rows do not stop the walk.
    // With levels 1, 2, 2, 1 at indexes 3 to 6, moving row 3 down passes 4 and 5 and tests 6.
    if (candidate->level != row->level) continue;
    if (!candidate->heading) return down ? nullptr : rows.GetItem(1);
    if (IsK2MovableDocId(candidate->heading->docId)) return candidate;
  }
  return nullptr;
}

void CArDlg::OnMoveDocument(bool down) {
  const CReportRegime regime = GetReportRegime();
  if (regime.IsElectronicK2() || !BeginEditReport()) return;
  CArTreeItem* row = ctrl_.GetCurrentItem();
  CReportRub* heading = ctrl_.GetCurrentHeading();
  if (!row || !heading) return;
  if (regime.IsK2WithoutElectronicFiling()) {
    if (heading->k2Locked) return;
    if (row->level <= 1) {
      if (!IsK2MovableDocId(heading->docId)) return;
      CArTreeItem* target = FindMoveTarget(row, down);
      // FindMoveTarget can hand back row 1, which may be the moving row itself; there is then
      // nothing to move.
      if (!target || target == row) return;
      if (down) ctrl_.MoveHeadingDown(target);
      else ctrl_.MoveHeadingUp(target);
      RebuildTree();
      SelectHeading(heading);
      return;
    }
  }
  // Here the tree moves its own row and ctrl_ moves the heading, so both calls must go the same
  // way to stay in step. The K2 path above moves only the heading and rebuilds the rows from it.
  if (down) {
    tree_.MoveNodeDown(row, false);
    ctrl_.MoveHeadingDown(nullptr);
  } else {
    tree_.MoveNodeUp(row, false);
    ctrl_.MoveHeadingUp(nullptr);
  }
  SelectHeading(heading);
}

bool CArDlg::ChooseDocuments() { return ChooseStandardDocuments(this, ctrl_); }

void CArDlg::AddStandardDocuments() {
  const bool joined = ChooseDocuments();
  // Taken in every case, so that a later join's heading is never confused with this one's.
  const CReportRub* added = ctrl_.TakeLastAddedHeading();
  if (!joined) return;
  // ExpandAll ends on row 0, so the added heading is selected after it.
  ExpandAll();
  if (added) SelectHeading(added);
}

void CArDlg::CollapseAll() {
  tree_.ExpandAll();
  tree_.ExpandToLevel(1);
  SelectRow(0);
}

// Climbs from the selected row until the level is 2 or less, then expands everything below that
// row. A row at level 4 goes to 3 and then 2.
void CArDlg::ExpandBranch() {
  CArTreeItemList& rows = tree_.GetItems();
  CArTreeItem* row = static_cast<CArTreeItem*>(tree_.GetSelectedNode());
  while (row && row->level > 2) row = rows.GetParentItem(row);
  if (row) tree_.ExpandSubtree(row);
  SelectRow(0);
}

void CArDlg::ExpandAll() {
  const bool wasReview = review_;
  // Review mode is off while the tree is rebuilt and row 0 selected, then put back. If it was on,
  // the panes are laid out once more, because LayoutPanes prints the preview and hides the editing
  // panes only while review_ is set.
  review_ = false;
  RebuildTree();
  tree_.ExpandAll();
  SelectRow(0);
  review_ = wasReview;
  if (wasReview) LayoutPanes();
  UpdateModeButton();
}
