/*
 * Keeps the closing's transactions in storage order and beside them an index that gives the
 * display order. Display positions are turned into storage positions through that index, so
 * SortIndex must run after a change to the list, the numbers or a status before positions are used
 * again. Numbers are counted from 1 within the main or the separate series and become voucher
 * numbers when formatted. The rows supply both the sums per account and the running balances,
 * which build on the chart's booked balances. Changes reach the chart and the listener through the
 * two notify functions, which the changing code calls itself.
 */
#include "closing/transactions/transhanterare.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <tuple>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/recordio.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/base/hook.h"

namespace {

using ChangedListener = CHook<std::function<void()>, struct ChangedListenerTag>;

CNum2 StoreEmptyAmount() { return CTransRad::EmptyAmount(); }

// A sum of zero, as from 500 and -500, comes out empty; an invalid sum passes through unchanged,
// so that the error is not hidden.
CNum2 EmptyWhenZeroSum(const CNum2& amount) {
  return amount.IsValid() && amount.GetRaw() == 0 ? StoreEmptyAmount() : amount;
}

// Debit minus credit of a row, empty amounts counting as 0.
CNum2 RowMovement(const CTransRad& row) {
  // Starting from an explicit 0 gives a row without either side the movement 0, and a row with
  // just a credit of 300 the movement -300.
  CNum2 movement(CNum(0));
  movement += row.Debet;
  movement = movement - row.Kredit;
  return movement;
}

}  // namespace

CTransHanterare& GetTransHanterare() {
  static CTransHanterare store;
  return store;
}

void NotifyAccountsChanged(const std::vector<int32_t>& accounts) {
  CKontoHanterare& chart = GetKontoHanterare();
  for (int32_t account : accounts) chart.OnAccountChanged(account);
}

// Totals are dropped before the listener runs, so that it does not read sums from before the
// change, and once more afterwards, so that sums taken up while it ran do not linger.
void NotifyTransactionsChanged() {
  GetKontoHanterare().InvalidateTotals();
  if (ChangedListener::Get()) ChangedListener::Get()();
  GetKontoHanterare().InvalidateTotals();
}

std::function<void()> SetTransactionsChangedListener(std::function<void()> listener) {
  return ChangedListener::Set(std::move(listener));
}

CTransNumbering CTransHanterare::GetNumbering() const {
  // A numbering set on the store itself goes before the closing's settings. Otherwise the settings
  // are read anew at each call, and with no closing open the default numbering applies.
  if (numbering_) return *numbering_;
  CTransNumbering numbering;
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return numbering;
  numbering.mainSeries = closing->voucherPrefix.GetString();
  numbering.mainStart = int(closing->firstVoucherNumber);
  numbering.separateSeries = int(closing->separateClosingSeries) != 0;
  numbering.separateSeriesText = closing->closingSeriesPrefix.GetString();
  numbering.separateStart = int(closing->firstClosingVoucherNumber);
  return numbering;
}

// Status 1 alone is not enough: when the closing keeps no separate series, such a transaction is
// numbered and sorted by VerNrBokas among the others.
bool CTransHanterare::InSeparateSeries(const CTrans& transaction, const CTransNumbering& numbering) const {
  return numbering.separateSeries && transaction.Status == kTransNotBooked;
}

CTrans* CTransHanterare::GetAt(int position) const {
  if (position < 0 || position >= GetTransCount()) return nullptr;
  return transactions_[size_t(position)].get();
}

int CTransHanterare::GetSortedIndex(int displayPosition) const {
  // Until SortIndex has run, and again after Clear, display order is simply storage order.
  if (!hasIndex_) return displayPosition;
  if (displayPosition < 0 || displayPosition >= int(sorted_.size())) return 0;
  return sorted_[size_t(displayPosition)];
}

