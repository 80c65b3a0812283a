// The project in progress and the cash count on the bench, as the forms that list them ask: their computations, what
// they answer each parent type and field, and when they turn a finished parent back to changed.

#include "closing/appendices/computing/blk009.h"
#include "closing/appendices/computing/blk010.h"
#include "tests/closing/appendices/computing/computingbench.h"

namespace {

// Asks a child form the way a listing parent does, by parent type and field. The helpers preset
// the arguments to kvar and -1, so a value the child never wrote stays visible in the result, and
// a null amount reads as empty instead of passing for zero.
class SubAppendixTest : public ComputingBench {
 protected:
  static std::string TextFor(CBlkData2& child, int parentType, int field) {
    CString text = "kvar";
    child.GetSubAppendixText(parentType, field, text);
    return text.str();
  }
  static std::string TotalFor(CBlkData2& child, int parentType, int field) {
    CNum2 amount = Amount("-1");
    child.GetSubAppendixTotal(parentType, field, amount);
    return amount.IsNull() ? "empty" : amount.GetText(0, '.', 0).str();
  }
  static std::string TotalsFor(CBlkData2& child, int parentType, int field) {
    // Both amounts get the marker, because the pair is answered through two separate arguments and
    // either could be left unwritten.
    CNum2 a = Amount("-1"), b = Amount("-1");
    child.GetSubAppendixTotals2(parentType, field, a, b);
    const auto text = [](const CNum2& n) { return n.IsNull() ? std::string("empty") : n.GetText(0, '.', 0).str(); };
    return text(a) + " " + text(b);
  }
};

// Walks one project from its rows to its grand total in steps, so that each group of typed values
// shows which sums depend on it. The totals proposed to the ledger stay at zero throughout, since
// the form has no account to compare with.
TEST_F(SubAppendixTest, AProjectSumsMaterialWorkAndOverheads) {
  auto& form = CreateAs<CBlk009>(kBlk009Type);
  ASSERT_TRUE(TypeAll(form, {{1050, "10"}, {1060, "12,50"}, {1170, "20"}}));
  // 10 x 12,50 = 125 is the material sum and also the base of the overhead, of which 20 % is 25.
  ExpectShown(form, {{1070, "125,00"}, {1080, "125,00"}, {1160, "125,00"}, {1180, "25,00"}, {1155, "125,00"}});
  ASSERT_TRUE(TypeAll(form, {{1100, "40"}, {1110, "300"}, {1230, "50"}}));
  // The work is 40 x 300 = 12 000. Its overhead is counted per unit of 1220 and not in percent: 40
  // x 50 = 2 000. The direct costs are then 125 + 12 000 = 12 125, the overheads 25 + 2 000 = 2
  // 025 and the whole 14 150.
  ExpectShown(form, {{1120, "12 000,00"}, {1130, "40,00"}, {1150, "12 000,00"}, {1220, "40,00"},
                     {1190, "12 000,00"}, {1240, "2 000,00"}, {1155, "12 125,00"}, {1250, "2 025,00"},
                     {1255, "14 150,00"}, {1140, ""}});
  // A typed material amount stays; the totals and the base follow it.
  ASSERT_TRUE(Type(form, 1071, "75"));
  // The typed 75 has no quantity or price behind it, yet it joins the sum: 125 + 75 = 200, and 20
  // % of that is 40.
  ExpectShown(form, {{1071, "75,00"}, {1080, "200,00"}, {1160, "200,00"}, {1180, "40,00"}});
  ASSERT_TRUE(TypeAll(form, {{1290, "1000"}, {1291, "500,50"}}));
  EXPECT_EQ(Read(form, 1300), "1 500,50");
  EXPECT_EQ(TotalOf(form), "0.00");
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
  EXPECT_FALSE(form.UsesAccountField()) << "a project has no account";
  // Three row groups of six words each, as the row mover reads them, and a zero word after them.
  const int32_t* groups = form.GetRowTables();
  EXPECT_EQ(std::vector<int32_t>(groups, groups + 19),
            (std::vector<int32_t>{1040, 1077, 4, 1060, 0, 0, 1090, 1126, 4, 1110, 0, 0, 1260, 1294, 4, 1290, 0, 0, 0}));
  EXPECT_EQ(Read(form, kFieldAccount), "");
}

TEST_F(SubAppendixTest, AProjectAnswersEachParentByTypeAndField) {
  auto& form = CreateAs<CBlk009>(kBlk009Type);
  form.SetAppendixNumber("4");
  // The values are chosen so that each answer has its own figure: 12 150 for the whole cost, 125
  // and 12 000 for material and work, 25 and 1 000 for the overhead and the amount in 1290.
  ASSERT_TRUE(TypeAll(form, {{1000, "P-17"}, {1010, "Ombyggnad"}, {1050, "10"}, {1060, "12,50"}, {1170, "20"},
                             {1100, "40"}, {1110, "300"}, {1290, "1000"}}));
  // material 125 + indirect 25 + work 12 000
  const struct {
    int type, field;
    const char* text;
    const char* total;
    const char* totals;
  } asks[] = {
      {30, 1100, "P-17 Ombyggnad", "-1.00", "0.00 0.00"},  {30, 1500, "", "12150.00", "0.00 0.00"},
      {31, 1150, "P-17 Ombyggnad", "-1.00", "0.00 0.00"},  {31, 1350, "", "12150.00", "0.00 0.00"},
      {37, 1010, "P-17 Ombyggnad", "-1.00", "0.00 0.00"},  {37, 1210, "", "12150.00", "0.00 0.00"},
      {37, 1110, "4", "-1.00", "0.00 0.00"},               {47, 1020, "P-17 Ombyggnad", "-1.00", "empty empty"},
      {47, 1120, "", "-1.00", "125.00 12000.00"},          {47, 1320, "", "-1.00", "25.00 1000.00"},
      {72, 10079, "", "-1.00", "0.00 0.00"},
  };
  // Every field is asked through all three calls, also those meant for another call. A text that
  // is not answered comes back empty, while an unanswered single total keeps its -1.00. The pair
  // is set to zero, except for type 47, where it becomes null.
  for (const auto& ask : asks) {
    const std::string label = std::to_string(ask.type) + "/" + std::to_string(ask.field);
    EXPECT_EQ(TextFor(form, ask.type, ask.field), ask.text) << label;
    EXPECT_EQ(TotalFor(form, ask.type, ask.field), ask.total) << label;
    EXPECT_EQ(TotalsFor(form, ask.type, ask.field), ask.totals) << label;
  }
}

TEST_F(SubAppendixTest, AProjectTurnsItsParentBackWhenItsValuesChange) {
  CRecordingFormType summary(kBlk009Parent038);
  auto& form = CreateAs<CBlk009>(kBlk009Type);
  CBlkData2& parent = FinishedParentOf(form, kBlk009Parent038);
  ASSERT_TRUE(Type(form, 1000, "P-1"));
  EXPECT_TRUE(parent.GetStatus().IsFinished()) << "a text only tells the parent";
  // Both factors are typed before the status is read, since only together do they give an amount,
  // 3 x 10 = 30. The test therefore does not say which of the two edits turns the parent.
  ASSERT_TRUE(Type(form, 1050, "3"));
  ASSERT_TRUE(Type(form, 1060, "10"));
  EXPECT_TRUE(parent.GetStatus().IsChanged());
  parent.GetStatus().SetFinished();
  form.ClearValues();
  EXPECT_TRUE(parent.GetStatus().IsChanged());
  ExpectShown(form, {{1000, ""}, {1050, ""}, {1070, ""}, {1080, ""}, {1255, ""}});
}

TEST_F(SubAppendixTest, ACashCountComparesTheCountWithTheLedger) {
  AddAccount(1910, "Kassa", "1500");
  auto& form = CreateAs<CBlk010>(kBlk010Type);
  PutInTree(form, "B3");
  ASSERT_TRUE(TypeAll(form, {{kFieldAccount, "1910"}, {1020, "3"}, {1140, "7"}}));
  // Three pieces in 1020 count 500 each and the 7 in 1140 is taken as it stands, giving 1 507. The
  // difference is the count minus the ledger, 1 507 - 1 500 = 7, the opposite direction to the
  // bank and giro reconciliations.
  ExpectShown(form, {{1030, "1 500,00"}, {1150, "7,00"}, {1010, "0,00"}, {1180, "1 507,00"}, {1210, "1 507,00"},
                     {1220, "1 500,00"}, {1230, "7,00"}, {1250, "1 507,00"}});
  ASSERT_TRUE(TypeAll(form, {{1190, "Check 4711"}, {1200, "200"}}));
  // The 200 in row 1200 is added after the counted sum: 1 507 + 200 = 1 707, which is 207 above
  // the ledger.
  ExpectShown(form, {{1210, "1 707,00"}, {1250, "1 707,00"}, {1230, "207,00"}});
  EXPECT_EQ(TotalOf(form), "1707.00");
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"1910 D 207.00"}));
  // A typed established balance lasts only to the next calculation, which its own edit runs.
  ASSERT_TRUE(Type(form, 1250, "1700"));
  EXPECT_EQ(Read(form, 1250), "1 707,00");
  // A new year: the count goes and the difference shows minus the ledger.
  form.ClearValues();
  ExpectShown(form, {{1020, ""}, {1030, ""}, {1180, ""}, {1210, ""}, {1220, "1 500,00"}, {1230, "-1 500,00"},
                     {1200, ""}, {1250, ""}, {1270, ""}, {kFieldAccount, "1910"}});
}

