// The tax computation on the bench: the booked column from the ledger and from its source forms, the simulations,
// the final tax and its payment split, the rate, the shared loss, the sources of the payroll and yield taxes, the
// refetch after an account changed, "Föreslå", the buttons, the presence checks behind them, and its page and values
// through the closing file.

#include "closing/appendices/taxforms/formvariants.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "tests/closing/appendices/taxforms/taxbench.h"

namespace {

class Blk074Test : public TaxBench {
 protected:
  CBlk074& NewComputation() { return CreateAs<CBlk074>(kTypeBlk074); }
  CTaxTestForm& Source(int type, const char* total) {
    auto& form = CreateTest(type);
    form.total = Amount(total);
    return form;
  }
};

TEST_F(Blk074Test, TheBookedColumnTakesTheLedgerAndItsSources) {
  const CTaxTestTypes stand_ins({kTypeBlk072, kTypeBlk073, kTypeBlk064, kTypeBlk110});
  AddAccount(3010, "Försäljning", "-1000005");
  Source(kTypeBlk072, "5000");
  Source(kTypeBlk073, "12000");
  Source(kTypeBlk064, "0").SetFieldText(10193, "1234,50", 1);
  Source(kTypeBlk110, "0").SetFieldText(1320, "800", 1);
  NewForm015WithLoss("50000");
  auto& form = NewComputation();
  ExpectShown(form, {{CBlk074::kResultBeforeTax, "1 000 005"}, {CBlk074::kNonTaxableIncome, "-5 000"},
                     {CBlk074::kNonDeductibleCosts, "12 000"}, {CBlk074::kOtherAdjustments, "1 235"},
                     {CBlk074::kStandardIncome, "800"}, {CBlk074::kLossCarryForward, "-50 000"},
                     {CBlk074::kTaxableResult, "959 040"}, {CBlk074::kBookedTax, "-252 227"},
                     {CBlk074::kTaxRate, "26,30"}, {5012, "252 227"}, {CBlk074::kYearsResult, "1 000 005"},
                     {5560, "12 febr"}, {5570, "3 maj"}, {5580, "12 mars"}});
  Delete(*First(kTypeBlk072));
  form.OnChildChanged(-1, -1, 0);
  EXPECT_EQ(Read(form, CBlk074::kNonTaxableIncome), "") << "without a 072 the row is empty";
  EXPECT_EQ(Read(form, CBlk074::kTaxableResult), "964 040");
}

TEST_F(Blk074Test, ASimulationTruncatesItsTaxableResultAndItsTax) {
  auto& form = NewComputation();
  const struct {
    const char* adjustment;  // "Ej skattepliktiga intäkter" of "Simulering 1"
    const char* rate;
    const char* taxable;
    const char* tax;
    const char* incomeTax;
  } cases[] = {
      {"123456", "26,30", "123 450", "-32 467", "32 467"}, {"-4567", "26,30", "-4 560", "", "0"},
      {"100000", "26,30", "100 000", "-26 300", "26 300"}, {"99990", "26,30", "99 990", "-26 297", "26 297"},
      {"99990", "28", "99 990", "-27 997", "27 997"},      {"0", "28", "0", "", "0"},
      {"99990", "0", "99 990", "", "0"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Type(form, CBlk074::kTaxRate, c.rate));
    ASSERT_TRUE(Type(form, 10199, c.adjustment));
    ExpectShown(form, {{10235, c.taxable}, {10238, c.tax}, {5010, c.incomeTax}}, c.adjustment);
  }
  ASSERT_TRUE(Type(form, 4010, "1000"));
  ExpectShown(form, {{4200, "1 000"}, {4300, "0"}, {4220, ""}}, "the second simulation");
}

TEST_F(Blk074Test, WhatIsLeftToPayIsSplitOverThePaymentDates) {
  auto& form = NewComputation();
  const struct {
    const char* final;
    const char* first;
    const char* second;
  } cases[] = {{"35000", "15 000", "20 000"}, {"12000", "0", "12 000"}, {"20000", "0", "20 000"},
               {"-3000", "0", "0"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Type(form, 5060, c.final));
    ExpectShown(form, {{5120, c.first}, {5130, c.second}, {5140, "0"}}, c.final);
  }
  ASSERT_TRUE(Type(form, 5072, "50000"));
  ASSERT_TRUE(Type(form, 5092, "10000"));
  ASSERT_TRUE(Type(form, 5102, "5000"));
  ExpectShown(form, {{5082, "50 000"}, {5112, "35 000"}, {5122, "15 000"}, {5132, "20 000"}});
}

// The part that may wait for "3 maj" without cost interest is the rule in force when the interest on the rest
// begins, the 13th of the second month after the fiscal year's end: 20,000 kr before 2013, 30,000 kr from 2013, so
// for the income year 2012 already. 98,348 kr to pay splits 78,348 / 20,000 for 2010 and for the years ending in
// June and October 2012 (interest from August and December 2012), and 68,348 / 30,000 for the years ending in
// November and December 2012 (interest from January and February 2013) and for 2021.
TEST_F(Blk074Test, TheInterestFreePartIsTheRuleOfTheFiscalYear) {
  const struct {
    const char *start, *end, *previous, *first, *second;
  } cases[] = {
      {"2010-01-01", "2010-12-31", "2009-12-31", "78 348", "20 000"},
      {"2011-07-01", "2012-06-30", "2011-06-30", "78 348", "20 000"},
      {"2011-11-01", "2012-10-31", "2011-10-31", "78 348", "20 000"},
      {"2011-12-01", "2012-11-30", "2011-11-30", "68 348", "30 000"},
      {"2012-01-01", "2012-12-31", "2011-12-31", "68 348", "30 000"},
      {"2021-01-01", "2021-12-31", "2020-12-31", "68 348", "30 000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    closing.RemoveAllForms();
    SetDates(c.start, c.end, c.previous);
    auto& form = NewComputation();
    ASSERT_TRUE(Type(form, 5060, "98348"));
    ExpectShown(form, {{5110, "98 348"}, {5120, c.first}, {5130, c.second}, {5140, "0"}});
  }
}

// The days beside the split follow the fiscal year's end: the 12th of the second month after it and the 3rd of
// the fifth, for every month a year may end in.
TEST_F(Blk074Test, ThePaymentDaysFollowTheFiscalYearsEnd) {
  const struct {
    const char *start, *end, *previous, *first, *second;
  } cases[] = {
      {"2021-02-01", "2022-01-31", "2021-01-31", "12 mars", "3 juni"},
      {"2021-03-01", "2022-02-28", "2021-02-28", "12 april", "3 juli"},
      {"2021-04-01", "2022-03-31", "2021-03-31", "12 maj", "3 aug"},
      {"2021-05-01", "2022-04-30", "2021-04-30", "12 juni", "3 sept"},
      {"2021-06-01", "2022-05-31", "2021-05-31", "12 juli", "3 okt"},
      {"2021-07-01", "2022-06-30", "2021-06-30", "12 aug", "3 nov"},
      {"2021-08-01", "2022-07-31", "2021-07-31", "12 sept", "3 dec"},
      {"2021-09-01", "2022-08-31", "2021-08-31", "12 okt", "3 jan"},
      {"2021-10-01", "2022-09-30", "2021-09-30", "12 nov", "3 febr"},
      {"2021-11-01", "2022-10-31", "2021-10-31", "12 dec", "3 mars"},
      {"2021-12-01", "2022-11-30", "2021-11-30", "12 jan", "3 april"},
      {"2022-01-01", "2022-12-31", "2021-12-31", "12 febr", "3 maj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    closing.RemoveAllForms();
    SetDates(c.start, c.end, c.previous);
    auto& form = NewComputation();
    ASSERT_TRUE(Type(form, 5060, "98348"));
    ExpectShown(form, {{5560, c.first}, {5570, c.second}, {5120, "68 348"}, {5130, "30 000"}});
  }
}

TEST_F(Blk074Test, TheRateFollowsTheFiscalYearAndItsChange) {
  SetDates("2008-01-01", "2008-12-31", "2007-12-31");
  EXPECT_EQ(Read(NewComputation(), CBlk074::kTaxRate), "28,00");
  closing.RemoveAllForms();
  SetDates("2009-01-01", "2009-12-31", "2008-12-31");
  auto& form = NewComputation();
  EXPECT_EQ(Read(form, CBlk074::kTaxRate), "26,30");
  ASSERT_TRUE(Type(form, CBlk074::kTaxRate, "30"));
  closing.RememberFiscalYear();
  form.UpdateHeader();
  EXPECT_EQ(Read(form, CBlk074::kTaxRate), "30,00") << "the same fiscal year keeps an edited rate";
  SetDates("2010-01-01", "2010-12-31", "2009-12-31");
  form.UpdateHeader();
  EXPECT_EQ(Read(form, CBlk074::kTaxRate), "26,30");
  form.ClearValues();
  EXPECT_EQ(Read(form, CBlk074::kTaxRate), "26,30");
}

TEST_F(Blk074Test, TheLossIsSharedWithEvery015And060) {
  const CTaxTestTypes stand_ins({kTypeBlk060});
  auto& first = NewForm015WithLoss("50000");
  auto& second = CreateAs<CBlk015>(kTypeBlk015);
  auto& reserves = CreateTest(kTypeBlk060);
  auto& form = NewComputation();
  EXPECT_EQ(Read(form, CBlk074::kLossCarryForward), "-50 000");
  ASSERT_TRUE(Type(form, CBlk074::kLossCarryForward, "-60000"));
  for (CBlkData* shown : {static_cast<CBlkData*>(&first), static_cast<CBlkData*>(&second)})
    EXPECT_EQ(Read(*shown, CBlk015::kLossCarryForward), "60 000");
  EXPECT_EQ(Read(reserves, kLossField060And074), "60 000");
  EXPECT_EQ(reserves.calculations, std::vector<std::string>{"-99 3510"});
  EXPECT_EQ(Read(form, CBlk074::kLossCarryForward), "-60 000");
  EXPECT_EQ(Read(form, CBlk074::kTaxableResult), "-60 000");
}

TEST_F(Blk074Test, ThePayrollAndYieldTaxesComeFromTheOneSourceInUse) {
  const CTaxTestTypes stand_ins({117, 119, 121, 122, 123});
  const struct {
    std::vector<int> forms;
    const char* payroll;  // 5032 after collecting, from an earlier 999
    const char* yield;    // 5042 likewise
  } cases[] = {
      {{122}, "122", "999"},          {{117}, "117", "1 017"},     {{117, 122}, "999", "1 017"},
      {{123}, "123", "999"},          {{119}, "119", "1 019"},     {{117, 117}, "999", "999"},
      {{121}, "999", "121"},          {{121, 117}, "117", "999"},  {{117, 119}, "117", "999"},
      {{117, 119, 119}, "117", "1 017"},
  };
  for (const auto& c : cases) {
    closing.RemoveAllForms();
    for (const int type : c.forms) {
      auto& source = Source(type, std::to_string(type).c_str());
      source.yieldTax = Amount(std::to_string(900 + type).c_str());
    }
    auto& form = NewComputation();
    form.TakeFormValue(CBlk074::kPayrollTax, CNum(999));
    form.TakeFormValue(CBlk074::kYieldTax, CNum(999));
    form.CollectFormValues(false);
    ExpectShown(form, {{CBlk074::kPayrollTax, c.payroll}, {CBlk074::kYieldTax, c.yield}},
                ("forms " + std::to_string(c.forms.size()) + " first " + std::to_string(c.forms[0])).c_str());
  }
  closing.RemoveAllForms();
  Source(117, "500");
  Source(122, "700.50");
  auto& form = NewComputation();
  EXPECT_EQ(Read(form, CBlk074::kPayrollTax), "") << "117 beside 122: neither is the source";
  EXPECT_FALSE(form.SetPayrollTax(117, Amount("500"), false)) << "nor is a push of the 117 taken";
  EXPECT_EQ(Read(form, CBlk074::kPayrollTax), "");
  EXPECT_TRUE(form.SetPayrollTax(122, Amount("700.50"), true));
  EXPECT_EQ(Read(form, CBlk074::kPayrollTax), "701");
  // A payroll-tax form that goes makes the computation collect again: the 117 left alone is the source now.
  Delete(*First(122));
  form.OnOtherFormChanged(122, 0);
  EXPECT_EQ(Read(form, CBlk074::kPayrollTax), "500");
  form.OnOtherFormChanged(kTypeBlk072, 0);
  EXPECT_EQ(Read(form, CBlk074::kPayrollTax), "500");
}

TEST_F(Blk074Test, APartnershipTakesItsAdjustmentsFrom064HBOnly) {
  const CTaxTestTypes stand_ins({kTypeBlk064, kTypeBlk064HB});
  SetCompanyType(kCustomerTypePartnership);
  Source(kTypeBlk064, "0").SetFieldText(10193, "400", 1);
  auto& form = NewComputation();
  EXPECT_EQ(Read(form, CBlk074::kOtherAdjustments), "");
  Source(kTypeBlk064HB, "0").SetFieldText(10193, "300", 1);
  form.OnChildChanged(-1, -1, 0);
  EXPECT_EQ(Read(form, CBlk074::kOtherAdjustments), "300");
}

TEST_F(Blk074Test, AChangedAccountRefetchesTheRowsOfItsBaseAccount) {
  AddAccount(3010, "Försäljning", "-100000");
  AddAccount(8811, "Avsättning periodiseringsfond", "20000");
  AddAccount(1930, "Bank", "5000");
  auto& form = NewComputation();
  ExpectShown(form, {{10195, "100 000"}, {10231, "-20 000"}, {10234, "80 000"}, {10243, "80 000"}});
  AddAccount(3010, "Försäljning", "-200000");
  AddAccount(8811, "Avsättning periodiseringsfond", "30000");
  GetKontoHanterare().OnAccountChanged(8811);  // the chart tells its listeners
  ExpectShown(form, {{10195, "100 000"}, {10231, "-30 000"}, {10234, "170 000"}, {10243, "170 000"}},
              "8811 refetches its own row, the taxable result and the year's result");
  AddAccount(3010, "Försäljning", "-300000");
  form.OnBalanceExpression(1930, CNum2());
  ExpectShown(form, {{10195, "100 000"}, {10234, "170 000"}}, "1930 lies in no row");
  form.FetchExternalValues();
  ExpectShown(form, {{10195, "300 000"}, {10234, "270 000"}}, "the buffer was loaded again");
}

TEST_F(Blk074Test, ProposingCopiesTheBookedColumnIntoBothSimulations) {
  AddAccount(8811, "Avsättning periodiseringsfond", "20000");
  AddAccount(8910, "Skatt på årets resultat", "1000");
  auto& form = NewComputation();
  ASSERT_TRUE(Type(form, 5092, "7000"));
  ASSERT_TRUE(Type(form, 5062, "300"));
  EXPECT_EQ(form.OnButton(CBlk074::kProposeButton), 1);
  ExpectShown(form, {{10232, "-20 000"}, {4170, "-20 000"}, {5090, "7 000"}, {5091, "7 000"}, {5060, "300"},
                     {5061, "300"}, {10241, ""}, {CBlk074::kTaxBooked, "-1 000"}, {10235, "-20 000"},
                     {5110, "-6 700"}});
  LockClosing();
  Answer(2);  // the unlock question answered no
  EXPECT_EQ(form.OnButton(CBlk074::kProposeButton), 0) << "a locked closing refuses the button";
}

// Without a form 073, "Föreslå" takes "Ej avdragsgilla kostnader" from the accounts the tax-return transfer sends as
// 4.3 c (7653); a form 073 present is the specification that counts.
TEST_F(Blk074Test, ProposingTakesTheNonDeductibleCostsTheTransferSends) {
  AddAccount(6072, "Representation, ej avdragsgill", "277213.40").fieldCode2 = 7653;
  AddAccount(6992, "Övriga ej avdragsgilla kostnader", "-1000").fieldCode2 = 7653;
  AddAccount(6110, "Kontorsmateriel", "5000");
  auto& form = NewComputation();
  ASSERT_EQ(form.OnButton(CBlk074::kProposeButton), 1);
  ExpectShown(form, {{10202, "276 213"}, {4020, "276 213"}, {CBlk074::kNonDeductibleCosts, ""}});
  const CTaxTestTypes stand_ins({kTypeBlk073});
  Source(kTypeBlk073, "12000");
  form.OnChildChanged(-1, -1, 0);
  ASSERT_EQ(form.OnButton(CBlk074::kProposeButton), 1);
  ExpectShown(form, {{10202, "12 000"}, {4020, "12 000"}, {CBlk074::kNonDeductibleCosts, "12 000"}});
}

TEST_F(Blk074Test, TheButtonsOpenTheSourceForms) {
  const CTaxTestTypes stand_ins({kTypeBlk072, kTypeBlk064, kTypeBlk064HB, 126, 117, 122});
  for (const int type : {kTypeBlk072, kTypeBlk064, 126, 126, 122}) CreateTest(type);
  auto& form = NewComputation();
  const auto openings = [this](int type, int index = 0) {
    return dynamic_cast<CTaxTestForm&>(*closing.GetForm(type, index)).openings;
  };
  EXPECT_EQ(form.OnButton(10198), 1);
  EXPECT_EQ(openings(kTypeBlk072), 1);
  EXPECT_EQ(form.OnButton(5501), 1);
  EXPECT_EQ(openings(126) + openings(126, 1), 0) << "two property tax forms: none is opened";
  EXPECT_EQ(form.OnButton(5511), 1);
  EXPECT_EQ(openings(122), 1);
  CreateTest(117);
  EXPECT_EQ(form.OnButton(5511), 1);
  EXPECT_EQ(openings(122) + openings(117), 1) << "117 beside 122: neither is the source to open";
  SetCompanyType(kCustomerTypePartnership);
  EXPECT_EQ(form.OnButton(10204), 1);
  EXPECT_EQ(openings(kTypeBlk064), 0) << "a partnership without 064HB opens nothing";
}

TEST_F(Blk074Test, ItsPagePrintsAndItsValuesComeBackFromTheClosingFile) {
  AddAccount(3010, "Försäljning", "-500000");
  auto& form = NewComputation();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {10199, "1000"}, {4020, "2000"}, {CBlk074::kTaxYear, "2012"}, {5540, "Ränta"}, {5062, "150"}})
    ASSERT_TRUE(Type(form, id, text));
  const CFormPagePicture page(form, 1, "blk074_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {10196, 4000, 10195, 10199, 10234, 12014, 10237, 10243, 10256, 5012, 5062, 5560, 5112})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk074_page1.pdf"));
  ReopenClosing();
  CBlkData* read = First(kTypeBlk074);
  ASSERT_NE(dynamic_cast<CBlk074*>(read), nullptr);
  ExpectShown(*read, {{10199, "1 000"}, {10235, "501 000"}, {4020, "2 000"}, {CBlk074::kTaxYear, "2012"},
                      {5540, "Ränta"}, {10234, "500 000"}, {5112, "131 650"}});
}

