// The Fora form of 2011 (124) on the bench: default accounts, the base amounts and rates of the year, rounded
// premiums, the settlement split into its rows (apart, together, and with differences that cancel out), the
// accrual with the premiums paid at filing, the declaration item's change against last year's from form 116,
// the proposal, the new year, the closing file and the closing check.

#include <string>
#include <vector>

#include "closing/appendices/socialfees/upplupnasocavg2010.h"
#include "closing/appendices/socialfees/upplupnasocavg2011.h"
#include "tests/closing/appendices/socialfees/socialfeebench.h"

namespace {

using C124 = CBlkUpplupnaSocAvg_2011;

class Fora2011Test : public SocialFeeBench {
 protected:
  C124& New124() { return NewForm<C124>(kTypeUpplupnaSocAvg_2011); }
  // Rates typed; row 1 (insurance) and row 10 (SAF-LO pension) at 100 % on both pages.
  C124& Typed124() {
    C124& form = New124();
    EXPECT_TRUE(
        TypeAll(form, {{C124::kUpdateRates, "N"}, {1240, "100"}, {1330, "100"}, {3230, "100"}, {3320, "100"}}));
    return form;
  }
  void AddFeeAccounts() {
    for (const int32_t account : {7571, 7572, 1689, 1688, 2951, 2959}) AddAccount(account, "Avgifter", "0");
  }
};

TEST_F(Fora2011Test, DefaultAccountsComeFromBaseAccountsMappedOnce) {
  AddAccount(2951, "Upplupna avgifter", "0");
  AddAccount(7571, "Försäkringsavgifter", "0");
  AddAccount(7579, "Försäkringsavgifter, andra", "0", nullptr, 7571);
  C124& form = New124();
  ExpectShown(form, {{1830, "2951"}, {3780, "2951"}, {1790, ""}, {1850, ""}, {3730, ""}});
  ASSERT_TRUE(TypeAll(form, {{1790, "7571"}, {1810, "7579"}}));
  ExpectShown(form, {{3730, "7571"}, {3780, "2951"}});
  services.trackedAccounts.clear();
  for (const int id : {1810, 1820, 3730, 1020}) form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{7579, 7571}));
}

TEST_F(Fora2011Test, BaseAmountsAndRatesAreTheFiscalYearEndsYears) {
  SetRates({{39, 2011, "428"}, {40, 2011, "519.3"}, {20, 2011, "0.0123"}, {17, 2011, "0.035"}, {38, 2011, "0.02"}});
  C124& form = New124();
  ExpectShown(form, {{1920, "År 2011"}, {1870, "42 800"}, {1890, "321 000"}, {1880, "51 930"}, {1900, "389 475"},
                     {1240, "1,23"}, {3230, "1,23"}, {1330, "3,50"}, {3320, "3,50"}, {1420, "2,00"}, {3410, "2,00"}});
  EXPECT_FALSE(FieldEnabled(form, 3230));
  EXPECT_TRUE(FieldEnabled(form, 1320)) << "row 9's rate is always typed";
  ASSERT_TRUE(Type(form, C124::kUpdateRates, "N"));
  EXPECT_TRUE(FieldEnabled(form, 3230) && FieldEnabled(form, 1870));
  ASSERT_TRUE(TypeAll(form, {{1240, "9"}, {1870, "1"}, {1320, "4"}}));
  EXPECT_EQ(Read(form, 3310), "") << "row 9 is not copied to page 2";
  ASSERT_TRUE(Type(form, C124::kUpdateRates, "J"));
  ExpectShown(form, {{1240, "1,23"}, {1870, "42 800"}, {1320, "4,00"}});
  LockClosing();
  SetRates({{20, 2011, "0.05"}});
  form.UpdateHeader();
  EXPECT_EQ(Read(form, 1240), "1,23") << "a locked closing keeps its rates";
}

TEST_F(Fora2011Test, PremiumsAreRoundedAndEmptyWagesGiveZero) {
  C124& form = Typed124();
  ASSERT_TRUE(TypeAll(form, {{1040, "1000000"}, {1270, "0,07"}, {3020, "999"}, {3250, "0,05"}}));
  ExpectShown(form, {{1480, "700"}, {1470, "0"}, {3470, "0"}, {3700, "0"}});
}

TEST_F(Fora2011Test, TheSettlementIsSplitApartOrTogether) {
  const struct {
    const char* together;
    std::vector<std::pair<int, const char*>> shown;
  } cases[] = {
      {"N", {{1730, "14 000"}, {1780, "1 000"}, {1930, ""}, {1950, "2 000"}, {1940, "3 000"}, {1960, ""},
             {3830, "3 000"}, {3750, "3 000"}, {3820, "-2 000"},
             {1911, "Avgår prel inbetalda försäkr AGS,TGL,TFA etc"},
             {1913, "1)"}, {1914, "Summa skuld Fora försäkringsavg"}}},
      {"J", {{1730, "14 000"}, {1780, "2 000"}, {1770, ""}, {1930, "2 000"}, {1950, "0"}, {1940, ""}, {1960, ""},
             {1911, "Avgår prel inbetalda premier"}, {1913, ""}, {1914, "Summa skuld Fora"},
             {1917, "Summa fordran Fora"}, {1916, ""}, {1760, ""}}},
  };
  for (const auto& c : cases) {
    C124& form = Typed124();
    ASSERT_TRUE(TypeAll(form, {{1020, "10000"}, {1110, "4000"}, {1750, "12000"}, {1770, "1000"},
                               {C124::kSettlementPaidAtFiling, c.together}}));
    ExpectShown(form, c.shown, c.together);
    EXPECT_EQ(FieldEnabled(form, 1770), std::string(c.together) == "N");
  }
}

