#include "closing/report/editordata/arctrl.h"

#include <memory>
#include <utility>

#include "closing/report/model/repdiff.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"

namespace {

int IndexOfRub(const std::vector<std::unique_ptr<CReportRub>>& rubs, const CReportRub& rub) {
  for (size_t i = 0; i < rubs.size(); ++i)
    if (rubs[i].get() == &rub) return int(i);
  return -1;
}

// A heading that changes level takes its sub-headings along.
void ShiftSubLevels(CReportRub& rub, int delta) {
  for (const std::unique_ptr<CReportRub>& sub : rub.subRubs) {
    sub->SetLevel(sub->level + delta);
    ShiftSubLevels(*sub, delta);
  }
}

}  // namespace

void CArCtrl::Init(CReportCtrl* reportCtrl, IArEditorWindow* window) {
  reportCtrl_ = reportCtrl;
  window_ = window;
}

// Selection and the shown alternative.

void CArCtrl::SelectItem(CArTreeItem* item, bool force) {
  if (item == current_ && !force) return;
  current_ = item;
  if (window_) window_->RefreshHeadingField();
  CReportRub* rub = GetCurrentHeading();
  const int index = !rub ? -1 : rub->chosenAlt ? rub->GetAltCount() : rub->GetDefaultAltIndex();
  SelectAlternative(index, false);
}

void CArCtrl::SelectAlternative(int index, bool restore) {
  shown_ = nullptr;
  if (CReportRub* rub = GetCurrentHeading()) {
    if (rub->HasAlt(index)) {
      shown_ = rub->GetAlt(index);
    } else if (restore && !rub->IsChosenAltModified() && rub->HasPreviousAlt()) {
      rub->RestorePreviousAlt();
      shown_ = rub->chosenAlt.get();
    } else if (rub->chosenAlt && (rub->HasAlt(index - 1) || rub->GetAltCount() == 0)) {
      shown_ = rub->chosenAlt.get();
    }
  }
  if (window_) window_->RefreshAll();
}

void CArCtrl::ChooseShownAlternative() {
  CReportRub* rub = GetCurrentHeading();
  if (!shown_ || !rub || shown_ == rub->chosenAlt.get()) return;
  // The regime's own test: an electronic K2 report takes XBRL alternatives only.
  if (GetReportRegime().IsElectronicK2() && !shown_->xbrlAlt) return;
  if (rub->ChooseAltByName(shown_->name)) shown_ = rub->chosenAlt.get();
}

CReportRub* CArCtrl::GetCurrentHeading() const { return current_ ? current_->heading : nullptr; }

bool CArCtrl::IsShownChosen() const {
  const CReportRub* rub = GetCurrentHeading();
  return shown_ && rub && shown_ == rub->chosenAlt.get();
}

bool CArCtrl::IsChosenAltModified() const {
  const CReportRub* rub = GetCurrentHeading();
  return rub && rub->IsChosenAltModified();
}

void CArCtrl::MarkChosenAltModified() {
  if (CReportRub* rub = GetCurrentHeading()) rub->MarkChosenAltModified();
}

bool CArCtrl::HasPreviousAlt() const {
  const CReportRub* rub = GetCurrentHeading();
  return rub && rub->HasPreviousAlt();
}

void CArCtrl::DeletePreviousAlt() {
  if (CReportRub* rub = GetCurrentHeading()) rub->DeletePreviousAlt();
}

bool CArCtrl::HasChosenAlt() const {
  const CReportRub* rub = GetCurrentHeading();
  return rub && rub->chosenAlt;
}

CString CArCtrl::GetChosenAltName() const {
  const CReportRub* rub = GetCurrentHeading();
  return rub && rub->chosenAlt ? rub->chosenAlt->GetName(true) : CString();
}

int CArCtrl::GetAlternativeCount() const {
  const CReportRub* rub = GetCurrentHeading();
  if (!rub) return 0;
  return rub->GetAltCount() + (rub->chosenAlt ? 1 : 0);
}

