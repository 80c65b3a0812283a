#include "closing/forms/tree/statementtreeread.h"

#include <utility>

#include "closing/statements/brrrtreenodeptrlist.h"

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
  if (row.kind == kTemplateRowAccount) {
    node.signMode = row.signFilter;
    return node;
  }
  node.assetSide = row.assetSide != 0;
  node.intervals = row.intervals;
  node.appendixMark = AppendixMarkOf(row.intervals);
  return node;
}

bool SameTemplateAmount(const CNum2& a, const CNum2& b) {
  return a.IsNull() == b.IsNull() && a.GetRaw() == b.GetRaw();
}

// Compared field by field against the list, so that asking again costs no copy of the template.
bool ReadsAsNode(const CStatementNode& node, const CBrRrMallNodeInfo& row) {
  const bool account = row.kind == kTemplateRowAccount;
  return node.kind == row.kind && node.level == row.level && node.key == int32_t(row.id) &&
         node.signMode == (account ? row.signFilter : 0) && node.assetSide == (!account && row.assetSide != 0) &&
         node.text == row.text && (account ? node.intervals.IsEmpty() : node.intervals == row.intervals) &&
         SameTemplateAmount(node.amount, row.amount) && SameTemplateAmount(node.previousAmount, row.amountPrev);
}

bool ReadsAsTree(const CStatementTree& tree, const CBrRrTreeNodePtrList& list) {
  size_t next = 0;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list.GetRow(i);
    if (!row || row->kind == kTemplateRowEnd) break;
    if (!IsReadTemplateKind(row->kind)) continue;
    if (next == tree.nodes.size() || !ReadsAsNode(tree.nodes[next], *row)) return false;
    ++next;
  }
  return next == tree.nodes.size();
}

}  // namespace

CStatementTree ReadStatementTree(const CBrRrTreeNodePtrList& list) {
  CStatementTree tree;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list.GetRow(i);
    if (!row || row->kind == kTemplateRowEnd) break;
    if (IsReadTemplateKind(row->kind)) tree.nodes.push_back(ReadTemplateNode(*row));
  }
  return tree;
}

const CStatementTree* CStatementTreeCache::Get(const CBrRrTreeNodePtrList* list) {
  if (!list) return nullptr;
  if (current_ && ReadsAsTree(*current_, *list)) return current_.get();
  CStatementTree read = ReadStatementTree(*list);
  if (read.nodes.empty()) return nullptr;  // a list without headings is no template
  previous_ = std::move(current_);
  current_ = std::make_unique<CStatementTree>(std::move(read));
  return current_.get();
}
