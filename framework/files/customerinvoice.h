#pragma once
// A customer invoice as an accounting program hands it over, with its payments, and the question the
// receivables import asks of it: was it open at the closing date, and for how much. The desktop program's reader
// and the small-business program's reader fill it alike.

#include "framework/files/supplierinvoice.h"
#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CCustomerInvoice {
 public:
  static constexpr char kTypeInvoice = 'F';
  static constexpr char kTypeCredit = 'K';
  // Lower-case types are open without being included or referenced; 'k' is a credit as well.
  static constexpr char kTypeUncheckedInvoice = 'f';
  static constexpr char kTypeUncheckedCredit = 'k';
  static constexpr char kTypeNeverOpen = 'N';

  void AddPayment(const CPDateEx& date, const CNum& amount) { payments.Add(CPayment(date, amount)); }
  // paidToDate: dated payments on or before date; paidTotal: every dated payment; lastPaymentDate: the date of
  // the last dated payment in list order.
  void SumPayments(const CPDate& date, CNum2& paidToDate, CNum2& paidTotal, CPDateEx& lastPaymentDate) const;
  // Whether the invoice was open at the date; sets isOpen, openAmount and, when later payments settle it in
  // full, paymentDay.
  bool IsOpenAt(const CPDate& date);
  bool IsCredit() const { return type == kTypeCredit || type == kTypeUncheckedCredit; }

  CNum0 number;
  CString sortKey;  // the customer's sort key; the import orders by it
  CString customer;
  CPDateEx invoiceDate;
  CNum0 reference;  // null or zero: never open, except for the unchecked types
  bool included = false;
  char type = kTypeInvoice;
  bool excluded = false;
  CNum2 vat;
  CNum2 net;
  CNum2 rounding;
  CNum2 total;
  CNum2 openAmount;
  CNum6 rate;  // kronor per unit of the invoice's currency; 1 for kronor
  CString account;  // the receivables account, filled by the small-business program's reader
  bool isOpen = false;
  CPDateEx paymentDay;
  CArray<CPayment> payments;
};
