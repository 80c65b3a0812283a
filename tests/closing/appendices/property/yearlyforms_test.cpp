// The annual VAT return 128 and the standard income on tax allocation reserves 110 on the bench: their sums, what
// they hand to 074, 060 and 015, the VAT account against box 49, the transfer file's amount and the new year.

#include "closing/appendices/taxforms/blk015.h"
#include "closing/appendices/taxforms/blk060.h"
#include "tests/closing/appendices/property/propertybench.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

class Blk128Test : public PropertyBench {
 protected:
  CBlkMomsArsvis& FormWithBox49(const char* inputVat) {
    auto& form = CreateAs<CBlkMomsArsvis>(kTypeYearlyVat);
    EXPECT_TRUE(TypeAll(form, {{1050, "25000"}, {1060, "3000"}, {1070, "600"}, {1150, "2500"}, {1280, inputVat}}));
    return form;
  }
};

TEST_F(Blk128Test, TheOutputVatLessTheInputVatIsBox49AndGoesTo074) {
  auto& tax = CreateAs<CBlk074>(kTypeBlk074);
  auto& empty = CreateAs<CBlkMomsArsvis>(kTypeYearlyVat);
  empty.Calculate(0, 0);
  ExpectShown(empty, {{1080, "0"}, {1090, "0"}, {1180, "0"}, {1190, "0"}, {1290, ""}, {1300, "0"},
                      {1000, "2012-01-01 - 2012-12-31"}});
  EXPECT_EQ(Read(tax, CBlk074::kYearlyVat), "0");
  ASSERT_TRUE(TypeAll(empty, {{1010, "100000"}, {1100, "5000"}, {1200, "7000"}}));
  EXPECT_EQ(Read(empty, 1300), "0") << "sections A, C and E never enter the computation";
  Delete(empty);
  auto& form = FormWithBox49("20000");
  ExpectShown(form, {{1080, "28 600"}, {1090, "28 600"}, {1180, "2 500"}, {1190, "2 500"}, {1290, "20 000"},
                     {1300, "11 100"}});
  EXPECT_EQ(Read(tax, CBlk074::kYearlyVat), "11 100");
  ASSERT_TRUE(Type(form, 1280, "40000"));
  EXPECT_EQ(Read(form, 1300), "-8 900");
  EXPECT_EQ(Read(tax, CBlk074::kYearlyVat), "-8 900");
}

TEST_F(Blk128Test, TheVatAccountHoldsMinusBox49WhateverItsKind) {
  const struct {
    int32_t account;
    const char* balance;
    const char* inputVat;
    std::vector<std::string> proposed;
  } cases[] = {
      {2650, "-11100", "20000", {}},                   // VAT to pay booked as a liability
      {1650, "8900", "40000", {}},                     // VAT to get back booked as a claim
      {2650, "-10000", "20000", {"2650 K -1100.00"}},  // a liability booked short
      {1650, "0", "40000", {"1650 D 8900.00"}},        // a claim not booked
      {2650, "-11100.40", "20000", {}},                // less than half a krona apart
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.account) + " at " + c.balance);
    GetKontoHanterare().DeleteAllAccounts();
    AddAccount(c.account, "Moms", c.balance);
    auto& form = FormWithBox49(c.inputVat);
    ASSERT_TRUE(Type(form, kFieldAccount, std::to_string(c.account).c_str()));
    EXPECT_EQ(ProposalRows(form), c.proposed);
    Delete(form);
  }
}

TEST_F(Blk128Test, TheClosingCheckFindsTheAccountAndTheLedgerDifference) {
  AddAccount(2650, "Moms", "-10000");
  auto& form = FormWithBox49("20000");
  PutInTree(form, "9");
  ASSERT_EQ(ClosingCheckRows().size(), 1u) << "no account in the header";
  EXPECT_EQ(ClosingCheckRows()[0].substr(0, 3), "23|");
  ASSERT_TRUE(Type(form, kFieldAccount, "2650"));
  ASSERT_EQ(ClosingCheckRows().size(), 1u);
  EXPECT_EQ(ClosingCheckRows()[0].substr(0, 3), "21|");
  AddClosingTransaction(2650, "-1100");
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{});
}

TEST_F(Blk128Test, ANewYearEmptiesTheBoxesAndStartsTheStatusAnew) {
  auto& form = FormWithBox49("20000");
  form.GetStatus().SetFinished();
  NewYear("2013-01-01", "2013-12-31", "2012-12-31");
  ExpectShown(form, {{1050, ""}, {1280, ""}, {1300, "11 100"}}, "computed boxes wait for the next calculation");
  EXPECT_FALSE(form.GetStatus().IsFinished()) << "last year's finished mark does not carry over";
  EXPECT_EQ(Read(form, kFieldPreparedBy), "EVA");
  form.Calculate(0, 0);
  ExpectShown(form, {{1300, "0"}, {1000, "2013-01-01 - 2013-12-31"}});
}

