// The closing appendix's row build: which accounts are listed under its statement rows, with which balances and
// cross references, and how the rows are written onto the pages.

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "framework/values/flagsetter.h"

namespace {

// Program-wide: a build started while one runs (a page added during the writing) returns at once.
uint8_t g_buildingRows = 0;

// Picks the year whose balance GetListedBalance reads; BuildRow asks for both, one after the
// other, for each listed account.
enum Year { kThisYear = 0, kPreviousYear = 1 };

// Reduces an amount to 1, 0 or -1, so that a raw -250 gives -1. Zero counts as having no side,
// which the callers treat as a case of its own.
int SignOf(const CNum& amount) { return amount.GetRaw() > 0 ? 1 : amount.GetRaw() < 0 ? -1 : 0; }

// The account number is read from the digits at the head of the node's text; atoi gives 0 when it
// finds no digits.
int32_t AccountOfNode(const CBrRrMallNodeInfo& node) { return std::atoi(LeadingDigits(node.text)); }

// Mode 0 takes any sign, zero included; 1 takes only positive and 2 only negative balances. Any
// other mode takes nothing, so a node with such a filter lists no account on the strength of its
// balance.
bool SignModeTakes(int signMode, int sign) {
  switch (signMode) {
    case 0: return true;
    case 1: return sign > 0;
    case 2: return sign < 0;
    default: return false;
  }
}

// Null amounts are passed over and the first real amount replaces a null sum. A sum that starts as
// null therefore stays null until something is added: null, 300 and -100 give 200, while null
// alone gives null and not 0.
void AddToSum(CNum2& sum, const CNum& amount) {
  if (amount.IsNull()) return;
  if (sum.IsNull()) sum.Assign(amount);
  else sum += amount;
}

// Turns a row counted over all pages into the id of a field on its page, the reverse of the split
// in FindClickedLine. Global row kBlk000RowsPerPage + 2 becomes kPageIdStep + column + 2: the
// third row of the second page.
int FieldId(int globalRow, int column) {
  return globalRow / kBlk000RowsPerPage * kPageIdStep + column + globalRow % kBlk000RowsPerPage;
}

}  // namespace

// Lets Calculate, which lies in another source file, tell a field change made by the build from
// one made by the user.
bool IsBuildingClosingAppendixRows() { return g_buildingRows != 0; }

// An account is listed when either year has a non-zero balance of the sign the node takes, or when
// both years are zero but a block beneath the appendix is linked to it. The row build and its
// count of headed rows both ask here, so they must get the same answer.
bool ShouldListAccount(const CBrRrMallNodeInfo& node, int32_t account, CBlk000& appendix) {
  CKontoHanterare& accounts = GetKontoHanterare();
  const CNum2 balance = accounts.GetBalance(account);
  const CNum2 previous = accounts.GetPreviousYearBalance(account);
  const int32_t base = accounts.GetBaseAccount(account, node.signFilter == 2 ? 2 : 0);
  // Base accounts 2110 to 2140, both ends included, skip the linked-block rule below and are
  // judged by their balances alone.
  const bool liabilityReserve = base >= 2110 && base <= 2140;
  if (!liabilityReserve && SignOf(balance) == 0 && SignOf(previous) == 0 && IsAccountUsedByBlock(appendix, account))
    return true;
  // Zero is refused here even in mode 0, which SignModeTakes would accept; otherwise each unused
  // account under an unfiltered node would be listed.
  const auto takes = [&node](const CNum2& amount) {
    return SignOf(amount) != 0 && SignModeTakes(node.signFilter, SignOf(amount));
  };
  // One year is enough. With filter 1, a balance of -500 and a previous balance of 300 list the
  // account; this year's column then holds a reference to the other appendix instead of an amount.
  return takes(balance) || takes(previous);
}

// The listing of one account node, which the row build and the closing check share.
class CBlk000Listing {
 public:
  explicit CBlk000Listing(CBlk000& appendix) : appendix_(appendix) {}

  // The balance of the year in the appendix's sign convention; false (and 0) when the node's sign mode does not
  // take the account's balance, which then belongs to the appendix of the other sign.
  bool GetListedBalance(const CBrRrMallNodeInfo& node, Year year, CNum2& amount) {
    const int32_t account = AccountOfNode(node);
    CKontoHanterare& accounts = GetKontoHanterare();
    // The sign is tested on the account handler's own balance, while the amount returned comes
    // from the appendix, whose sign convention may differ. Testing the returned amount instead
    // could pick the wrong side.
    const CNum2 raw = year == kThisYear ? accounts.GetBalance(account) : accounts.GetPreviousYearBalance(account);
    amount = year == kThisYear ? appendix_.GetAccountBalance(account) : appendix_.GetAccountBalancePrevYear(account);
    // A zero balance belongs to neither sign and is accepted under any filter.
    if (SignOf(raw) == 0 || SignModeTakes(node.signFilter, SignOf(raw))) return true;
    amount = CNum2();
    return false;
  }