bool CArCtrl::IsExtraEntry(int index) const {
  const CReportRub* rub = GetCurrentHeading();
  return rub && rub->chosenAlt && index == rub->GetAltCount();
}

CReportAlt* CArCtrl::GetHeadingAlt(int index) const {
  const CReportRub* rub = GetCurrentHeading();
  if (!rub) return nullptr;
  if (rub->HasAlt(index)) return rub->GetAlt(index);
  return IsExtraEntry(index) ? rub->chosenAlt.get() : nullptr;
}

CString CArCtrl::GetAlternativeName(int index) const {
  const CReportRub* rub = GetCurrentHeading();
  if (!rub) return CString();
  if (rub->HasAlt(index)) return rub->GetAltName(index);
  if (!IsExtraEntry(index)) return CString();
  if (!rub->IsChosenAltModified() && rub->HasPreviousAlt()) return rub->previousAlt->name;
  return rub->chosenAlt->GetName(true);
}

bool CArCtrl::IsXbrlAlt(int index) const {
  const CReportAlt* alt = GetHeadingAlt(index);
  return alt && alt->xbrlAlt;
}

bool CArCtrl::IsXbrlNoExport(int index) const {
  const CReportAlt* alt = GetHeadingAlt(index);
  return alt && alt->xbrlNoExport;
}

bool CArCtrl::IsK2Alt(int index) const {
  const CReportAlt* alt = GetHeadingAlt(index);
  return alt && alt->k2Alt;
}

bool CArCtrl::IsK2Only(int index) const {
  const CReportAlt* alt = GetHeadingAlt(index);
  return alt && alt->k2Only;
}

CString CArCtrl::GetShownAltName() const { return shown_ ? shown_->GetName(true) : CString(); }

bool CArCtrl::IsShownXbrlNoExport() const { return shown_ && shown_->xbrlNoExport; }

CString CArCtrl::GetShownAltHelpText() const { return shown_ ? shown_->helpText : CString(); }

CString CArCtrl::GetHeadingHelpText() const {
  for (const CArTreeItem* row = current_; row && row->heading;
       row = nodeList_ ? nodeList_->GetParentItem(row) : nullptr)
    if (!row->heading->helpText.IsEmpty()) return row->heading->helpText;
  return CString();
}

CString CArCtrl::GetHeadingTitle() const {
  CReportRub* rub = GetCurrentHeading();
  return rub ? rub->GetTitle(1) : CString();
}

CString CArCtrl::GetHeadingText() const {
  CReportRub* rub = GetCurrentHeading();
  return rub ? rub->GetHeadingText(0) : CString();
}

void CArCtrl::SetHeadingText(const CString& text) {
  if (CReportRub* rub = GetCurrentHeading()) rub->SetTitle(text);
}

CReportRub* CArCtrl::GetTopHeading() const {
  const CArTreeItem* row = current_;
  while (row && row->level > 1 && nodeList_) row = nodeList_->GetParentItem(row);
  return row ? row->heading : nullptr;
}

CArTreeItem* CArCtrl::GetParentItem(const CArTreeItem* item) const {
  CArTreeItem* parent = item && nodeList_ ? nodeList_->GetParentItem(item) : nullptr;
  return parent && parent->heading ? parent : nullptr;
}

bool CArCtrl::IsS0540() const {
  const CReportRub* rub = GetCurrentHeading();
  return rub && GetReportRegime().IsK2WithoutElectronicFiling() && rub->docId.CompareNoCase("S0540") == 0;
}

bool CArCtrl::HasDocument() const { return reportCtrl_ && reportCtrl_->GetDoc(); }

// Items of the shown alternative.

int CArCtrl::GetItemCount() const { return shown_ ? shown_->GetItemCount() : 0; }

CRepText* CArCtrl::GetTextItem(int i) const { return shown_ ? shown_->IsText(i) : nullptr; }