class Blk110Test : public PropertyBench {
 protected:
  void AddReserves() {
    AddAccount(2110, "Periodiseringsfond 2006", "0", "-600000");
    AddAccount(2111, "Periodiseringsfond 2007", "0", "-400000");
  }
};

TEST_F(Blk110Test, TheReservesTimesTheRateAreAdjustedByTheDaysOfTheFiscalYear) {
  AddReserves();
  const struct {
    const char* start;
    const char* end;
    const char* days;
    const char* income;
  } cases[] = {{"2012-01-01", "2012-12-31", "366", "10 728"},
               {"2011-07-01", "2012-12-31", "550", "16 121"},  // 10,728 x 550 / 366 = 16,121.31
               {"2012-01-01", "2012-06-30", "182", "5 334"}};  // 10,728 x 182 / 366 = 5,334.69
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    SetDates(c.start, c.end, "2011-06-30");
    auto& form = CreateAs<CBlkSchablonPFond>(kTypeBlk110);
    form.UpdateHeader();
    // 1.49 % x 0.72 = 1.0728 %, exact: 1,000,000 x 1.0728 % = 10,728 for the full year.
    ExpectShown(form, {{1220, "1 000 000"}, {1340, "0,72"}, {1250, "1,0728"}, {1275, "10 728"}, {1330, "10 728"},
                       {1300, c.days}, {1310, "366"}, {1120, c.income}, {1320, c.income},
                       {1110, "Följande schablonintäkt ska tas upp som inkomst vid taxeringen 2013"},
                       {1240, " x 1,49 % (statslåneräntan)"}, {1270, "1 000 000 x 1,0728 %"}});
    Delete(form);
  }
}

// The standard income is due for fiscal years begun after 2004 only: a year begun earlier owes none, whatever its
// funds, even when it ends in 2005, and its rate's line says why rather than naming a missing rate; 074 takes the
// 0 as the figure it is. A year begun in 2005 owes it: 2 % x 0.72 = 1.44 % of 1,000,000 kr, 14,400 kr.
TEST_F(Blk110Test, AFiscalYearBegunBeforeTheRuleOwesNoStandardIncome) {
  AddReserves();
  WriteRates(PropertyRates() + RateLine(4, 2005, "0.02"));
  const char* none = " x 0 % (ingen schablonint\xe4kt f\xf6r beskattnings\xe5r som b\xf6rjat f\xf6re 2005)";
  const struct {
    const char *start, *end, *previous, *rateText, *rate, *income;
  } cases[] = {
      {"2004-01-01", "2004-12-31", "2003-12-31", none, "0,00", "0"},
      {"2004-07-01", "2005-06-30", "2004-06-30", none, "0,00", "0"},
      {"2005-01-01", "2005-12-31", "2004-12-31", " x 2,00 % (statsl\xe5ner\xe4ntan)", "1,44", "14 400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    closing.RemoveAllForms();
    SetDates(c.start, c.end, c.previous);
    auto& tax = NewForm<CBlk074>(kTypeBlk074);
    auto& form = NewForm<CBlkSchablonPFond>(kTypeBlk110);
    form.UpdateHeader();
    ExpectShown(form, {{1220, "1 000 000"}, {1240, c.rateText}, {1250, c.rate}, {1275, c.income},
                       {1320, c.income}});
    EXPECT_EQ(Read(tax, CBlk074::kStandardIncome), c.income);
    const CFormPagePicture page(form, 1, std::string("blk110_") + c.start + ".png");
    ASSERT_TRUE(page.Written());
    EXPECT_GT(page.DarkPixels(page.FieldRect(1240)), 15) << "the rate's line is not drawn";
  }
}

TEST_F(Blk110Test, TheUserOwnsTheFactorAndTheDaysUntilTheDatesAreAppliedAgain) {
  AddReserves();
  auto& form = CreateAs<CBlkSchablonPFond>(kTypeBlk110);
  form.FetchExternalValues();
  ASSERT_TRUE(Type(form, 1310, "0"));
  EXPECT_EQ(Read(form, 1120), "0") << "no division by a day count of 0";
  ASSERT_TRUE(TypeAll(form, {{1310, "365"}, {1340, "1"}}));
  ExpectShown(form, {{1250, "1,49"}, {1275, "14 900"}, {1120, "14 940"}});
  NewYear("2013-01-01", "2013-12-31", "2012-12-31");
  ExpectShown(form, {{1340, "1,00"}, {1310, "365"}, {1300, "366"}});
  form.UpdateHeader();
  ExpectShown(form, {{1300, "365"}, {1310, "365"}, {1220, "0"}},
              "the header's update derives the days again; last year's closing balances are this year's reserves");
  WriteRates("");
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, 1120), "0") << "without funds at the year's start no income is due, rate or not";
  EXPECT_EQ(Read(form, 1240), " x ? % (SCHABLONINTÄKTPFOND 2013 saknas i PROCENT.MAL)");
}

