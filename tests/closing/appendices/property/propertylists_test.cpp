// The property kinds and the per-property lists on the bench: own bases, caps and levies by kind and year class,
// the variant from the form code and in the closing file, the carried pages and the checks of a row.

#include "tests/closing/appendices/property/propertybench.h"

namespace {

// Checks the arithmetic of one property, then the list form that holds many. The first group makes
// a kind from a variant number, sets its share, value year, whole value and flats, and lets
// Recalculate derive own base and levy for a closing year. The second group types into list cells,
// so the figures pass through edit handling, page totals and storage. A test that replaces the
// rates calls WriteRates before the Recalculate it should affect. Cell ids add up page, column and
// row: kListPage + 1352 is the whole value in row 52 of the second page.
class PropertyKindTest : public PropertyBench {};

struct CKindCase {
  const char* label;
  int variant;
  // Judged against the closing year 2012: for a small house 2007 is free, 2006 pays half, and 2001
  // and 2012 itself pay in full.
  int valueYear;  // 0: empty
  const char* share;
  const char* wholeValue;
  int apartments;
  // An empty string expects no value, as in the free years; "0" expects a computed zero, as for a
  // cap of 0.
  const char* ownBase;
  const char* levy;
};

// A cap limits the base, not just the levy: 6,825 kr / 0.75 % = 910,000 kr. The half-fee house
// keeps that base and pays 0.375 % of it, 3,412.5, cut to 3,412. A 50 % share halves the cap too,
// giving 455,000. Twenty flats at 1,365 kr make 27,300 kr, which at 0.4 % is a base of 6,825,000.
TEST_F(PropertyKindTest, EachKindComputesItsOwnBaseAndLevyForTheYear) {
  // Base and levy are cut separately: 900,000 x 33.3333 % = 299,999.7 becomes 299,999, and 1 % of
  // that, 2,999.99, becomes 2,999.
  const CKindCase cases[] = {
      {"a capped small house pays the indexed cap", 0, 0, "100", "2000000", 0, "910000", "6825"},
      {"a share of 100 rounds, a tax kind is never capped", 1, 0, "100", "1000001", 0, "1000001", "10000"},
      {"a part share cuts toward zero", 1, 0, "33.3333", "900000", 0, "299999", "2999"},
      {"value year Y-5 pays nothing", 0, 2007, "100", "400000", 0, "", ""},
      {"value year Y-6 pays the half rate", 0, 2006, "100", "400000", 0, "400000", "1500"},
      {"value year Y-11 pays in full", 0, 2001, "100", "400000", 0, "400000", "3000"},
      {"the closing's own year pays in full", 0, 2012, "100", "400000", 0, "400000", "3000"},
      {"no value year pays in full", 0, 0, "100", "400000", 0, "400000", "3000"},
      {"a half-fee house over the cap pays the half cap", 0, 2006, "100", "2000000", 0, "910000", "3412"},
      {"a farm's small house is capped as a small house", 2, 0, "50", "2000000", 0, "455000", "3412"},
      {"a site keeps its year and pays its fixed rate", 6, 2011, "100", "1000000", 0, "1000000", "4000"},
      {"a rental building under construction forgets its year", 4, 2011, "100", "1000000", 0, "1000000", "4000"},
      {"rental dwellings without apartments have a cap of 0", 12, 0, "100", "10000000", 0, "0", "0"},
      {"rental dwellings are capped per flat", 12, 0, "100", "10000000", 20, "6825000", "27300"},
      {"an empty share counts as 0 %", 9, 0, nullptr, "1000000", 0, "0", "0"},
  };
  for (const CKindCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<CFastighet> kind = CreateKindForVariant(c.variant);
    if (c.valueYear) kind->valueYear = c.valueYear;
    if (c.share) {
      kind->share.SetText(c.share, '.', 0);
    } else {
      // Null is not the same input as a typed 0, yet it has to lead to a base and levy of 0 rather
      // than to the whole value.
      kind->share.SetNull();
    }
    kind->apartments = CNum0(CNum(c.apartments));
    kind->wholeValue.SetText(c.wholeValue, '.', 0);
    kind->Recalculate(2012);
    EXPECT_EQ(Plain(kind->ownBase), c.ownBase);
    EXPECT_EQ(Plain(kind->levy), c.levy);
  }
}

// The 2008 cap grows with the income base amount: 6,000 x 546 / 480 = 6,825. The reduced 3,000
// gives 3,412.5 and is cut to 3,412, whereas the share is applied without a cut: 3 flats x 1,365 x
// 50 % = 2,047.5.
TEST_F(PropertyKindTest, TheCapIsIndexedFrom2009AndUnknownWithoutTheBaseYear) {
  EXPECT_EQ(Plain(ComputeFeeCap(3, kYearClassFull, 2012, CNum(0), 100)), "6825");
  EXPECT_EQ(Plain(ComputeFeeCap(3, kYearClassReduced, 2012, CNum(0), 100)), "3412");
  EXPECT_EQ(Plain(ComputeFeeCap(3, kYearClassFull, 2008, CNum(0), 100)), "6000") << "2008 is the base year";
  EXPECT_EQ(Plain(ComputeFeeCap(6, kYearClassFull, 2012, CNum(3), 50)), "2047.5");
  EXPECT_EQ(Plain(ComputeFeeCap(3, kYearClassNone, 2012, CNum(0), 100)), "0");
  WriteRates(PropertyRates(false));
  std::unique_ptr<CFastighet> house = CreateKindForVariant(0);
  house->wholeValue.SetText("2000000", '.', 0);
  house->Recalculate(2012);
  EXPECT_EQ(Plain(house->ownBase), "#") << "no income base amount of 2008 to index by";
  EXPECT_EQ(Plain(house->levy), "#");
  std::unique_ptr<CFastighet> site = CreateKindForVariant(1);
  site->wholeValue.SetText("1000000", '.', 0);
  site->Recalculate(2012);
  EXPECT_EQ(Plain(site->levy), "10000") << "a tax kind has no cap to index";
}

// The house of 2005 is in its sixth year in 2011, so its own half rate is present and above zero.
// The zero full rate alone must still turn both base and levy into "#", not into 0 or an uncapped
// amount.
TEST_F(PropertyKindTest, AFullRateOfZeroUnderTheCapGivesNoFigure) {
  WriteRates(PropertyRates() + RateLine(41, 2011, "0") + RateLine(42, 2011, "0.00375") + RateLine(40, 2011, "480") +
             RateLine(52, 2011, "30"));
  std::unique_ptr<CFastighet> house = CreateKindForVariant(0);
  house->valueYear = 2005;
  house->wholeValue.SetText("2000000", '.', 0);
  house->Recalculate(2011);
  EXPECT_EQ(Plain(house->ownBase), "#");
  EXPECT_EQ(Plain(house->levy), "#");
}

class PropertyListTest : public PropertyBench {};

// Letter case is ignored, and a letter that the form type does not have gives -1 and the bare type
// number as form code: C belongs to 127 but not to 129. Form 130 has a single variant, so its
// suffix does not matter.
TEST_F(PropertyListTest, TheFormCodeNamesTheVariant) {
  const struct {
    int type;
    const char* code;
    int variant;
    const char* formCode;
  } cases[] = {{127, "127.c", 2, "127.C"}, {127, "127", -1, "127"},   {129, "129.C", -1, "129"},
               {130, "130.X", 12, "130"},  {130, "130", 12, "130"}, {129, "129.b", 4, "129.B"},
               {127, "127.J", 11, "127.J"},
               {127, "127.K", -1, "127"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CBlkFastighetUB::GetVariantFromCode(c.type, c.code), c.variant);
    auto& list = NewList(c.type, c.code);
    EXPECT_EQ(list.GetVariant(), c.variant);
    EXPECT_EQ(list.GetFormCode().str(), c.formCode);
    EXPECT_NE(list.GetKind(), nullptr) << "a list without a kind computes as small houses";
  }
  EXPECT_EQ(CBlkFastighetUB::GetFormTypeForVariant(3), 129);
  EXPECT_EQ(CBlkFastighetUB::GetFormTypeForVariant(12), 130);
  EXPECT_EQ(CBlkFastighetUB::GetFormTypeForVariant(11), 127);
  // Variant 12 is the highest one used here; a number beyond it belongs to no form type.
  EXPECT_EQ(CBlkFastighetUB::GetFormTypeForVariant(13), -1);
}

TEST_F(PropertyListTest, EachPageCarriesItsTotalIntoTheNextAndTheLastHoldsTheList) {
  auto& list = NewList(127, "127.A");
  list.AddPage(false);
  list.AddPage(false);
  ASSERT_EQ(list.GetPageCount(), 3);
  // Rows on the later pages start at 51, because row 50 there takes the carried total. The pages
  // add up as 3,000, then 3,000 + 3,000 + 6,825 = 12,825, then 12,825 + 3,000 = 15,825.
  ASSERT_TRUE(TypeAll(list, {{1253, "100"}, {1353, "400000"}, {kListPage + 1252, "100"}, {kListPage + 1352, "400000"},
                             {kListPage + 1260, "100"}, {kListPage + 1360, "2000000"}, {2 * kListPage + 1251, "100"},
                             {2 * kListPage + 1351, "400000"}}));
  ExpectShown(list, {{1553, "3 000"}, {1790, "3 000"}, {kListPage + 1550, "3 000"}, {kListPage + 1560, "6 825"},
                     {kListPage + 1790, "12 825"}, {2 * kListPage + 1550, "12 825"},
                     {2 * kListPage + 1790, "15 825"}, {kListPage + 1460, "910 000"}});
  EXPECT_FALSE(FieldEnabled(list, kListPage + 1550)) << "the carried row is no property";
  EXPECT_FALSE(FieldEnabled(list, kListPage + 1350));
  EXPECT_TRUE(FieldEnabled(list, kListPage + 1351));
  const int32_t* rows = list.GetRowTables();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows[0], 1050);
  // The second entry is the last levy cell of the third page, so the range covers the added pages
  // too.
  EXPECT_EQ(rows[1], 2 * kListPage + 1576);
  EXPECT_EQ(rows[2], 8);
}