CString CArCtrl::GetItemText(int i) const {
  const CRepText* text = GetTextItem(i);
  return text ? text->text : CString();
}

void CArCtrl::SetItemText(int i, const CString& text) {
  if (CRepText* item = GetTextItem(i)) item->SetText(text);
}

CRepTabell* CArCtrl::GetTableItem(int i) const { return shown_ ? shown_->GetTabell(i) : nullptr; }

int CArCtrl::GetTableRowCount(int i) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetRadCount() : 0;
}

int CArCtrl::GetTableColumnCount(int i) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetKolCount() : 0;
}

void CArCtrl::AppendTableRow(int i) {
  CRepTabell* table = TableOf(i);
  if (!table) return;
  table->AddRad(std::make_unique<CRepTabellRad>(table->GetKolCount()));
  if (!window_) return;
  window_->RefreshHeadingField();
  window_->LayoutPanes();
  window_->RepaintTree();
}

bool CArCtrl::DeleteTableRow(int i, int row) {
  CRepTabell* table = TableOf(i);
  return table && table->DeleteRad(row);
}

bool CArCtrl::InsertTableRowAt(int i, int row) {
  CRepTabell* table = TableOf(i);
  if (!table) return false;
  // A tuple table filed electronically copies its rows from the template alternative's first table.
  const CRepTabell* pattern = nullptr;
  if (const CReportRub* rub = GetCurrentHeading(); rub && GetReportRegime().IsElectronicK2()) {
    for (const std::unique_ptr<CReportAlt>& alt : rub->alts)
      if (alt->name == shown_->name) pattern = alt->FirstTabell();
  }
  return table->InsertRad(row, pattern);
}

CString CArCtrl::GetCellText(int i, int column, int row) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetCellText(column, row) : CString();
}

void CArCtrl::SetCellText(int i, int column, int row, const CString& text) {
  if (CRepTabell* table = TableOf(i)) table->SetCellText(column, row, text);
}

CString CArCtrl::GetColumnHeading(int i, int column) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetKolHeading(column) : CString();
}

void CArCtrl::SetColumnHeading(int i, int column, const CString& text) {
  if (CRepTabell* table = TableOf(i)) table->SetKolHeading(column, text);
}

CString CArCtrl::GetColumnYearType(int i, int column) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetKolYearType(column) : CString();
}

int CArCtrl::GetColumnValueType(int i, int column) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetKolKind(column) : -1;
}

void CArCtrl::SetColumnValueType(int i, int column, int kind) {
  if (CRepTabell* table = TableOf(i)) table->SetKolKind(column, kind);
}

int CArCtrl::GetColumnWidth(int i, int column) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetKolWidth(column) : 0;
}

void CArCtrl::SetColumnWidth(int i, int column, int width) {
  if (CRepTabell* table = TableOf(i)) table->SetKolWidth(column, width);
}

int CArCtrl::GetCellValueType(int i, int column, int row) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetCellKind(column, row) : -1;
}

int CArCtrl::GetTableWidth(int i) const {
  const CRepTabell* table = TableOf(i);
  return table ? table->GetKolWidthSum() : 0;
}

bool CArCtrl::IsRowIndexValid(int i, int row) const { return row >= 0 && row < GetTableRowCount(i); }

bool CArCtrl::IsColumnIndexValid(int i, int column) const { return column >= 0 && column < GetTableColumnCount(i); }

// Changes of the document.

// Rows are reused by position, so the current row stays the row at its place; a row that went takes the
// selection with it.
CArTreeItemList* CArCtrl::RebuildTree() {
  if (!nodeList_) return nullptr;
  const int currentIndex = current_ ? nodeList_->IndexOf(current_) : -1;
  nodeList_->EnsureRoot(kRootCaption);
  if (reportCtrl_) reportCtrl_->Accept(nodeList_->visitor);
  current_ = currentIndex < 0 ? nullptr : nodeList_->GetItem(currentIndex);
  shown_ = nullptr;
  return nodeList_;
}

