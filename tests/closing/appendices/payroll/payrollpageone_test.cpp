// The first page that the special payroll tax forms of the first generation share, on a form of its own that runs
// the page's steps in their order over the closing's fiscal year: the layout's lint, the payroll tax with its
// deduction on the pension provision, the adjusted 85 % and the yield-tax fraction by days (leap years, a broken
// year, a full dissolution), the bases cut to hundreds, the endowment insurance, the mirrored dates and balances,
// the codes for the transfer file, the proposal and the carry into a new year.

#include <string>
#include <vector>

#include "closing/appendices/payroll/payrollpageone.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/forms/kit/ratefile.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

namespace payrollpageone_test {

// The page alone, computed as the calendar-year form computes it over the fiscal year.
class CPageOneForm : public CBlkData2 {
  DECLARE_DYNCREATE(CPageOneForm)

 public:
  CPageOneForm() { page.Bind(*this); }
  void Calculate(int group, int fieldId) override {
    page.CheckAccounts(group, fieldId);
    if (page.MirrorDissolutionDate(fieldId)) ComputeFractions();
    page.ComputeForeignInsurance(fieldId);
    if (group != CPayrollPageOne::kYieldBaseGroup) {
      page.ComputePayrollTax(fieldId);
      page.ComputeYieldTax();
    }
    page.ComputeYieldLiability();
  }
  // The page alone, without the header and footer pages.
  const int* GetPageList(int /*printer*/) override {
    static const int kPages[] = {196, -1};
    return kPages;
  }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override {
    return page.ProposeClosingTransactions(lines);
  }
  void ComputeFractions() {
    const CBaseBokfData* closing = GetClosingData();
    page.ComputeYearFractions(closing->fiscalYearStart, closing->fiscalYearEnd);
  }

  CPayrollPageOne page;
};

IMPLEMENT_DYNCREATE(CPageOneForm, CBlkData2)

// The page's form stands in the catalog for the calendar-year form while a test runs.
constexpr int kPageOneType = 94;

class PayrollPageOneTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    previous_ = SetFormClass(kPageOneType, RUNTIME_CLASS(CPageOneForm));
    // The yield rate (key 3), the yield-tax rate (5) and the payroll-tax rate (7).
    const struct {
      int key, year;
      const char* fraction;
    } rates[] = {{3, 2004, "0.03"}, {3, 2005, "0.03"}, {5, 2005, "0.15"}, {7, 2005, "0.2426"}, {3, 2007, "0.035"}};
    std::string file;
    for (const auto& rate : rates)
      file += "#" + GetKeyName(rate.key) + " " + std::to_string(rate.year) + " " + rate.fraction + "\r\n";
    WriteRates(file);
  }
  void TearDown() override {
    SetFormClass(kPageOneType, previous_);
    AppendixBench::TearDown();
  }
  // A new page over the fiscal year from start to end, its year values and fractions fetched.
  CPageOneForm& NewPage(const char* start, const char* end) {
    SetDates(start, end, "2004-12-31");
    CPageOneForm& form = CreateAs<CPageOneForm>(kPageOneType);
    form.page.SetUpYearValues(closing.fiscalYearStart);
    form.ComputeFractions();
    form.Calculate(0, 0);
    return form;
  }
  std::vector<std::string> SruRows(const CPageOneForm& form) {
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    form.page.GetSruBalances(count, codes, amounts);
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
      rows.push_back(std::string(codes[size_t(i)].str()) + "|" +
                     (amounts[size_t(i)].IsNull() ? "" : amounts[size_t(i)].GetText(0, ',', 0).str()));
    return rows;
  }

 private:
  const CRuntimeClass* previous_ = nullptr;
};

TEST_F(PayrollPageOneTest, TheLayoutShowsEveryFieldOfThePageAndPassesTheLint) {
  RegisterLayoutResources();
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  ExpectLayoutPassesLint(196, form, {});
}