// A display position outside the list names no transaction; mapping it to the first would let a stale position
// show or delete the wrong one.
CTrans* CTransHanterare::GetSorted(int displayPosition) const {
  if (displayPosition < 0 || displayPosition >= GetTransCount()) return nullptr;
  return GetAt(GetSortedIndex(displayPosition));
}

// Answers 0 for an unknown Id as well as for the first position; FindById tells the two apart.
int CTransHanterare::FindSortedPos(int32_t id) const {
  for (int position = 0; position < GetTransCount(); ++position) {
    const CTrans* transaction = GetSorted(position);
    if (transaction && transaction->Id == id) return position;
  }
  return 0;
}

CTrans* CTransHanterare::FindById(int32_t id) const {
  for (const auto& transaction : transactions_)
    if (transaction->Id == id) return transaction.get();
  return nullptr;
}

CString CTransHanterare::CurrentSignature() {
  const CStartState* state = GetStartState();
  return state ? state->live.signature.GetString() : CString();
}

// One above the highest Id in use: 1, 2 and 5 give 6, an empty store gives 1. Nothing is reserved,
// so two calls without a store in between answer the same Id.
int32_t CTransHanterare::NextId() const {
  int32_t highest = 0;
  for (const auto& transaction : transactions_) highest = std::max(highest, transaction->Id);
  return highest + 1;
}

// The transaction being numbered is left out by its Id, or its own number would push it onward:
// with 1, 2 and 3 taken, the holder of 3 gets 3 again. Exported transactions count, since their
// numbers stay taken.
int32_t CTransHanterare::NextTransNumber(int32_t skipId) const {
  const CTransNumbering numbering = GetNumbering();
  int32_t highest = 0;
  for (const auto& transaction : transactions_)
    if (transaction->Id != skipId && !InSeparateSeries(*transaction, numbering))
      highest = std::max(highest, transaction->VerNrBokas);
  return highest + 1;
}

// Looks at the status alone, not at whether the closing keeps the separate series.
int32_t CTransHanterare::NextSeparateNumber(int32_t skipId) const {
  int32_t highest = 0;
  for (const auto& transaction : transactions_)
    if (transaction->Id != skipId && transaction->Status == kTransNotBooked)
      highest = std::max(highest, transaction->VerNrBokEj);
  return highest + 1;
}

// Builds a draft outside the store. It has status 0, so its number comes from the main series.
CTrans CTransHanterare::MakeTransaction() const {
  CTrans transaction;
  transaction.Id = NextId();
  transaction.VerNrBokas = NextTransNumber(transaction.Id);
  if (const CBaseBokfData* closing = GetClosingData()) transaction.Datum = closing->periodEnd;
  transaction.Signatur = CurrentSignature();
  return transaction;
}

CTrans& CTransHanterare::NewTransaction() {
  CTrans& transaction = Append(std::make_unique<CTrans>(MakeTransaction()));
  SortIndex();
  return transaction;
}

// The index is not touched here, so SortIndex must follow; until then an existing index has no
// entry for the new transaction. The store holds pointers, so references to transactions survive
// the list growing or being sorted, until the transaction itself is removed.
CTrans& CTransHanterare::Append(std::unique_ptr<CTrans> transaction) {
  transactions_.push_back(std::move(transaction));
  return *transactions_.back();
}

bool CTransHanterare::Delete(int displayPosition, bool ask) {
  const CTrans* transaction = GetSorted(displayPosition);
  if (!transaction) return false;
  // The erase below needs the storage position, which can differ from the one on display.
  const int position = GetSortedIndex(displayPosition);
  if (ask) {
    CString question;
    question.Format("Ska fjolmarstransaktion %s (inkl konteringsrader) tas bort?", FormatNumber(*transaction).c_str());
    if (PMessageBoxQuestion(question, "OK;Avbryt", 2, 2) != 1) return false;
  }
  // The erase destroys the transaction, and its accounts are still needed for the notification,
  // hence a copy.
  const CTrans removed = *transaction;
  // Last in storage order, not on display. Renumber hands out numbers in storage order, so with
  // nothing stored after the removed one no number has to move down, and rebuilding the index is
  // enough.
  const bool wasLast = position == GetTransCount() - 1;
  transactions_.erase(transactions_.begin() + position);
  // The sorted index never keeps the removed position.
  if (!wasLast && !transactions_.empty())
    Renumber();
  else
    SortIndex();
  std::vector<int32_t> accounts;
  removed.CollectAccounts(accounts);
  NotifyAccountsChanged(accounts);
  NotifyTransactionsChanged();
  return true;
}

