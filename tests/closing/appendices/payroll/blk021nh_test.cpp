// The calendar-year payroll-tax forms 021NH, 021NH_2008 and 021NH_2009 on the bench: the year values by the
// fiscal year (ages, rates of the start year, 12 months), the premiums of page 2 carried to page 1 through the
// payroll tax, the yield tax scaled by a full dissolution, a broken year left alone and reported by the closing
// check, the locked closing of the later editions, page 2's header, the proposal, the codes for the transfer file,
// the new year's carry, an older file, the closing file, and each form's pages drawn and printed.

#include <set>
#include <string>
#include <vector>

#include "closing/appendices/payroll/blk021nh.h"
#include "closing/appendices/payroll/payroll.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/kit/ratefile.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

namespace blk021nh_test {

// Runs the calendar-year forms against a rate file in which a key has the same rate in all years,
// so the expected amounts depend on the key and not on the year. New sets the closing's dates and
// fetches the year values in one step; tests that change dates, rates or the lock afterwards call
// UpdateHeader to see what the form takes over. SruRows turns the transfer file's codes and
// amounts into texts to compare.
class Blk021NHTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterPayrollTaxForms();
    // The keys have different rates, so a shown percentage points to one key: 6,00 and 4,00 are
    // keys 16 and 14, while 7,00 and 8,00 are keys 17 and 18. Key 2 is shown as 7,25 and used as
    // kronor per employee and month.
    SetRates({{0, "0.02"}, {1, "0.1"}, {2, "0.0725"}, {3, "0.03"}, {5, "0.15"}, {7, "0.2426"}, {14, "0.04"},
              {15, "0.05"}, {16, "0.06"}, {17, "0.07"}, {18, "0.08"}});
  }
  struct CRate {
    int key;
    const char* fraction;
  };
  // The same rates for every year from 1999 to 2011.
  void SetRates(const std::vector<CRate>& rates) {
    std::string file;
    for (int year = 1999; year <= 2011; ++year)
      for (const CRate& rate : rates)
        file += "#" + GetKeyName(rate.key) + " " + std::to_string(year) + " " + rate.fraction + "\r\n";
    WriteRates(file);
  }
  // A form made as "Skapa ny bilaga" makes it in a closing of the fiscal year.
  C021NHForm& New(int type, const char* start = "2005-01-01", const char* end = "2005-12-31") {
    // The dates belong to the closing, so making a second form also moves the year for the forms
    // already in it. The previous closing date is 2004-12-31 whichever year is asked for.
    SetDates(start, end, "2004-12-31");
    auto& form = CreateAs<C021NHForm>(type);
    form.FetchExternalValues();
    return form;
  }
  std::vector<std::string> SruRows(const C021NHForm& form) {
    // GetSruBalances fills the count and both lists; code and amount belong together by index,
    // which is how the rows are joined.
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    form.GetSruBalances(count, codes, amounts);
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
      rows.push_back(std::string(codes[size_t(i)].str()) + "|" + amounts[size_t(i)].GetText(0, ',', 0).str());
    return rows;
  }
};

constexpr int kTypes[] = {kType021NH, kType021NH_2008, kType021NH_2009};

// The upper limit is 69 for both 1999 and 2000 and has reached 70 in 2002 and 73 in 2005, and the
// two lower limits go from 22 to 21 in between. In these forms 1080 is an age limit; the
// closing-date heading is in 1090.
TEST_F(Blk021NHTest, TheAgeLimitsFollowTheStartYearAndTheWageLevelEditionHasNone) {
  const struct {
    const char *start, *end, *middle, *youngest, *oldest;
  } cases[] = {{"1999-01-01", "1999-12-31", "22", "22", "69"}, {"2000-01-01", "2000-12-31", "22", "22", "69"},
               {"2002-01-01", "2002-12-31", "21", "21", "70"}, {"2005-01-01", "2005-12-31", "21", "21", "73"}};
  for (const auto& c : cases)
    for (const int type : {kType021NH, kType021NH_2008}) {
      C021NHForm& form = New(type, c.start, c.end);
      ExpectShown(form, {{1080, c.middle}, {1081, c.youngest}, {24000, c.oldest}}, c.start);
    }
  C021NHForm& form2009 = New(kType021NH_2009, "2005-01-01", "2005-12-31");
  // These six fields are missing from the form altogether, not just empty, which is why the field
  // counts below are 81 and 87.
  for (const int id : {1080, 1081, 24000, 1053, 1054, 1056}) EXPECT_EQ(Read(form2009, id), "<none>") << id;
  // Header fields are left out of the count, so it covers what the form adds itself.
  const auto ownFields = [](CBlkData& form) {
    int count = 0;
    for (const auto& [id, field] : form.GetFields()) count += IsAppendixHeaderId(id) ? 0 : 1;
    return count;
  };
  EXPECT_EQ(ownFields(form2009), 81);
  EXPECT_EQ(ownFields(New(kType021NH)), 87);
}

