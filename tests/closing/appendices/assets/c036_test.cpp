// The reversal of the special equalisation reserve on the bench: the parts and the least reversals, the years
// pre-filled and a typed one kept, the summary by the closing's assessment year, and the page.

#include <string>
#include <vector>

#include "closing/appendices/assets/assetforms.h"
#include "closing/appendices/assets/c036.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

// The tests share no ledger accounts, since the amounts are typed into the form. Only the form
// types need registering.
class C036Test : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterDepreciationForms();
  }
  // Creates a new form on each call, so nothing typed in one case reaches the next. Results are
  // read after the last of the three amounts is in, and a refused text is reported without
  // stopping the test.
  C036& Typed(const char* reserve1993, const char* reserve1994, const char* deficit) {
    C036& form = CreateAs<C036>(kC036Type);
    EXPECT_TRUE(Type(form, C036::kDeficit1993, deficit));
    EXPECT_TRUE(Type(form, C036::kReserve1993, reserve1993));
    EXPECT_TRUE(Type(form, C036::kReserve1994, reserve1994));
    return form;
  }
  // Reads one field per year, with ids ten apart: the reversal column runs 1150, 1160 and on to
  // 1210.
  static std::vector<std::string> Column(C036& form, int first) {
    std::vector<std::string> texts;
    for (int k = 0; k < C036::kYears; ++k) texts.push_back(Read(form, first + 10 * k));
    return texts;
  }
};

// In these cases the tax-free part is a tenth of the lower reserve, or nothing when the deficit
// exceeds it: 80 000 gives 8 000, which leaves 72 000 taxable. The first year takes 8 000 and the
// other six share 64 000, in whole amounts that reach 32 000 after every third year, so the
// rounding never drifts. The last two rows put the whole taxable part in the first year.
TEST_F(C036Test, TheLeastReversalsSpreadTheTaxablePartOverTheSevenAssessments) {
  const struct {
    const char *reserve1993, *reserve1994, *deficit, *taxFree, *taxable;
    std::vector<std::string> minimums;
  } cases[] = {
      {"100000", "80000", "0", "8 000", "72 000",
       {"8 000", "10 667", "10 667", "10 666", "10 667", "10 667", "10 666"}},
      {"50000", "80000", "0", "5 000", "75 000", {"35 000", "6 667", "6 667", "6 666", "6 667", "6 667", "6 666"}},
      {"10000", "30000", "20000", "0", "30 000", {"30 000", "0", "0", "0", "0", "0", "0"}},
      {"10000", "4000", "0", "400", "3 600", {"3 600", "0", "0", "0", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    C036& form = Typed(c.reserve1993, c.reserve1994, c.deficit);
    EXPECT_EQ(Read(form, C036::kTaxFreePart), c.taxFree) << c.reserve1993 << " " << c.reserve1994;
    EXPECT_EQ(Read(form, C036::kTaxablePart), c.taxable) << c.reserve1993 << " " << c.reserve1994;
    EXPECT_EQ(Column(form, C036::kFirstMinimum), c.minimums) << c.reserve1993 << " " << c.reserve1994;
    EXPECT_EQ(Column(form, C036::kFirstReversal), c.minimums) << "each year pre-filled with its minimum";
  }
}

TEST_F(C036Test, ATypedYearStaysAndTheLaterYearsFollowIt) {
  C036& form = Typed("100000", "80000", "0");
  // The second and third minimums make 21 334, so 20 000 typed in the second year leaves 1 334 for
  // the third, and the fourth is back at its minimum.
  ASSERT_TRUE(Type(form, 1160, "20000"));
  EXPECT_EQ(Column(form, C036::kFirstReversal),
            (std::vector<std::string>{"8 000", "20 000", "1 334", "10 666", "10 667", "10 667", "10 666"}));
  // Typing 1 in the fifth year leaves 10 666 of its minimum undone. The sixth year adds that to
  // its own 10 667 and shows 21 333.
  ASSERT_TRUE(Type(form, 1190, "1"));
  EXPECT_EQ(Read(form, 1160), "20 000") << "an earlier year stays";
  EXPECT_EQ(Read(form, 1200), "21 333");
}

TEST_F(C036Test, TheSummaryCountsTheAssessmentsTheClosingHasReached) {
  const struct {
    const char *start, *end;
    std::vector<std::string> reversed, remaining;
    const char *sum, *left;
  } cases[] = {
      {"2012-01-01", "2012-12-31",
       {"8 000", "10 667", "10 667", "10 666", "10 667", "10 667", "10 666"},
       {"64 000", "53 333", "42 666", "32 000", "21 333", "10 666", "0"}, "80 000", "0"},
      {"1997-01-01", "1997-12-31",
       {"8 000", "10 667", "10 667", "10 666", "", "", ""},
       {"64 000", "53 333", "42 666", "32 000", "", "", ""}, "48 000", "32 000"},
  };
  for (const auto& c : cases) {
    // The dates come before the form, so that it is calculated for the closing of the case. At the
    // end of 1997 four years count: 40 000 reversed plus the tax-free 8 000 gives 48 000, and 32
    // 000 of the 80 000 remains.
    SetDates(c.start, c.end, "1996-12-31");
    C036& form = Typed("100000", "80000", "0");
    EXPECT_EQ(Column(form, C036::kFirstSummaryReversed), c.reversed) << c.end;
    EXPECT_EQ(Column(form, C036::kFirstSummaryRemaining), c.remaining) << c.end;
    EXPECT_EQ(Read(form, C036::kSumReversed), c.sum) << c.end;
    EXPECT_EQ(Read(form, C036::kRemainingTotal), c.left) << c.end;
    EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
  }
}

TEST_F(C036Test, ItsPageShowsTheReversalsAndPrints) {
  C036& form = Typed("100000", "80000", "0");
  const CFormPagePicture page(form, 1, "c036_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1010, 1020, 1040, 1050, 1060, 1140, 1070, 1130, 1150, 1210, 1230, 1300, 1320, 1310})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "c036_page1.pdf"));
}

TEST_F(C036Test, ItsBodyPagePassesTheLint) {
  RegisterLayoutResources();
  C036 form;
  ExpectLayoutPassesLint(144, form, {});
}

}  // namespace