TEST_F(Fora2011Test, DifferencesThatCancelOutStillFillTheRowsAndTheDeclarationItem) {
  C124& form = Typed124();
  ASSERT_TRUE(TypeAll(form, {{1020, "1000"}, {1110, "1000"}, {1750, "500"}, {1770, "1500"}, {3090, "2000"}}));
  ExpectShown(form, {{1780, "0"}, {1930, "500"}, {1960, "500"}, {1940, ""}, {1950, ""}, {3820, "500"},
                     {3830, "1 500"}, {3840, "2 000"}, {3750, "1 500"}});
}

TEST_F(Fora2011Test, TheAccrualWithPremiumsPaidAtFilingHoldsAllInOneRow) {
  C124& form = Typed124();
  ASSERT_TRUE(TypeAll(form, {{3000, "700"}, {3090, "300"}, {C124::kAccrualPaidAtFiling, "J"}}));
  ExpectShown(form, {{3700, "1 000"}, {3800, "1 000"}, {3970, ""}, {3720, ""}, {3810, ""}, {3820, ""}, {3830, ""},
                     {3840, "1 000"}, {4003, "Summa skuld Fora"}, {4001, ""}, {4009, ""}, {3750, "0"}});
  ASSERT_TRUE(Type(form, C124::kAccrualPaidAtFiling, "N"));
  ExpectShown(form, {{3970, "700"}, {3720, "300"}, {3810, "300"}, {3750, "300"},
                     {4011, "3) Belopp på denna rad överförs till rad 3 i beräkningsbilagan för löneskatt"}});
}

TEST_F(Fora2011Test, TheChangeOfTheDeclarationItemIsAnIncreaseOrADecrease) {
  const struct {
    const char *item, *previous, *increase, *decrease;
  } cases[] = {{"5000", "8000", "", "3 000"}, {"8000", "5000", "3 000", ""}, {"5000", "5000", "0", ""}};
  for (const auto& c : cases) {
    C124& form = Typed124();
    ASSERT_TRUE(TypeAll(form, {{3090, c.item}, {3960, c.previous}}));
    ExpectShown(form, {{3750, Read(form, 3720).c_str()}, {3770, c.increase}, {3771, c.decrease}}, c.item);
  }
}

TEST_F(Fora2011Test, LastYearsItemComesFromTheOne116OrWhatItKept) {
  auto& previous = NewForm<CBlkUpplupnaSocAvg_2010>(kTypeUpplupnaSocAvg_2010);
  ASSERT_TRUE(TypeAll(previous, {{1640, "N"}, {2010, "1234"}, {2080, "100"}}));
  EXPECT_EQ(Read(New124(), 3960), "1 234");
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  EXPECT_EQ(Read(New124(), 3960), "1 234") << "the item the new year set aside";
  NewForm<CBlkUpplupnaSocAvg_2010>(kTypeUpplupnaSocAvg_2010);
  EXPECT_EQ(Read(New124(), 3960), "") << "two forms 116: none is taken";
}

TEST_F(Fora2011Test, TheProposalBringsTheLiabilityAccountToTheForm) {
  AddFeeAccounts();
  const struct {
    const char* ledger;
    std::vector<std::string> rows;
  } cases[] = {{"-5000", {"2951 K 2000.00", "7571 D 2000.00"}}, {"-7000", {}}};
  for (const auto& c : cases) {
    GetKontoHanterare().FindAccount(2951)->bookedBalance.SetText(c.ledger, '.', 0);
    GetKontoHanterare().InvalidateTotals();
    C124& form = Typed124();
    ASSERT_TRUE(TypeAll(form, {{1020, "4000"}, {3000, "3000"}}));
    EXPECT_EQ(ProposalRows(form), c.rows) << c.ledger;
  }
}

TEST_F(Fora2011Test, TheNewYearMovesTheItemBackAndTheFileKeepsTheForm) {
  AddAccount(2959, "Upplupen pension", "0");
  AddAccount(7572, "Pensionsavgifter", "0");
  C124& form = Typed124();
  ASSERT_TRUE(TypeAll(form, {{3090, "6000"}, {1140, "Egen"}, {1360, "100"}, {1580, "2"}, {1860, "2959"}}));
  PutInTree(form, "G1");
  ReopenClosing();
  auto* read = dynamic_cast<C124*>(First(kTypeUpplupnaSocAvg_2011));
  ASSERT_NE(read, nullptr);
  ExpectShown(*read, {{3750, "6 000"}, {1140, "Egen"}, {1680, "2"}, {1010, "N"}, {3880, "2"}});
  EXPECT_EQ(ClosingCheckRows().size(), 2u) << "the proposal, and the change 6 000 against account 2959";
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  ExpectShown(*read, {{3960, "6 000"}, {3750, "0"}, {3771, "6 000"}, {3770, ""}, {1140, ""}, {1580, ""},
                      {1240, "100,00"}, {1860, "2959"}, {1000, "2012-01-01 - 2012-12-31"}});
}

}  // namespace