TEST_F(Blk021NHTest, ACalendarYearFetchesItsYearValues) {
  for (const int type : kTypes) {
    SCOPED_TRACE(type);
    C021NHForm& form = New(type);
    ExpectShown(form, {{1015, "3,00"}, {1031, "3,00"}, {12234, "3,00"}, {1023, "24,26"}, {1032, "15,00"},
                       {1016, "85,00"}, {26050, "27,00"}, {1012, "2005-01-01"}, {1028, "2005-01-01"},
                       {1050, "2005"}, {1059, "2005"}, {1083, "2005"}, {1084, "2005"}, {1062, "12"},
                       {1063, "7,25"}, {1066, "2,00"}, {1069, "10,00"}});
    EXPECT_EQ(form.YieldFraction(), 1.0);
    // The 2009 edition rates its two worker rows by keys 17 and 18, the others by age with keys
    // 16, 14 and 15. The row for key 15, with its rate in 1054, is therefore read only for the age
    // editions.
    const bool wageLevels = type == kType021NH_2009;
    ExpectShown(form, {{1086, wageLevels ? "7,00" : "6,00"}, {1052, wageLevels ? "8,00" : "4,00"}});
    if (!wageLevels) {
      EXPECT_EQ(Read(form, 1054), "5,00");
    }
    // The closing is not locked here, so the header update fetches the year values again and
    // replaces the typed 5.
    ASSERT_TRUE(Type(form, 1062, "5"));
    form.UpdateHeader();
    EXPECT_EQ(Read(form, 1062), "12") << "a typed month count lasts until the next header update";
  }
}

TEST_F(Blk021NHTest, ThePremiumsOfPageTwoRunThroughThePayrollTaxToTheLiability) {
  for (const int type : kTypes) {
    SCOPED_TRACE(type);
    C021NHForm& form = New(type);
    // The age editions get 6 000 + 2 000 + 500 - 6 000 = 2 500, where 500 is 10 000 at 5 %; the
    // 2009 edition has no such row and gets 7 000 + 4 000 - 6 000 = 5 000.
    ASSERT_TRUE(TypeAll(form, {{1085, "100001"}, {1051, "50000"}, {1057, "-6000"}}));
    const bool ages = type != kType021NH_2009;
    if (ages) {
      ASSERT_TRUE(Type(form, 1053, "10000"));
    }
    // 100 001 × 6 % = 6 000,06 (7 000,07 at 7 %) and 50 000 × 4 % (8 %), cut to whole kronor.
    ExpectShown(form, {{1087, ages ? "6 000" : "7 000"}, {1055, ages ? "2 000" : "4 000"}});
    const char* workers = ages ? "2 500" : "5 000";
    ExpectShown(form, {{1058, workers}, {1004, workers}});
    // The three premiums are subtracted from the amount in 1060: 30 000 - 870 - 200 - 100 = 28
    // 830.
    ASSERT_TRUE(TypeAll(form, {{1060, "30000"}, {1061, "10"}, {1065, "10000"}, {1068, "1000"}}));
    // The TGL premium 10 × 12 × 7,25 and the sick-pension rows at 2 % and 10 %.
    ExpectShown(form, {{1064, "870"}, {1067, "200"}, {1070, "100"}, {1072, "28 830"}, {1005, "28 830"}});
    // With the sums of page 2 at 10 000 and 20 000 the payroll tax reads 7 872 and the liability 2 872.
    if (ages) {
      // The row that only the age editions have must be emptied as well, or its 500 would stay in
      // the sum and the common figures below would not hold for them.
      ASSERT_TRUE(Type(form, 1053, ""));
    }
    // The 10 employees are left in place, so 20 870 less the premium of 870 gives 20 000.
    ASSERT_TRUE(TypeAll(form, {{1085, ""}, {1051, ""}, {1057, "10000"}, {1060, "20870"}, {1065, ""}, {1068, ""},
                               {1006, "5000"}, {1014, "100000"}, {1026, "5000"}}));
    // The deduction is 100 000 × 3 % × 85 % = 2 550, and the base 10 000 + 20 000 + 5 000 - 2 550
    // = 32 450. At 24,26 % that is 7 872,37, cut to 7 872, and less the 5 000 in 1026 it leaves 2
    // 872.
    ExpectShown(form, {{1004, "10 000"}, {1005, "20 000"}, {1030, "100 000"}, {1017, "2 550"}, {1019, "32 450"},
                       {1021, "32 450"}, {1022, "32 450"}, {1024, "7 872"}, {1027, "2 872"}});
  }
}

