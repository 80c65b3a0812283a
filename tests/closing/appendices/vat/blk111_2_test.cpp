// Form 111_2 on the bench: the switch between monthly and quarterly periods, its question and its refusal in a
// closing that may not change, titles past the year's end, the box formulas and the Summa, the stored flag, and
// the print offsets of the body pages.

#include "closing/appendices/vat/blk111.h"
#include "closing/appendices/vat/blk111_2.h"
#include "closing/document/data/closingsections.h"
#include "framework/values/format.h"
#include "tests/closing/appendices/vat/vatbench.h"

namespace {

const char* const kToQuarterly =
    "När du byter redovisningsperiod till kvartalsvis moms kommer %s att tas bort. Vill du forsätta?";

class Blk111_2Test : public VatBench {
 protected:
  CBlk111_2& NewForm(const char* start, const char* end) {
    SetDates(start, end, "2010-12-31");
    auto& form = CreateAs<CBlk111_2>(kBlk111_2Type);
    form.FetchExternalValues();
    return form;
  }
  static std::string Question(const char* pages) { return Format(kToQuarterly, pages).str(); }
};

TEST_F(Blk111_2Test, TheSwitchNamesThePagesItRemovesAndNoKeepsThem) {
  auto& three = NewForm("2011-01-01", "2012-06-30");
  ASSERT_EQ(three.GetPageCount(), 3);
  Answer(2);
  EXPECT_EQ(three.OnButton(CBlk111_2::kSwitchButton), 1);
  EXPECT_EQ(Asked(), std::vector<std::string>{Question("sidorna 2 och 3")});
  EXPECT_FALSE(three.IsQuarterly());
  EXPECT_EQ(three.GetPageCount(), 3);
  auto& two = NewForm("2011-01-01", "2011-12-31");
  Answer(2);
  two.OnButton(CBlk111_2::kSwitchButton);
  EXPECT_EQ(Asked().back(), Question("sidan 2"));
  EXPECT_EQ(two.GetPageCount(), 2);
  EXPECT_EQ(two.OnButton(1000), 1) << "every button is the form's";
}

TEST_F(Blk111_2Test, QuarterlyKeepsTheFirstPagesValuesAndMonthlyAgainAddsEmptyPages) {
  auto& form = NewForm("2011-01-01", "2011-12-31");
  ASSERT_TRUE(TypeAll(form, {{1510, "2500"}, {3410, "1000"}, {kVatPage + 1510, "700"}}));
  ExpectShown(form, {{3510, "1 500"}, {kVatPage + 3570, "2 200"}, {1010, "Jan 2011"},
                     {5800, "Byt redovisningsperiod från månad till kvartal"}});
  EXPECT_FALSE(FieldEnabled(form, 1010));
  Answer(1);
  form.OnButton(CBlk111_2::kSwitchButton);
  EXPECT_TRUE(form.IsQuarterly());
  EXPECT_EQ(form.GetPageCount(), 1);
  ExpectShown(form, {{1010, "Kv "}, {1060, "Kv "}, {1510, "2 500"}, {3570, "1 500"},
                     {5800, "Byt redovisningsperiod från kvartal till månad"}});
  EXPECT_TRUE(FieldEnabled(form, 1010));
  ASSERT_TRUE(Type(form, 1010, "Kv 1"));
  form.UpdateHeader();
  EXPECT_EQ(Read(form, 1010), "Kv 1") << "quarter titles are the user's";
  form.OnButton(CBlk111_2::kSwitchButton);  // no question back to months
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_EQ(form.GetPageCount(), 2);
  ExpectShown(form, {{1010, "Jan 2011"}, {kVatPage + 1010, "Jul "}, {kVatPage + 1510, ""}, {1510, "2 500"},
                     {kVatPage + 5800, ""}});
}

TEST_F(Blk111_2Test, TheSwitchChangesNothingInAClosingThatMayNotChange) {
  auto& form = NewForm("2011-01-01", "2012-06-30");
  ASSERT_TRUE(Type(form, 2 * kVatPage + 1110, "900"));
  MakeReadOnly();
  form.OnButton(CBlk111_2::kSwitchButton);
  EXPECT_TRUE(Asked().empty());
  state.live.writeAccess = 1;
  LockClosing();
  Answer(2);  // stays locked
  form.OnButton(CBlk111_2::kSwitchButton);
  EXPECT_EQ(Asked(), std::vector<std::string>{"Fjolmaret är låst. Vill du låsa upp och börja ändra?"});
  EXPECT_FALSE(form.IsQuarterly());
  EXPECT_EQ(form.GetPageCount(), 3);
  EXPECT_EQ(Read(form, 2 * kVatPage + 1110), "900");
}

TEST_F(Blk111_2Test, TitlesStopAtTheYearsLastMonth) {
  auto& eight = NewForm("2011-01-01", "2011-08-31");
  ExpectShown(eight,
              {{kVatPage + 1010, "Jul "}, {kVatPage + 1020, "Aug "}, {kVatPage + 1030, ""}, {kVatPage + 1060, ""}});
  auto& eighteen = NewForm("2011-01-01", "2012-06-30");
  ExpectShown(eighteen, {{2 * kVatPage + 1010, "Jan 2012"}, {2 * kVatPage + 1060, "Jun "}});
}

TEST_F(Blk111_2Test, TheBoxFormulasAndTheReconciliations) {
  auto& form = NewForm("2011-01-01", "2011-12-31");
  ASSERT_TRUE(TypeAll(form, {{1110, "100000"}, {2610, "20000"}, {2710, "5000"}, {1810, "8000"}, {2310, "2000"},
                             {1510, "25000"}, {3410, "9000"}, {3810, "-18000"}, {5010, "120000"}, {5210, "7500"},
                             {5410, "19000"}}));
  ExpectShown(form, {{3510, "18 000"}, {3910, "0"}, {5610, "125 000"}, {5110, "5 000"}, {5710, "8 000"},
                     {5310, "500"}, {5510, "1 000"}, {3670, ""}, {kVatPage + 3670, ""}, {kVatPage + 5670, "125 000"}});
}

TEST_F(Blk111_2Test, TheFlagIsStoredFromVersion118AndTheBodyPagesPrintHigher) {
  auto& form = NewForm("2011-01-01", "2011-12-31");
  Answer(1);
  form.OnButton(CBlk111_2::kSwitchButton);
  const std::string record = SaveRecord(form);
  EXPECT_EQ(record.substr(record.size() - 4), std::string("\x01\x00" "1\x00", 4));
  int loaded = 0;
  auto& old = static_cast<CBlk111_2&>(LoadRecord(kBlk111_2Type, record, 117, loaded));
  old.AfterLoad(0);
  EXPECT_FALSE(old.IsQuarterly());
  EXPECT_EQ(old.GetPageCount(), 2);
  auto& current = static_cast<CBlk111_2&>(LoadRecord(kBlk111_2Type, record, 118, loaded));
  EXPECT_EQ(loaded, 1);
  current.AfterLoad(0);
  EXPECT_TRUE(current.IsQuarterly());
  EXPECT_EQ(current.GetPageCount(), 1);
  EXPECT_EQ(Read(current, 5800), "Byt redovisningsperiod från kvartal till månad");
  const int* offsets = form.GetPageMargins(0);
  const int* plain = static_cast<CBlkData2&>(Create(kBlk111Type)).GetPageMargins(0);
  for (const int i : {3, 9, 15}) {
    EXPECT_EQ(offsets[i], -10) << "entry " << i;
    EXPECT_NE(plain[i], -10) << "entry " << i << " of another form";
  }
  EXPECT_EQ(offsets[1], plain[1]);
  EXPECT_EQ(offsets[5], plain[5]);
}

}  // namespace
