// What other rooms ask of the closing appendices: which appendix holds a statement row or an account, the
// appendix's intervals, accounts and actions, and the account handler's questions about blocks linked to an
// account.

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/forms/tree/statementrows.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "closing/statements/statementtemplates.h"
#include "framework/values/format.h"

namespace {

// The closing appendices of the closing, in index order.
std::vector<CBlk000*> ClosingAppendices() {
  std::vector<CBlk000*> appendices;
  const CBlkCollection* closing = GetClosingBlocks();
  // The first index without a form ends the search; a form of another class is passed over without
  // ending it.
  for (int index = 0; closing && closing->GetForm(kMainAppendixType, index); ++index)
    if (auto* appendix = dynamic_cast<CBlk000*>(closing->GetForm(kMainAppendixType, index)))
      appendices.push_back(appendix);
  return appendices;
}

CBlkData* FindLinkedBlock(const CDtUnikIdo& link) {
  const CBlkCollection* closing = GetClosingBlocks();
  return closing ? closing->FindFormByUid(link.formType, link.formUid) : nullptr;
}

// The account rows under the appendix's statement rows.
std::vector<const CBrRrMallNodeInfo*> AccountNodesOf(CBlk000& appendix) {
  // These are all account nodes under the rows, listed or not, and the same account can occur more
  // than once.
  std::vector<const CBrRrMallNodeInfo*> nodes;
  int count = 0;
  const int* keys = appendix.GetRowKeys(&count);
  for (int k = 0; keys && k < count; ++k) {
    const CFoundRow row = keys[k] != -1 ? FindStatementRow(keys[k]) : CFoundRow{};
    if (!row.row) continue;
    for (const CBrRrMallNodeInfo* node : row.AccountRows()) nodes.push_back(node);
  }
  return nodes;
}

}  // namespace

// Clears the text the account handler holds for each account in accountRows_. That list must be
// built first, or nothing is cleared.
void CBlk000::RegisterAccounts() {
  for (const auto& row : accountRows_) GetKontoHanterare().ClearAccountText(row->account);
}

// The key leaves the node first, then all rows are rebuilt from the keys that remain.
void CBlk000::RemoveRowKey(int32_t key) {
  CBilageNodeInfo* node = GetNode();
  if (!node) return;
  node->RemoveRowKey(key);
  SetAccountRows(node->rowKeys.data(), kKeyCount);
}

// True for a node without row keys that has no node below it in the tree. For the last node there
// is no successor to compare with, so its form type decides.
bool CBlk000::IsEmptyLeaf() {
  CBilageNodeInfo* node = GetNode();
  if (!node || node->HasRowKeys()) return false;
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  if (node == tree.GetLastNode()) return node->formType == kMainAppendixType;
  const CNodeInfo* next = tree.GetNextNode(node);
  // A deeper successor is a child: level 2 followed by 3 is no leaf, while 2 followed by 2 or 1
  // is.
  return !next || next->level <= node->level;
}

// Joins the intervals of the rows found, with commas between them. The comma depends on the text
// so far and not on the key index, so skipped keys leave no stray one.
void CBlk000::GetRowIntervals(CString& text) {
  text.Empty();
  int count = 0;
  const int* keys = GetRowKeys(&count);
  for (int k = 0; keys && k < count; ++k) {
    const CFoundRow row = keys[k] != -1 ? FindStatementRow(keys[k]) : CFoundRow{};
    if (!row.row) continue;
    if (!text.IsEmpty()) text += ",";
    text += row.row->intervals;
  }
}

bool CBlk000::HasActions() { return GetClosingAppendixServices().CountActions(GetFormUid()) > 0; }

// Like ListsAccountOnRow, this looks only at the rows already built and does not start a build. An
// account listed twice counts if either place is unspecified.
bool CBlk000::ListsAccountUnspecified(int32_t account) const {
  for (const auto& row : accountRows_)
    if (row->account == account && row->IsUnspecified()) return true;
  return false;
}

bool CBlk000::ListsAccountOnRow(int32_t account) {
  for (const auto& row : accountRows_)
    if (row->account == account) return true;
  return false;
}

void CBlk000::MarkActionTemplates(int value) {
  for (int32_t baseAccount : GetActionBaseAccounts()) GetClosingAppendixServices().SetTemplateValue(baseAccount, value);
}