  // Only filters 1 and 2 have an opposite side to refer to; with any other, or when the search
  // finds no block or this appendix itself, the text is empty.
  CString GetOtherAppendixReference(int32_t account, const CBrRrMallNodeInfo& node) {
    if (node.signFilter != 1 && node.signFilter != 2) return CString();
    CBlkData2* other = FindBlockUsingAccount(account, node.signFilter == 1 ? 2 : 1);
    if (!other || other == &appendix_) return CString();
    char number[64] = {};
    other->GetFieldText(kFieldAppendixNumber, nullptr, nullptr, number, sizeof number, nullptr);
    return number[0] ? CString("Se bilaga ") + number : CString("Se annan bil.");
  }

  // Keys of -1 and keys without a statement row are dropped first. The rows are then gone through
  // twice, since the first heading can only be decided when it is known how many rows have
  // accounts to list.
  void Build(const int* keys, int count) {
    std::vector<CFoundRow> rows;
    for (int k = 0; k < count && k < CBlk000::kKeyCount; ++k)
      if (keys[k] != -1)
        if (const CFoundRow row = FindStatementRow(keys[k]); row.row) rows.push_back(row);
    // Counts statement rows, not accounts: the break lets a row with five listed accounts count
    // once. Headings and the grand total appear only from two such rows upward.
    int rowsWithAccounts = 0;
    for (const CFoundRow& row : rows)
      for (const CBrRrMallNodeInfo* node : row.AccountRows())
        if (ShouldListAccount(*node, AccountOfNode(*node), appendix_)) {
          ++rowsWithAccounts;
          break;
        }
    CNum2 total, previousTotal;
    total.SetNull();
    previousTotal.SetNull();
    for (const CFoundRow& row : rows) BuildRow(row, rowsWithAccounts > 1, total, previousTotal);
    // Kept even when no total row is made, as with a single statement row.
    appendix_.balanceTotal_ = total;
    if (rowsWithAccounts > 1 && !appendix_.accountRows_.empty()) {
      auto sum = std::make_unique<CBlk000RadSumma>();
      sum->label = "Summa:";
      sum->sum = total;
      sum->previousSum = previousTotal;
      // The total hangs on the last account row, so both the page writing and the printing reach
      // it after that row's lines and group sum.
      appendix_.accountRows_.back()->total = std::move(sum);
    }
  }

 private:
  // Adds the listed accounts of one statement row to accountRows_, and their amounts both to the
  // row's own sums and to the totals shared by all rows.
  void BuildRow(const CFoundRow& row, bool headed, CNum2& total, CNum2& previousTotal) {
    CNum2 rowSum, rowPrevious;
    rowSum.SetNull();
    rowPrevious.SetNull();
    int listed = 0;
    for (const CBrRrMallNodeInfo* node : row.AccountRows()) {
      const int32_t account = AccountOfNode(*node);
      if (!ShouldListAccount(*node, account, appendix_)) {
        // Linked all the same, so that the account's change reaches the appendix once it qualifies.
        GetKontoHanterare().LinkFieldToAccount(appendix_.GetFormType(), appendix_.GetFormUid(), negativeLink_--,
                                               account);
        continue;
      }
      ++appendix_.accountCount_;
      auto listedRow = std::make_unique<CBlk000RadKonto>();
      // Only the first account actually listed carries the heading, so unlisted accounts ahead of
      // it do not lose it. startsGroup later tells the printing where to measure a group.
      if (headed && listed == 0) {
        listedRow->heading = std::make_unique<CString>(row.row->text);
        listedRow->startsGroup = true;
      }
      listedRow->account = account;
      listedRow->name = GetKontoHanterare().GetAccountName(account);
      // One variable serves both years; GetListedBalance sets it on either outcome, so this year's
      // amount cannot leak into the previous year's sums. A refused balance comes back as 0 and
      // leaves the sums unchanged.
      CNum2 amount;
      listedRow->balanceText = GetListedBalance(*node, kThisYear, amount) ? AmountText(amount)
                                                                          : GetOtherAppendixReference(account, *node);
      AddToSum(rowSum, amount);
      AddToSum(total, amount);
      listedRow->previousText = GetListedBalance(*node, kPreviousYear, amount)
                                    ? AmountText(amount)
                                    : GetOtherAppendixReference(account, *node);
      AddToSum(rowPrevious, amount);
      AddToSum(previousTotal, amount);
      listedRow->BuildLines();
      appendix_.accountRows_.push_back(std::move(listedRow));
      ++listed;
    }
    // With more than one account listed, back() is certain to be this statement row's last
    // account. A single account gets no group sum, as it would only repeat the balance.
    if (listed > 1 && !appendix_.accountRows_.back()->groupSum) {
      auto sum = std::make_unique<CBlk000RadSumma>();
      sum->sum = rowSum;
      sum->previousSum = rowPrevious;
      appendix_.accountRows_.back()->groupSum = std::move(sum);
    }
  }

  CBlk000& appendix_;
  // Field ids for links from accounts that are not listed. They count down from -1 across all
  // statement rows of a build, so each such link gets its own id.
  int32_t negativeLink_ = -1;
};