TEST_F(Blk021NHTest, TheYieldTaxIsScaledByAFullDissolutionAndCutToHundreds) {
  C021NHForm& form = New(kType021NH);
  // 3 % of 1 234 567 is 37 037, cut to 37 000, and 15 % of the cut base is 5 550.
  ASSERT_TRUE(Type(form, 1030, "1234567"));
  ExpectShown(form, {{1034, "37 000"}, {26000, "37 000"}, {1033, "5 550"}, {1037, "5 550"}});
  // A negative base is cut towards zero: -150 becomes -100, not -200.
  ASSERT_TRUE(Type(form, 1030, "-5000"));
  EXPECT_EQ(Read(form, 1034), "-100");
  // 181 of 365 days make 30 000 into 14 876, cut to 14 800, and 85 % into 42,15 %.
  ASSERT_TRUE(TypeAll(form, {{1030, "1000000"}, {1029, "2005-06-30"}}));
  ExpectShown(form, {{1013, "2005-06-30"}, {1016, "42,15"}, {1034, "14 800"}});
  // The fraction itself keeps its full precision; only the percentage and the amounts are cut.
  EXPECT_DOUBLE_EQ(form.YieldFraction(), 181.0 / 365);
  // The insurance part is not scaled by the dissolution date: 3 % of 1 000 000 stays 30 000. Its
  // tax at 27 %, 8 100, is added to 15 % of 14 800, 2 220, for a total of 10 320.
  ASSERT_TRUE(Type(form, 26010, "1000000"));
  ExpectShown(form, {{26030, "30 000"}, {26040, "30 000"}, {26060, "8 100"}, {1037, "10 320"}});
  // In a leap year the same date gives 182 of 366 days and 42,26 %, so the year's real length is
  // the divisor.
  C021NHForm& leap = New(kType021NH_2008, "2004-01-01", "2004-12-31");
  ASSERT_TRUE(Type(leap, 1013, "2004-06-30"));
  ExpectShown(leap, {{1029, "2004-06-30"}, {1016, "42,26"}});
}

