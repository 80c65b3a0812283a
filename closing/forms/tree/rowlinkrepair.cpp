#include "closing/forms/tree/rowlinkrepair.h"

#include <algorithm>

#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/statementrows.h"
#include "closing/statements/brrrtreenodeptrlist.h"

namespace {

struct CStandardRow {
  const char* text;
  int32_t key;
  bool orHigher;  // any key above the one given
};
// Rows that a template of the older layout keeps at these keys.
constexpr CStandardRow kStandardRows[] = {
    {"Anläggningstillgångar", 3, false},  {"Balanserade utgifter", 5, false}, {"Finansiella anläggningstillgångar", 21, false},
    {"Kundfordringar", 41, false},        {"Övriga fordringar", 44, true},    {"Övriga avsättningar", 92, false},
};

int CountStandardRows(const CBrRrTreeNodePtrList& list) {
  int count = 0;
  for (const CBrRrMallNodeInfo* row : StatementRows(&list))
    for (const CStandardRow& standard : kStandardRows)
      if (row->text.CompareNoCase(standard.text) == 0 &&
          (standard.orHigher ? int32_t(row->id) > standard.key : int32_t(row->id) == standard.key))
        ++count;
  return count;
}

bool IsAppendixRowOf(const CBrRrTreeNodePtrList* list, int32_t key) {
  const CBrRrMallNodeInfo* row = FindStatementHeading(list, key);
  return row && IsAppendixHeading(*row);
}

// The first appendix row, balance sheet first, of the title whose key no appendix took in this repair.
int32_t FindRowByTitle(const CString& title, const CBrRrTreeNodePtrList* balanceSheet,
                       const CBrRrTreeNodePtrList* incomeStatement, std::vector<int32_t>& handedOut) {
  for (const CBrRrTreeNodePtrList* list : {balanceSheet, incomeStatement}) {
    for (const CBrRrMallNodeInfo* row : StatementRows(list)) {
      const int32_t key = int32_t(row->id);
      if (!IsAppendixHeading(*row) || row->text.CompareNoCase(title) != 0) continue;
      if (std::find(handedOut.begin(), handedOut.end(), key) != handedOut.end()) continue;
      handedOut.push_back(key);
      return key;
    }
  }
  return -1;
}

}  // namespace

CRowLinkRepair PrepareRowCleanUp(const CBrRrTreeNodePtrList* balanceSheet,
                                 const CBrRrTreeNodePtrList* incomeStatement) {
  CRowLinkRepair repair;
  for (const CBrRrTreeNodePtrList* list : {balanceSheet, incomeStatement}) {
    if (!list) continue;
    for (const CBrRrMallNodeInfo* row : StatementRows(list))
      if (IsAppendixHeading(*row) && (row->amount.GetRaw() != 0 || row->amountPrev.GetRaw() != 0))
        repair.keysWithAmounts.push_back(int32_t(row->id));
    repair.byTitle = repair.byTitle || CountStandardRows(*list) > 2;
  }
  return repair;
}

std::vector<CString> CleanUpRowLinks(const CRowLinkRepair& repair, const CBrRrTreeNodePtrList* balanceSheet,
                                     const CBrRrTreeNodePtrList* incomeStatement) {
  std::vector<CString> lost;
  // Without both templates no row can be told missing: the links stay as they are.
  if (!balanceSheet || !incomeStatement) return lost;
  std::vector<int32_t> handedOut;
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    if (!node->IsMainAppendix()) continue;
    auto* form = dynamic_cast<CBlkData2*>(node->GetForm());
    if (!form) continue;
    node->PackRowKeys();
    const CString title = form->GetTitleText().IsEmpty() ? node->text : form->GetTitleText();
    bool noted = false;
    for (int32_t& key : node->rowKeys) {
      if (key == -1) continue;
      if (repair.byTitle) {
        const int32_t found = FindRowByTitle(title, balanceSheet, incomeStatement, handedOut);
        if (form->statementRowKey == key) form->statementRowKey = found;
        key = found;
        continue;
      }
      if (IsAppendixRowOf(balanceSheet, key) || IsAppendixRowOf(incomeStatement, key)) continue;
      const auto& withAmounts = repair.keysWithAmounts;
      noted = noted || std::find(withAmounts.begin(), withAmounts.end(), form->statementRowKey) != withAmounts.end();
      if (form->statementRowKey == key) form->statementRowKey = -1;
      key = -1;
    }
    node->PackRowKeys();
    // The appendix shows the accounts of its rows now; its own row key stays its first row's.
    form->SetAccountRows(node->rowKeys.data());
    if (noted) lost.push_back(title);
  }
  return lost;
}
