#include "framework/files/customerinvoice.h"

void CCustomerInvoice::SumPayments(const CPDate& date, CNum2& paidToDate, CNum2& paidTotal,
                                   CPDateEx& lastPaymentDate) const {
  ::SumPayments(payments, date, paidToDate, paidTotal, lastPaymentDate);
}

bool CCustomerInvoice::IsOpenAt(const CPDate& date) {
  isOpen = false;
  const bool unchecked = type == kTypeUncheckedInvoice || type == kTypeUncheckedCredit;
  if (excluded) return false;
  if (!included && !unchecked) return false;
  if ((reference.IsNull() || reference == CNum0(0)) && !unchecked) return false;
  if (invoiceDate > date) return false;
  if (type == kTypeNeverOpen) return false;
  CNum2 paidToDate, paidTotal;
  CPDateEx lastPaymentDate;
  SumPayments(date, paidToDate, paidTotal, lastPaymentDate);
  const CNum2 remaining = total - paidToDate;
  const CNum2 zero;
  // An invalid amount (an overflow) compares unequal to nothing and leaves the invoice closed.
  if (!(paidToDate != total) || !(remaining > zero || remaining < zero)) return false;
  openAmount = remaining;
  isOpen = true;
  const bool settled = (total > zero && paidTotal >= total) || (total < zero && paidTotal <= total);
  if (settled) paymentDay = lastPaymentDate;
  return true;
}