TEST_F(PayrollPageOneTest, ThePageIsDrawnWithItsAmountsAndPrinted) {
  AddAccount(2514, "Skuld löneskatt", "0");
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  form.page.SetCarriedPremiums(CNum0(10000), CNum0(20000));
  ASSERT_TRUE(TypeAll(form, {{1002, "2514"}, {1006, "5000"}, {1014, "100000"}, {1013, "2005-06-30"},
                             {26010, "1000000"}, {1035, "100"}}));
  const CFormPagePicture picture(form, 1, "payrollpageone.png");
  ASSERT_TRUE(picture.Written());
  for (const int id : {1002, 1004, 1006, 1012, 1013, 1014, 1015, 1016, 1017, 1021, 1024, 1027, 1029, 1030, 1034,
                       26000, 1033, 26010, 26030, 26060, 1037})
    EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "payrollpageone.pdf"));
}

TEST_F(PayrollPageOneTest, AWholeYearFetchesItsRatesAndStartDates) {
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  ExpectShown(form, {{1015, "3,00"}, {1031, "3,00"}, {12234, "3,00"}, {1023, "24,26"}, {1032, "15,00"},
                     {26050, "27,00"}, {1016, "85,00"}, {1012, "2005-01-01"}, {1028, "2005-01-01"}});
  EXPECT_EQ(form.page.YieldFraction(), 1.0);
  form.page.ClearYearValues();
  ExpectShown(form, {{1015, ""}, {1031, ""}, {1023, ""}, {1012, ""}, {1028, ""}, {12234, "3,00"}, {26050, "27,00"}});
}

TEST_F(PayrollPageOneTest, ThePayrollTaxRunsFromThePremiumsToTheLiability) {
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  form.page.SetCarriedPremiums(CNum0(10000), CNum0(20000));
  ASSERT_TRUE(TypeAll(form, {{1006, "5000"}, {1014, "100000"}, {1026, "5000"}}));
  ExpectShown(form, {{1017, "2 550"}, {1019, "32 450"}, {1021, "32 450"}, {1022, "32 450"}, {1024, "7 872"},
                     {1027, "2 872"}, {1030, "100 000"}});
  ASSERT_TRUE(TypeAll(form, {{1030, "0"}, {1020, "40000"}}));
  ExpectShown(form, {{1014, "0"}, {1017, "0"}, {1021, "-5 000"}, {1022, ""}, {1024, "0"}, {1027, "-5 000"}});
}

TEST_F(PayrollPageOneTest, TheAdjustedPercentAndTheYieldFractionCountDaysUpToAFullDissolution) {
  const struct {
    const char *start, *end, *dissolution, *adjusted;
    double fraction;
  } cases[] = {
      {"2005-01-01", "2005-12-31", "2005-06-30", "42,15", 181.0 / 365},
      {"2004-01-01", "2004-12-31", "2004-06-30", "42,26", 182.0 / 366},
      {"2005-01-01", "2005-12-31", "2006-01-01", "85,00", 1.0},  // after the year: no dissolution
      {"2005-01-01", "2005-12-31", "2004-12-31", "85,00", 1.0},
      {"2007-07-01", "2008-06-30", "", "85,00", 1.0},            // the leap day lies in the second year
      {"2008-03-01", "2009-02-28", "", "85,00", 1.0},
      {"2007-09-01", "2007-12-31", "", "28,41", 122.0 / 365},
      {"2007-07-01", "2008-06-30", "2008-03-31", "63,86", 275.0 / 366},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.dissolution);
    CPageOneForm& form = NewPage(c.start, c.end);
    ASSERT_TRUE(Type(form, 1013, c.dissolution));
    ExpectShown(form, {{1029, c.dissolution}, {1016, c.adjusted}});
    EXPECT_DOUBLE_EQ(form.page.YieldFraction(), c.fraction);
  }
}

TEST_F(PayrollPageOneTest, DatesOfTheFiscalYearThatCannotHoldAPeriodEmptyThePercentages) {
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  ASSERT_TRUE(Type(form, 1029, "2005-06-30"));
  EXPECT_EQ(Read(form, 1013), "2005-06-30");
  ASSERT_TRUE(Type(form, 1029, ""));
  ExpectShown(form, {{1013, ""}, {1016, "85,00"}});
  form.page.ComputeYearFractions(CPDate(2005, 12, 31), CPDate(2005, 1, 1));
  ExpectShown(form, {{1016, ""}, {1032, ""}});
  EXPECT_EQ(form.page.YieldFraction(), 1.0);
}

