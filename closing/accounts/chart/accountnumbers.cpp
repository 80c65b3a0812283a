/*
 * Works on account numbers and field codes by their digits, and turns account lists in text form
 * into arrays of numbers. The range and mapping rules first reduce a sub-account to its main
 * account. List parsing splits at commas, hands each item to AddAccountRange, and lets
 * UIntArrayAddAccount decide which numbers are kept.
 */
#include "closing/accounts/chart/accountnumbers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kFirstSubAccount = 10000;
constexpr int32_t kFirstPairCode = 100000;

int32_t LeadingInteger(const std::string& text) { return int32_t(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

// The first four digits by division: the closing check and the chart's sort ask this of every account.
int32_t GetMainAccountNumber(int32_t number) {
  while (number >= kFirstSubAccount) number /= 10;
  return number;
}

// Sub-accounts follow their main account: 19301 becomes 1930 and so lies in 1910 to 1940.
bool IsAccountInRange(int32_t number, int32_t from, int32_t to) {
  const int32_t main = GetMainAccountNumber(number);
  return main >= from && main <= to;
}

bool NeedsNoMapping(int32_t number) {
  if (number >= 0 && number <= 999) return true;
  const int32_t main = GetMainAccountNumber(number);
  return main >= 9000 && main <= 9999;
}

// 76537754 gives 7653 and 7754; the six-digit 123456 gives 1234 and 3456, sharing two digits.
bool SplitFieldCodePair(int32_t code, int32_t& first, int32_t& second) {
  first = 0;
  second = 0;
  if (code < kFirstPairCode) return false;
  const std::string digits = std::to_string(code);
  first = LeadingInteger(digits.substr(0, 4));
  second = LeadingInteger(digits.substr(digits.size() - 4));
  return true;
}

bool IsFieldCodePair(int32_t code) {
  int32_t first = 0;
  int32_t second = 0;
  return SplitFieldCodePair(code, first, second);
}

// Duplicates are kept.
bool UIntArrayAddAccount(std::vector<uint32_t>& accounts, int64_t number) {
  if (number < 0 || number > 9999) return false;
  accounts.push_back(uint32_t(number));
  return true;
}

bool UIntArrayContains(const std::vector<uint32_t>& accounts, uint32_t value) {
  return value != 0 && std::find(accounts.begin(), accounts.end(), value) != accounts.end();
}

bool AddAccountRange(std::vector<uint32_t>& accounts, const char* item) {
  const std::string text(item);
  const size_t dash = text.find('-');
  const std::string start = text.substr(0, dash);
  if (start.find_first_not_of(' ') == std::string::npos) return false;
  const int64_t from = std::strtoll(start.c_str(), nullptr, 10);
  // A missing end reads as 0, so "1930-" counts as the single account 1930.
  const int64_t to = dash == std::string::npos ? 0 : std::strtoll(text.c_str() + dash + 1, nullptr, 10);
  if (to == 0) {
    UIntArrayAddAccount(accounts, from);
    return true;
  }
  // "1939-1930" is refused, and so is "1930-1930".
  if (from >= to) return false;
  // Numbers beyond the four digits are never taken, so the walk need not go past them.
  for (int64_t n = std::max<int64_t>(from, 0); n <= std::min<int64_t>(to, 9999); ++n) UIntArrayAddAccount(accounts, n);
  return true;
}

void ParseAccountRanges(std::vector<uint32_t>& accounts, const char* text) {
  const std::string list(text ? text : "");
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    // "1910,,1930" ends after 1910. An item of blanks only is not empty here: AddAccountRange
    // rejects it and the list goes on.
    if (item.empty()) return;
    AddAccountRange(accounts, item.c_str());
    start = comma + 1;
  }
}
