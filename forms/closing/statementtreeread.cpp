/*
 * Turns the rows of a statement template into a plain tree of nodes and keeps the latest one, so
 * that callers get the same pointer back while the content is unchanged. Get reads the whole list
 * anew and compares it with the kept tree; only a difference replaces it.
 */
#include "forms/closing/statementtreeread.h"

#include <utility>

#include "statements/brrrtreenodeptrlist.h"

namespace {

bool IsReadTemplateKind(int32_t kind) {
  return kind == kTemplateRowTopHeading || kind == kTemplateRowHeading || kind == kTemplateRowAccount;
}

CStatementNode ReadTemplateNode(const CBrRrMallNodeInfo& row) {
  CStatementNode node;
  node.kind = row.kind;
  node.level = row.level;
  node.text = row.text;
  node.key = int32_t(row.id);
  node.amount = row.amount;
  node.previousAmount = row.amountPrev;
  // Account rows take the sign mode and stop here; side, intervals and appendix mark keep their
  // defaults on them.
  if (row.kind == kTemplateRowAccount) {
    node.signMode = row.signFilter;
    return node;
  }
  node.assetSide = row.assetSide != 0;
  node.intervals = row.intervals;
  node.appendixMark = AppendixMarkOf(row.intervals);
  return node;
}

// A null amount never equals a number, whatever their raw values.
bool SameAmount(const CNum2& a, const CNum2& b) { return a.IsNull() == b.IsNull() && a.GetRaw() == b.GetRaw(); }

bool SameTemplateNode(const CStatementNode& a, const CStatementNode& b) {
  return a.kind == b.kind && a.level == b.level && a.key == b.key && a.assetSide == b.assetSide &&
         a.signMode == b.signMode && a.appendixMark == b.appendixMark && a.text == b.text &&
         a.intervals == b.intervals && SameAmount(a.amount, b.amount) &&
         SameAmount(a.previousAmount, b.previousAmount);
}

bool SameTemplateTree(const CStatementTree& a, const CStatementTree& b) {
  if (a.nodes.size() != b.nodes.size()) return false;
  for (size_t i = 0; i < a.nodes.size(); ++i)
    if (!SameTemplateNode(a.nodes[i], b.nodes[i])) return false;
  return true;
}

}  // namespace

CStatementTree ReadStatementTree(const CBrRrTreeNodePtrList& list) {
  CStatementTree tree;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list.GetRow(i);
    // The end row or a missing row closes the template; rows of other kinds are skipped without
    // ending it.
    if (!row || row->kind == kTemplateRowEnd) break;
    if (IsReadTemplateKind(row->kind)) tree.nodes.push_back(ReadTemplateNode(*row));
  }
  return tree;
}

const CStatementTree* CStatementTreeCache::Get(const CBrRrTreeNodePtrList* list) {
  if (!list) return nullptr;
  CStatementTree read = ReadStatementTree(*list);
  if (read.nodes.empty()) return nullptr;  // a list without headings is no template
  if (current_ && SameTemplateTree(*current_, read)) return current_.get();
  // The replaced tree lives on for one more change, so a pointer handed out earlier stays valid
  // until the next replacement.
  previous_ = std::move(current_);
  current_ = std::make_unique<CStatementTree>(std::move(read));
  return current_.get();
}
