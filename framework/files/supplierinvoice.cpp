#include "framework/files/supplierinvoice.h"

void SumPayments(const CArray<CPayment>& payments, const CPDate& date, CNum2& sumUpToDate, CNum2& sumAll,
                 CPDateEx& lastDate) {
  sumUpToDate.SetNull();
  sumAll.SetNull();
  lastDate.SetNull();
  for (const CPayment& payment : payments) {
    if (payment.date.IsNull()) continue;
    sumAll += payment.amount;
    lastDate = payment.date;
    if (payment.date <= date) sumUpToDate += payment.amount;
  }
}

CSupplierInvoice& CSupplierInvoice::operator=(const CSupplierInvoice& other) {
  if (this == &other) return *this;
  number = other.number;
  field6Text = other.field6Text;
  field1Text = other.field1Text;
  field2Text = other.field2Text;
  invoiceDate = other.invoiceDate;
  field23Number = other.field23Number;
  counts = other.counts;
  excluded = other.excluded;
  kind = other.kind;
  amount = other.amount;
  settledDate = other.settledDate;
  open = other.open;
  remaining = other.remaining;
  groupText = other.groupText;
  rate = other.rate;
  rows.Append(other.rows);
  return *this;
}

bool CSupplierInvoice::IsOpenAt(const CPDate& date) {
  open = 0;
  if (excluded || !counts) return false;
  if (number.IsNull() || number == CNum0(0)) return false;
  if (invoiceDate > date) return false;
  CNum2 paid, paidAll;
  CPDateEx lastDate;
  SumPayments(payments, date, paid, paidAll, lastDate);
  const CNum2 difference = paid - amount;
  if (!(paid != amount) || !(difference > CNum2() || difference < CNum2())) return false;
  remaining = amount - paid;
  open = 1;
  const bool settled = (amount > CNum2() && paidAll >= amount) || (amount < CNum2() && paidAll <= amount);
  if (settled) settledDate = lastDate;
  return true;
}
