#pragma once
// The calculation helpers of the forms: dates against the fiscal year, day and month counts, column sums, VAT
// splitting, periodisation and interest by days, truncation of tax amounts, the rates as percentages, and the
// proposals of closing transactions that a form offers: the difference between what the appendix says an account
// should hold and what the ledger holds, as lines of account, amount and side. A column is one form field value
// per row. The proposals compare with the balance after the closing transactions already entered, so that
// proposing again after booking gives no new line; they append to the caller's list and answer how many lines
// they added.

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "closing/forms/engine/blkfields.h"
#include "closing/forms/kit/kontobelopp.h"

class CBlkData;

// Ledger sign of an appendix amount: negated for an account whose base account is of credit nature. The credit
// mapping's base account counts when the account has one and its balance is below 0. Account 0 keeps the sign.
CNum2 BlkToLedgerSign(int32_t account, const CNum& amount);
// Always by the debit mapping: negated for an account that is not of credit nature.
CNum2 BlkToLedgerSignReversed(int32_t account, const CNum& amount);
// Rounded to two decimals, put through BlkToLedgerSign, rounded to whole kronor.
CNum0 BlkToLedgerWhole(int32_t account, const CNum& amount);
// Base accounts 2000-2999, 1000-1599 ending in 9, 1869 and 3000-8999.
bool IsCreditNatureBaseAccount(int32_t baseAccount);

// A balance turned to the sign a form shows: negated, but an empty amount stays empty (and an invalid one invalid).
CNum2 BlkNegateKeepNull2(const CNum2& amount);
CNum0 BlkNegateKeepNull0(const CNum0& amount);

// Dates and periods.
bool BlkDateInFiscalYear(const CPDate& date);
CLong BlkDaysInPeriod(const CPDate& from, const CPDate& to);
int BlkNextMonth(int& counter);
void BlkAdvanceMonth(int& month, int& year);
int AbsValue(int value);

// Amounts.
void BlkSumColumn(CNum& out, std::span<const CBlkNum2E> column);
void BlkSumColumnWhole(CNum& out, std::span<const CBlkNum0E> column);
CBlkNum2E BlkMinAmount(const CBlkNum2E& a, const CBlkNum2E& b);
// Cut toward zero to whole tens; empty gives 0, invalid stays invalid.
void BlkTruncateToTens(const CNum& field, CNum& out);
void BlkTruncateToTens0(const CNum& field, CNum& out);
// The program-wide rate table's value for the key and year, as a percentage of two or three decimals; empty when
// the rate file lacks it (the rate table then remembers it as missing).
CNum2 GetRatePercent2(int key, int year);
CNum3 GetRatePercent3(int key, int year);
// A base is there whose rate from the rate file is not (the file lacks it): what it gives cannot be computed.
bool TableRateMissing(const CNum& base, const CNum& percent);
// The rate fields, by id, that a form preset from the rate file and found missing there. A base at such a rate is
// no figure while the rate stays empty; a rate the user types counts, and so does one emptied where the file has it.
class CPresetRates {
 public:
  // The field as just preset with the file's rate, empty when the file gave none.
  void Preset(int fieldId, const CNum& rate) {
    if (rate.IsNull())
      lacking_.insert(fieldId);
    else
      lacking_.erase(fieldId);
  }
  // The field set to the file's rate (empty when the file gave none) and remembered as above.
  template <class Field>
  void Fill(Field& field, const CNum& rate) {
    field.Assign(rate);
    Preset(field.GetFieldId(), rate);
  }
  // An empty field of a year the form does not fetch again takes the file's rate when fill; else, for a form read
  // again, it is only remembered as lacking it. A field that holds a rate is kept and looks nothing up.
  template <class Field>
  void TakeIntoEmpty(Field& field, int key, int year, bool fill) {
    if (!field.IsNull()) return;
    const CNum2 rate = GetRatePercent2(key, year);
    if (fill)
      Fill(field, rate);
    else
      Preset(field.GetFieldId(), rate);
  }
  // The field emptied on purpose, not for want of a rate.
  void Forget(int fieldId) { lacking_.erase(fieldId); }
  void Clear() { lacking_.clear(); }
  bool Missing(const CNum& base, int fieldId, const CNum& rate) const {
    return lacking_.count(fieldId) != 0 && TableRateMissing(base, rate);
  }

