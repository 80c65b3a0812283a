// Forms 112, 113, 131 and 132 on the bench: the lists' totals and their new year, the VAT correction's boxes, the
// VAT specification's quarterly switch, sums, proposal and closing check.

#include "closing/appendices/vat/blkmomsrettelse.h"
#include "closing/appendices/vat/blkmomsspec.h"
#include "closing/appendices/vat/pledgeforms.h"
#include "tests/closing/appendices/vat/vatbench.h"

namespace {

class VatFormsTest : public VatBench {};

TEST_F(VatFormsTest, ThePledgeListsTotalTheirColumnsAndANewYearKeepsTheParties) {
  for (const int type : {kBlk112Type, kBlk113Type}) {
    SCOPED_TRACE("type " + std::to_string(type));
    auto& form = CreateAs<CPledgeListForm>(type);
    form.Calculate(0, 0);
    ExpectShown(form, {{2200, "0,00"}, {2300, "0,00"}, {2400, "0,00"}, {2500, "0,00"}});
    ASSERT_TRUE(TypeAll(form, {{1000, "Banken AB\nFastigheten Ön 1:2"}, {1100, "B7"}, {1200, "1000000"},
                               {1235, "250000,50"}, {1335, "10"}, {1035, "Sist"}}));
    ExpectShown(form, {{2200, "1 250 000,50"}, {2300, "10,00"}, {2400, "0,00"}});
    form.GetStatus().SetFinished();
    NewYear("2012-01-01", "2012-12-31", "2011-12-31");
    ExpectShown(form, {{1000, "Banken AB\nFastigheten Ön 1:2"}, {1035, "Sist"}, {1100, ""}, {1200, ""},
                       {1235, ""}, {2200, ""}});
    EXPECT_FALSE(form.GetStatus().IsFinished()) << "last year's finished mark does not carry over";
    EXPECT_EQ(Read(form, kFieldPreparedBy), "EVA");
  }
  EXPECT_EQ(closing.GetFormCount(kBlk112Type), 1);
  Create(kBlk112Type);
  EXPECT_EQ(closing.GetFormCount(kBlk112Type), 2) << "a closing may hold several lists";
}

TEST_F(VatFormsTest, TheCorrectionComputesTheDifferencesAndBox49) {
  auto& form = CreateAs<CBlkMomsRettelse>(kBlkMomsRettelseType);
  form.Calculate(0, 0);
  for (const int id : CBlkMomsRettelse::kComputedIds) EXPECT_EQ(Read(form, id), "0") << "field " << id;
  ASSERT_TRUE(TypeAll(form, {{1000, "2011-03"}, {1090, "20000"}, {1100, "22500"}}));
  ExpectShown(form, {{1110, "2 500"}, {1200, "2 500"}, {1622, "20 000"}, {1625, "22 500"}, {1620, "2 500"},
                     {1650, "2 500"}});
  ASSERT_TRUE(Type(form, 1640, "2500"));
  EXPECT_EQ(Read(form, 1650), "0");
  ASSERT_TRUE(TypeAll(form, {{1590, "8000"}, {1600, "9000"}, {1370, "100"}, {1390, "160"}}));
  ExpectShown(form, {{1610, "-1 000"}, {1380, "60"}, {1420, "60"}, {1620, "1 560"}, {1650, "-940"}});
  form.GetStatus().SetFinished();
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  ExpectShown(form, {{1000, "2011-03"}, {1090, ""}, {1640, ""}, {1110, "2 500"}});
  EXPECT_FALSE(form.GetStatus().IsFinished());
}

class MomsSpecTest : public VatBench {
 protected:
  CBlkMomsSpec& MonthlyForm() {
    auto& form = CreateAs<CBlkMomsSpec>(kBlkMomsSpecType);
    EXPECT_TRUE(TypeAll(form, {{1010, "2011-11"}, {1030, "12000"}, {1220, "7000"}, {1020, "2011-12"},
                               {1040, "15000"}, {1230, "9000"}}));
    return form;
  }
};

TEST_F(MomsSpecTest, TheDeclaredPeriodsAndTheCorrectionsSumToTheGrandTotal) {
  auto& form = CreateAs<CBlkMomsSpec>(kBlkMomsSpecType);
  form.Calculate(0, 0);
  for (const int id : CBlkMomsSpec::kComputedIds) EXPECT_EQ(Read(form, id), "0") << "field " << id;
  auto& monthly = MonthlyForm();
  ExpectShown(monthly, {{1090, "12 000"}, {1110, "5 000"}, {1100, "15 000"}, {1120, "6 000"}, {1130, "11 000"}});
  ASSERT_TRUE(Type(monthly, 1550, "500"));
  ExpectShown(monthly, {{1280, "-500"}, {1290, "-500"}, {1300, "10 500"}});
}

TEST_F(MomsSpecTest, QuarterlyVatAsksThenEmptiesAndLocksTheLeftColumn) {
  auto& form = MonthlyForm();
  Answer(2);  // "&Avbryt"
  ASSERT_TRUE(Type(form, CBlkMomsSpec::kQuarterly, "J"));
  EXPECT_EQ(Asked(), std::vector<std::string>{"Inmatade värden i vänstra periodkolumnen kommer att tömmas"});
  ExpectShown(form, {{1000, "N"}, {1010, "2011-11"}, {1030, "12 000"}, {1130, "11 000"}});
  EXPECT_TRUE(FieldEnabled(form, 1030));
  Answer(1);  // "&Fortsätt"
  ASSERT_TRUE(Type(form, CBlkMomsSpec::kQuarterly, "J"));
  for (const int id : {1010, 1030, 1050, 1070, 1140, 1160, 1180, 1220}) {
    EXPECT_EQ(Read(form, id), "") << "field " << id;
    EXPECT_FALSE(FieldEnabled(form, id)) << "field " << id;
  }
  ExpectShown(form, {{1090, ""}, {1200, ""}, {1110, ""}, {1130, "6 000"}, {1120, "6 000"}});
  ASSERT_TRUE(Type(form, CBlkMomsSpec::kQuarterly, "N"));
  EXPECT_TRUE(FieldEnabled(form, 1030));
  ExpectShown(form, {{1030, ""}, {1110, "0"}});
}

TEST_F(MomsSpecTest, TheVatAccountIsBookedToTheTotalWhateverItsKind) {
  auto& form = MonthlyForm();
  EXPECT_TRUE(ProposalRows(form).empty()) << "no account, no line";
  AddAccount(2650, "Redovisningskonto för moms", "-11000");
  AddAccount(1650, "Momsfordran", "0");
  ASSERT_TRUE(Type(form, kFieldAccount, "2650"));
  EXPECT_TRUE(ProposalRows(form).empty()) << "a liability of 11 000 booked as a credit of 11 000";
  ASSERT_TRUE(Type(form, 1550, "500"));
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{"2650 D 500.00"});
  ASSERT_TRUE(TypeAll(form, {{1030, ""}, {1040, ""}, {1550, ""}, {kFieldAccount, "1650"}}));
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{"1650 D 16000.00"}) << "a receivable is a debit";
  PutInTree(form, "M1");
  EXPECT_EQ(ClosingCheckRows().size(), 1u);
  form.GetStatus().SetFinished();
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  ExpectShown(form, {{1010, ""}, {1020, ""}, {1230, ""}, {1550, ""}});
  EXPECT_FALSE(form.GetStatus().IsFinished());
}

}  // namespace
