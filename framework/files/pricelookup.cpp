#include "framework/files/pricelookup.h"

#include "framework/files/vendrohost.h"
#include "framework/files/vendrostrings.h"
#include "framework/values/format.h"
#include "framework/text/textres.h"

void CPriceRow::ComputeNetPrice(double gross) {
  const CNum2 grossAmount = NumFromDouble<CNum2>(gross);
  CNum2 fraction;
  if (discount.HasValue()) fraction = RoundNum<CNum2>(DivideNumTo<CNum6>(discount, CNum(100), false));
  CNum2 factor;
  CNum::Subtract(CNum(1), fraction, factor);
  price = RoundNum<CNum2>(MultiplyNumTo<CNum4>(grossAmount, factor, false));
}

void CPriceLookupWarnings::Reset() {
  contact = 1;
  missingArticles.Empty();
  missingCustomers.Empty();
  customersWithoutPriceList.Empty();
  error.Clear();
}

bool CPriceLookupWarnings::IsClean() const {
  return contact && missingArticles.IsEmpty() && missingCustomers.IsEmpty() && customersWithoutPriceList.IsEmpty() &&
         error.IsOK();
}

void CPriceLookupWarnings::AddLine(CString& list, const char* text) {
  const CString line = Format("> %s\r\n", text);
  if (list.Find(line) == -1) list += line;
}

void CPriceLookupWarnings::Show() const {
  RegisterVendroStrings();
  CVendroHost& host = GetVendroHost();
  const CString ok = LoadResString(IDS_VENDRO_OK_BUTTON);
  if (!contact) {
    if (error.IsOK()) {
      host.ShowWarningBox(LoadResString(IDS_VENDRO_NO_CONTACT), ok);
    } else {
      host.ShowWarningBox(Format("%s\r\n%s%s%s%d", LoadResString(IDS_VENDRO_NO_CONTACT),
                                 LoadResString(IDS_VENDRO_MESSAGE), error.text, LoadResString(IDS_VENDRO_ERROR_CODE),
                                 error.code),
                          ok);
    }
    return;
  }
  CString text;
  if (!missingCustomers.IsEmpty()) {
    text = FormatRes(IDS_VENDRO_MISSING_CUSTOMERS, missingCustomers);
  } else if (!customersWithoutPriceList.IsEmpty()) {
    text = FormatRes(IDS_VENDRO_NO_PRICE_LIST, customersWithoutPriceList);
  } else if (!missingArticles.IsEmpty()) {
    text = FormatRes(IDS_VENDRO_MISSING_ARTICLES, missingArticles);
  } else if (!error.IsOK()) {
    error.ReportError();
  }
  if (!text.IsEmpty()) host.ShowWarningBox(Format("%s\r\n%s", text, LoadResString(IDS_VENDRO_PRESS_F1)), ok);
}