void CArCtrl::PrepareHeadingManager() {
  rubMan_.Reset();
  rubMan_.SetCtrl(reportCtrl_);
  rubMan_.SetTreeList(nodeList_);
  rubMan_.SetEditedItem(current_);
}

void CArCtrl::FillDocumentParts(bool isNew) {
  parts_ = CArDocParts();
  if (isNew || !shown_) return;
  parts_.hasTextBefore = GetTextItem(0) != nullptr;
  parts_.hasTable = GetTableItem(0) || GetTableItem(1);
  parts_.hasTextAfter = GetTextItem(1) || (parts_.hasTextBefore && GetTextItem(2));
  const CRepTabell* table = GetTableItem(0) ? GetTableItem(0) : GetTableItem(1);
  if (!table) return;
  parts_.hasLines = table->lines;
  for (int c = 0; c < table->GetKolCount(); ++c)
    parts_.columns.push_back({table->GetKolHeading(c), table->GetKolYearType(c), table->GetKolKind(c),
                              table->GetKolWidth(c)});
}

std::unique_ptr<CReportRub> CArCtrl::DetachHeading(CReportRub& heading, const CArTreeItem* parentRow) {
  if (parentRow && parentRow->heading) {
    CReportRub& parent = *parentRow->heading;
    return parent.RemoveSubRub(IndexOfRub(parent.subRubs, heading));
  }
  CReportDoc* doc = reportCtrl_ ? reportCtrl_->GetDoc() : nullptr;
  if (!doc) return nullptr;
  std::unique_ptr<CReportRub> taken = doc->RemoveRub(IndexOfRub(doc->rubs, heading));
  if (taken) doc->SetModified();
  return taken;
}

void CArCtrl::AttachHeading(std::unique_ptr<CReportRub> heading, const CArTreeItem* parentRow) {
  if (parentRow && parentRow->heading) {
    parentRow->heading->AddSubRub(std::move(heading));
    return;
  }
  if (CReportDoc* doc = reportCtrl_ ? reportCtrl_->GetDoc() : nullptr) {
    doc->AddRub(std::move(heading));
    doc->SetModified();
  }
}

void CArCtrl::RenumberNotes() {
  if (reportCtrl_) reportCtrl_->GetNotMan();
}

void CArCtrl::RefreshAfterEdit() {
  RenumberNotes();
  if (!window_) return;
  window_->RebuildTree();
  window_->RefreshHeadingField();
}

CReportRub* CArCtrl::ApplyHeadingPlacement() {
  std::unique_ptr<CReportRub> created;
  CReportRub* heading = GetCurrentHeading();
  if (rubMan_.IsNew()) {
    created = std::make_unique<CReportRub>(rubMan_.GetWorkingCaption());
    auto alt = std::make_unique<CReportAlt>(kOwnDocumentAlt);
    alt->k2Alt = GetReportRegime().IsK2WithoutElectronicFiling() ? 1 : 0;
    alt->MarkAttached();
    created->SetChosenAlt(std::move(alt));
    created->MarkFromData();
    created->MarkAttached();
    created->SetTitle(rubMan_.GetWorkingCaption());
    heading = created.get();
  }
  if (!heading) return nullptr;
  const int oldLevel = heading->level;
  if (rubMan_.IsModified()) rubMan_.ApplyTo(*heading);
  // A created document is referable at once, as the user's own document.
  if (created && heading->docId.IsEmpty()) heading->AssignOwnDocId(reportCtrl_);
  if (created && heading->level == 0) heading->SetLevel(1);
  if (!created && heading->level != oldLevel) ShiftSubLevels(*heading, heading->level - oldLevel);
  const bool parentChanged = rubMan_.GetOldParent() != rubMan_.GetNewParent();
  if (created || parentChanged) {
    std::unique_ptr<CReportRub> owned = std::move(created);
    if (!owned) owned = DetachHeading(*heading, rubMan_.GetOldParent());
    if (!owned) return heading;
    AttachHeading(std::move(owned), rubMan_.GetNewParent());
  }
  RefreshAfterEdit();
  return heading;
}

