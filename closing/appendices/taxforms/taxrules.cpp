#include "closing/appendices/taxforms/taxrules.h"

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/fieldaccess.h"
#include "closing/statements/kontobuf.h"
#include "framework/values/format.h"

CNum YearsTax(const CNum& base, const CNum2& ratePercent, int decimals) {
  CNum0 wholeBase;
  wholeBase.AssignRounded(base, true, 0);
  if (!base.IsValid()) wholeBase.SetInvalid();
  CNum6 product;
  CNum::MultiplyFast(wholeBase, ratePercent, product);
  CNum tax;
  if (!product.IsValid() || !ratePercent.IsValid()) {
    tax.SetInvalid();
    return tax;
  }
  CNum6 quotient;
  CNum::DivideNum(product, CNum(100), quotient, true);
  tax.AssignRounded(quotient, true, decimals);
  return tax;
}

namespace {

// By the first calendar year in which the rule's interest runs. 20,000 kr: skattebetalningslagen (1997:483) 19 kap.
// 4 and 5 §§ as worded by SFS 2009:390 (the part "som avses i 2 § andra stycket" bears interest only from 4 May
// of the assessment year), that part being 20,000 kr: "Räntan höjs för högre kvarskattebelopp" (webfinanser.com,
// 2009-05-27, with Skatteverket on that law: "Räntesatsen för kvarskatt över 20000 kronor höjs"), and Crowe Horwath
// International's Swedish tax guide of 2014, p. 95 ("högst 20 000 kr ... fr.o.m. den 4 maj"; "Ändrade regler
// gäller fr.o.m. 2013", 30,000 kr thereafter). 30,000 kr: skatteförfarandelagen (2011:1244) 65 kap., Skatteverket,
// "Vad händer om jag får underskott på mitt skattekonto när ni fattat beslut om min slutliga skatt?" (företag,
// skattekonto: "Underskott på högst 30 000 kronor"), and "Extra inbetalning" (företag); for the income year 2012
// already Swedbank, "Kvarskatt för inkomståret 2012" ("Kvarskatt upp till 30 000 kronor (observera att gränsen är
// höjd i år)", by 3 May 2013).
struct CInterestFreeStep {
  int firstYear;
  int kronor;
};
constexpr CInterestFreeStep kInterestFreeSteps[] = {{0, 20000}, {2013, 30000}};

constexpr int kMonthsToInterest = 2;  // the cost interest on the larger part runs from the 13th of that month

}  // namespace

CNum InterestFreeTaxPart(const CPDate& fiscalYearEnd) {
  int year = 0;
  if (fiscalYearEnd.HasValue())
    year = fiscalYearEnd.GetYear() + (fiscalYearEnd.GetMonth() + kMonthsToInterest - 1) / 12;
  int kronor = kInterestFreeSteps[0].kronor;
  for (const CInterestFreeStep& step : kInterestFreeSteps)
    if (step.firstYear <= year) kronor = step.kronor;
  return CNum(kronor);
}

CTaxPaymentDays InterestFreePaymentDays(const CPDate& fiscalYearEnd) {
  // The month names as the form prints them, short where Swedish writing shortens them.
  static constexpr const char* kMonths[] = {"jan", "febr", "mars", "april", "maj",  "juni",
                                            "juli", "aug", "sept", "okt",   "nov", "dec"};
  const int endMonth = fiscalYearEnd.HasValue() ? fiscalYearEnd.GetMonth() : 12;
  const auto monthAfter = [endMonth](int months) { return kMonths[(endMonth - 1 + months) % 12]; };
  return {Format("12 %s", monthAfter(kMonthsToInterest)), Format("3 %s", monthAfter(kMonthsToInterest + 3))};
}

const CNum* FormAmountField(const CBlkData* form, int fieldId) {
  if (!form) return nullptr;
  const CIDOTabEntry* entry = form->FindField(fieldId);
  return entry ? fieldaccess::AsNum(entry->value) : nullptr;
}

std::vector<int32_t> ChangedBaseAccounts(CKontoBuf& buffer, int32_t account) {
  const CKontoBufEntry2* entry = buffer.FindAccount(account);
  if (!entry) {
    buffer.Clear();
    buffer.LoadAccounts();
    entry = buffer.FindAccount(account);
  }
  std::vector<int32_t> bases;
  if (!entry) return bases;
  for (const int32_t base : {entry->baseAccount, entry->creditBaseAccount})
    if (base >= 1000 && base <= 9999) bases.push_back(base);
  return bases;
}
