// Totals over a rate the rate file lacks: a property form, an accrued-fee form, a payroll-tax form or an
// employer-contribution form, given every rate it reads but one, shows no figure ("#") for the row of that rate and
// for every total the row enters, proposes no closing transaction from them (the part whose rates are there is still
// booked), and hands the tax computation 074 no levy or payroll tax computed as if the row were 0.

#include <string>
#include <vector>

#include "closing/appendices/employer/companysupportforms.h"
#include "closing/appendices/employer/employerforms.h"
#include "closing/appendices/payroll/blk021.h"
#include "closing/appendices/payroll/blk021nb.h"
#include "closing/appendices/payroll/blk021nb2010.h"
#include "closing/appendices/payroll/blk021nb2011.h"
#include "closing/appendices/payroll/blk021nh.h"
#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/payroll/blk122.h"
#include "closing/appendices/payroll/payroll.h"
#include "closing/appendices/property/blkfastighetsamling.h"
#include "closing/appendices/property/blkfastighetub.h"
#include "closing/appendices/property/propertyforms.h"
#include "closing/appendices/property/propertytypes.h"
#include "closing/appendices/socialfees/socialfees.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/appendices/taxforms/taxforms.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/checks/appendixtree.h"
#include "closing/checks/ccheck.h"
#include "closing/forms/kit/constanthandler.h"
#include "closing/forms/kit/ratefile.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/appendices/rates/shippedratetext.h"

namespace {

// The rate file of 2008-2013 with every key the property and fee forms read but one: the fee keys at 1 %, the
// base amounts and the property rates and caps as the law gives them.
std::string RatesWithout(int missingKey) {
  const struct {
    int key;
    const char* value;
  } kPropertyRates[] = {{41, "0.0075"}, {42, "0.00375"}, {43, "0.004"}, {44, "0.002"}, {45, "0.01"},
                        {46, "0.004"},  {47, "0.01"},    {48, "0.005"}, {49, "0.028"}, {50, "0.002"},
                        {51, "60"},     {52, "30"},      {53, "12"},    {54, "6"},     {39, "428"}};
  const struct {
    int year;
    const char* incomeBase;
  } kYears[] = {{2008, "480"}, {2009, "509"}, {2010, "511"}, {2011, "521"}, {2012, "546"}, {2013, "569"}};
  std::string file;
  const auto line = [&file, missingKey](int key, int year, const std::string& value) {
    if (key != missingKey) file += "#" + GetKeyName(key) + " " + std::to_string(year) + " " + value + "\r\n";
  };
  for (const auto& year : kYears) {
    line(40, year.year, year.incomeBase);
    for (int key = 14; key <= 38; ++key) line(key, year.year, "0.01");
    for (const auto& rate : kPropertyRates) line(rate.key, year.year, rate.value);
  }
  return file;
}

// The same with the payroll keys as the law gives them (Skatteverket's tables): the special payroll tax on pension
// costs 24.26 % (LÖNESKATT) and the full employer contribution 31.42 % (ARBETGIVARAVGIFTER) of 2009 to 2011.
std::string PayrollRatesWithout(int missingKey) {
  std::string file = RatesWithout(missingKey);
  // And the yield tax on pension funds, 15 % (AVKASTNINGSSKATT), on a yield of 3 % (a round figure of the test).
  for (const auto& [key, value] :
       {std::pair{7, "0.2426"}, std::pair{8, "0.3142"}, std::pair{5, "0.15"}, std::pair{3, "0.03"}})
    for (const int year : {2009, 2010, 2011})
      if (key != missingKey) file += "#" + GetKeyName(key) + " " + std::to_string(year) + " " + value + "\r\n";
  return file;
}

// Base A as the broken-year forms give it to the transfer file, which files no amount for "#".
std::string TransferBaseA(CBlkData2& form) {
  int count = 0;
  std::vector<CString> codes;
  std::vector<CNum2> amounts;
  if (auto* nb2010 = dynamic_cast<CBlk021NB_2010*>(&form)) nb2010->GetSruBalances(count, codes, amounts);
  if (auto* nb2011 = dynamic_cast<CBlk021NB_2011*>(&form)) nb2011->GetSruBalances(count, codes, amounts);
  if (!amounts.empty()) return amounts[0].HasValue() ? std::to_string(amounts[0].GetRaw() / CNum::kUnit) : "#";
  // 117 and 122 give the transfer file its texts, empty for no figure.
  std::vector<std::pair<CString, CString>> pairs;
  if (auto* calendar2010 = dynamic_cast<CBlk021NH_2010*>(&form)) calendar2010->GetSruBalances(pairs);
  if (auto* calendar2011 = dynamic_cast<CBlk021NH_2011*>(&form)) calendar2011->GetSruBalances(pairs);
  if (pairs.empty()) return "";
  return pairs[0].second.IsEmpty() ? "#" : std::string(pairs[0].second.c_str());
}

// Whether the closing check's missing-rate findings name the key and year, as "KEY YEAR".
bool CheckNamesMissingRate(const std::string& named) {
  CCheckList list;
  CheckMissingRates(list);
  bool found = false;
  for (int i = 0; i < list.GetCount(); ++i)
    for (const CCheck* check = list.GetAt(i); check; check = check->GetNext())
      found = found || std::string(check->reference.c_str()).rfind(named + ":", 0) == 0;
  return found;
}

class MissingRateTotalsTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterTaxForms();
    RegisterSocialFeeForms();
    RegisterPropertyForms();
    RegisterPayrollTaxForms();
    RegisterEmployerForms();
    for (const int32_t account : {7571, 7572, 1689, 1688, 2951, 2959, 5191, 2513}) AddAccount(account, "", "0");
  }
  CBlkFastighetSamling& NewSummary() {
    auto& summary = CreateAs<CBlkFastighetSamling>(kTypePropertyTaxSummary);
    summary.UpdateHeader();
    summary.FetchExternalValues();
    return summary;
  }
  CBlkFastighetUB& NewList(int type, const char* code) {
    auto& list = CreateAs<CBlkFastighetUB>(type);
    list.UpdateHeader();
    list.SetVariantCode(0, code);
    return list;
  }
};