void CArCtrl::ApplyDocumentParts() {
  if (!shown_ || !parts_.changed) return;
  if (!HasChosenAlt()) ChooseShownAlternative();
  CReportAlt& alt = *shown_;
  std::unique_ptr<CRepText> texts[2];
  std::unique_ptr<CRepTabell> table;
  while (alt.GetItemCount() > 0) {
    if (alt.IsText(0)) {
      std::unique_ptr<CRepText> text = alt.RemoveText(0);
      if (!texts[0])
        texts[0] = std::move(text);
      else if (!texts[1])
        texts[1] = std::move(text);
    } else {
      // An earlier table gives way to the last one.
      table = alt.RemoveTabell(0);
      if (!table) alt.items.erase(alt.items.begin());
    }
  }
  if (window_) window_->LayoutPanes();
  // Without a text before, the one text kept is the text after.
  const bool onlyAfter = !parts_.hasTextBefore && parts_.hasTextAfter;
  std::unique_ptr<CRepText> before = onlyAfter ? nullptr : std::move(texts[0]);
  std::unique_ptr<CRepText> after = onlyAfter ? std::move(texts[0]) : std::move(texts[1]);
  auto applyText = [](std::unique_ptr<CRepText>& text, bool wanted, bool present) {
    if (wanted == present) return;
    text = wanted ? std::make_unique<CRepText>() : nullptr;
  };
  applyText(before, parts_.wantTextBefore, parts_.hasTextBefore);
  applyText(after, parts_.wantTextAfter, parts_.hasTextAfter);
  if (parts_.wantTable && parts_.hasTable && table) {
    table->lines = parts_.wantLines;
    const int count = int(parts_.columns.size());
    while (table->GetKolCount() > count) table->DeleteKol(table->GetKolCount() - 1);
    for (int c = table->GetKolCount(); c < count; ++c) {
      const CArColumnPart& column = parts_.columns[size_t(c)];
      table->InsertKol(c, column.heading, column.kind, column.width, column.yearType);
    }
    for (int c = 0; c < count; ++c) {
      const CArColumnPart& column = parts_.columns[size_t(c)];
      table->SetKolHeading(c, column.heading);
      table->SetKolYearType(c, column.yearType);
      table->SetKolKind(c, column.kind);
      table->SetKolWidth(c, column.width);
    }
  } else if (parts_.wantTable && !parts_.hasTable) {
    // A new table is ruled as the user ticked it.
    table = std::make_unique<CRepTabell>(parts_.wantLines);
    for (const CArColumnPart& column : parts_.columns)
      table->AddKol(std::make_unique<CRepTabellKol>(column.kind, column.heading, column.width, column.yearType));
  } else if (!parts_.wantTable && parts_.hasTable) {
    table.reset();
  }
  if (before) alt.AddText(std::move(before));
  if (table) alt.AddTabell(std::move(table));
  if (after) alt.AddText(std::move(after));
  if (alt.attached) alt.MarkAttached();
  alt.SetModifiedFlag();
  if (window_) window_->LayoutPanes();
}

bool CArCtrl::DeleteItem(CArTreeItem* item) {
  CReportRub* heading = item ? item->heading : nullptr;
  if (!heading || !nodeList_) return false;
  std::unique_ptr<CReportRub> removed = DetachHeading(*heading, nodeList_->GetParentItem(item));
  if (!removed) return false;
  shown_ = nullptr;
  RebuildTree();
  RenumberNotes();
  return true;
}

CArTreeItem* CArCtrl::DeleteCurrent() {
  if (!nodeList_) return nullptr;
  if (!HasHeading()) return nodeList_->GetItem(0);
  const int position = nodeList_->GetPosition(current_);
  if (!DeleteItem(current_)) return current_;
  CArTreeItem* next = nodeList_->GetAtPosition(position);
  SelectItem(next ? next : nodeList_->GetLastItem(), true);
  return current_;
}