TEST_F(SubAppendixTest, ACashCountAnswersTheLiquidFundsReconciliation) {
  AddAccount(1910, "Kassa", "0");
  auto& form = CreateAs<CBlk010>(kBlk010Type);
  CRecordingFormType liquidFunds(kBlk010Parent061);
  CBlkData2& parent = FinishedParentOf(form, kBlk010Parent061);
  ASSERT_TRUE(TypeAll(form, {{kFieldTitle, "Kassa"}, {1000, "1"}}));
  form.SetAppendixNumber("7");
  EXPECT_TRUE(parent.GetStatus().IsChanged()) << "the balance changed";
  parent.GetStatus().SetFinished();
  form.SetAppendixNumber("8");
  EXPECT_TRUE(parent.GetStatus().IsFinished()) << "a new number keeps the parent's status";
  // Only field 10079 of type 72 gets the number, the title and the balance. Another field of that
  // type is left untouched, whereas another parent type gets an empty text and zero.
  EXPECT_EQ(TextFor(form, 72, 10079), "8 Kassa");
  EXPECT_EQ(TotalFor(form, 72, 10079), "1000.00");
  EXPECT_EQ(TextFor(form, 72, 10080), "kvar");
  EXPECT_EQ(TotalFor(form, 72, 10080), "-1.00");
  EXPECT_EQ(TextFor(form, 47, 10079), "");
  EXPECT_EQ(TotalFor(form, 47, 10079), "0.00");
}

}  // namespace
