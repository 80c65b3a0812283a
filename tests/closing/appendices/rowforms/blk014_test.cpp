// Form 014 on the bench: the holiday pay per day and the liability of a row, the carry over pages and clearing.

#include "closing/appendices/rowforms/blk014.h"

#include "tests/closing/appendices/rowforms/rowformbench.h"

namespace {

// Checks the chain from salary and percentage to pay per day, and from there with the days to the
// liability. Pay per day is rounded to two decimals before the days are applied, and the liability
// to whole units. A typed pay per day replaces the computed one until its sources change. The
// liabilities are summed, carried to the next page and cleared, after which the form recalculates
// once.
class Blk014Test : public RowFormBench {};

TEST_F(Blk014Test, PayPerDayAndLiabilityAreRoundedHalfAwayFromZero) {
  auto& form = CreateAs<CBlk014>(kBlk014Type);
  struct Row {
    const char* salary;
    const char* percent;
    const char* saved;
    const char* earned;
    const char* payPerDay;
    const char* liability;
  };
  // The first row is 30 000 x 4.60 % = 1380 a day, times 5 + 12.5 days = 24 150. The negative row
  // mirrors the one before it, so rounding must go away from zero on both sides, and the two
  // liabilities of 5 and -5 cancel in the total.
  const Row rows[] = {
      {"30000", "4,60", "5", "12,50", "1 380,00", "24 150"},
      {"1001", "0,50", "1", "", "5,01", "5"},  // 5.005
      {"-1001", "0,50", "1", "", "-5,01", "-5"},
      {"", "4,60", "3", "", "0,00", "0"},  // an empty salary counts as 0
  };
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(rows[r].salary);
    ASSERT_TRUE(Type(form, kBlk014Salary + r, rows[r].salary));
    ASSERT_TRUE(Type(form, kBlk014Percent + r, rows[r].percent));
    ASSERT_TRUE(Type(form, kBlk014SavedDays + r, rows[r].saved));
    ASSERT_TRUE(Type(form, kBlk014EarnedDays + r, rows[r].earned));
    EXPECT_EQ(Read(form, kBlk014PayPerDay + r), rows[r].payPerDay);
    EXPECT_EQ(Read(form, kBlk014Liability + r), rows[r].liability);
  }
  EXPECT_EQ(Read(form, kBlk014Total), "24 150");
  // A typed pay per day stays until the salary or percentage changes; the days then count with it.
  ASSERT_TRUE(Type(form, kBlk014PayPerDay + 1, "1000,50"));
  EXPECT_EQ(Read(form, kBlk014Liability + 1), "1 001");
  ASSERT_TRUE(Type(form, kBlk014SavedDays + 1, "2"));
  EXPECT_EQ(Read(form, kBlk014PayPerDay + 1), "1 000,50");
  EXPECT_EQ(Read(form, kBlk014Liability + 1), "2 001");
}

TEST_F(Blk014Test, TheLastPageHoldsTheRunningTotal) {
  auto& form = CreateAs<CBlk014>(kBlk014Type);
  ASSERT_TRUE(Type(form, kBlk014Name, "Anna"));
  // The pay per day is typed without a salary. The first page gives 1000 x 10 = 10 000, the second
  // adds 500 x 10, counting earned days just like saved ones.
  ASSERT_TRUE(Type(form, kBlk014PayPerDay, "1000"));
  ASSERT_TRUE(Type(form, kBlk014SavedDays, "10"));
  form.AddPage(false);
  ASSERT_TRUE(TypeAt(form, 1, kBlk014PayPerDay + 3, "500"));
  ASSERT_TRUE(TypeAt(form, 1, kBlk014EarnedDays + 3, "10"));
  EXPECT_EQ(ReadAt(form, 1, kBlk014Name), "TRANSPORTSUMMA");
  EXPECT_TRUE(IsDisabled(form, Id(1, kBlk014Liability)));
  EXPECT_TRUE(IsDisabled(form, Id(1, kBlk014Salary)));
  EXPECT_EQ(ReadAt(form, 1, kBlk014Liability), "10 000");
  EXPECT_EQ(ReadAt(form, 1, kBlk014Total), "15 000");
  EXPECT_EQ(ReadAt(form, 1, kBlk014Label), "SUMMA");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "15000.00");
  // The table holds full field ids, here one on the second page, and its entry 6 is 0.
  const int32_t* table = form.GetRowTables();
  EXPECT_EQ(table[1], Id(1, 1633));
  EXPECT_EQ(table[6], 0);

  form.ClearValues();
  EXPECT_EQ(Read(form, kBlk014Name), "Anna");
  EXPECT_EQ(Read(form, kBlk014SavedDays), "");
  EXPECT_EQ(Read(form, kBlk014PayPerDay), "0,00") << "the final recalculation computes the first row";
  EXPECT_EQ(Read(form, kBlk014Liability), "0");
  // Rows outside that recalculation stay empty rather than showing a zero.
  EXPECT_EQ(ReadAt(form, 1, kBlk014PayPerDay + 3), "");
  EXPECT_EQ(ReadAt(form, 1, kBlk014Liability + 3), "");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "0.00");
}

}  // namespace
