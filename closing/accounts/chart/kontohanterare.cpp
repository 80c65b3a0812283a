// The chart itself: records, look-ups through the verified index cache, sorting, copies and the per-account texts.

#include "closing/accounts/chart/kontohanterare.h"

#include <algorithm>
#include <unordered_set>

#include "closing/accounts/chart/accountnumbers.h"
#include "framework/values/format.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/controls.h"

namespace {

// Every read and write of textMap_ by account number goes through this one conversion, so 1510 is
// the key "1510" for setting, getting and clearing alike.
CString NumberKey(int32_t number) { return Format("%d", number); }

}  // namespace

CKontoHanterare::CKontoHanterare() = default;

CKontoHanterare::~CKontoHanterare() {
  dependencies_.RemoveAll();
  listeners_.clear();
  textMap_.clear();
  DeleteAllAccounts();
}

// The chart is built on the first call and lives until the program ends; every caller gets the
// same object.
CKontoHanterare& GetKontoHanterare() {
  static CKontoHanterare handler;
  return handler;
}

CKonto* CKontoHanterare::GetAccountAt(int index) const {
  if (index < 0 || index >= GetAccountCount()) return nullptr;
  return accounts_[size_t(index)].get();
}

// The index holds every account's position, the first one for a repeated number. It is made again when the chart
// was reordered, or grew or shrank behind its back, and a position that no longer holds its number is never trusted.
void CKontoHanterare::IndexAccounts() {
  accountIndex_.clear();
  accountIndex_.reserve(accounts_.size());
  // emplace leaves an existing key alone, which is what makes the first position win: with 1510 at
  // positions 3 and 7, the index keeps 3.
  for (size_t i = 0; i < accounts_.size(); ++i) accountIndex_.emplace(accounts_[i]->number, int(i));
  indexedCount_ = accounts_.size();
}

// Two tests guard the cached position: the count shows that accounts were added or removed, and
// the number at the position shows that the record was renumbered. A miss is answered without a
// rebuild, so a number written straight into a record may not be found until the index is next
// made; RenumberAccount exists for that.
int CKontoHanterare::LookupAccountIndex(int32_t number) {
  if (number == 0) return -1;
  if (indexedCount_ != accounts_.size()) IndexAccounts();
  auto found = accountIndex_.find(number);
  if (found == accountIndex_.end()) return -1;
  // The counts agree at this point, so the stored position lies inside accounts_ and can be read
  // without a range test.
  if (accounts_[size_t(found->second)]->number == number) return found->second;
  IndexAccounts();  // stale: an account took another number without the chart knowing
  found = accountIndex_.find(number);
  return found == accountIndex_.end() ? -1 : found->second;
}

void CKontoHanterare::ForgetAccountIndex() {
  accountIndex_.clear();
  // kNoIndex is the largest size_t, a count the chart cannot have, so the next look-up rebuilds.
  // Setting 0 instead would make an empty index pass as current for an empty chart only by
  // coincidence of the count.
  indexedCount_ = kNoIndex;
}

CKonto* CKontoHanterare::FindAccount(int32_t number) {
  if (number == 0) return nullptr;
  // A miss comes back as -1, which GetAccountAt turns into null.
  return GetAccountAt(LookupAccountIndex(number));
}

bool CKontoHanterare::AccountExists(int32_t number) { return LookupAccountIndex(number) >= 0; }

CString CKontoHanterare::GetAccountName(int32_t number) {
  const CKonto* account = FindAccount(number);
  return account ? account->name : CString();
}

CKonto* CKontoHanterare::FindOrAddAccount(int32_t number) {
  if (CKonto* account = FindAccount(number)) return account;
  auto account = std::make_unique<CKonto>();
  account->number = number;
  accounts_.push_back(std::move(account));
  // The look-up above left the index whole: it takes the new account instead of being made again.
  if (indexedCount_ + 1 == accounts_.size()) {
    // The new account is last, so its position is the size less one: the fifth account gets 4. If
    // the index had been forgotten, indexedCount_ + 1 would wrap to 0, which cannot equal the size
    // after an append, and the index would be left for the next look-up to make.
    accountIndex_.emplace(number, int(accounts_.size() - 1));
    indexedCount_ = accounts_.size();
  }
  // The vector holds pointers to the records, so this address survives later appends and sorting,
  // until the record itself is erased.
  return accounts_.back().get();
}

void CKontoHanterare::RenumberAccount(CKonto& account, int32_t number) {
  if (account.number == number) return;
  account.number = number;
  ForgetAccountIndex();
}

