/*
 * Turns the comparison tree into a flat list of rows and writes the user's choices back into that
 * tree. Build filters the nodes by regime and appends them depth first; the getters then read
 * through a row to its comparison node, and the choosing methods mark the nodes, not the rows.
 * Rows hold plain pointers, so the comparison must outlive the list.
 */
#include "closing/report/editordata/arstree.h"

#include <cassert>

#include "closing/report/model/repdiff.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"

namespace {

void STreeChooseBelow(CRepDiffRub& node) {
  node.chosen = 1;
  for (const std::unique_ptr<CRepDiffRub>& child : node.children) STreeChooseBelow(*child);
}

}  // namespace

// The regime picks a single test. Build and Add descend only through listed nodes, so a refused
// node also hides children that would pass on their own.
bool CArSTree::IsListed(const CRepDiffRub& node, const CReportRegime& regime) {
  if (regime.IsElectronicK2()) return node.HasXbrlAltBelow();
  if (regime.IsK2WithoutElectronicFiling()) return node.HasK2AltBelow();
  return !node.IsXbrlOnly() && !node.IsK2Only();
}

void CArSTree::Build(const CRepDiffDoc& diff) {
  Clear();
  const CReportRegime regime = GetReportRegime();
  for (int i = 0; i < diff.GetNodeCount(); ++i) {
    CRepDiffRub& node = *diff.GetNode(i);
    if (!IsListed(node, regime)) continue;
    Add(node, regime);
    hasEntries_ = true;
  }
}

void CArSTree::Add(CRepDiffRub& node, const CReportRegime& regime) {
  ++depth_;
  items_.push_back(std::make_unique<CArSItem>(&node, depth_));
  for (const std::unique_ptr<CRepDiffRub>& child : node.children)
    if (IsListed(*child, regime)) Add(*child, regime);
  --depth_;
}

void CArSTree::Clear() {
  items_.clear();
  somethingChosen_ = false;
  hasEntries_ = false;
  depth_ = 0;
}

bool CArSTree::Exists(int i) const { return Item(i).node->exists != 0; }
bool CArSTree::IsMissing(int i) const { return Item(i).node->missing != 0; }
bool CArSTree::IsChosen(int i) const { return Item(i).node->chosen != 0; }

CString CArSTree::GetDocId(int i) const {
  const CReportRub* rub = Item(i).node->heading;
  return rub ? rub->docId : CString();
}

CString CArSTree::GetTitle(int i) const {
  CReportRub* rub = Item(i).node->heading;
  return rub ? rub->GetTitle(0) : CString();
}

CString CArSTree::GetDefaultText(int i) const {
  const CReportRub* rub = Item(i).node->heading;
  return rub ? rub->defaultText : CString();
}

bool CArSTree::HasDefault(int i) const {
  const CReportRub* rub = Item(i).node->heading;
  return rub && rub->hasDefault != 0;
}

void CArSTree::Choose(int i) {
  assert(i >= 0 && i < GetCount());
  for (CRepDiffRub* node = Item(i).node; node; node = node->parent) node->chosen = 1;
  somethingChosen_ = true;
}

void CArSTree::ChooseWithSubtree(int i) {
  assert(i >= 0 && i < GetCount());
  // The walk follows the comparison tree, so nodes below that the regime kept out of the list are
  // marked too.
  STreeChooseBelow(*Item(i).node);
  somethingChosen_ = true;
}