TEST(FormVariants, ThePresenceOfEachGenerationIsCounted) {
  // The counts of the newer and the older type, and the flags they give.
  const struct {
    int newer, older;
    bool newerOnly, oneOlder;
  } pairs[] = {{0, 0, false, false}, {0, 2, false, false}, {1, 1, false, false},
               {3, 0, true, false},  {0, 1, false, true},  {1, 0, true, false}};
  const struct {
    int c121, c117, c119;
    bool only121, one117, one119;
  } yields[] = {{0, 0, 0, false, false, false}, {0, 1, 1, false, false, false}, {0, 1, 2, false, true, false},
                {1, 1, 0, false, false, false}, {2, 0, 0, true, false, false},  {0, 0, 1, false, false, true},
                {0, 2, 1, false, false, true}};
  CBlkCollection blocks;
  CBlkCollection* previous = GetClosingBlocks();
  SetClosingBlocks(&blocks);
  const CRecordingFormType types[] = {CRecordingFormType(117), CRecordingFormType(119), CRecordingFormType(121),
                                      CRecordingFormType(122)};
  const auto make = [&blocks](int type, int count) {
    for (int i = 0; i < count; ++i) blocks.AddForm(type, false, true);
  };
  for (const auto& c : pairs) {
    blocks.RemoveAllForms();
    make(122, c.newer);
    make(117, c.older);
    bool newerOnly = !c.newerOnly, oneOlder = !c.oneOlder;
    GetFormVariantPresence(122, 117, newerOnly, oneOlder);
    EXPECT_EQ(newerOnly, c.newerOnly) << c.newer << " newer, " << c.older << " older";
    EXPECT_EQ(oneOlder, c.oneOlder) << c.newer << " newer, " << c.older << " older";
  }
  for (const auto& c : yields) {
    blocks.RemoveAllForms();
    make(121, c.c121);
    make(117, c.c117);
    make(119, c.c119);
    bool only121 = true, one117 = true, one119 = true;
    GetYieldTaxFormPresence(only121, one117, one119);
    EXPECT_EQ(std::vector<bool>({only121, one117, one119}), std::vector<bool>({c.only121, c.one117, c.one119}))
        << c.c121 << " 121, " << c.c117 << " 117, " << c.c119 << " 119";
  }
  bool newerOnly = true, oneOlder = true;
  GetFormVariantPresence(200, -5, newerOnly, oneOlder);
  EXPECT_FALSE(newerOnly || oneOlder) << "a type outside the catalog counts no form";
  blocks.RemoveAllForms();
  SetClosingBlocks(previous);
}

}  // namespace
