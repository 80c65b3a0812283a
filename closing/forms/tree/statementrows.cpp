#include "closing/forms/tree/statementrows.h"

#include "closing/forms/tree/closingservices.h"
#include "closing/statements/brrrtreenodeptrlist.h"

namespace {

bool IsReadKind(int32_t kind) {
  return kind == kTemplateRowTopHeading || kind == kTemplateRowHeading || kind == kTemplateRowAccount;
}

}  // namespace

std::vector<const CBrRrMallNodeInfo*> StatementRows(const CBrRrTreeNodePtrList* list) {
  std::vector<const CBrRrMallNodeInfo*> rows;
  for (int i = 0; list && i < list->GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list->GetRow(i);
    if (!row || row->kind == kTemplateRowEnd) break;
    if (IsReadKind(row->kind)) rows.push_back(row);
  }
  return rows;
}

const CBrRrTreeNodePtrList* ClosingStatement(bool balanceSheet) {
  const CBrRrTreeNodePtrList* list = balanceSheet ? GetBrTreeList() : GetRrTreeList();
  return StatementRows(list).empty() ? nullptr : list;
}

const CBrRrMallNodeInfo* FindStatementHeading(const CBrRrTreeNodePtrList* list, int32_t key) {
  for (const CBrRrMallNodeInfo* row : StatementRows(list))
    if (row->IsHeading() && int32_t(row->id) == key) return row;
  return nullptr;
}

std::vector<const CBrRrMallNodeInfo*> AccountRowsOf(const CBrRrTreeNodePtrList& list,
                                                    const CBrRrMallNodeInfo& heading) {
  std::vector<const CBrRrMallNodeInfo*> accounts;
  for (int i = list.IndexOf(&heading) + 1; i > 0 && i < list.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list.GetRow(i);
    if (!row || row->kind == kTemplateRowEnd) break;
    if (!IsReadKind(row->kind)) continue;
    if (row->level != heading.level + 1) break;
    if (row->kind == kTemplateRowAccount) accounts.push_back(row);
  }
  return accounts;
}

bool IsAppendixHeading(const CBrRrMallNodeInfo& row) { return row.IsHeading() && AppendixMarkOf(row.intervals) != 0; }