CArTreeItem* CArCtrl::MoveHeadingDown(CArTreeItem* target) { return MoveHeading(target, true); }

CArTreeItem* CArCtrl::MoveHeadingUp(CArTreeItem* target) { return MoveHeading(target, false); }

CArTreeItem* CArCtrl::MoveHeading(CArTreeItem* target, bool down) {
  CReportRub* rub = GetCurrentHeading();
  CReportDoc* doc = reportCtrl_ ? reportCtrl_->GetDoc() : nullptr;
  if (!rub || !doc) return current_;
  bool moved = false;
  if (const CArTreeItem* parent = GetParentItem(current_)) {
    moved = down ? parent->heading->MoveSubRubDown(rub->name) : parent->heading->MoveSubRubUp(rub->name);
  } else {
    CString anchor;
    if (target && target->heading) {
      anchor = target->heading->name;
    } else {
      const CReportRub* neighbour = doc->GetRub(IndexOfRub(doc->rubs, *rub) + (down ? 1 : -1));
      if (neighbour) anchor = neighbour->name;
    }
    moved = !anchor.IsEmpty() && (down ? doc->MoveRubDown(rub->name, anchor) : doc->MoveRubUp(rub->name, anchor));
  }
  if (!moved) return current_;
  RenumberNotes();
  // The moved heading's row stays the current one.
  RebuildTree();
  for (int i = 0; nodeList_ && i < nodeList_->GetCount(); ++i)
    if (nodeList_->GetItem(i)->heading == rub) current_ = nodeList_->GetItem(i);
  if (window_) {
    window_->RebuildTree();
    window_->RefreshHeadingField();
  }
  return current_;
}

void CArCtrl::UpdateRowReferenceMark() {
  CReportRub* rub = GetCurrentHeading();
  if (!rub) return;
  const CRepTabell* table = shown_ ? shown_->FirstTabell() : nullptr;
  bool anyReference = false;
  for (int row = 0; table && row < table->GetRadCount(); ++row)
    for (const std::unique_ptr<CRepTabellCell>& cell : table->rads[size_t(row)]->cells)
      anyReference = anyReference || !cell->mappingRowRef.IsEmpty();
  const int mark = anyReference ? 0 : 1;
  if (rub->mappingRowLevel == mark) return;
  rub->mappingRowLevel = mark;
  rub->SetModified();
}

void CArCtrl::StoreFields() {
  if (reportCtrl_) reportCtrl_->StoreFieldsInDoc();
}

CArSTree& CArCtrl::GetStandardDocTree() {
  standardDocs_.Clear();
  if (!reportCtrl_) return standardDocs_;
  // The comparison lists what a report lacks: a first report starts from an empty working document.
  if (!reportCtrl_->GetDoc()) {
    reportCtrl_->NewDataDoc();
    docMadeForStandardDocs_ = reportCtrl_->GetDoc() != nullptr;
  }
  diff_ = &reportCtrl_->CompareDocs();
  standardDocs_.Build(*diff_);
  return standardDocs_;
}

bool CArCtrl::ApplyChosenStandardDocuments() {
  if (!reportCtrl_) return false;
  const bool madeHere = std::exchange(docMadeForStandardDocs_, false);
  if (!standardDocs_.IsSomethingChosen() || !diff_) {
    if (madeHere) reportCtrl_->FreeDoc();
    return false;
  }
  // Chosen headings of level 3 and deeper go below a sub-heading of level 2 or less while standard documents
  // are added.
  diff_->addingStandardDocuments = true;
  reportCtrl_->MergeTemplate();
  diff_->addingStandardDocuments = false;
  standardDocs_.Clear();
  return true;
}

CReportRub* CArCtrl::TakeLastAddedHeading() {
  return diff_ ? std::exchange(diff_->lastAdded, nullptr) : nullptr;
}