TEST_F(Blk021NHTest, ABrokenYearKeepsTheFormAndTheClosingCheckNamesTheRightForm) {
  C021NHForm& form = New(kType021NH);
  ASSERT_TRUE(TypeAll(form, {{1030, "1000000"}, {1029, "2005-06-30"}, {1025, "100"}}));
  PutInTree(form, "L1");
  // In the calendar year the check is silent, so the finding further down comes from the change of
  // dates alone.
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{});
  SetDates("2005-07-01", "2006-06-30", "2005-06-30");
  // The update leaves the old year's values and fraction as they were, instead of emptying them or
  // working them out for a year the form is not meant for.
  form.UpdateHeader();
  ExpectShown(form, {{1012, "2005-01-01"}, {1050, "2005"}, {1016, "42,15"}, {1034, "14 800"}, {1027, "100"}});
  const std::vector<std::string> findings = ClosingCheckRows();
  // The count is asserted first, since the next line reads the first finding. Only the start of
  // the text, the finding's number, is compared.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].substr(0, 3), "17|") << findings[0];
  // A new form in a year over two calendar years fetches the start year's rates alone; in a broken year within one
  // calendar year it fetches the year values once, and neither computes a fraction: the yield tax counts the whole
  // year, at the start year's rate rather than an empty one.
  C021NHForm& twoYears = New(kType021NH_2009, "2005-07-01", "2006-06-30");
  ExpectShown(twoYears, {{1015, "3,00"}, {1023, "24,26"}, {1063, "7,25"}, {1050, ""}, {1016, ""}, {1032, "15,00"}});
  C021NHForm& oneYear = New(kType021NH_2009, "2005-03-01", "2005-12-31");
  ExpectShown(oneYear, {{1015, "3,00"}, {1050, "2005"}, {1062, "12"}, {1016, ""}, {1032, "15,00"}});
  for (C021NHForm* broken : {&twoYears, &oneYear}) {
    ASSERT_TRUE(TypeAll(*broken, {{1030, "1000000"}, {1031, "3"}}));
    EXPECT_EQ(broken->YieldFraction(), 1.0);
    ExpectShown(*broken, {{1034, "30 000"}, {1033, "4 500"}});
  }
}

TEST_F(Blk021NHTest, TheLaterEditionsKeepTheirYearValuesInALockedClosing) {
  C021NHForm& first = New(kType021NH);
  C021NHForm& later = New(kType021NH_2008);
  // Both forms have their year values before the lock. Had the lock come first, there would be
  // nothing to show that the later edition keeps them.
  LockClosing();
  // The new rates differ from the old ones, so an old figure on a form means kept and a new one
  // means fetched. The later edition keeps 1015 and 1023, but the yield tax rate in 1032 goes to
  // 20,00 on both.
  SetRates({{3, "0.04"}, {5, "0.2"}, {7, "0.3"}});
  for (C021NHForm* form : {&first, &later}) form->UpdateHeader();
  ExpectShown(first, {{1015, "4,00"}, {1023, "30,00"}, {1032, "20,00"}, {1062, "12"}});
  ExpectShown(later, {{1015, "3,00"}, {1023, "24,26"}, {1032, "20,00"}, {1063, "7,25"}});
}

TEST_F(Blk021NHTest, PageTwoRepeatsTheHeaderWithThePageAfterPageOne) {
  SetDates("2005-01-01", "2005-12-31", "2004-12-31");
  for (const int type : kTypes) {
    SCOPED_TRACE(type);
    // The form is made without the fetch of external values: the copies on page 2 follow the
    // header fields as they are typed.
    auto& form = CreateAs<C021NHForm>(type);
    ASSERT_TRUE(TypeAll(form, {{10, "Bolaget AB"}, {30, "L2"}, {50, "3"}, {40, "Löneskatt"}}));
    ExpectShown(form, {{1073, "Bolaget AB"}, {1075, "L2"}, {1077, "4"}, {1076, "Löneskatt"},
                       {1090, "Saldo 2005-12-31"}, {1079, "Saldo 2004-12-31"}, {1078, ""}});
    ASSERT_TRUE(Type(form, 50, ""));
    EXPECT_EQ(Read(form, 1077), "");
    form.GetStatus().SetFinished();
    form.UpdateStatusText();
    // The later editions repeat the status text of field 110 on page 2, while the first edition
    // leaves the field empty.
    EXPECT_EQ(Read(form, 1091), type == kType021NH ? "" : Read(form, 110));
    EXPECT_FALSE(form.UsesAccountField());
    EXPECT_EQ(CNum0(form.GetTotal(0)), CNum0(0));
    const int* bands = form.GetCollapsedBands(0);
    // A null pointer has to stop the test here, because the next check reads four numbers through
    // it.
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(std::vector<int>(bands, bands + 4), (std::vector<int>{255, 255, 255, 255})) << "nothing collapses";
  }
}