// Empty transactions have no rows, so no account's sum changes and no notification is sent. The
// others keep their numbers, even where this leaves a gap.
int CTransHanterare::RemoveEmpty() {
  const size_t before = transactions_.size();
  std::erase_if(transactions_, [](const std::unique_ptr<CTrans>& transaction) { return transaction->IsEmpty(); });
  SortIndex();
  return int(before - transactions_.size());
}

void CTransHanterare::Clear() {
  transactions_.clear();
  sorted_.clear();
  hasIndex_ = false;
}

// A strict ordering: the separate series after the rest, each by its number, and the Id last, so that no two
// transactions compare equal and the display order does not depend on the sort's whims.
void CTransHanterare::SortIndex() {
  const CTransNumbering numbering = GetNumbering();
  sorted_.resize(transactions_.size());
  for (size_t i = 0; i < sorted_.size(); ++i) sorted_[i] = int(i);
  auto key = [&](int position) {
    const CTrans& transaction = *transactions_[size_t(position)];
    const bool separate = InSeparateSeries(transaction, numbering);
    // The separate number counts only within its own series; elsewhere it is 0, so that a leftover
    // VerNrBokEj cannot affect the order. Storage positions 0, 1 and 2 with main number 2, main
    // number 1 and separate number 1 give the index 1, 0, 2.
    return std::make_tuple(separate ? 1 : 0, separate ? transaction.VerNrBokEj : 0, transaction.VerNrBokas,
                           transaction.Id);
  };
  std::sort(sorted_.begin(), sorted_.end(), [&](int a, int b) { return key(a) < key(b); });
  hasIndex_ = true;
}

// Exported transactions keep their numbers, and the main series steps over them. If the second of
// four main-series transactions is exported with number 2, the others get 1, 3 and 4. The separate
// series has its own count from 1, and its members keep their VerNrBokas as it was.
void CTransHanterare::Renumber() {
  const CTransNumbering numbering = GetNumbering();
  int32_t main = 1;
  int32_t separate = 1;
  while (IsNumberExported(main)) ++main;
  for (const auto& transaction : transactions_) {
    if (transaction->Status == kTransExported) continue;
    if (InSeparateSeries(*transaction, numbering)) {
      transaction->VerNrBokEj = separate++;
      continue;
    }
    transaction->VerNrBokas = main++;
    while (IsNumberExported(main)) ++main;
  }
  SortIndex();
}