TEST_F(MissingRateTotalsTest, ATotalOverARowWithoutItsRateIsNoFigureAndGoesNowhere) {
  const struct {
    const char* label;
    int type;
    const char* listCode;  // the property list's code; null for a form of its own
    int missingKey;
    bool brokenYear;  // 2011-07-01 - 2012-06-30, else the calendar year 2011
    Fields typed;
    std::vector<int> unknown;  // fields that read "#"
    std::vector<std::string> proposal;  // only the part whose rates are all there
  } cases[] = {
      {"109: the workers' accrual rate", 100, nullptr, 17, false,
       {{1401, "100000"}, {1870, "2951"}, {1880, "7571"}}, {1407, 1600, 1700}, {}},
      {"109: a premium row", 100, nullptr, 29, false,
       {{1005, "100000"}, {1330, "500"}, {1870, "2951"}, {1880, "7571"}}, {1205, 1310, 1320, 1340, 1700}, {}},
      {"116: a settlement row", 116, nullptr, 20, false,
       {{1001, "100000"}, {1430, "500"}}, {1201, 1410, 1460, 1701, 1703}, {}},
      {"116: the SAF-LO rate of the accrual", 116, nullptr, 17, false,
       {{2010, "100000"}}, {3080, 2150, 4150, 2170, 4190, 2210, 2220},
       {"2951 K 1000.00", "7571 D 1000.00"}},
      {"118: the Fora rate of the accrual", 118, nullptr, 22, true, {{2010, "100000"}}, {4070, 2150, 4150, 2160, 4180},
       {"2959 K 2000.00", "7572 D 2000.00"}},
      {"124: an insurance row", 124, nullptr, 23, false,
       {{1040, "100000"}, {1750, "500"}}, {1480, 1730, 1780, 1930, 1950, 3820, 3840}, {}},
      {"124: the SAF-LO row", 124, nullptr, 17, false, {{1110, "100000"}}, {1550, 1730, 3750, 3770, 3771}, {}},
      {"125: a row of the second year's settlement", 125, nullptr, 20, true, {{3000, "100000"}}, {3500, 6020}, {}},
      {"126: a typed base of premises", kTypePropertyTaxSummary, nullptr, 47, false,
       {{32646, "1000000"}, {21014, "1000000"}}, {22000, 22300}, {}},
      {"127: a small house", kTypePropertyList127, "127.A", 41, false, {{1250, "100"}, {1350, "400000"}}, {1550}, {}},
      {"127: premises", kTypePropertyList127, "127.F", 47, false, {{1250, "100"}, {1350, "1000000"}}, {1550}, {}},
      {"130: rental dwellings", kTypePropertyList130, "130", 43, false,
       {{1100, "1"}, {1250, "100"}, {1350, "1000000"}}, {1550}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    closing.RemoveAllForms();
    if (c.brokenYear)
      SetDates("2011-07-01", "2012-06-30", "2011-06-30");
    else
      SetDates("2011-01-01", "2011-12-31", "2010-12-31");
    WriteRates(RatesWithout(c.missingKey));
    const bool property = c.type == kTypePropertyTaxSummary || c.listCode;
    CBlkData2& tax = CreateAs<CBlkData2>(kTypeBlk074);
    CBlkFastighetSamling* summary = property ? &NewSummary() : nullptr;
    CBlkData2* form = summary;
    if (c.listCode) form = &NewList(c.type, c.listCode);
    if (!form) form = &NewForm<CBlkData2>(c.type);
    ASSERT_TRUE(TypeAll(*form, c.typed));
    for (const int id : c.unknown) EXPECT_EQ(Read(*form, id), "#") << "field " << id;
    EXPECT_EQ(ProposalRows(*form), c.proposal);
    if (!summary) continue;
    ExpectShown(*summary, {{22000, "#"}, {22300, "#"}}, "the year's levy");
    EXPECT_EQ(ProposalRows(*summary), std::vector<std::string>{});
    EXPECT_EQ(Read(tax, CBlk074::kPropertyTax), "#");
  }
}

// The same forms with the rate there compute their figures: the rows above are no figure for want of the rate
// alone.
TEST_F(MissingRateTotalsTest, WithTheRateThereTheSameRowsAreFigures) {
  SetDates("2011-01-01", "2011-12-31", "2010-12-31");
  WriteRates(RatesWithout(0));
  CBlkData2& tax = CreateAs<CBlkData2>(kTypeBlk074);
  CBlkFastighetSamling& summary = NewSummary();
  ASSERT_TRUE(TypeAll(summary, {{32646, "1000000"}, {21014, "1000000"}}));
  ExpectShown(summary, {{22000, "17 500"}, {22300, "17 500"}}, "0.75 % and 1 % of 1,000,000 kr");
  EXPECT_EQ(Read(tax, CBlk074::kPropertyTax), "17 500");
  auto& fees = NewForm<CBlkData2>(124);
  ASSERT_TRUE(TypeAll(fees, {{1040, "100000"}, {1110, "100000"}}));
  ExpectShown(fees, {{1480, "1 000"}, {1550, "1 000"}, {1730, "2 000"}, {3750, "1 000"}});
}

// A payroll tax or an employer contribution over a wage whose rate the rate file lacks is no figure, and so is every
// total it enters, 074's payroll tax and final tax among them, until the user types the rate; with the rate there
// the same wage gives the figure worked out by hand.
TEST_F(MissingRateTotalsTest, APayrollTaxOrContributionWithoutItsRateIsNoFigure) {
  const struct {
    const char* label;
    int type;
    int missingKey;
    const char *start, *end, *previousEnd;
    Fields typed;
    std::vector<int> totals;  // each "#" without the rate, else `figure`
    const char* figure;
    bool reaches074;
    int rateField;  // where the user may type the rate the file lacks: 10 % gives `typedFigure`
    const char* typedFigure;
  } cases[] = {
      // 50,000 kr of pension costs × 24.26 % = 12,130 kr, cut to whole kronor.
      {"021: the special payroll tax", kType021, 7, "2010-01-01", "2010-12-31", "2009-12-31", {{1200, "50000"}},
       {1390, 1400}, "12 130", true, 1364, "5 000"},
      // 1,000,000 kr of pension debt × 3 % = a yield base of 30,000 kr (whole hundreds), taxed 15 %: 4,500 kr.
      {"021: the yield base", kType021, 3, "2010-01-01", "2010-12-31", "2009-12-31", {{1430, "1000000"}}, {1460},
       "30 000", false, 1416, "100 000"},
      {"021: the yield tax", kType021, 3, "2010-01-01", "2010-12-31", "2009-12-31", {{1430, "1000000"}}, {1450},
       "4 500", false, 1416, "15 000"},
      // A pension provision of 1,000,000 kr × 3 % × 85 % of the year = 25,500 kr deducted from base A.
      {"117: the provision's deduction", kTypePayrollTax2010, 3, "2010-01-01", "2010-12-31", "2009-12-31",
       {{1130, "1000000"}}, {1170}, "25 500", false, 1140, "85 000"},
      // 100,000 kr of base A × 24.26 %, the whole base and base A alike.
      {"117: the calendar year's payroll tax", kTypePayrollTax2010, 7, "2010-01-01", "2010-12-31", "2009-12-31",
       {{1020, "100000"}}, {1240, 1270}, "24 260", true, 1230, "10 000"},
      {"123: the broken year's payroll tax", kTypePayrollTax2011Broken, 7, "2011-07-01", "2012-06-30", "2011-06-30",
       {{1065, "100000"}}, {1270, 1300}, "24 260", false, 1260, "10 000"},
      // 100,000 kr of wages in the first part (2008) × 1 % = 1,000 kr, carried to page one.
      {"021NB: a workers' row", kType021NB, 14, "2008-07-01", "2009-06-30", "2008-06-30", {{2008, "100000"}},
       {2010, 2023, 1004}, "1 000", false, 2009, "10 000"},
      // 100,000 kr of January wages × 31.42 % = 31,420 kr, cut to whole kronor; the page's sum takes it.
      {"070: the full contribution", kBlk070NyType, 8, "2009-01-01", "2009-12-31", "2008-12-31", {{1400, "100000"}},
       {2500, 4670}, "31 420", false, 1110, "10 000"},
  };
  for (const auto& c : cases)
    for (const bool rateThere : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (rateThere ? ", with the rate" : ", without the rate"));
      closing.RemoveAllForms();
      SetDates(c.start, c.end, c.previousEnd);
      WriteRates(PayrollRatesWithout(rateThere ? -1 : c.missingKey));
      CBlkData2& tax = CreateAs<CBlkData2>(kTypeBlk074);
      auto& form = NewForm<CBlkData2>(c.type);
      form.Calculate(0, 0);
      ASSERT_TRUE(TypeAll(form, c.typed));
      const char* expected = rateThere ? c.figure : "#";
      for (const int id : c.totals) EXPECT_EQ(Read(form, id), expected) << "field " << id;
      if (c.reaches074) ExpectShown(tax, {{CBlk074::kPayrollTax, expected}, {5082, expected}}, "074");
      if (rateThere) continue;
      // A rate the user types stands where the file has none.
      ASSERT_TRUE(Type(form, c.rateField, "10"));
      for (const int id : c.totals) EXPECT_EQ(Read(form, id), c.typedFigure) << "typed rate, field " << id;
    }
}

