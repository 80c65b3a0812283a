// Account links, listeners, change propagation, work status and the accounts created for base accounts.

#include <algorithm>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/accounts/chart/reportaccountcheck.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blocklife.h"

namespace {

// Length up to which EnsureAccountForBaseAccount leaves an existing name alone when no refresh is
// asked for: 50 characters are kept, 51 are replaced by the mapping table's name.
constexpr int kLongestKeptName = 50;
constexpr int32_t kStandardBaseAccounts[] = {1688, 1689, 2253, 2514, 2741, 2749, 2943, 2944,
                                             2951, 2959, 7532, 7550, 7570, 7571, 7572};

void UpdateTracker(int32_t account) {
  if (IAccountObservers* observers = GetAccountObservers()) observers->UpdateAccountTracker(account);
}

// Deleted and replaced blocks leave the chart's listeners through the form engine's notice.
class CListenerGuard : public IBlockLifeObserver {
 public:
  void OnBlockDeleted(CBlkData* block) override { GetKontoHanterare().RemoveListener(block); }
  void OnBlockReplaced(CBlkData* old, CBlkData* fresh) override { GetKontoHanterare().ReplaceListener(old, fresh); }
};

// Runs on every AddListener, so the guard is installed with the first listener and put back if
// another observer has taken its place since. The static object outlives each registration.
void EnsureListenerGuard() {
  static CListenerGuard guard;
  if (GetBlockLifeObserver() != &guard) SetBlockLifeObserver(&guard);
}

}  // namespace

void CKontoHanterare::LinkFieldToAccount(int formType, int uid, int32_t fieldId, int32_t account) {
  // The link is changed before the tracker is told, so a window that reads the links sees the new
  // state. Both accounts are reported because the field leaves one and joins the other; previous
  // is 0 when there was no link to leave.
  const int32_t previous = dependencies_.LinkFieldToAccount(formType, uid, fieldId, account);
  UpdateTracker(account);
  UpdateTracker(previous);
}

void CKontoHanterare::LinkBlockToFieldCode(int formType, int uid, int32_t fieldCode) {
  dependencies_.LinkBlockToFieldCode(formType, uid, fieldCode);
}

void CKontoHanterare::UnlinkBlockFields(int formType, int uid, int32_t fieldId) {
  dependencies_.UnlinkBlockFields(formType, uid, fieldId);
}

CBlkData* CKontoHanterare::FindBlockForAccount(int32_t account) const {
  return dependencies_.FindBlockForAccount(GetClosingBlocks(), account);
}

void CKontoHanterare::AddListener(CBlkData* block) {
  if (!block) return;
  EnsureListenerGuard();
  if (std::find(listeners_.begin(), listeners_.end(), block) == listeners_.end()) listeners_.push_back(block);
}

void CKontoHanterare::RemoveListener(CBlkData* block) { std::erase(listeners_, block); }

// Keeps each block listed once. With A and B listed, replacing A by C gives C, B; replacing A by
// B, which is already listed, just removes A's entry. An old block that was not listed changes
// nothing.
void CKontoHanterare::ReplaceListener(CBlkData* old, CBlkData* fresh) {
  const auto found = std::find(listeners_.begin(), listeners_.end(), old);
  if (found == listeners_.end()) return;
  if (std::find(listeners_.begin(), listeners_.end(), fresh) == listeners_.end())
    *found = fresh;
  else
    listeners_.erase(found);
}

void CKontoHanterare::NotifyListeners(int32_t account, CNum2 balance) {
  // A listener may leave the list while it is told: the walk takes a copy and asks each one again.
  const std::vector<CBlkData*> listeners = listeners_;
  for (CBlkData* listener : listeners) {
    // This test must come before the pointer is used: a block deleted during an earlier call has
    // left listeners_ through the guard, but its address is still in the copy. A listener added
    // during the walk is first told at the next change.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    if (auto* block = dynamic_cast<IAccountBlock*>(listener)) block->OnBalanceExpression(account, balance);
  }
}

// Field code and balance are read before any block is called, since the calls may alter the chart.
// A number not in the chart still refreshes its linked fields and reaches the listeners, with
// balance 0 and no field-code refresh. Cached totals are not touched here; PropagateAccountChange
// drops them first.
void CKontoHanterare::OnAccountChanged(int32_t number) {
  int32_t fieldCode = 0;
  CNum2 balance = CNum2(CNum(0));
  if (CKonto* account = FindAccount(number)) {
    fieldCode = account->fieldCode2;
    balance = account->GetBalance();
    // Only a finished account becomes changed; one with no status stays so. Marking an account
    // finished therefore has to come after its change has been announced.
    if (account->status == kKontoStatusFinished) account->status = kKontoStatusChanged;
  }
  dependencies_.RefreshBlocksForAccount(GetClosingBlocks(), number);
  if (fieldCode != 0) dependencies_.RefreshBlocksForFieldCode(GetClosingBlocks(), fieldCode);
  NotifyListeners(number, balance);
}