namespace {

// The movements of every account's rows ordered by their transaction's Id, summed from the lowest Id on, so that
// what the transactions before an Id moved on an account is found by a search instead of a pass over every row.
class CEarlierMovements {
 public:
  // A snapshot: later changes to the rows do not show in it. RecalculateAll may write balances
  // while using it because those are no part of a movement. Movements of 100 for Id 2, then -30
  // and 10 for Id 5, give the ids 2, 5, 5 and the sums 0, 100, 70, 80.
  explicit CEarlierMovements(const std::vector<std::unique_ptr<CTrans>>& transactions) {
    std::unordered_map<int32_t, std::vector<std::pair<int32_t, CNum2>>> rows;
    for (const auto& transaction : transactions)
      for (const CTransRad& row : transaction->Rows) rows[row.Konto].emplace_back(transaction->Id, RowMovement(row));
    for (auto& [account, moves] : rows) {
      // Storage order need not follow the Ids, and the binary search in Before needs them
      // ascending.
      std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      CSums& sums = sums_[account];
      sums.ids.reserve(moves.size());
      sums.before.reserve(moves.size() + 1);
      CNum2 running(CNum(0));
      sums.before.push_back(running);
      for (const auto& [id, movement] : moves) {
        running += movement;
        sums.ids.push_back(id);
        sums.before.push_back(running);
      }
    }
  }
  // What the rows on the account of the transactions with a smaller Id moved.
  CNum2 Before(int32_t account, int32_t id) const {
    const auto found = sums_.find(account);
    if (found == sums_.end()) return CNum2(CNum(0));
    const CSums& sums = found->second;
    // Finds the first movement whose Id is not smaller, so its index is the number of earlier
    // movements. With the ids 2, 5, 5, asking for Id 5 gives index 1 and for Id 6 index 3; the
    // sums have one entry more than the ids so that the latter fits.
    const auto end = std::lower_bound(sums.ids.begin(), sums.ids.end(), id);
    return sums.before[size_t(end - sums.ids.begin())];
  }

 private:
  struct CSums {
    std::vector<int32_t> ids;   // ascending
    std::vector<CNum2> before;  // before[k]: the sum of the first k movements
  };
  std::unordered_map<int32_t, CSums> sums_;
};

}  // namespace

// Gives the same balances as Recalculate on each transaction, but gathers the earlier movements
// once instead of walking the store for every row.
void CTransHanterare::RecalculateAll() {
  const CEarlierMovements earlier(transactions_);
  CKontoHanterare& chart = GetKontoHanterare();
  for (int position = 0; position < GetTransCount(); ++position) {
    // Goes through the index, so SortIndex must have run since the list last changed, or a
    // transaction could be missed. The order of the visits does not matter, as balances depend on
    // the Ids.
    CTrans* transaction = GetSorted(position);
    if (!transaction) continue;
    CNum2 debit(CNum(0));
    CNum2 credit(CNum(0));
    std::unordered_map<int32_t, CNum2> ownBefore;  // the rows before this one in this transaction, by account
    for (CTransRad& row : transaction->Rows) {
      debit += row.Debet;
      credit += row.Kredit;
      const CNum2 movement = RowMovement(row);
      const auto own = ownBefore.try_emplace(row.Konto, CNum2(CNum(0))).first;
      const CKonto* account = chart.FindAccount(row.Konto);
      // A row whose account is not in the chart keeps its old balance but still counts in the
      // difference.
      if (account) {
        CNum2 balance(CNum(0));
        balance += account->bookedBalance;
        balance += earlier.Before(row.Konto, row.TransId);
        balance += own->second;
        // With 1000 booked, -200 from earlier transactions, 50 from rows above and a movement of
        // 100, the balance after the row is 950.
        row.SaldoEfter = balance + movement;
      }
      own->second += movement;
    }
    transaction->Differens = debit - credit;
  }
}

// Running balances follow the order of creation (Id): the booked balance, the rows on the account of every
// transaction with a smaller Id, then the rows before this one in this transaction.
void CTransHanterare::Recalculate(CTrans& transaction) const {
  CNum2 debit(CNum(0));
  CNum2 credit(CNum(0));
  const CKontoHanterare& chart = GetKontoHanterare();
  for (size_t i = 0; i < transaction.Rows.size(); ++i) {
    CTransRad& row = transaction.Rows[i];
    debit += row.Debet;
    credit += row.Kredit;
    const CKonto* account = const_cast<CKontoHanterare&>(chart).FindAccount(row.Konto);
    if (!account) continue;
    CNum2 balance(CNum(0));
    balance += account->bookedBalance;
    for (const auto& other : transactions_) {
      // Leaves out the stored transaction with the same Id too, so an edited working copy is not
      // counted together with its stored self.
      if (other->Id >= row.TransId) continue;
      for (const CTransRad& earlier : other->Rows)
        if (earlier.Konto == row.Konto) balance += RowMovement(earlier);
    }
    for (size_t j = 0; j < i; ++j)
      if (transaction.Rows[j].Konto == row.Konto) balance += RowMovement(transaction.Rows[j]);
    row.SaldoEfter = balance + RowMovement(row);
  }
  transaction.Differens = debit - credit;
}

