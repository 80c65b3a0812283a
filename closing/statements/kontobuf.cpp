/*
 * Copies the chart's accounts into two arrays, one entry per account and one summed entry per base
 * account, and answers text expressions by scanning them. LoadAccounts fills both and sets loaded_
 * last; the evaluators load on first use and then read the copy until Clear or a new load.
 * EvaluateExpression reads the prefix, then for each interval settles the sign rules, lets
 * TraceInterval list the accounts if asked, and has SumInterval add to the total. Text beginning
 * with "=" goes to EvaluateFormula, which applies no sign rules.
 */
#include "closing/statements/kontobuf.h"

#include "closing/accounts/chart/konto.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/waitcursor.h"

namespace {

// The main account of a number: its first four digits.
int MainAccountOf(int number) {
  while (number >= 10000) number /= 10;
  // 193010 becomes 19301 and then 1930; a shorter number comes back unchanged.
  return number;
}

bool IsDigitAt(const CString& text, int pos) { return pos < text.GetLength() && text[pos] >= '0' && text[pos] <= '9'; }

void SkipBlanks(const CString& text, int& pos) {
  while (pos < text.GetLength() && text[pos] == ' ') ++pos;
}

// Four digits, then at most two more.
bool ReadAccountNumber(const CString& text, int& pos, int& number) {
  // A seventh digit is left unread at pos, where the callers then look for a separator or the end.
  // pos moves even when too few digits are found.
  number = 0;
  int digits = 0;
  for (; digits < 6 && IsDigitAt(text, pos); ++digits, ++pos) number = number * 10 + (text[pos] - '0');
  return digits >= 4;
}

bool IsAbove(const CNum2& amount) { return amount.IsValid() && amount.GetRaw() > 0; }
bool IsBelow(const CNum2& amount) { return amount.IsValid() && amount.GetRaw() < 0; }
bool IsNonZero(const CNum2& amount) { return amount.HasValue() && amount.GetRaw() != 0; }

CNum2 Negated(const CNum2& amount) {
  CNum2 negated;
  CNum::Subtract(CNum2(CNum(0)), amount, negated);
  return negated;
}

void AddTo(CNum2& sum, const CNum2& amount) { CNum::Add(sum, amount, sum); }

CNum2 ZeroAmount() { return CNum2(CNum(0)); }

}  // namespace

// How an expression reads its balances: which array, which year, and the sign rules decided so far.
struct CKontoBuf::CExpressionState {
  bool baseAccounts = false;
  bool previousYear = false;
  int signFilter = 0;
  // Stays set once an interval has set it, so order counts: in "K3010,1930" a negative balance on
  // 1930 is added as positive, in "K1930,3010" it keeps its sign.
  bool turnPositive = false;
  bool negate = false;
};

void CKontoBuf::Clear() {
  accounts_.clear();
  baseAccounts_.clear();
  loaded_ = false;
}

// Appending may move the array, so a returned reference holds only until the next call. The split
// in LoadAccounts therefore looks the entry up again for each addition.
CKontoBufEntry2& CKontoBuf::BaseEntry(int number) {
  for (CKontoBufEntry2& entry : baseAccounts_)
    if (entry.number == number) return entry;
  CKontoBufEntry2 entry;
  entry.number = number;
  // New sums start empty, not at zero, so a year that received nothing can be told from one that
  // adds up to zero.
  entry.balance.SetNull();
  entry.previousBalance.SetNull();
  baseAccounts_.push_back(entry);
  return baseAccounts_.back();
}