TEST_F(PropertyListTest, AnEditRecomputesThePageAndKeepsATypedOwnBase) {
  auto& list = NewList(127, "127.A");
  ASSERT_TRUE(Type(list, 1054, "Ön 1:2"));
  EXPECT_EQ(Read(list, 1554), "") << "editing the designation computes nothing";
  ASSERT_TRUE(TypeAll(list, {{1255, "100"}, {1355, "400000"}}));
  // Typing in row 55 recomputes row 54 as well, which until then had only a designation and no
  // figures. Row 56, with nothing typed, stays blank.
  ExpectShown(list, {{1554, "0"}, {1454, ""}, {1555, "3 000"}, {1455, "400 000"}, {1556, ""}},
              "a designation alone counts as an empty share and value");
  // If the levy followed the typed base it would be 750 kr; it stays 0.75 % of the whole value,
  // 400,000 kr.
  ASSERT_TRUE(Type(list, 1455, "100000"));
  ExpectShown(list, {{1455, "100 000"}, {1555, "3 000"}},
              "a typed own base stays, and the levy follows the whole value");
}

TEST_F(PropertyListTest, ACellOutsideItsRangeIsWarnedAndEmptied) {
  auto& list = NewList(130, "130");
  const struct {
    int id;
    const char* text;
    const char* warning;
  } cases[] = {{1150, "2013", "Felaktigt byggår. Ange ett år mellan 1000 och 2012."},
               {1151, "999", "Felaktigt byggår. Ange ett år mellan 1000 och 2012."},
               {1250, "100,5", "Ange ett värde mellan 0 och 100."},
               {1350, "-1", "Ange ett belopp större än 0."},
               {1100, "-2", "Ange ett tal större än 0."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The reply has to be ready before the cell is typed, since the warning is raised during the
    // edit.
    Answer(1);
    ASSERT_TRUE(Type(list, c.id, c.text));
    EXPECT_EQ(Read(list, c.id), "");
    EXPECT_EQ(Asked().back(), c.warning);
  }
  // The limits themselves are accepted: the year 1000, and 0 for share, value and flats.
  ASSERT_TRUE(TypeAll(list, {{1152, "1000"}, {1252, "0"}, {1352, "0"}, {1102, "0"}}));
  ExpectShown(list, {{1152, "1000"}, {1252, "0,00"}, {1352, "0"}, {1102, "0"}});
}

TEST_F(PropertyListTest, TheVariantAndTheRowsComeBackFromTheClosingFile) {
  auto& list = NewList(127, "127.G");
  ASSERT_TRUE(TypeAll(list, {{1050, "Kraftverket 1"}, {1150, "1990"}, {1250, "100"}, {1350, "1000000"}}));
  // The added page holds no property, so its total after reopening can only be the carried 5,000
  // kr, 0.5 % of 1,000,000.
  list.AddPage(false);
  ReopenClosing();
  // The list is looked up anew after the reopening; the earlier reference is not used again.
  auto* read = dynamic_cast<CBlkFastighetUB*>(First(127));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetVariant(), 8);
  EXPECT_EQ(read->GetFormCode().str(), "127.G");
  EXPECT_EQ(read->GetPageCount(), 2);
  ExpectShown(*read, {{1050, "Kraftverket 1"}, {1150, "1990"}, {1550, "5 000"}, {kListPage + 1790, "5 000"}});
  // The search goes by variant, not form type: variant 9 finds nothing although a 127 list exists.
  EXPECT_EQ(CBlkFastighetUB::FindPropertyList(8), read);
  EXPECT_EQ(CBlkFastighetUB::FindPropertyList(9), nullptr) << "one list for each variant";
}

}  // namespace