// The special payroll tax forms 021, 119, 123, 117, 122 and 121 with the shipped rate file, which lacks the TGL amount
// (LÖNESKATTTGL) and every rate after 2012, and here the yield rate of the pension provision (LÖNESKATTAVKASTNING)
// too, taken out as for a year the file does not give: the row over the missing rate and each total it enters are
// no figure, nothing goes to 074, to the transfer file or to a proposal, and the closing check names the key and
// year. With the key's line added the same rows give the figures worked out by hand.
TEST_F(MissingRateTotalsTest, ThePayrollTaxFormsWithTheShippedFileLeaveNoFigureWhereItLacksARate) {
  const std::string shipped = WithoutKey(ShippedRateText(), GetKeyName(3));
  ASSERT_FALSE(shipped.empty());
  AddAccount(2514, "Beräknad särskild löneskatt", "0");
  AddAccount(7533, "Särskild löneskatt för pensionskostnader", "0");
  const struct {
    const char* label;
    int type;
    const char *start, *end, *previousEnd;
    const char* given;  // lines added in both runs
    const char* key;    // the lines of the missing key, added only in the run with the rate
    const char* named;  // the key and year the closing check names
    Fields typed;
    std::pair<int, const char*> rate;  // the rate field, empty without the rate
    Fields figures;                    // each "#" without the rate
    int taxField;    // 074's field that takes the tax, 0: none
    const char* tax;
    std::vector<std::string> proposal;  // with the rate; none without it
    const char* transfer;               // base A as the transfer file takes it; "" where the key does not enter it
  } cases[] = {
      // TGL 52 kr (2010) and 48 kr (2011) a month: 6 months × 2 and × 3 employees; the ITP premiums less both,
      // 98,512 kr, taxed 24.26 % in the first part's row: 23,899.01 kr, cut.
      {"021: the TGL rows of a broken year", kType021, "2010-07-01", "2011-06-30", "2010-06-30", "",
       "#LÖNESKATTTGL 2010 0.52\r\n#LÖNESKATTTGL 2011 0.48\r\n", "LÖNESKATTTGL 2010",
       {{500, "2514"}, {550, "7533"}, {1080, "2"}, {5000, "3"}, {1050, "100000"}}, {5020, "48,00"},
       {{1090, "624"}, {5030, "864"}, {1180, "98 512"}, {1330, "98 512"}, {1370, "23 899"}, {1400, "23 899"},
        {1530, "23 899"}},
       CBlk074::kPayrollTax, "23 899", {"2514 K 23899.00", "7533 D 23899.00"}, ""},
      // 2 employees × 6 months × 52 kr = 624 kr off 100,000 kr of ITP premiums; base A 99,376 kr × 24.26 %.
      {"119: the group life row", kTypePayrollTax2010Broken, "2010-07-01", "2011-06-30", "2010-06-30", "",
       "#LÖNESKATTTGL 2010 0.52\r\n", "LÖNESKATTTGL 2010", {{3580, "2"}, {3560, "100000"}},
       {3600, "52,00"}, {{3610, "624"}, {3790, "99 376"}, {1050, "99 376"}, {1210, "99 376"}, {1270, "24 108"}},
       CBlk074::kPayrollTax, "24 108", {"2514 K 24108.00", "7533 D 24108.00"}, "99376"},
      // 1,000,000 kr of opening debt × 3 % over the whole year: a yield base of 30,000 kr, taxed 15 %.
      {"119: the yield-tax rate of a year after the file's", kTypePayrollTax2010Broken, "2013-07-01", "2014-06-30",
       "2013-06-30", "#LÖNESKATTAVKASTNING 2013 0.03\r\n", "#LÖNESKATTAVKASTNING2 2013 0.15\r\n",
       "LÖNESKATTAVKASTNING2 2013", {{2120, "1000000"}}, {2170, "15,00"}, {{2180, "4 500"}, {2295, "4 500"}},
       CBlk074::kYieldTax, "4 500", {}, ""},
      // 1,000,000 kr of provision × 3 % × 85 % = 25,500 kr off 100,000 kr: base A 74,500 kr × 24.26 %.
      {"123: the provision's yield rate", kTypePayrollTax2011Broken, "2011-07-01", "2012-06-30", "2011-06-30", "",
       "#LÖNESKATTAVKASTNING 2011 0.03\r\n", "LÖNESKATTAVKASTNING 2011", {{1150, "1000000"}, {1065, "100000"}},
       {1160, "3,00"}, {{1190, "25 500"}, {1240, "74 500"}, {1270, "18 073"}, {1390, "18 073"}},
       CBlk074::kPayrollTax, "18 073", {"2514 K 18073.00", "7533 D 18073.00"}, "74500"},
      // 2 employees × 6 months × 48 kr = 576 kr off 100,000 kr of ITP premiums; base A 99,424 kr × 24.26 %.
      {"123: the group life row", kTypePayrollTax2011Broken, "2011-07-01", "2012-06-30", "2011-06-30", "",
       "#LÖNESKATTTGL 2011 0.48\r\n", "LÖNESKATTTGL 2011", {{5140, "2"}, {5120, "100000"}},
       {5160, "48,00"}, {{5170, "576"}, {5370, "99 424"}, {1240, "99 424"}, {1270, "24 120"}, {1390, "24 120"}},
       CBlk074::kPayrollTax, "24 120", {"2514 K 24120.00", "7533 D 24120.00"}, "99424"},
      // 2 employees × 12 months × 52 kr = 1,248 kr off 100,000 kr of ITP premiums; base A 98,752 kr × 24.26 %.
      {"117: the TGL row", kTypePayrollTax2010, "2010-01-01", "2010-12-31", "2009-12-31", "",
       "#LÖNESKATTTGL 2010 0.52\r\n", "LÖNESKATTTGL 2010", {{1340, "2"}, {1330, "100000"}},
       {1360, "52,00"}, {{1370, "1 248"}, {1460, "98 752"}, {1210, "98 752"}, {1270, "23 957"}},
       CBlk074::kPayrollTax, "23 957", {"2514 K 23957.00", "7533 D 23957.00"}, "98752"},
      // 0.123 % of 100,000 kr of wages = 123 kr off 100,000 kr of ITP premiums; base A 99,877 kr × 24.26 %.
      {"122: the collective risk premium", kTypePayrollTax2011, "2011-01-01", "2011-12-31", "2010-12-31", "",
       "#LÖNESKATTSPP 2011 0.00123\r\n", "LÖNESKATTSPP 2011", {{1380, "100000"}, {1330, "100000"}},
       {1390, "0,123"}, {{1400, "123"}, {1460, "99 877"}, {1210, "99 877"}, {1270, "24 230"}},
       CBlk074::kPayrollTax, "24 230", {"2514 K 24230.00", "7533 D 24230.00"}, "99877"},
      // 1,000,000 kr of opening debt × 3 %: a yield base of 30,000 kr, taxed 15 %.
      {"121: the yield rate of the provision", kTypeYieldTax, "2010-01-01", "2010-12-31", "2009-12-31", "",
       "#LÖNESKATTAVKASTNING 2010 0.03\r\n", "LÖNESKATTAVKASTNING 2010", {{2120, "1000000"}},
       {2130, "3,00"}, {{2150, "30 000"}, {2180, "4 500"}, {2295, "4 500"}}, CBlk074::kYieldTax, "4 500", {}, ""},
  };
  for (const auto& c : cases)
    for (const bool rateThere : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (rateThere ? ", with the rate" : ", with the shipped file"));
      closing.RemoveAllForms();
      SetDates(c.start, c.end, c.previousEnd);
      WriteRates(shipped + c.given + (rateThere ? c.key : ""));
      CBlkData2& tax = CreateAs<CBlkData2>(kTypeBlk074);
      auto& form = NewForm<CBlkData2>(c.type);
      ASSERT_TRUE(TypeAll(form, c.typed));
      EXPECT_EQ(Read(form, c.rate.first), rateThere ? c.rate.second : "") << "the rate " << c.rate.first;
      for (const auto& [id, figure] : c.figures)
        EXPECT_EQ(Read(form, id), rateThere ? figure : "#") << "field " << id;
      EXPECT_EQ(Read(tax, c.taxField), rateThere ? c.tax : "#") << "074";
      EXPECT_EQ(ProposalRows(form), rateThere ? c.proposal : std::vector<std::string>{});
      if (*c.transfer) {
        EXPECT_EQ(TransferBaseA(form), rateThere ? c.transfer : "#") << "the transfer file's base A";
      }
      EXPECT_EQ(CheckNamesMissingRate(c.named), !rateThere) << c.named;
      if (rateThere) continue;
      // Read again, open and locked, and refreshed after, the rows are still no figure: never 0 for an empty rate.
      PutInTree(form, "1");
      for (const char* state : {"read again", "locked and read again"}) {
        if (std::string(state) != "read again") LockClosing();
        ReopenClosing();
        CBlkData* read = First(c.type);
        ASSERT_NE(read, nullptr);
        for (const auto& [id, figure] : c.figures) EXPECT_EQ(Read(*read, id), "#") << state << ", field " << id;
        read->UpdateHeader();
        for (const auto& [id, figure] : c.figures)
          EXPECT_EQ(Read(*read, id), "#") << state << " and refreshed, field " << id;
      }
      closing.closingLocked = CInt(0);
    }
}

