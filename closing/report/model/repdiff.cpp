#include "closing/report/model/repdiff.h"

#include <utility>

#include "closing/report/model/reportdoc.h"

namespace {

// Headings are matched by their plain title, without note numbering.
int DiffFindByTitle(const std::vector<std::unique_ptr<CReportRub>>& rubs, CReportRub& wanted) {
  const CString title = wanted.GetTitle(0);
  for (size_t i = 0; i < rubs.size(); ++i)
    if (rubs[i]->GetTitle(0) == title) return int(i);
  return -1;
}

bool DiffAnyBelow(const CReportRub& rub, bool (CReportRub::*test)() const) {
  if ((rub.*test)()) return true;
  for (const std::unique_ptr<CReportRub>& sub : rub.subRubs)
    if (DiffAnyBelow(*sub, test)) return true;
  return false;
}

// The template's alternatives that the company heading lacks, by name; and a chosen alternative whose template
// differs is shown as the company's own changed version.
void DiffJoinAlts(CReportRub& companyRub, const CReportRub& templateRub) {
  for (const std::unique_ptr<CReportAlt>& alt : templateRub.alts) {
    bool present = false;
    for (const std::unique_ptr<CReportAlt>& own : companyRub.alts) present = present || own->name == alt->name;
    if (!present) companyRub.AddAlt(std::make_unique<CReportAlt>(*alt));
  }
  if (!companyRub.chosenAlt) return;
  for (const std::unique_ptr<CReportAlt>& alt : templateRub.alts) {
    if (alt->name != companyRub.chosenAlt->name) continue;
    if (!alt->IsEqual(*companyRub.chosenAlt)) {
      companyRub.DeletePreviousAlt();
      companyRub.MarkChosenAltModified();
    }
    return;
  }
}

// Inserts at the index, or appends when the list was empty or the index lies past its end; returns the position.
int DiffInsert(std::vector<std::unique_ptr<CReportRub>>& rubs, int at, std::unique_ptr<CReportRub> rub) {
  if (rubs.empty() || at < 0 || at > int(rubs.size())) at = int(rubs.size());
  rubs.insert(rubs.begin() + at, std::move(rub));
  return at;
}

}  // namespace

int CRepDiffRub::CountDescendants() const {
  int count = 0;
  for (const std::unique_ptr<CRepDiffRub>& child : children) count += 1 + child->CountDescendants();
  return count;
}

bool CRepDiffRub::HasXbrlAltBelow() const { return heading && DiffAnyBelow(*heading, &CReportRub::HasXbrlAlt); }

bool CRepDiffRub::HasK2AltBelow() const { return heading && DiffAnyBelow(*heading, &CReportRub::HasK2Alt); }

bool CRepDiffRub::IsXbrlOnly() const { return heading && heading->AllAltsExportable(); }

bool CRepDiffRub::IsK2Only() const { return heading && heading->AllAltsK2Only(); }

void CRepDiffDoc::SetDocuments(CReportDoc* templateDoc, CReportDoc* companyDoc) {
  templateDoc_ = templateDoc;
  companyDoc_ = companyDoc;
}

void CRepDiffDoc::Build() {
  nodes.clear();
  if (!templateDoc_ || !companyDoc_) return;
  for (const std::unique_ptr<CReportRub>& rub : templateDoc_->rubs) {
    auto node = std::make_unique<CRepDiffRub>();
    node->heading = rub.get();
    const int match = DiffFindByTitle(companyDoc_->rubs, *rub);
    node->exists = match >= 0;
    node->missing = !node->exists;
    BuildChildren(*node, match >= 0 ? companyDoc_->GetRub(match) : nullptr);
    nodes.push_back(std::move(node));
  }
}

void CRepDiffDoc::BuildChildren(CRepDiffRub& node, const CReportRub* companyRub) {
  for (const std::unique_ptr<CReportRub>& sub : node.heading->subRubs) {
    auto child = std::make_unique<CRepDiffRub>();
    child->parent = &node;
    child->heading = sub.get();
    const int match = companyRub ? DiffFindByTitle(companyRub->subRubs, *sub) : -1;
    child->exists = match >= 0;
    child->missing = !child->exists;
    BuildChildren(*child, match >= 0 ? companyRub->GetSubRub(match) : nullptr);
    node.children.push_back(std::move(child));
  }
}

void CRepDiffDoc::Apply() {
  if (!templateDoc_ || !companyDoc_) return;
  int insertAt = 0;
  for (const std::unique_ptr<CRepDiffRub>& node : nodes) {
    const int match = DiffFindByTitle(companyDoc_->rubs, *node->heading);
    if (match >= 0) {
      insertAt = match + 1;
      JoinInto(*companyDoc_->rubs[size_t(match)], *node, true, false);
      continue;
    }
    if (!node->chosen) continue;
    auto copy = std::make_unique<CReportRub>(*node->heading);
    copy->MarkFromData();
    copy->MarkAttached();
    CReportRub& inserted = *copy;
    insertAt = DiffInsert(companyDoc_->rubs, insertAt, std::move(copy)) + 1;
    companyDoc_->SetModified();
    DiffJoinAlts(inserted, *node->heading);
    JoinChildren(inserted, *node, true, false);
  }
}

void CRepDiffDoc::JoinInto(CReportRub& companyRub, const CRepDiffRub& node, bool topLevel, bool belowLevel2) {
  DiffJoinAlts(companyRub, *node.heading);
  if (companyRub.helpText.IsEmpty() && !node.heading->helpText.IsEmpty()) {
    companyRub.helpText = node.heading->helpText;
    companyRub.SetModified();
  }
  JoinChildren(companyRub, node, topLevel, belowLevel2);
}

void CRepDiffDoc::JoinChildren(CReportRub& companyRub, const CRepDiffRub& node, bool topLevel, bool belowLevel2) {
  // Below a sub-heading of level 2 or less the deeper standard documents may be added too.
  const bool below = belowLevel2 || (!topLevel && companyRub.level <= 2);
  int insertAt = 0;
  for (const std::unique_ptr<CRepDiffRub>& child : node.children) {
    const int match = DiffFindByTitle(companyRub.subRubs, *child->heading);
    if (match >= 0) {
      insertAt = match + 1;
      JoinInto(*companyRub.subRubs[size_t(match)], *child, false, below);
      continue;
    }
    if (!child->chosen || (addingStandardDocuments && child->heading->level >= 3 && !below)) continue;
    auto copy = std::make_unique<CReportRub>(*child->heading);
    copy->MarkFromData();
    if (companyRub.attached) copy->MarkAttached();
    CReportRub& inserted = *copy;
    insertAt = DiffInsert(companyRub.subRubs, insertAt, std::move(copy)) + 1;
    companyRub.SetModified();
    lastAdded = &inserted;
    DiffJoinAlts(inserted, *child->heading);
    JoinChildren(inserted, *child, false, below);
  }
}