TEST_F(Blk021NHTest, TheProposalAndTheTransferFileTakeTheTwoLiabilitiesAndTheThreeBases) {
  AddAccount(2514, "Skuld löneskatt", "-8000");
  AddAccount(7533, "Löneskatt", "0");
  AddAccount(2518, "Skuld avkastningsskatt", "-5550");
  AddAccount(7534, "Avkastningsskatt", "0");
  C021NHForm& form = New(kType021NH_2009);
  // The 31 481 in 1011 offsets the deduction, 1 234 567 × 3 % × 85 % cut to kronor, so the first
  // base is just the -5 000 from 1020. The yield tax is 5 550 on the 37 000 and 8 100 on the
  // insurances' 30 000; with 5 550 already booked on 2518, 8 100 is left to propose.
  ASSERT_TRUE(TypeAll(form, {{1002, "2514"}, {1003, "7533"}, {1000, "2518"}, {1001, "7534"}, {1025, "10000"},
                             {1030, "1234567"}, {1011, "31481"}, {1020, "5000"}, {26010, "1000000"}}));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2514 K 2000.00", "7533 D 2000.00", "2518 K 8100.00",
                                                          "7534 D 8100.00"}));
  // 1014 holds an amount, so moving to it adds no account to the list.
  for (const int id : {1003, 1000, 1014}) form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{7533, 2518})) << "the account fields alone";
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.5|-5000,00", "1.6|37000,00", "1.7|30000,00"}));
  SetCompanyType(kCustomerTypePartnership);
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"78|-5000,00", "72|37000,00", "74|30000,00"}));
  // An empty 1020 leaves the base at zero, and a partnership's code for a base that is not
  // negative is 71 instead of 78.
  ASSERT_TRUE(Type(form, 1020, ""));
  EXPECT_EQ(SruRows(form)[0], "71|0,00");
}

TEST_F(Blk021NHTest, ANewYearCarriesANegativeBaseAndTheFileKeepsTheForm) {
  AddAccount(2514, "Skuld löneskatt", "0");
  C021NHForm& form = New(kType021NH);
  ASSERT_TRUE(TypeAll(form, {{1002, "2514"}, {1018, "1000"}, {1020, "6000"}, {1085, "1000"}, {1061, "3"},
                             {1029, "2005-06-30"}, {1030, "1000000"}}));
  PutInTree(form, "L1");
  ReopenClosing();
  // The form is fetched anew after the reopening, and the cast confirms that the file gave back
  // the right class.
  auto* read = dynamic_cast<C021NHForm*>(First(kType021NH));
  ASSERT_NE(read, nullptr);
  // 60 + (-261) - 12 645 + 1 000 - 6 000: the deduction at 42,15 % of 85 % for half a year.
  ExpectShown(*read, {{1002, "2514"}, {1018, "1 000"}, {1017, "12 645"}, {1021, "-17 846"}, {1085, "1 000"},
                      {1087, "60"}, {1064, "261"}, {1061, "3"}, {1013, "2005-06-30"}, {1034, "14 800"},
                      {1016, "42,15"}});
  EXPECT_DOUBLE_EQ(read->YieldFraction(), 181.0 / 365) << "taken from the stored date after the load";
  NewYear("2006-01-01", "2006-12-31", "2005-12-31");
  // The base of -17 846 becomes a positive 17 846 in 1020. The age limit is still the old year's
  // 73 until the header is updated, which also brings back the full 85,00 in place of the
  // dissolution's 42,15.
  ExpectShown(*read, {{1002, "2514"}, {1020, "17 846"}, {1018, ""}, {1085, ""}, {1061, ""}, {1013, ""},
                      {1030, ""}, {24000, "73"}});
  read->UpdateHeader();
  ExpectShown(*read, {{24000, "74"}, {1050, "2006"}, {1016, "85,00"}, {1062, "12"}, {1021, "-17 846"}});
  // The base is now 20 000 - 17 846 = 2 154. With no negative amount to carry, clearing the values
  // leaves 1020 empty.
  ASSERT_TRUE(Type(*read, 1018, "20000"));
  read->ClearValues();
  EXPECT_EQ(Read(*read, 1020), "");
}

// The form as loaded, with the shown base it holds when the recalculation after the load starts.
class CLoadProbe021NH : public CBlk021NH {
 public:
  void RecalculateAll() override {
    // The field is read before the base class recalculates, since that step overwrites the shown
    // base and would hide what the load had put there.
    char text[64] = {};
    GetFieldText(CPayrollPageOne::kYieldBaseShown, nullptr, nullptr, text, sizeof text, nullptr);
    shownBaseBeforeRecalculation = text;
    CBlk021NH::RecalculateAll();
  }
  // Holds the text from the latest recalculation, so it has to be read directly after AfterLoad.
  std::string shownBaseBeforeRecalculation;
};

