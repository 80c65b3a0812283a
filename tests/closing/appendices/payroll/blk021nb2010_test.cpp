// The broken-year payroll tax of 2010 (119) on the bench: the split of the fiscal year with its texts, months and
// rates, the year length and the dissolution date, cut premiums beside the rounded standard computation, the
// yield-tax basis in hundreds, the bases A and B, the tax handed to 074, the proposals, the transfer file's codes,
// the new year, older closing files and the closing check.

#include <string>
#include <vector>

#include "closing/appendices/taxforms/blk074.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "tests/closing/appendices/payroll/blk021nb2010bench.h"

namespace {

using C119 = CBlk021NB_2010;

class Blk021Nb2010Test : public Blk021NbBench {
 protected:
  void SetUp() override {
    Blk021NbBench::SetUp();
    SetDates("2010-07-01", "2011-06-30", "2010-06-30");
    SetRates({{17, 2010, "0.045"}, {17, 2011, "0.046"}, {18, 2010, "0.30"}, {18, 2011, "0.31"}, {19, 2010, "0.01"},
              {19, 2011, "0.02"}, {2, 2010, "0.125"}, {2, 2011, "0.13"}, {3, 2010, "0.035"}, {7, 2010, "0.2426"},
              {5, 2010, "0.15"}, {6, 2011, "0.27"}});
  }
};

TEST_F(Blk021Nb2010Test, TheFiscalYearIsSplitIntoItsCalendarParts) {
  const struct {
    const char *start, *closingDate;
    std::vector<std::pair<int, const char*>> shown;
  } cases[] = {
      {"2010-07-01", "2011-06-30",
       {{1000, "2010-07-01 - 2011-06-30"}, {3120, "2010-07-01 - 2010-12-31"}, {3220, "2011-01-01 - 2011-06-30"},
        {3570, "2010-07-01 - 2010-12-31"}, {3690, "2011-01-01 - 2011-06-30"}, {3590, "6"}, {3710, "6"},
        {3135, "4,50"}, {3240, "4,60"}, {3480, "4,60"}, {3600, "12,50"}, {3720, "13,00"}, {1230, "24,26"},
        {1150, "85,00"}, {1120, "2010-07-01"}, {2110, "2010-07-01"}, {2230, "27,00"}}},
      {"2010-01-01", "2010-12-31",
       {{3120, "2010-01-01 - 2010-12-31"}, {3220, ""}, {3690, ""}, {3590, "12"}, {3710, ""}, {3240, "4,50"}}},
      {"2010-05-01", "2011-04-30", {{3590, "8"}, {3710, "4"}}},
      // Every month after the start year counts in the second part, also over more than two calendar years.
      {"2010-12-01", "2012-05-31", {{3590, "1"}, {3710, "17"}, {3220, "2011-01-01 - 2012-05-31"}}},
      {"2011-07-01", "2012-06-30", {{1150, "85,00"}}},
      {"2011-03-01", "2012-02-28", {{1150, "85,00"}}},
      {"2011-03-01", "2012-02-29", {{1150, "85,00"}}},
      {"2010-09-01", "2010-12-31", {{1150, "28,41"}}},
      {"2011-07-01", "2011-06-30", {{1000, ""}, {3120, ""}, {3590, ""}, {1230, ""}, {1150, ""}}},
  };
  for (const auto& c : cases) {
    SetDates(c.start, c.closingDate, "2010-06-30");
    ExpectShown(New119(), c.shown, c.start + std::string(" to ") + c.closingDate);
  }
}

TEST_F(Blk021Nb2010Test, ADissolutionWithinTheYearShortensTheAdjustmentAndItsDateIsMirrored) {
  C119& form = New119();
  ASSERT_TRUE(Type(form, 1160, "2011-03-31"));
  ExpectShown(form, {{2140, "2011-03-31"}, {1150, "63,80"}});
  ASSERT_TRUE(Type(form, 2140, "2012-01-31"));
  ExpectShown(form, {{1160, "2012-01-31"}, {1150, "85,00"}}, "a date after the closing date is ignored");
  ASSERT_TRUE(Type(form, 1130, "100000"));
  ExpectShown(form, {{2120, "100 000"}, {1170, "2 975"}});
}

TEST_F(Blk021Nb2010Test, PremiumsAreCutWhileTheStandardComputationIsRounded) {
  C119& form = New119();
  ASSERT_TRUE(TypeAll(form, {{3130, "100001"}, {3370, "10000"}, {3410, "12"}, {3580, "3"}, {3590, "6"},
                             {3560, "1000"}, {2120, "1234567"}}));
  ExpectShown(form, {{3140, "4 500"}, {3490, "461"}, {3610, "225"}, {3790, "775"}, {1050, "775"},
                     {2150, "43 200"}, {2160, "43 200"}, {2180, "6 480"}});
  ASSERT_TRUE(Type(form, 3480, "4,5"));
  ExpectShown(form, {{3490, "451"}, {3530, "200"}, {3540, "651"}, {1040, "651"}});
}

TEST_F(Blk021Nb2010Test, TheAdjustmentMovesBetweenBasesAAndBAndOnlyTheDeclarationTaxGoesNegative) {
  C119& form = New119();
  ASSERT_TRUE(Type(form, 1070, "100000"));
  ExpectShown(form, {{1200, "100 000"}, {1210, "100 000"}, {1220, "0"}, {1240, "24 260"}, {1270, "24 260"},
                     {1300, "0"}});
  ASSERT_TRUE(Type(form, 3340, "5000"));
  ExpectShown(form, {{1020, "5 000"}, {1030, "-5 000"}, {1200, "100 000"}, {1210, "105 000"}, {1220, "-5 000"},
                     {1240, "24 260"}, {1270, "25 473"}, {1300, "-1 213"}, {1310, "-1 213"}, {1320, "-1 213"}});
  ASSERT_TRUE(TypeAll(form, {{1070, ""}, {1190, "12000"}}));
  ExpectShown(form, {{1200, "-12 000"}, {1240, "0"}, {1270, "0"}});
}

TEST_F(Blk021Nb2010Test, TheTaxesReachTheTaxComputationOnlyFromItsSingleSource) {
  auto& computation = CreateAs<CBlk074>(kTypeBlk074);
  C119& form = New119();
  ASSERT_TRUE(TypeAll(form, {{1070, "10000"}, {2190, "100000"}}));
  EXPECT_EQ(Read(computation, CBlk074::kPayrollTax), "2 426");
  EXPECT_EQ(Read(computation, CBlk074::kYieldTax), "945") << "3,5 % of 100 000 is 3 500 at 27 %";
  C119& second = New119();
  ASSERT_TRUE(Type(second, 1070, "20000"));
  ASSERT_TRUE(Type(form, 1070, "30000"));
  EXPECT_EQ(Read(computation, CBlk074::kPayrollTax), "2 426") << "beside a second 119 neither is taken";
  Delete(second);
  ASSERT_TRUE(Type(form, 1070, "30000"));
  EXPECT_EQ(Read(computation, CBlk074::kPayrollTax), "7 278");
}

TEST_F(Blk021Nb2010Test, ThreeAccountPairsAreProposedAgainstTheBookedBalances) {
  for (const int32_t account : {7533, 7532, 7550, 2944}) AddAccount(account, "Konto", "0");
  AddAccount(2514, "Särskild löneskatt", "-1000");
  AddAccount(2943, "Deklarationspost", "0");
  C119& form = New119();
  ExpectShown(form, {{1250, "7533"}, {1260, "2514"}, {1280, "7532"}, {1290, "2943"}, {2280, "7550"}, {2290, "2944"}});
  ASSERT_TRUE(TypeAll(form, {{1070, "10000"}, {3340, "1000"}, {2250, "300"}}));
  // The tax on base A less the 1 000 booked, the negative declaration item's tax, the yield tax.
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2514 K 1668.00", "7533 D 1668.00", "2943 D -242.00",
                                                          "7532 K -242.00", "2944 K 300.00", "7550 D 300.00"}));
  ASSERT_TRUE(TypeAll(form, {{1070, ""}, {3340, ""}, {2250, ""}}));
  EXPECT_TRUE(ProposalRows(form).empty());
}

