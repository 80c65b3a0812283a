// The room's body pages: each passes the layout lint against its form, is drawn with typed values into a PNG of
// every page and printed into a PDF, its values come back from the closing file, and the closing check finds
// nothing in them.

#include <set>

#include "closing/appendices/employer/earlycontribution.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/employer/employerbench.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

// Both tests run through the same table of forms. The first checks each layout without typed
// values, and the second types, draws, prints and reopens the forms in one closing.
class EmployerLayoutTest : public EmployerBench {};

// The typed values go in before drawing and printing. The shown ones mix entries with calculated
// fields, so reading them back tests both storage and calculation. The png text begins the name of
// each picture and PDF and labels failures.
struct CShownForm {
  int type;
  int layoutId;
  std::vector<std::pair<int, const char*>> typed;
  std::vector<std::pair<int, const char*>> shown;  // after the closing was opened again
  const char* png;
};

// The table is built once. Its amounts follow the 2009 full rate of 31,42 %: in 070, 12345 less
// 1000 leaves 11345, whose contribution 3564,6 is cut to 3 564, while 070Gml rounds it to 3 565.
// Ids with kPage belong to the second page, and some of them add up both pages: in 070_2007, 70000
// and 60000 make 130 000. Each type stands here once, which the lookup after reopening depends on.
const std::vector<CShownForm>& ShownForms() {
  static const std::vector<CShownForm> forms = {
      {kBlk070Type,
       183,
       {{1400, "12345"}, {1862, "1000"}, {2506, "100"}, {3100, "2009-02-12"}, {kPage + 1450, "1000"}},
       {{1403, "12 345"}, {2500, "3 564"}, {2502, "314"}, {2503, "-617"}, {3124, "3 090"}},
       "blk070"},
      {kBlk070GmlType,
       201,
       {{1400, "12345"}, {1861, "1000"}, {2506, "100"}, {3100, "2009-02-12"}, {kPage + 1450, "1000"}},
       {{1403, "12 345"}, {2500, "3 565"}, {2501, "234"}, {2503, "-617"}, {3102, "3 550"}},
       "blk070gml"},
      {kBlk070NyType,
       203,
       {{1400, "40000"}, {1861, "8000"}, {2509, "9000"}, {3100, "2009-02-12"}, {kPage + 1450, "30000"}},
       {{1405, "40 000"}, {2500, "10 054"}, {2506, "-2 000"}, {kPage + 4670, "19 480"}, {3102, "3 090"}},
       "blk070ny"},
      {kBlk070_2007Type,
       207,
       {{1400, "70000"},
        {1861, "5000"},
        {4211, "50000"},
        {2508, "20000"},
        {3100, "2009-02-12"},
        {kPage + 1450, "60000"}},
       {{1405, "70 000"}, {2500, "20 423"}, {2505, "-1 545"}, {2506, "-5 000"}, {kPage + 4270, "130 000"}},
       "blk070_2007"},
      {kBlk070_2008Type,
       209,
       {{1400, "70000"},
        {1401, "2500"},
        {1861, "12000"},
        {4211, "50000"},
        {2509, "20000"},
        {3100, "2009-02-12"},
        {kPage + 1450, "60000"},
        {kPage + 5000, "Avstämt mot KU 2010-01-20"}},
       {{1405, "72 500"},
        {2500, "19 009"},
        {2506, "-1 545"},
        {2507, "-5 000"},
        {4211, "50 000"},
        {kPage + 4270, "130 000"},
        {kPage + 5000, "Avstämt mot KU 2010-01-20"},
        {1000, "Jan 2009"}},
       "blk070_2008"},
      {kBlk070_2009Type,
       213,
       {{5011, "J"}, {1400, "40000"}, {1861, "8000"}, {2507, "9000"}, {3100, "2009-02-12"}, {kPage + 1450, "30000"}},
       {{1405, "40 000"}, {2500, "10 054"}, {2505, "-3 200"}, {kPage + 4670, "19 480"}, {5011, "J"}},
       "blk070_2009"},
      {kBlk070_2009_1Type,
       219,
       {{3141, "J"}, {1400, "40000"}, {1861, "8000"}, {2507, "9000"}, {3600, "2009-07-12"}, {kPage + 1450, "30000"}},
       {{1405, "40 000"}, {2505, "-422"}, {3600, "2009-07-12"}, {kPage + 4670, "19 480"}, {3141, "J"}},
       "blk070_2009_1"},
  };
  return forms;
}

// The layout is compared with the fields of a newly created form. Ids from kPage upwards are
// collected as exceptions, because the layout is made for the ids of the first page.
TEST_F(EmployerLayoutTest, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  for (const CShownForm& shown : ShownForms()) {
    SCOPED_TRACE("layout " + std::to_string(shown.layoutId));
    CBlkData& form = Create(shown.type);
    std::set<int> laterPages;
    for (const auto& [id, entry] : form.GetFields())
      if (id >= kPage) laterPages.insert(id);
    // Two texts of 070_2009 are kept with the form and shown nowhere.
    if (shown.type == kBlk070_2009Type) laterPages.insert({3113, 3120});
    // This holds for any form that has the field. Where it was already added above, the set simply
    // keeps one copy.
    if (form.FindField(3120)) laterPages.insert(3120);
    ExpectLayoutPassesLint(shown.layoutId, form, laterPages, CLintSheet{.amountCharacters = 10});
  }
}

// Twelve months of 2009 give every form two pages, which is why the page loop and the final page
// count both use 2.
TEST_F(EmployerLayoutTest, EachFormPrintsItsValuesAndReadsThemBackFromTheClosingFile) {
  SetDates("2009-01-01", "2009-12-31", "2008-12-31");
  for (const CShownForm& shown : ShownForms()) {
    SCOPED_TRACE(shown.png);
    CContributionForm& form = CreateContribution(shown.type);
    form.UpdateHeader();
    ASSERT_TRUE(TypeAll(form, shown.typed));
    for (int page = 1; page <= 2; ++page) {
      const CFormPagePicture picture(form, page, std::string(shown.png) + "_page" + std::to_string(page) + ".png");
      ASSERT_TRUE(picture.Written());
      // Both pages must be written as pictures, but only the first is examined for ink. Picture
      // pages count from 1, so page 1 holds the ids below kPage.
      if (page != 1) continue;
      // These ids cover different kinds of content, among them a month header, a typed amount and
      // a calculated contribution, so a page that draws only its entries would fail.
      for (int id : {1000, 1400, 2500, 2466}) EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), 15) << id;
    }
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, std::string(shown.png) + "_page1.pdf"));
    // The form must be placed in the tree, under a name made from its layout id such as B183,
    // before the closing is checked and reopened.
    PutInTree(form, ("B" + std::to_string(shown.layoutId)).c_str());
  }
  EXPECT_TRUE(ClosingCheckRows().empty());
  ReopenClosing();
  // After reopening, the forms are looked up again by type instead of through the earlier
  // references. The null check comes before the first use, so a form that was not read back stops
  // the test with its name.
  for (const CShownForm& shown : ShownForms()) {
    CBlkData* read = First(shown.type);
    ASSERT_NE(read, nullptr) << shown.png;
    ExpectShown(*read, shown.shown, shown.png);
    EXPECT_EQ(static_cast<CBlkData2*>(read)->GetPageCount(), 2);
  }
  EXPECT_TRUE(ClosingCheckRows().empty());
}

}  // namespace