TEST_F(Blk021NHTest, AFileOfVersion67TakesTheShownYieldBaseFromTheBaseBeforeTheRecalculation) {
  SetDates("2005-01-01", "2005-12-31", "2004-12-31");
  for (const int version : {67, 68}) {
    CLoadProbe021NH form;
    ASSERT_TRUE(Type(form, 1031, "3"));
    ASSERT_TRUE(Type(form, 1030, "1234567"));
    // The shown base is set to a value that differs from 1034, as a stored file might have it, so
    // that a copy made by the load can be seen.
    ASSERT_TRUE(Type(form, 26000, "5"));
    EXPECT_EQ(Read(form, 1034), "37 000");
    // The version is set just around AfterLoad and put back to -1, so the checks and the next
    // round do not run as part of a load.
    loadingFileVersion = version;
    form.AfterLoad(0);
    loadingFileVersion = -1;
    EXPECT_EQ(form.shownBaseBeforeRecalculation, version == 67 ? "37 000" : "5") << version;
    // Both versions end at 37 000 once everything is recalculated; only the text caught by the
    // probe shows that version 67 was corrected earlier.
    EXPECT_EQ(Read(form, 26000), "37 000");
  }
}

TEST_F(Blk021NHTest, EachFormsPagesPassTheLintShowTheirAmountsAndPrint) {
  RegisterLayoutResources();
  AddAccount(2514, "Skuld löneskatt", "0");
  const struct {
    int type, secondPage;
    const char* name;
  } forms[] = {{kType021NH, 198, "blk021nh"}, {kType021NH_2008, 211, "blk021nh_2008"},
               {kType021NH_2009, 216, "blk021nh_2009"}};
  for (const auto& entry : forms) {
    SCOPED_TRACE(entry.name);
    C021NHForm& form = New(entry.type);
    // Fields are sorted to a page by id: 1050 up to 25999 is page 2, except the insurance rate,
    // which lies in that range but is on page 1. Each set is then handed to the lint of the other
    // page as the ids it may lack.
    std::set<int> onPageOne, onPageTwo;
    for (const auto& [id, field] : form.GetFields())
      (id >= 1050 && id < 26000 && id != CPayrollPageOne::kInsuranceRate ? onPageTwo : onPageOne).insert(id);
    // The three editions share layout 196 as page 1 and differ in the second page alone.
    ExpectLayoutPassesLint(196, form, onPageTwo);
    ExpectLayoutPassesLint(entry.secondPage, form, onPageOne);
    // The amounts are chosen so that the fields checked below all get a text; an empty field would
    // leave no dark pixels and look like a drawing error.
    ASSERT_TRUE(TypeAll(form, {{10, "Bolaget AB"}, {50, "11"}, {1002, "2514"}, {1085, "100000"}, {1051, "50000"},
                               {1061, "10"}, {1065, "10000"}, {1068, "1000"}, {1057, "500"}, {1060, "9000"},
                               {1071, "100"}, {1014, "100000"}, {1026, "50"}, {26010, "100000"}}));
    const CFormPagePicture first(form, 1, std::string(entry.name) + "_page1.png");
    ASSERT_TRUE(first.Written());
    for (const int id : {1002, 1004, 1005, 1017, 1024, 1027, 1034, 26030, 1037})
      EXPECT_GT(first.DarkPixels(first.FieldRect(id)), 20) << "page 1 field " << id;
    const CFormPagePicture second(form, 2, std::string(entry.name) + "_page2.png");
    ASSERT_TRUE(second.Written());
    for (const int id : {1073, 1077, 1050, 1085, 1086, 1087, 1058, 1062, 1063, 1064, 1067, 1070, 1072})
      EXPECT_GT(second.DarkPixels(second.FieldRect(id)), 20) << "page 2 field " << id;
    for (const int page : {1, 2})
      EXPECT_TRUE(PrintFormPageToPdf(form, page, std::string(entry.name) + "_page" + std::to_string(page) + ".pdf"));
  }
}

}  // namespace blk021nh_test
