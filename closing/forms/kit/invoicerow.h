#pragma once
// One open invoice as the ledger import writes it into a form row: the customer or supplier, the invoice number as
// text, the two dates and the amounts; net, VAT and rounding are null when the split is not written.

#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

struct CInvoiceRow {
  CString party;
  CString number;
  CPDate invoiceDate;
  CPDate dueDate;
  CNum2 net;
  CNum2 vat;
  CNum2 rounding;
  CNum2 gross;
};

enum class InvoiceRowResult { kNoRoom, kAdded, kAddedBelowCarriedRow };
