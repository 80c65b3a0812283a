#pragma once
// A supplier invoice as read from the accounting program, with its rows and payments, and the question the
// payables import asks of it: was it open at the closing date, and for how much.

#include <cstdint>

#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CPayment {
 public:
  CPayment(const CPDateEx& date, const CNum& amount) : date(date), amount(amount) {}

  CPDateEx date;
  CNum2 amount;  // the amount as given, not rounded
};

class CSupplierInvoiceRow {
 public:
  CString field0Text;  // empty for program variant 3
  CNum4 field2Number;  // null for program variant 3
  CNum2 amount;  // negated for a credit invoice
  CString field12Text;
  CString field13Text;  // empty for program variant 3
  CString rowText;  // "Öresutjämning" marks a rounding row
  char kind = 0;  // 'M' VAT row; 'S' rows are left out of the sums
  CString field11Text;
};

// sumUpToDate: payments dated on or before date; sumAll: every dated payment; lastDate: the date of the last
// dated payment in array order. Payments without a date count for nothing.
void SumPayments(const CArray<CPayment>& payments, const CPDate& date, CNum2& sumUpToDate, CNum2& sumAll,
                 CPDateEx& lastDate);

class CSupplierInvoice {
 public:
  static constexpr char kKindInvoice = 'F';
  static constexpr char kKindCredit = 'K';

  CSupplierInvoice() = default;
  CSupplierInvoice(const CSupplierInvoice& other) { *this = other; }
  // Copies the values, appends the other's rows to these and leaves the payments alone.
  CSupplierInvoice& operator=(const CSupplierInvoice& other);

  void AddPayment(const CPDateEx& date, const CNum& amount) { payments.Add(CPayment(date, amount)); }
  // Whether the invoice was open at the date; sets open, remaining and settled date.
  bool IsOpenAt(const CPDate& date);

  CNum0 number;
  CString field6Text;
  CString field1Text;
  CString field2Text;
  CPDateEx invoiceDate;
  CNum0 field23Number;
  uint8_t counts = 0;  // an invoice that does not count is never open
  char kind = kKindInvoice;
  uint8_t excluded = 0;  // an excluded invoice is never open
  CNum2 amount;  // in the home currency; negative for a credit invoice
  CPDateEx settledDate;
  uint8_t open = 0;
  CNum2 remaining;
  CString groupText;
  CArray<CPayment> payments;  // same sign as the amount
  CNum6 rate;  // 1 when the invoice has no other currency
  CArray<CSupplierInvoiceRow> rows;
};