// The calendar-year form 021NH made in a fiscal year over two calendar years takes the start year's payroll-tax
// rate: 5,000 kr of pension insurance × 24.26 % = 1,213 kr. Without the key the tax and its liability are no
// figure, also when read again, open and locked, and nothing is proposed.
TEST_F(MissingRateTotalsTest, TheCalendarYearPayrollTaxFormInAYearOverTwoCalendarYearsTakesTheStartYearsRate) {
  const std::string shipped = ShippedRateText();
  const std::string key = GetKeyName(7);
  ASSERT_NE(shipped.find("#" + key + " 2010 "), std::string::npos);
  AddAccount(2514, "Beräknad särskild löneskatt", "0");
  AddAccount(7533, "Särskild löneskatt för pensionskostnader", "0");
  for (const bool rateThere : {true, false}) {
    SCOPED_TRACE(rateThere ? "the shipped file" : "without the payroll-tax key");
    closing.RemoveAllForms();
    SetDates("2010-01-01", "2011-06-30", "2009-12-31");
    WriteRates(rateThere ? shipped : WithoutKey(shipped, key));
    auto& form = NewForm<C021NHForm>(kType021NH);
    ASSERT_TRUE(TypeAll(form, {{1002, "2514"}, {1003, "7533"}, {1007, "5000"}}));
    EXPECT_EQ(Read(form, 1023), rateThere ? "24,26" : "");
    for (const auto& [id, figure] : Fields{{1022, "5 000"}, {1024, "1 213"}, {1027, "1 213"}})
      EXPECT_EQ(Read(form, id), rateThere || id == 1022 ? figure : "#") << "field " << id;
    const std::vector<std::string> proposal = {"2514 K 1213.00", "7533 D 1213.00"};
    EXPECT_EQ(ProposalRows(form), rateThere ? proposal : std::vector<std::string>{});
    EXPECT_EQ(CheckNamesMissingRate(key + " 2010"), !rateThere);
    if (rateThere) continue;
    PutInTree(form, "1");
    for (const bool locked : {false, true}) {
      if (locked) LockClosing();
      ReopenClosing();
      CBlkData* read = First(kType021NH);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(Read(*read, 1024), "#") << (locked ? "locked and read again" : "read again");
      EXPECT_EQ(Read(*read, 1027), "#") << (locked ? "locked and read again" : "read again");
    }
    closing.closingLocked = CInt(0);
  }
}

}  // namespace
