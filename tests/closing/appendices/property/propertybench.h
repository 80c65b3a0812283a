#pragma once
// The property forms' bench: the room's forms and the tax forms they feed registered, a closing of the calendar
// year 2012, and the rate file of the property keys for 2008, 2012 and 2013 (income base amounts 480, 546 and 569
// hundreds; the fee rates 0.75 % full and 0.375 % half for small houses, 0.4 % and 0.2 % for rental dwellings;
// the caps 6 000 and 3 000 kronor per small house, 1 200 and 600 per flat before indexing; the tax rates 1 %,
// 0.4 %, 1 %, 0.5 %, 2.8 % and 0.2 %), with the borrowing rate 1.49 % of 2012.

#include <string>

#include "closing/appendices/property/blkfastighetsamling.h"
#include "closing/appendices/property/blkfastighetub.h"
#include "closing/appendices/property/blkmomsarsvis.h"
#include "closing/appendices/property/blkschablonpfond.h"
#include "closing/appendices/property/propertyforms.h"
#include "closing/appendices/property/propertytypes.h"
#include "closing/appendices/taxforms/taxforms.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/kit/ratefile.h"
#include "framework/values/numtext.h"
#include "tests/closing/appendices/bench/appendixbench.h"

// A field id on a later page of a list.
inline constexpr int kListPage = 100000;

class PropertyBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterTaxForms();
    RegisterPropertyForms();
    SetDates("2012-01-01", "2012-12-31", "2011-12-31");
    WriteRates(PropertyRates());
  }

  // One line of the rate file.
  static std::string RateLine(int key, int year, const char* value) {
    return "#" + GetKeyName(key) + " " + std::to_string(year) + " " + value + "\r\n";
  }
  static std::string PropertyRates(bool withBase2008 = true) {
    std::string rates = withBase2008 ? RateLine(40, 2008, "480") : std::string();
    rates += RateLine(40, 2012, "546") + RateLine(40, 2013, "569") + RateLine(4, 2012, "0.0149");
    const struct {
      int key;
      const char* value;
    } kRates[] = {{41, "0.0075"}, {42, "0.00375"}, {43, "0.004"}, {44, "0.002"}, {45, "0.01"}, {46, "0.004"},
                  {47, "0.01"},   {48, "0.005"},   {49, "0.028"}, {50, "0.002"}, {51, "60"},   {52, "30"},
                  {53, "12"},     {54, "6"}};
    for (const int year : {2008, 2012, 2013})
      for (const auto& rate : kRates) rates += RateLine(rate.key, year, rate.value);
    return rates;
  }

  // A number as plain digits with "." decimals; "" when empty, "#" when invalid.
  static std::string Plain(const CNum& number) { return number.GetText(kStyleTrimmed, '.', 0).str(); }

  // A new list as "Skapa ny bilaga" makes it from its code.
  CBlkFastighetUB& NewList(int type, const char* code) {
    auto& list = CreateAs<CBlkFastighetUB>(type);
    list.UpdateHeader();
    list.SetVariantCode(0, code);
    return list;
  }
  CBlkFastighetSamling& NewSummary() {
    auto& summary = CreateAs<CBlkFastighetSamling>(kTypePropertyTaxSummary);
    summary.UpdateHeader();
    summary.FetchExternalValues();
    return summary;
  }
};