TEST_F(Blk021Nb2010Test, TheTransferFileGetsBaseAAndTheYieldBasesWithTheCompanysCodes) {
  C119& form = New119();
  ASSERT_TRUE(TypeAll(form, {{1190, "700"}, {2120, "100000"}, {2190, "100000"}}));
  const auto balances = [&form] {
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    form.GetSruBalances(count, codes, amounts);
    std::string text = std::to_string(count);
    for (size_t i = 0; i < codes.size(); ++i) text += " " + codes[i].str() + "=" + amounts[i].GetText(0, ',', 0).str();
    return text;
  };
  // The opening balance 100 000 (mirrored into 1130) is deducted at 3,5 % × 85 %: 2 975.
  EXPECT_EQ(balances(), "3 1.5=-3675,00 1.6=3500,00 1.7=3500,00");
  SetCompanyType(kCustomerTypePartnership);
  ASSERT_TRUE(TypeAll(form, {{1190, ""}, {1070, "2975"}}));
  EXPECT_EQ(balances(), "3 71=0,00 72=3500,00 74=3500,00");
  ASSERT_TRUE(Type(form, 1070, "2974"));
  EXPECT_EQ(balances(), "3 78=-1,00 72=3500,00 74=3500,00");
}

TEST_F(Blk021Nb2010Test, ANewYearCarriesANegativeBaseAndKeepsTheDeclarationItemFor123) {
  C119& form = New119();
  ASSERT_TRUE(TypeAll(form, {{1190, "12000"}, {3340, "8000"}, {1070, "5000"}}));
  ExpectShown(form, {{1200, "-7 000"}, {1210, "1 000"}, {1240, "0"}, {1270, "242"}, {1310, "-242"}});
  NewYear("2011-07-01", "2012-06-30", "2011-06-30");
  ExpectShown(form, {{1190, "7 000"}, {1070, ""}, {3340, ""}, {1310, ""}, {1260, ""}});
  EXPECT_EQ(form.KeptDeclarationItem().GetText(0, ',', 0).str(), "-242");
  ASSERT_TRUE(Type(form, 1190, "-5"));
  NewYear("2012-07-01", "2013-06-30", "2012-06-30");
  EXPECT_EQ(Read(form, 1190), "") << "a base of 0 or more carries nothing";
}