// Rows count whatever their transaction's status, exported ones included.
void CTransHanterare::SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const {
  CNum2 debitSum(CNum(0));
  CNum2 creditSum(CNum(0));
  for (const auto& transaction : transactions_)
    for (const CTransRad& row : transaction->Rows) {
      if (row.Konto != account) continue;
      debitSum += row.Debet;
      creditSum += row.Kredit;
    }
  debit = EmptyWhenZeroSum(debitSum);
  credit = EmptyWhenZeroSum(creditSum);
}

bool CTransHanterare::SumAllAccounts(CAccountMovements& movements) const {
  movements.clear();
  for (const auto& transaction : transactions_)
    for (const CTransRad& row : transaction->Rows) {
      // The first row on an account starts both sums at 0 and later rows find that entry. Rows
      // without account gather under 0.
      auto [sum, added] = movements.try_emplace(row.Konto, CAccountMovement{CNum2(CNum(0)), CNum2(CNum(0))});
      sum->second.debit += row.Debet;
      sum->second.credit += row.Kredit;
    }
  for (auto& [account, movement] : movements) {
    movement.debit = EmptyWhenZeroSum(movement.debit);
    movement.credit = EmptyWhenZeroSum(movement.credit);
  }
  return true;
}

// Compares with VerNrBokas alone, since an exported transaction belongs to the main series.
bool CTransHanterare::IsNumberExported(int32_t number) const {
  return std::any_of(transactions_.begin(), transactions_.end(), [&](const std::unique_ptr<CTrans>& transaction) {
    return transaction->Status == kTransExported && transaction->VerNrBokas == number;
  });
}

bool CTransHanterare::HasExported() const {
  return std::any_of(transactions_.begin(), transactions_.end(),
                     [](const std::unique_ptr<CTrans>& transaction) { return transaction->Status == kTransExported; });
}

bool CTransHanterare::HasExportable() const {
  return std::any_of(transactions_.begin(), transactions_.end(), [](const std::unique_ptr<CTrans>& transaction) {
    return !transaction->IsEmpty() && transaction->Status == kTransNotExported;
  });
}

// Going from status 0 to 2 keeps a transaction in the main series with its number, so the index
// stays valid. From then on Renumber leaves that number alone.
int CTransHanterare::MarkAllExported() {
  int marked = 0;
  for (const auto& transaction : transactions_) {
    if (transaction->IsEmpty() || transaction->Status != kTransNotExported) continue;
    transaction->Status = kTransExported;
    transaction->ExportDat = CPDate::Today();
    ++marked;
  }
  return marked;
}

// The stored number counts from 1, hence the minus one: start 100 and number 3 give 102. Trim
// removes the leading space when the series has no prefix.
CString CTransHanterare::FormatNumber(const CTrans& transaction) const {
  const CTransNumbering numbering = GetNumbering();
  const bool separate = InSeparateSeries(transaction, numbering);
  CString text;
  if (separate)
    text.Format("%s %d", numbering.separateSeriesText.c_str(), numbering.separateStart + transaction.VerNrBokEj - 1);
  else
    text.Format("%s %d", numbering.mainSeries.c_str(), numbering.mainStart + transaction.VerNrBokas - 1);
  text.Trim();
  return text;
}

bool CTransHanterare::Write(CRecordSink& sink) const { return WriteTransSection(sink, transactions_); }

bool CTransHanterare::Read(CRecordSource& source, int32_t fileVersion) {
  const bool read = ReadTransSection(source, fileVersion, transactions_);
  // Sorted even after a failed read, because the transactions read before the damage stay in the
  // store.
  SortIndex();
  return read;
}