// 500,000 kr of profit in 2012, taxed at 26.3 % with 25 % to a periodisation fund at most. The income is the rate
// times the funds at the year's start: with 1,000,000 kr of funds and the rate 1.49 % × 0.72 = 1.0728 %, 10,728 kr,
// so the taxable result is 510,728, cut to tens 510,720 for the tax, 134,319.36 cut to 134,319, and the allowance
// 25 % of 510,728, 127,682; without funds it is 0 whatever the rate (500,000, 131,500 and 125,000); with funds and
// without the rate it is no figure, and so are the taxable result, the tax and the allowance built on it, in 074,
// 015 and 060 alike.
TEST_F(Blk110Test, WithoutTheRateTheIncomeAndEveryTaxBuiltOnItAreNoFigure) {
  const struct {
    const char* label;
    bool funds, rate;
    const char *income, *taxable, *basis, *tax, *bookedTax, *allowance;
  } cases[] = {
      {"funds and the rate", true, true, "10 728", "510 720", "510 728", "134 319", "-134 319", "127 682"},
      {"funds without the rate", true, false, "#", "#", "#", "#", "#", "#"},
      {"no funds without the rate", false, false, "0", "500 000", "500 000", "131 500", "-131 500", "125 000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    closing.RemoveAllForms();
    AddAccount(3000, "Försäljning", "-500000", "0");
    AddAccount(2110, "Periodiseringsfond 2006", "0", c.funds ? "-600000" : "0");
    AddAccount(2111, "Periodiseringsfond 2007", "0", c.funds ? "-400000" : "0");
    WriteRates(c.rate ? PropertyRates() : std::string());
    auto& tax = NewForm<CBlk074>(kTypeBlk074);
    auto& return015 = NewForm<CBlk015>(kTypeBlk015);
    auto& allocation = NewForm<CBlk060>(kTypeBlk060);
    auto& form = NewForm<CBlkSchablonPFond>(kTypeBlk110);
    form.UpdateHeader();
    ExpectShown(form, {{1320, c.income}, {1120, c.income}});
    ExpectShown(tax, {{CBlk074::kStandardIncome, c.income}, {CBlk074::kTaxableResult, c.taxable},
                      {CBlk074::kBookedTax, c.bookedTax},
                      {5012, c.tax}, {5082, c.tax}, {5112, c.tax}},
                "074");
    return015.Calculate(0, 0);
    ExpectShown(return015, {{CBlk015::kStandardIncome, c.income}, {CBlk015::kTaxBase, c.taxable},
                            {CBlk015::kYearsTax, c.tax}},
                "015");
    allocation.Calculate(0, 0);
    ExpectShown(allocation, {{CBlk060::kStandardIncome, c.income}, {CBlk060::kAllocationBasis, c.basis},
                             {CBlk060::kMostAllocation, c.allowance}},
                "060");
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    form.GetSruBalances(count, codes, amounts);
    ASSERT_EQ(amounts.size(), 1u);
    EXPECT_EQ(amounts[0].IsValid(), c.income[0] != '#') << "the transfer file's reader leaves an invalid one out";
  }
}

TEST_F(Blk110Test, TheIncomeReachesEvery015And060And074AndLeavesWithTheForm) {
  AddReserves();
  SetDates("2011-07-01", "2012-12-31", "2011-06-30");
  auto& tax = CreateAs<CBlk074>(kTypeBlk074);
  auto& first015 = CreateAs<CBlk015>(kTypeBlk015);
  auto& second015 = CreateAs<CBlk015>(kTypeBlk015);
  auto& reversal = CreateAs<CBlk060>(kTypeBlk060);
  auto& form = CreateAs<CBlkSchablonPFond>(kTypeBlk110);
  form.FetchExternalValues();
  for (CBlkData* target : {static_cast<CBlkData*>(&first015), static_cast<CBlkData*>(&second015)})
    EXPECT_EQ(Read(*target, CBlk015::kStandardIncome), "16 121");
  EXPECT_EQ(Read(reversal, CBlk060::kStandardIncome), "16 121");
  EXPECT_EQ(Read(tax, CBlk074::kStandardIncome), "16 121");
  int count = 0;
  std::vector<CString> codes;
  std::vector<CNum2> amounts;
  form.GetSruBalances(count, codes, amounts);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(codes[0].str(), "7654");
  EXPECT_EQ(Plain(amounts[0]), "16121");
  SetCompanyType(kCustomerTypePartnership);
  form.GetSruBalances(count, codes, amounts);
  EXPECT_EQ(codes[0].str(), "602");
  Delete(form);
  for (CBlkData* target : {static_cast<CBlkData*>(&first015), static_cast<CBlkData*>(&second015)})
    EXPECT_EQ(Read(*target, CBlk015::kStandardIncome), "");
  EXPECT_EQ(Read(reversal, CBlk060::kStandardIncome), "");
  EXPECT_EQ(Read(tax, CBlk074::kStandardIncome), "") << "a deleted form leaves its figure in no form";
}

}  // namespace