bool CKontoHanterare::IsAccountMarkedDone(int32_t number) {
  const CKonto* account = FindAccount(number);
  return account && account->status == kKontoStatusFinished;
}

// Sets the status without telling any block. UpdateClosingAppendixStatus is the separate step that
// lets the closing appendix work out its own status from its accounts.
void CKontoHanterare::MarkAccountFinished(int32_t number) {
  if (CKonto* account = FindAccount(number)) account->status = kKontoStatusFinished;
}

void CKontoHanterare::UpdateClosingAppendixStatus(int32_t account) {
  // The cast gives null both when no block is linked to the account and when the block is not an
  // account block, and then nothing happens.
  if (auto* block = dynamic_cast<IAccountBlock*>(FindBlockForAccount(account))) block->UpdateFinishedFromAccounts();
}

void CKontoHanterare::MarkReportForAccount(int32_t account) { MarkReportForAccounts({account}); }

void CKontoHanterare::MarkReportForAccounts(const std::vector<int32_t>& accounts) {
  // The visitor takes the whole list, so several accounts cost one visit of the report instead of
  // one each.
  CRepVisitorCheckKonto visitor(accounts);
  visitor.VisitCtrl(GetClosingReport());
}

void CKontoHanterare::PropagateAccountChange(int32_t account) {
  // Must come first: a block told of the change may ask for a total while it is being called, and
  // would otherwise get the cached one.
  InvalidateTotals();
  OnAccountChanged(account);
  MarkReportForAccount(account);
}

// Acts on how many accounts map to the base account. With one, that account must carry the base
// account's own number, and at most its name is renewed; with several, nothing is done; with none,
// one is created from the mapping table. True means the account is in place, whether or not
// anything changed.
bool CKontoHanterare::EnsureAccountForBaseAccount(int32_t baseAccount, bool refreshName) {
  IMappingClosing* closing = GetMappingClosing();
  if (!closing) return false;
  const int32_t mode = closing->GetChartType();
  if (mode != kChartTypeEuBas && mode != kChartTypeNe2007) return false;
  CKopplingsTabell& table = closing->GetMappingTable();
  CString mapped;
  const int count = ListAccountsForBaseAccount(baseAccount, mapped);
  CKopplingsKontoInfo record;
  if (count == 1) {
    // The look-up uses the base account as an account number: if 1689 is mapped only from an
    // account numbered 1690, and there is no account 1689, the answer is false.
    CKonto* account = FindAccount(baseAccount);
    if (!account) return false;
    if (!refreshName && account->name.GetLength() <= kLongestKeptName) return true;
    if (!table.FindBaseAccount(baseAccount, &record)) return false;
    account->name = record.name;
    PropagateAccountChange(baseAccount);
    return true;
  }
  if (count > 1) return false;
  if (baseAccount < 1000 || baseAccount > 9999 || !table.FindBaseAccount(baseAccount, &record) ||
      record.number != baseAccount)
    return false;
  // An account that already has this number but is mapped elsewhere is reused, and its base
  // account, name and field codes are overwritten below. A new one is appended last, so the sort
  // is needed to put it in its place.
  FindOrAddAccount(baseAccount);
  SortAccounts();
  // Looked up again because the sort drops repeated numbers. It keeps the first of each, so the
  // account is found.
  CKonto* account = FindAccount(baseAccount);
  account->baseAccount = baseAccount;
  account->name = record.name;
  account->fieldCode1 = record.fieldCode1;
  account->fieldCode2 = record.fieldCode2;
  // Comes after the fields are set, because OnAccountChanged reads fieldCode2 to choose which
  // blocks to refresh.
  PropagateAccountChange(baseAccount);
  return true;
}

void CKontoHanterare::EnsureStandardAccounts() {
  const IMappingClosing* closing = GetMappingClosing();
  if (closing && closing->GetChartType() == kChartTypeBas95) return;
  // Passing false leaves names of ordinary length as they are, so repeated runs do not undo a
  // renaming. Results are ignored: a base account that is refused does not stop the rest.
  for (int32_t baseAccount : kStandardBaseAccounts) EnsureAccountForBaseAccount(baseAccount, false);
}