TEST_F(PayrollPageOneTest, TheYieldBasesAreCutToHundredsTowardZero) {
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  ASSERT_TRUE(Type(form, 1030, "1234567"));
  ExpectShown(form, {{1034, "37 000"}, {26000, "37 000"}, {1033, "5 550"}, {1014, "1 234 567"}});
  ASSERT_TRUE(Type(form, 1030, "-5000"));
  ExpectShown(form, {{1034, "-100"}, {26000, "-100"}});
  ASSERT_TRUE(TypeAll(form, {{26010, "1000000"}}));
  ExpectShown(form, {{26030, "30 000"}, {26040, "30 000"}, {26060, "8 100"}});
  ASSERT_TRUE(TypeAll(form, {{26040, "20000"}, {1035, "1000"}, {1036, "500"}}));
  ExpectShown(form, {{26040, "20 000"}, {26060, "5 400"}, {1037, "5 885"}});
  ASSERT_TRUE(TypeAll(form, {{12234, "3,5"}, {26010, "1000000"}}));
  ExpectShown(form, {{26030, "35 000"}, {26040, "35 000"}, {26060, "9 450"}});
}

TEST_F(PayrollPageOneTest, TheTransferFileGetsTheBasesUnderTheCodesOfTheCompanyForm) {
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.4|0,00", "1.6|0,00", "1.7|0,00"}));
  // The deduction on the provision's opening balance (31 481) against a premium of the same amount.
  ASSERT_TRUE(TypeAll(form, {{1006, "31481"}, {1020, "5000"}, {1030, "1234567"}, {26010, "1000000"}}));
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.5|-5000,00", "1.6|37000,00", "1.7|30000,00"}));
  SetCompanyType(kCustomerTypePartnership);
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"78|-5000,00", "72|37000,00", "74|30000,00"}));
  ASSERT_TRUE(Type(form, 1020, ""));
  EXPECT_EQ(SruRows(form)[0], "71|0,00");
}

TEST_F(PayrollPageOneTest, TheProposalBringsBothLiabilityAccountsToTheForm) {
  AddAccount(2514, "Skuld löneskatt", "-8000");
  AddAccount(7533, "Löneskatt", "0");
  AddAccount(2518, "Skuld avkastningsskatt", "0");
  AddAccount(7534, "Avkastningsskatt", "0");
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  ASSERT_TRUE(TypeAll(form, {{1002, "2514"}, {1003, "7533"}, {1025, "10000"}}));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2514 K 2000.00", "7533 D 2000.00"}));
  ASSERT_TRUE(TypeAll(form, {{1000, "2518"}, {1001, "7534"}, {1035, "300"}}));
  EXPECT_EQ(ProposalRows(form).size(), 4u);
  ASSERT_TRUE(Type(form, 1025, "8000"));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2518 K 300.00", "7534 D 300.00"}));
}

TEST_F(PayrollPageOneTest, ANewYearCarriesANegativeBaseAndKeepsTheAccounts) {
  AddAccount(2514, "Skuld löneskatt", "0");
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  ASSERT_TRUE(TypeAll(form, {{1002, "2514"}, {1011, "-5000"}, {1013, "2005-06-30"}, {26010, "1000"}}));
  form.page.ClearValues();
  ExpectShown(form, {{1002, "2514"}, {1020, "5 000"}, {1011, ""}, {1021, ""}, {1013, ""}, {1029, ""}, {1012, ""},
                     {1015, ""}, {12234, ""}, {26050, ""}, {26010, ""}});
  ASSERT_TRUE(Type(form, 1011, "7000"));
  form.page.ClearValues();
  EXPECT_EQ(Read(form, 1020), "");
}

TEST_F(PayrollPageOneTest, AnOldFileTakesTheShownYieldBaseFromTheBase) {
  CPageOneForm& form = NewPage("2005-01-01", "2005-12-31");
  ASSERT_TRUE(Type(form, 1030, "1234567"));
  ASSERT_TRUE(Type(form, 26000, "5"));
  ExpectShown(form, {{26000, "5"}, {1033, "5 550"}});
  form.page.TakeYieldBaseOfOldFile();
  EXPECT_EQ(Read(form, 26000), "37 000");
}

}  // namespace payrollpageone_test