bool CKontoBuf::LoadAccounts() {
  CMappingWaitCursor wait;
  Clear();
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account) return false;
    CKontoBufEntry2 entry;
    entry.number = account->number;
    entry.baseAccount = account->baseAccount;
    // A credit account equal to the base account is stored as 0, so one test below sends both
    // kinds of unsplit account, with their whole signed balances, to baseAccount.
    entry.creditBaseAccount = account->creditBaseAccount == account->baseAccount ? 0 : account->creditBaseAccount;
    entry.balance = CKonto::ZeroWhenEmpty(account->GetBalance());
    entry.previousBalance = CKonto::ZeroWhenEmpty(account->GetPreviousYearBalance());
    accounts_.push_back(entry);
    if (entry.creditBaseAccount == 0) {
      CKontoBufEntry2& base = BaseEntry(entry.baseAccount);
      AddTo(base.balance, entry.balance);
      AddTo(base.previousBalance, entry.previousBalance);
      continue;
    }
    // A balance goes to the base account by its sign: debit to the base account, credit to the credit one. Both
    // entries exist from here, a year that goes to neither left empty.
    BaseEntry(entry.baseAccount);
    BaseEntry(entry.creditBaseAccount);
    // Each year is split by its own sign. With base account 1930 and credit base account 2330,
    // -500 this year goes to the balance of 2330, while 200 last year goes to the previousBalance
    // of 1930.
    const struct {
      CNum2 CKontoBufEntry2::*year;
    } years[] = {{&CKontoBufEntry2::balance}, {&CKontoBufEntry2::previousBalance}};
    for (const auto& year : years) {
      const CNum2& amount = entry.*year.year;
      if (IsAbove(amount)) AddTo(BaseEntry(entry.baseAccount).*year.year, amount);
      if (IsBelow(amount)) AddTo(BaseEntry(entry.creditBaseAccount).*year.year, amount);
    }
  }
  loaded_ = true;
  return true;
}

// The pointer refers into the array and goes stale at the next Clear or LoadAccounts.
const CKontoBufEntry2* CKontoBuf::FindAccount(int number) const {
  for (const CKontoBufEntry2& entry : accounts_)
    if (entry.number == number) return &entry;
  return nullptr;
}

const CKontoBufEntry2* CKontoBuf::FindBaseAccount(int number) const {
  for (const CKontoBufEntry2& entry : baseAccounts_)
    if (entry.number == number) return &entry;
  return nullptr;
}

// "1930" gives 1930 to 1930. Blanks may stand before the first number and after either one, but
// not right after the dots. A reversed range such as "1999..1930" is accepted and matches no
// account.
bool CKontoBuf::ParseAccountInterval(const CString& text, int& pos, int& from, int& to) {
  SkipBlanks(text, pos);
  if (!ReadAccountNumber(text, pos, from)) return false;
  SkipBlanks(text, pos);
  to = from;
  if (pos + 1 < text.GetLength() && text[pos] == '.' && text[pos + 1] == '.') {
    pos += 2;
    if (!ReadAccountNumber(text, pos, to)) return false;
    SkipBlanks(text, pos);
  }
  return true;
}

// Stops at the first match, so a malformed interval matters only when nothing before it matched.
// Numbers are compared as stored: 193010 is not in "1930..1999".
bool CKontoBuf::IsAccountInIntervals(int number, const CString& text) {
  int pos = 0;
  for (;;) {
    int from = 0;
    int to = 0;
    if (!ParseAccountInterval(text, pos, from, to)) return false;
    if (from <= number && number <= to) return true;
    if (pos >= text.GetLength() || text[pos] != ',') return false;
    ++pos;
  }
}

// Tries the numbers of the first text one by one, parsing the second text anew for each, so the
// cost grows with the width of the intervals.
bool CKontoBuf::IntervalsOverlap(const CString& first, const CString& second) {
  int pos = 0;
  for (;;) {
    int from = 0;
    int to = 0;
    if (!ParseAccountInterval(first, pos, from, to)) return false;
    for (int number = from; number <= to; ++number)
      if (IsAccountInIntervals(number, second)) return true;
    if (pos >= first.GetLength() || first[pos] != ',') return false;
    ++pos;
  }
}

