/*
 * Turns counted notes and coins into amounts, adds the unbooked vouchers and compares the sum with
 * the ledger balance of the header account. An edited count refreshes the amounts and their sum;
 * every calculation, whatever the field, then rebuilds the counted balance, the difference and the
 * established balance from the stored values. The parent form is notified when the balance moves
 * and can read it back through the sub-appendix methods.
 */
#include "closing/appendices/computing/blk010.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk010, CComputingForm)

CBlk010::CBlk010() {
  SetFormType(kBlk010Type);
  constexpr int32_t kMax = 99999999;
  for (int k = 0; k < kBlk010Denominations; ++k) {
    counts_[size_t(k)].Bind(this, kBlk010Count + 20 * k, 0, kBlkNum0, kMax);
    amounts_[size_t(k)].Bind(this, kBlk010Amount + 20 * k, 0, kBlkNum2, kMax);
  }
  countSum_.Bind(this, kBlk010CountSum, 0, kBlkNum2, kMax);
  for (int u = 0; u < kBlk010UnbookedRows; ++u) {
    unbookedText_[size_t(u)].Bind(this, kBlk010UnbookedText + u, 0, kBlkText, 50);
    unbookedAmount_[size_t(u)].Bind(this, kBlk010UnbookedAmount + u, 0, kBlkNum2, kMax);
  }
  counted_.Bind(this, kBlk010CountedBalance, 0, kBlkNum2, kMax);
  ledger_.Bind(this, kBlk010LedgerBalance, 0, kBlkNum2, kMax);
  difference_.Bind(this, kBlk010Difference, 0, kBlkNum2, kMax);
  countDate_.Bind(this, kBlk010CountDate, 0, kBlkDate, 0);
  established_.Bind(this, kBlk010Established, 0, kBlkNum2, kMax);
  countedBy_.Bind(this, kBlk010CountedBy, 0, kBlkText, 50);
  certifiedBy_.Bind(this, kBlk010CertifiedBy, 0, kBlkText, 50);
}

void CBlk010::Calculate(int group, int fieldId) {
  // Copied before anything is computed, so that the test at the end can tell whether this call
  // moved the balance.
  const CNum2 before = counted_;
  if (IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  // The ledger is fetched when the account changes and when the form is cleared, not on every calculation.
  if (fieldId == kFieldAccount) {
    CheckAccountField(kFieldAccount);
    ledger_ = GetAccountBalance(GetHeaderAccountNumber());
  }
  // Counts and amounts interleave in steps of 20: id 1040, the count of 100 notes, passes, while
  // its amount at 1050 leaves remainder 10 and does not.
  const bool countChanged = fieldId >= kBlk010Count && fieldId < kBlk010Count + 20 * kBlk010Denominations &&
                            (fieldId - kBlk010Count) % 20 == 0;
  if (countChanged) {
    for (int k = 0; k < kBlk010Denominations; ++k)
      amounts_[size_t(k)] = counts_[size_t(k)] * CNum2(CNum(kBlk010DenominationValues[k]));
    BlkSumColumn(countSum_, amounts_);
  }
  CNum2 unbooked;
  BlkSumColumn(unbooked, unbookedAmount_);
  // Three 100 notes and a voucher of 50 give 350; against a ledger of 400 the difference is -50,
  // so a shortage is negative.
  counted_ = unbooked + countSum_;
  difference_ = counted_ - ledger_;
  // A typed established balance lasts only to the next calculation.
  established_ = counted_;
  if (before.IsValid() && counted_.IsValid() && before != counted_) NotifyParentChanged(false);
}

// A different form type gets the amount reset, while the right parent asking for another column
// keeps the value it passed in.
void CBlk010::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  if (askingType != kBlk010Parent061)
    amount = CNum();
  else if (column == kBlk010In061)
    amount = counted_;
}

void CBlk010::GetSubAppendixText(int askingType, int column, CString& text) {
  if (askingType != kBlk010Parent061)
    text.Empty();
  else if (column == kBlk010In061)
    text = ListingLabel();
}

void CBlk010::SetAppendixNumber(const char* text) {
  // Must come before the notification, so that a parent asking back at once meets the new number.
  CBlkData2::SetAppendixNumber(text);
  NotifyParentChanged(true);
}

void CBlk010::ClearValues() {
  CBlkData2::ClearValues();
  for (CBlkNum0E& count : counts_) count.SetNull();
  for (CBlkNum2E& amount : amounts_) amount.SetNull();
  countSum_.SetNull();
  counted_.SetNull();
  ledger_ = GetAccountBalance(GetHeaderAccountNumber());
  // Shows minus the ledger until the cash is counted.
  difference_ = counted_ - ledger_;
  countDate_.SetText("");
  established_.SetNull();
  countedBy_.Empty();
  certifiedBy_.Empty();
  for (CBlkString& text : unbookedText_) text.Empty();
  for (CBlkNum2E& amount : unbookedAmount_) amount.SetNull();
}