// The base account is asked for with mode 2 under a negative filter and with 0 otherwise, the same
// choice as in ShouldListAccount. Nodes without an account number are dropped and repeated base
// accounts are kept.
std::vector<int32_t> CBlk000::GetActionBaseAccounts() {
  std::vector<int32_t> baseAccounts;
  for (const CBrRrMallNodeInfo* node : AccountNodesOf(*this)) {
    const int32_t account = std::atoi(LeadingDigits(node->text));
    if (account != 0) baseAccounts.push_back(GetKontoHanterare().GetBaseAccount(account, node->signFilter == 2 ? 2 : 0));
  }
  return baseAccounts;
}

// Reads the page fields rather than accountRows_, so the result follows what is written, in page
// order, such as "1910,1920". Rows holding a heading, line or sum have account 0 and are skipped.
void CBlk000::GetAccountList(CString& text) {
  text.Empty();
  for (int page = 0; page < GetPageCount(); ++page)
    for (const CBlkLong& account : Page(page)->account) {
      if (account.GetValue() == 0) continue;
      if (!text.IsEmpty()) text += ",";
      text += Format("%d", account.GetValue());
    }
}

// Links nothing itself: the services check the appendix against the ledger, and the findings go
// into the caller's list.
void CBlk000::AddLinkedAccounts(CCheckList& findings) {
  GetClosingAppendixServices().CheckAppendixAgainstLedger(findings, *this);
}

// The template accounts are rebuilt first because the refreshed appendices read their accounts
// from the statement rows. The dialog tree comes last, when the rows are up to date. With key -1
// every closing appendix is refreshed.
void RefreshAppendixReferences(int32_t key) {
  RebuildTemplateAccounts();
  for (CBlk000* appendix : ClosingAppendices()) appendix->RefreshIfHoldsRow(key);
  GetClosingAppendixServices().RefreshAppendixDialogTree();
}

// When several appendices hold the row, the first in index order wins.
CBilageNodeInfo* FindClosingAppendixForRow(int32_t key) {
  for (CBlk000* appendix : ClosingAppendices())
    if (appendix->HoldsRow(key)) return appendix->GetNode();
  return nullptr;
}

// Searches the balance sheet before the other statement. The first appendix heading whose
// intervals hold the account settles the matter: if no appendix holds that row the result is null,
// and later headings are not tried.
CBilageNodeInfo* FindClosingAppendixForBaseAccount(int32_t baseAccount) {
  for (const bool balanceSheet : {true, false})
    for (const CBrRrMallNodeInfo* row : StatementRows(ClosingStatement(balanceSheet)))
      if (IsAppendixHeading(*row) && IsInIntervals(baseAccount, row->intervals))
        return FindClosingAppendixForRow(int32_t(row->id));
  return nullptr;
}

CBilageNodeInfo* FindMainAppendixNode(int32_t account) {
  return FindClosingAppendixForBaseAccount(GetKontoHanterare().GetBaseAccount(account, 0));
}

// True when some other block beneath the appendix is linked to the account and has a valid total
// of exactly zero for it. Such an account would otherwise vanish from the listing, having no
// balance in either year.
bool IsAccountUsedByBlock(const CBlkData& appendix, int32_t account) {
  for (const CDtUnikIdo& link : GetKontoHanterare().GetDependencies().GetLinks()) {
    if (link.kind != CDtUnikIdo::kAccountLink || link.account != account) continue;
    auto* block = dynamic_cast<CBlkData2*>(FindLinkedBlock(link));
    if (!block || block == &appendix) continue;
    const CNum2 total = block->GetTotal(account);
    // Blocks with an invalid or non-zero total do not count, but the search goes on to the
    // remaining links.
    if (!total.IsValid() || total.GetRaw() != 0) continue;
    // Parent chains are short, but a damaged link must not make one endless.
    int depth = 0;
    // Any ancestor will do, not just the nearest: a block whose grandparent is the appendix
    // counts. At most 64 ancestors are looked at.
    for (const CBlkData* parent = block->GetParentForm(); parent && depth < 64; parent = parent->GetParentForm(), ++depth)
      if (parent == &appendix) return true;
  }
  return false;
}

// Goes through the account's links in stored order and returns the first block that answers for
// the sign mode. Mode 0 names no side and finds nothing.
CBlkData2* FindBlockUsingAccount(int32_t account, int signMode) {
  if (signMode == 0) return nullptr;
  for (const CDtUnikIdo& link : GetKontoHanterare().GetDependencies().GetLinks()) {
    if (link.kind != CDtUnikIdo::kAccountLink || link.account != account) continue;
    auto* block = dynamic_cast<CBlkData2*>(FindLinkedBlock(link));
    if (block && block->HasStatementRow(account, signMode)) return block;
  }
  return nullptr;
}