void CKontoBuf::SumInterval(CExpressionState& state, int from, int to, CNum2& result) const {
  const std::vector<CKontoBufEntry2>& entries = state.baseAccounts ? baseAccounts_ : accounts_;
  // A four-digit interval covers the five- and six-digit accounts under its numbers.
  const bool fold = from < 10000;
  // The chart keeps a sub-account under its four-digit main account (193010 before 2440) and sub-accounts of one
  // main account in the order they were made, so no number ends the scan: every entry is tested.
  for (const CKontoBufEntry2& entry : entries) {
    // For 1930..1939 the account 193010 is tested as 1930 and counts. For 193000..193099 numbers
    // are tested in full, so 193010 counts and 1930 does not.
    const int key = fold ? MainAccountOf(entry.number) : entry.number;
    if (key < from || key > to) continue;
    CNum2 amount = state.previousYear ? entry.previousBalance : entry.balance;
    // The filter must see the stored sign, so it comes before turnPositive changes it. A zero
    // balance passes either filter.
    if ((state.signFilter < 0 && IsAbove(amount)) || (state.signFilter > 0 && IsBelow(amount))) continue;
    if (state.turnPositive && IsBelow(amount)) amount = Negated(amount);
    AddTo(result, amount);
  }
}

void CKontoBuf::TraceInterval(const CExpressionState& state, int from, int to, CARSparaInfo& trace) const {
  const bool fold = from < 10000;
  for (const CKontoBufEntry2& entry : accounts_) {
    const CNum2& balance = state.previousYear ? entry.previousBalance : entry.balance;
    // The trace lists accounts even for a base-account expression, so the receiving base account
    // is worked out here by the same sign split as in LoadAccounts; the two must be changed
    // together.
    int receiver = entry.number;
    if (state.baseAccounts)
      receiver = IsBelow(balance) && entry.creditBaseAccount != 0 ? entry.creditBaseAccount : entry.baseAccount;
    const int key = fold ? MainAccountOf(receiver) : receiver;
    if (key < from || key > to) continue;
    CARSparaKontoInfo info;
    info.account = entry.number;
    info.baseAccount = receiver == entry.number ? entry.baseAccount : receiver;
    info.amount = balance;
    if ((state.signFilter < 0 && IsAbove(balance)) || (state.signFilter > 0 && IsBelow(balance))) {
      info.amount.SetNull();
    } else {
      if (state.turnPositive && IsBelow(info.amount)) info.amount = Negated(info.amount);
      // SumInterval leaves this to its caller, which negates the finished total; the listed
      // amounts have no such last step.
      if (state.negate) info.amount = Negated(info.amount);
    }
    trace.accounts->push_back(info);
  }
}

bool CKontoBuf::EvaluateExpression(const CString& text, CNum2& result, int signFilter, CARSparaInfo* trace) {
  result = ZeroAmount();
  if (text.GetLength() < 2) {
    result.SetInvalid();
    return false;
  }
  CExpressionState state;
  state.signFilter = signFilter;
  const char first = text[0];
  // Branches off before the sign filter and the trace are used, so neither affects a formula.
  if (first == '=') return EvaluateFormula(text, result);
  if (first != 'B' && first != 'b' && first != 'K' && first != 'k') {
    result.SetInvalid();
    return false;
  }
  state.baseAccounts = first == 'B' || first == 'b';
  int pos = 1;
  if (text[pos] == 'F' || text[pos] == 'f') {
    state.previousYear = true;
    ++pos;
  }
  const bool noSignRules = pos < text.GetLength() && text[pos] == '!';
  state.negate = pos < text.GetLength() && text[pos] == '-';
  if (noSignRules || state.negate) ++pos;
  // Either mark switches off the automatic sign rules. With -500 on 2440, "K2440" gives 500 by the
  // rule, "K-2440" gives 500 by the mark and "K!2440" gives -500.
  const bool explicitSign = noSignRules || state.negate;
  if (trace) {
    trace->previousYear = state.previousYear;
    trace->noSignRules = noSignRules;
    trace->negated = state.negate;
    trace->baseAccounts = state.baseAccounts;
    trace->accounts = std::make_unique<std::vector<CARSparaKontoInfo>>();
  }
  if (!IsDigitAt(text, pos)) {
    result.SetInvalid();
    return false;
  }
  if (!loaded_) LoadAccounts();
  for (;;) {
    int from = 0;
    int to = 0;
    if (!ParseAccountInterval(text, pos, from, to)) return false;
    // Sign rules, decided by each interval's first account: equity and liabilities negate the whole total, an
    // income-statement interval counts its negative balances as positive.
    if (!explicitSign) {
      const int main = MainAccountOf(from);
      if (main >= 2000 && main <= 2999)
        state.negate = true;
      else if (main >= 3000 && main <= 8999)
        state.turnPositive = true;
    }
    if (trace) TraceInterval(state, from, to, *trace);
    SumInterval(state, from, to, result);
    if (pos >= text.GetLength()) break;
    if (text[pos] != ',') return false;
    // A comma at the very end is accepted: "K1930," equals "K1930".
    if (++pos >= text.GetLength()) break;
  }
  if (state.negate) result = Negated(result);
  return true;
}

