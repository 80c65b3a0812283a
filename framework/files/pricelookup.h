#pragma once
// One row of a price request to the accounting program with its answer, and the warnings a lookup gathers about
// customers and articles left without a price, shown to the user in one message. CVendroAPI::LookupPrices fills
// them; no command of the program asks for prices.

#include <cstdint>

#include "framework/files/vendroerror.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CPriceRow {
 public:
  CPriceRow() {
    cost.SetNull();
    price.SetNull();
    discount.SetInvalid();
  }
  CPriceRow(int32_t key, const char* articleNumber, const char* customerText, const char* customerNumber)
      : CPriceRow() {
    this->key = key;
    this->articleNumber = articleNumber;
    this->customerText = customerText;
    this->customerNumber = customerNumber;
  }

  // price = gross less the discount, the discount factor rounded to two decimals first (12.5 % gives 0.87).
  void ComputeNetPrice(double gross);
  bool HasNoDiscount() const { return !discount.IsValid() || discount.IsNull(); }

  int32_t key = -1;
  CNum2 cost;
  CNum2 price;
  CString customerText;
  CString customerNumber;
  CString articleNumber;
  CString priceList;
  CString customerExtra;
  CString articleExtra;
  CNum2 discount;  // percent
  uint8_t notFound = 1;
};

class CPriceLookupWarnings {
 public:
  CPriceLookupWarnings() { Reset(); }
  void Reset();

  void AddMissingArticle(const char* text) { AddLine(missingArticles, text); }
  void AddMissingCustomer(const char* text) { AddLine(missingCustomers, text); }
  void AddCustomerWithoutPriceList(const char* text) { AddLine(customersWithoutPriceList, text); }
  bool IsClean() const;
  // Shows the one message that applies, if any.
  void Show() const;

  uint8_t contact = 1;
  CString missingArticles;
  CString missingCustomers;
  CString customersWithoutPriceList;
  CVendroAPIError error;

 private:
  // Each text is listed once.
  static void AddLine(CString& list, const char* text);
};