 private:
  std::set<int> lacking_;
};

// Row computations: the row of the changed field id is found among the column bases; false when it lies in no
// column. The columns are (net, VAT, gross) for the VAT split and (first date, second date, amount, result) for
// the day routines.
bool BlkSplitVat(CBlkData& form, int fieldId, const int* columnBases, int columnCount, CNum& netTotal,
                 std::span<CBlkNum2E> net, CNum& vatTotal, std::span<CBlkNum2E> vat, CNum& grossTotal,
                 std::span<CBlkNum2E> gross);
bool BlkPeriodiseByDays(CBlkData& form, int fieldId, const int* columnBases, const CPDate& reference,
                        std::span<const CBlkDate> first, std::span<const CBlkDate> second,
                        std::span<const CBlkNum2E> amount, std::span<CBlkNum0E> result, CNum& total, int mode,
                        bool skip);
// What remains of each row's amount after the reference date; nothing remains of a period that ended before it.
bool BlkRemainderByDays(CBlkData& form, int fieldId, const int* columnBases, const CPDate& reference,
                        std::span<const CBlkDate> first, std::span<const CBlkDate> second,
                        std::span<const CBlkNum2E> amount, std::span<CBlkNum0E> result, CNum& total);
bool BlkInterestByDays(CBlkData& form, int fieldId, const int* columnBases, const CPDate& reference,
                       std::span<const CBlkDate> dates, std::span<const CBlkNum2E> rates,
                       std::span<const CBlkNum2E> amounts, CNum& total, std::span<CBlkNum0E> result);

// Closing-transaction proposals.
int BlkDiffAgainstLedger(std::vector<CKontoBelopp>& lines, int32_t account, const CNum& amount);
int BlkDiffAgainstLedgerRounded(std::vector<CKontoBelopp>& lines, int32_t account, const CNum& amount);
int BlkDiffAgainstLedgerEx(std::vector<CKontoBelopp>& lines, int32_t account, const CNum& amount);
// A BlkDiffAgainstLedger line copied into the caller's line, the count raised by one; false when none is proposed.
bool BlkAddDiffLine(int& count, CKontoBelopp& line, int32_t account, const CNum& amount);
// The difference of the account's ledger balance from the appendix amount in whole kronor, then every row with a
// valid, non-zero amount as a line of its own account (on the debit side when rowsOnDebit, else the credit side).
// With skipFirstRow the difference line and the first row are left out.
int BlkPeriodTransactionLines(std::vector<CKontoBelopp>& lines, int32_t account, const CNum& amount,
                              std::span<const CBlkNum0E> rowAmounts, std::span<const CBlkLongE> rowAccounts,
                              bool rowsOnDebit, bool skipFirstRow);
// Nothing unless both the account and its counter account are in the chart, nor for an invalid amount.
int BlkBookAgainstContra(std::vector<CKontoBelopp>& lines, int32_t account, int32_t contra, const CNum& amount);
int BlkAddTransactionLines(std::vector<CKontoBelopp>& lines, int32_t account, int32_t contra, const CNum& amount);
int BlkTwoAccountLines(std::vector<CKontoBelopp>& lines, int32_t account1, const CNum& amount1, int32_t account2,
                       const CNum& amount2);
int BlkThreeAccountLines(std::vector<CKontoBelopp>& lines, int32_t account1, const CNum& amount1,
                         int32_t account2, const CNum& amount2, int32_t account3, const CNum& amount3);
int BlkThreeAccountLinesAll(std::vector<CKontoBelopp>& lines, int32_t account1, int32_t account2,
                            int32_t account3, const CNum& amount1, const CNum& amount2, const CNum& amount3);
int BlkFourAccountLines(std::vector<CKontoBelopp>& lines, int32_t account1, int32_t account2, int32_t account3,
                        int32_t account4, const CNum& amount1, const CNum& amount2, const CNum& amount3,
                        const CNum& amount4);