bool CKontoBuf::Evaluate(const CString& text, CNum& result, int signFilter, CARSparaInfo* trace) {
  CNum2 value;
  const bool evaluated = EvaluateExpression(text, value, signFilter, trace);
  // The target keeps its own number of decimals, and is assigned whether or not the evaluation
  // succeeded.
  result.AssignRounded(value, false, result.GetDecimals());
  result.OnChanged();
  return evaluated;
}

bool CKontoBuf::EvaluateFormula(const CString& text, CNum2& result) {
  result = ZeroAmount();
  if (text.GetLength() < 2 || text[0] != '=') {
    result.SetInvalid();
    return false;
  }
  if (!loaded_) LoadAccounts();
  // Letter and year carry over to later terms that have no letter: "=BF1510-1519" takes both terms
  // from last year's base accounts. A new letter goes back to this year unless F follows it.
  bool baseAccounts = false;
  bool previousYear = false;
  bool letterGiven = false;
  bool subtract = false;
  int pos = 1;
  for (;;) {
    // A minus here flips the operator already read, so "--" between two terms adds.
    while (pos < text.GetLength() && text[pos] == '-') {
      subtract = !subtract;
      ++pos;
    }
    const char letter = pos < text.GetLength() ? text[pos] : '\0';
    if (letter == 'K' || letter == 'k' || letter == 'B' || letter == 'b') {
      baseAccounts = letter == 'B' || letter == 'b';
      previousYear = false;
      letterGiven = true;
      if (++pos < text.GetLength() && (text[pos] == 'F' || text[pos] == 'f')) {
        previousYear = true;
        ++pos;
      }
    } else if (!letterGiven) {
      result.SetInvalid();
      return false;
    }
    int from = 0;
    int to = 0;
    if (!ParseAccountInterval(text, pos, from, to)) {
      result.SetInvalid();
      return false;
    }
    // Terms compare the numbers as stored: no folding, no sign rules. As in an interval sum, the chart's order
    // (sub-accounts under their main account) ends no scan.
    CNum2 term = ZeroAmount();
    for (const CKontoBufEntry2& entry : baseAccounts ? baseAccounts_ : accounts_) {
      if (entry.number < from || entry.number > to) continue;
      AddTo(term, previousYear ? entry.previousBalance : entry.balance);
    }
    if (subtract)
      CNum::Subtract(result, term, result);
    else
      AddTo(result, term);
    if (pos >= text.GetLength()) return true;
    if (text[pos] != '+' && text[pos] != '-') {
      result.SetInvalid();
      return false;
    }
    subtract = text[pos] == '-';
    ++pos;
  }
}

bool CKontoBuf::HasBalanceInIntervals(const CString& text) {
  if (!loaded_ && !LoadAccounts()) return false;
  CString intervals = text;
  intervals.Trim();
  if (intervals.IsEmpty()) return false;
  int pos = 0;
  for (;;) {
    int from = 0;
    int to = 0;
    if (!ParseAccountInterval(intervals, pos, from, to)) return false;
    const bool fold = from < 10000;
    for (const CKontoBufEntry2& entry : baseAccounts_) {
      const int key = fold ? MainAccountOf(entry.number) : entry.number;
      // Tests sums, so accounts of 300 and -300 under one base account with no credit account
      // count as no balance.
      if (key >= from && key <= to && (IsNonZero(entry.previousBalance) || IsNonZero(entry.balance))) return true;
    }
    if (pos >= intervals.GetLength() || intervals[pos] != ',') return false;
    ++pos;
  }
}
