// The chart itself: records, look-ups through the verified index cache, sorting, copies and the per-account texts.

#include "closing/accounts/chart/kontohanterare.h"

#include <algorithm>

#include "closing/accounts/chart/accountnumbers.h"
#include "framework/values/format.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/controls.h"

namespace {

CString NumberKey(int32_t number) { return Format("%d", number); }

}  // namespace

CKontoHanterare::CKontoHanterare() = default;

CKontoHanterare::~CKontoHanterare() {
  dependencies_.RemoveAll();
  listeners_.clear();
  textMap_.clear();
  DeleteAllAccounts();
}

CKontoHanterare& GetKontoHanterare() {
  static CKontoHanterare handler;
  return handler;
}

CKonto* CKontoHanterare::GetAccountAt(int index) const {
  if (index < 0 || index >= GetAccountCount()) return nullptr;
  return accounts_[size_t(index)].get();
}

int CKontoHanterare::LookupAccountIndex(int32_t number) {
  if (number == 0) return -1;
  const auto cached = indexCache_.find(number);
  if (cached == indexCache_.end()) return -1;
  const CKonto* account = GetAccountAt(cached->second);
  if (account && account->number == number) return cached->second;
  indexCache_.clear();  // stale: positions moved since it was filled
  return -1;
}

int CKontoHanterare::ScanForAccount(int32_t number) {
  const int cached = LookupAccountIndex(number);
  if (cached >= 0) return cached;
  for (int i = 0; i < GetAccountCount(); ++i) {
    if (accounts_[size_t(i)]->number != number) continue;
    indexCache_[number] = i;
    return i;
  }
  return -1;
}

CKonto* CKontoHanterare::FindAccount(int32_t number) {
  if (number == 0) return nullptr;
  return GetAccountAt(ScanForAccount(number));
}

bool CKontoHanterare::AccountExists(int32_t number) { return ScanForAccount(number) >= 0; }

CString CKontoHanterare::GetAccountName(int32_t number) {
  const CKonto* account = FindAccount(number);
  return account ? account->name : CString();
}

CKonto* CKontoHanterare::FindOrAddAccount(int32_t number) {
  if (CKonto* account = FindAccount(number)) return account;
  auto account = std::make_unique<CKonto>();
  account->number = number;
  accounts_.push_back(std::move(account));
  return accounts_.back().get();
}

void CKontoHanterare::RemoveAccount(int32_t number) {
  for (auto it = accounts_.begin(); it != accounts_.end(); ++it) {
    if ((*it)->number != number) continue;
    accounts_.erase(it);
    indexCache_.erase(number);
    return;
  }
}

void CKontoHanterare::SortAccounts() {
  std::vector<std::unique_ptr<CKonto>> sorted;
  sorted.reserve(accounts_.size());
  for (std::unique_ptr<CKonto>& account : accounts_) {
    const int32_t main = GetMainAccountNumber(account->number);
    auto place = sorted.begin();
    bool repeated = false;
    for (; place != sorted.end(); ++place) {
      if ((*place)->number == account->number) {
        repeated = true;
        break;
      }
      if (GetMainAccountNumber((*place)->number) > main) break;
    }
    if (!repeated) sorted.insert(place, std::move(account));
  }
  accounts_ = std::move(sorted);
  indexCache_.clear();
}

void CKontoHanterare::DeleteAllAccounts() {
  accounts_.clear();
  indexCache_.clear();
  incomeTotalValid_ = false;
  classNineTotalValid_ = false;
}

void CKontoHanterare::CopyAccountsTo(std::vector<CKonto>& copy) const {
  copy.clear();
  for (const auto& account : accounts_) copy.push_back(*account);
}

void CKontoHanterare::CopyAccountsFrom(const std::vector<CKonto>& source) {
  DeleteAllAccounts();
  for (const CKonto& account : source) accounts_.push_back(std::make_unique<CKonto>(account));
}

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
  for (const CString& line : GetAccountLines(withNames)) combo->SendMessage(CB_ADDSTRING, 0, LPARAM(line.c_str()));
}

void CKontoHanterare::GetAccountText(CString& text, int32_t number) const {
  const auto found = textMap_.find(NumberKey(number));
  text = found == textMap_.end() ? CString() : found->second;
}

void CKontoHanterare::SetAccountText(const CString& text, int32_t number) { textMap_[NumberKey(number)] = text; }

void CKontoHanterare::ClearAccountText(int32_t number) { textMap_[NumberKey(number)] = CString(); }