// Rebuilds everything from the statement row keys: state is reset, old links and page contents are
// removed, the rows are built in memory and then written. It returns false for a null key array or
// an unused first key, and true when a running build makes it return early.
bool CBlk000::SetAccountRows(const int* rowKeys, int count) {
  if (g_buildingRows) return true;
  if (!rowKeys) return false;
  CFlagSetter building(&g_buildingRows);
  balanceTotal_.SetNull();
  rowsBuilt_ = 1;
  accountRows_.clear();
  accountCount_ = 0;
  // A -1 in the first key means no rows at all, whatever follows it. The appendix still counts as
  // built by then, so EnsureRowsAndHasAccounts does not try again.
  if (rowKeys[0] == -1) {
    DisableRowsFrom(0);
    ClearAllPages();
    return false;
  }
  CBlkData2::SetAccountRows(rowKeys);
  // Must come before Build, which links the unlisted accounts anew.
  UnlinkAccounts(-1);
  ClearAllPages();
  CBlk000Listing(*this).Build(rowKeys, count);
  int counter = 0;
  for (auto& row : accountRows_) WriteRows(*row, counter);
  // The counter now stands one past the last written row, so only the unused rows are disabled.
  DisableRowsFrom(counter);
  return true;
}

// Writes heading, account, lines, group sum and total in that order, moving the shared counter on
// for each. Starting at 0, a heading, an account and two lines take rows 0 to 3 and leave the
// counter at 4. It stops with false when no slot can be had.
bool CBlk000::WriteRows(CBlk000RadKonto& row, int& counter) {
  Slot slot;
  if (row.heading) {
    if (!GetRowSlot(counter, true, slot)) return false;
    slot.page->caption[slot.row].AssignString(*row.heading);
    SetRowKind(counter++, kRowHeading);
  }
  if (!GetRowSlot(counter, true, slot)) return false;
  slot.page->account[slot.row].SetValue(row.account);
  slot.page->text[slot.row].AssignString(row.name);
  slot.page->balance[slot.row].AssignString(row.balanceText);
  slot.page->previous[slot.row].AssignString(row.previousText);
  CheckAccountField(FieldId(counter, kBlk000Account));
  // FindClickedLine compares this row to tell two listings of the same account apart, so it is
  // stored before the counter moves on.
  row.writtenRow = counter;
  SetRowKind(counter++, kRowAccount);
  for (auto& line : row.lines) {
    if (!GetRowSlot(counter, true, slot)) return false;
    slot.page->text[slot.row].AssignString(line->text);
    slot.page->amount[slot.row].Assign(line->amount);
    // CollectLines reads the user's text back from this row; a negative row is left out there.
    line->row = counter;
    SetRowKind(counter++, line->kind);
  }
  if (row.groupSum) {
    if (!GetRowSlot(counter, true, slot)) return false;
    slot.page->balance[slot.row].AssignString(AmountText(row.groupSum->sum));
    slot.page->previous[slot.row].AssignString(AmountText(row.groupSum->previousSum));
    SetRowKind(counter++, kRowSum);
  }
  if (row.total) {
    ++counter;  // one row left empty above the total
    if (!GetRowSlot(counter, true, slot)) return false;
    slot.page->caption[slot.row].AssignString(row.total->label);
    slot.page->balance[slot.row].AssignString(AmountText(row.total->sum));
    slot.page->previous[slot.row].AssignString(AmountText(row.total->previousSum));
    SetRowKind(counter++, kRowSum);
  }
  return true;
}

// The array belongs to the node and must not be freed. The count is set even when there is no
// node, so callers have to test the pointer as well.
int* CBlk000::GetRowKeys(int* count) {
  if (count) *count = kKeyCount;
  CBilageNodeInfo* node = GetNode();
  if (!node) return nullptr;
  node->PackRowKeys();
  return node->rowKeys.data();
}

bool CBlk000::HoldsRow(int32_t key) {
  int count = 0;
  const int* keys = GetRowKeys(&count);
  for (int k = 0; keys && k < count; ++k)
    if (keys[k] == key) return true;
  return false;
}

// A key of -1 refreshes without looking at which rows the appendix holds.
void CBlk000::RefreshIfHoldsRow(int32_t key) {
  if (key == -1 || HoldsRow(key)) RefreshAccountRows();
}

CBilageNodeInfo* CBlk000::GetNode() const { return FindAppendixNode(*this); }

bool CBlk000::EnsureRowsAndHasAccounts() {
  if (!rowsBuilt_) RefreshAccountRows();
  return HasAccounts();
}

// The account is not looked at: the answer is whether a node under the appendix's rows has exactly
// this sign filter. A node with filter 0 does not answer for mode 1 or 2.
bool CBlk000::HasStatementRow(int32_t /*account*/, int signMode) {
  if (signMode == 0) return false;
  int count = 0;
  const int* keys = GetRowKeys(&count);
  for (int k = 0; keys && k < count; ++k) {
    const CFoundRow row = keys[k] != -1 ? FindStatementRow(keys[k]) : CFoundRow{};
    if (!row.row) continue;
    for (const CBrRrMallNodeInfo* node : row.AccountRows())
      if (node->signFilter == signMode) return true;
  }
  return false;
}