// Takes out the first account with the number, in chart order, and returns at once because the
// erase invalidates the iterator. A number not in the chart changes nothing.
void CKontoHanterare::RemoveAccount(int32_t number) {
  for (auto it = accounts_.begin(); it != accounts_.end(); ++it) {
    if ((*it)->number != number) continue;
    accounts_.erase(it);
    ForgetAccountIndex();
    return;
  }
}

void CKontoHanterare::SortAccounts() {
  // The first of a repeated number stays, wherever it stands.
  std::unordered_set<int32_t> seen;
  seen.reserve(accounts_.size());
  // insert reports false for a number already seen, which marks the later record for erasure.
  // Pointers to a dropped record are dead afterwards.
  std::erase_if(accounts_, [&seen](const std::unique_ptr<CKonto>& account) { return !seen.insert(account->number).second; });
  std::stable_sort(accounts_.begin(), accounts_.end(), [](const std::unique_ptr<CKonto>& a, const std::unique_ptr<CKonto>& b) {
    return GetMainAccountNumber(a->number) < GetMainAccountNumber(b->number);
  });
  // Sorting can move records without changing their count, which the count test in
  // LookupAccountIndex would not notice, so the index is dropped explicitly.
  ForgetAccountIndex();
}

// The cached totals were summed from these records and go with them. Texts, links and listeners
// stay; they are cleared separately.
void CKontoHanterare::DeleteAllAccounts() {
  accounts_.clear();
  ForgetAccountIndex();
  incomeTotalValid_ = false;
  classNineTotalValid_ = false;
}

void CKontoHanterare::CopyAccountsTo(std::vector<CKonto>& copy) const {
  copy.clear();
  for (const auto& account : accounts_) copy.push_back(*account);
}

// Replaces every record, so pointers handed out earlier by FindAccount or GetAccountAt are dead
// afterwards. Order and repeated numbers are taken over as they stand, and the first look-up
// builds the index.
void CKontoHanterare::CopyAccountsFrom(const std::vector<CKonto>& source) {
  DeleteAllAccounts();
  accounts_.reserve(source.size());
  for (const CKonto& account : source) accounts_.push_back(std::make_unique<CKonto>(account));
}

// Anything from 10000 up counts: 12345 answers true here and in HasFiveDigitAccounts, while
// 1234567 answers true here alone.
bool CKontoHanterare::HasLongAccounts() const {
  return std::any_of(accounts_.begin(), accounts_.end(), [](const auto& a) { return a->number > 9999; });
}

bool CKontoHanterare::HasFiveDigitAccounts() const {
  return std::any_of(accounts_.begin(), accounts_.end(),
                     [](const auto& a) { return a->number >= 10000 && a->number <= 99999; });
}

bool CKontoHanterare::HasSixDigitAccounts() const {
  return std::any_of(accounts_.begin(), accounts_.end(),
                     [](const auto& a) { return a->number >= 100000 && a->number <= 999999; });
}

std::vector<CString> CKontoHanterare::GetAccountLines(bool withNames) const {
  std::vector<CString> lines;
  for (const auto& account : accounts_) {
    if (account->number == 0) continue;
    lines.push_back(withNames ? Format("%d %s", account->number, account->name.c_str())
                              : Format("%d", account->number));
  }
  return lines;
}

void CKontoHanterare::FillAccountCombo(CWnd* combo, bool withNames) const {
  if (!combo) return;
  combo->SendMessage(CB_RESETCONTENT);
  // The temporary list lives until the loop ends and SendMessage returns only when the message has
  // been handled, so each c_str() is valid throughout its call.
  for (const CString& line : GetAccountLines(withNames)) combo->SendMessage(CB_ADDSTRING, 0, LPARAM(line.c_str()));
}

void CKontoHanterare::GetAccountText(CString& text, int32_t number) const {
  const auto found = textMap_.find(NumberKey(number));
  // The caller's string is overwritten even when nothing is stored, so no earlier content is left
  // in it.
  text = found == textMap_.end() ? CString() : found->second;
}

void CKontoHanterare::SetAccountText(const CString& text, int32_t number) { textMap_[NumberKey(number)] = text; }

// The entry is emptied, not erased: GetAccountText answers the same as for a missing one, but the
// key stays in GetTextMap and is written with the chart.
void CKontoHanterare::ClearAccountText(int32_t number) { textMap_[NumberKey(number)] = CString(); }