TEST_F(Blk021Nb2010Test, OlderClosingFilesFoldTheOldAdjustmentIntoThePremiumAdjustment) {
  C119& form = New119();
  ASSERT_TRUE(TypeAll(form, {{3340, "300"}, {3210, "700"}}));
  const std::string newest = SaveRecord(form);
  const struct {
    int32_t version;
    const char *adjustment, *old;
  } cases[] = {{104, "1 000", ""}, {105, "300", "700"}, {119, "300", "700"}};
  for (const auto& c : cases) {
    int loaded = 0;
    CBlkData& read = LoadRecord(kTypePayrollTax2010Broken, RecordOfVersion(newest, c.version), c.version, loaded);
    EXPECT_EQ(loaded, 1);
    loadingFileVersion = c.version;
    read.UpgradeOldData();
    loadingFileVersion = -1;
    ExpectShown(read, {{3340, c.adjustment}, {3210, c.old}}, std::to_string(c.version));
  }
}

TEST_F(Blk021Nb2010Test, ItsValuesComeBackFromTheClosingFileAndItsFindingsReachTheClosingCheck) {
  AddAccount(7532, "Löneskatt", "0");
  AddAccount(2943, "Deklarationspost", "0");
  C119& form = New119();
  ASSERT_TRUE(TypeAll(form, {{1070, "10000"}, {3340, "1000"}, {3130, "1000"}, {1160, "2011-03-31"}}));
  PutInTree(form, "H7");
  ReopenClosing();
  CBlkData* read = First(kTypePayrollTax2010Broken);
  ASSERT_NE(dynamic_cast<C119*>(read), nullptr);
  ExpectShown(*read, {{1070, "10 000"}, {3340, "1 000"}, {3140, "45"}, {1160, "2011-03-31"}, {1300, "-243"},
                      {1280, "7532"}, {3220, "2011-01-01 - 2011-06-30"}});
  SetDates("2011-01-01", "2011-12-31", "2010-12-31");
  // 1300 against its account 7532, the proposal it makes, and the broken-year form in a calendar year.
  std::vector<std::string> ids;
  for (const std::string& row : ClosingCheckRows()) ids.push_back(row.substr(0, row.find('|')));
  EXPECT_EQ(ids, (std::vector<std::string>{"38", "21", "18"}));
}

}  // namespace
