// The room's body pages: each passes the layout lint against its member, and the pages of the bank balances, the
// bills receivable, the doubtful receivables and the loans show their values on the screen and print on paper.

#include <set>

#include "closing/appendices/fixedrows/bankforms.h"
#include "closing/appendices/fixedrows/blk012.h"
#include "closing/appendices/fixedrows/blk030.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/fixedrows/fixedrowbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

// Checks the pages of the fixed-row forms in two ways. The first test compares a member's body
// page with the fields of its form, apart from fields listed as off the page. The second types
// values, renders the page as a picture, counts dark pixels in the field rectangles and then
// prints the same page to PDF.
class FixedRowLayoutsTest : public FixedRowBench {};

// Expands column bases into the field numbers of a table. A field is base plus row, so bases 1000
// and 1100 with 2 rows give 1000, 1001, 1100 and 1101.
std::set<int> Rows(std::initializer_list<int> bases, int rows) {
  std::set<int> ids;
  for (const int base : bases)
    for (int row = 0; row < rows; ++row) ids.insert(base + row);
  return ids;
}

TEST_F(FixedRowLayoutsTest, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  // The form holds these two columns and their sums without showing them on the page, so the lint
  // has to be told to expect them missing.
  std::set<int> kept012 = Rows({CBlk012::kKept1, CBlk012::kKept2}, kBlk012Rows);
  kept012.insert({CBlk012::kKeptSum1, CBlk012::kKeptSum2});
  for (const CFixedRowMember& member : kFixedRowMembers) {
    if (member.kind == EFixedRowKind::kHandPlaced) continue;
    SCOPED_TRACE("layout " + std::to_string(member.bodyPage));
    std::set<int> offPage;
    if (member.type == kBlk012Type) offPage = kept012;
    if (member.type == kBlk030Type) offPage = {CBlk030::kKept1, CBlk030::kKept2};
    ExpectLayoutPassesLint(member.bodyPage, Create(member.type), offPage);
  }
}

// Each page on the screen and on paper, with the fields that must show text.
TEST_F(FixedRowLayoutsTest, TheComputingPagesShowTheirValuesAndPrint) {
  struct Page {
    int type;
    const char* name;
    std::vector<std::pair<int, const char*>> typed;
    std::vector<int> shown;
  };
  // Each list types into the first and the last row, such as 1000 and 1034 for the 35 rows of
  // blk003, so a page cut short at the bottom is noticed. The shown fields include computed ones,
  // such as the sum in 1040.
  const Page pages[] = {
      {kBlk003Type, "blk003", {{1000, "Handelsbanken"}, {1100, "6000-123 456 789"}, {1200, "1 234,50"}, {1300, "1 234,50"},
                               {1034, "Sista banken"}, {1334, "10"}},
       {1000, 1100, 1200, 1300, 1034, 1334, 1040}},
      {kBlk011Type, "blk011", {{1000, "Kund AB"}, {1100, "2012-01-31"}, {1200, "80 000"}, {1434, "1250"}},
       {1000, 1100, 1200, 1300, 1400, 1434, 1500, 1510, 1520}},
      {kBlk012Type, "blk012", {{1000, "Kund AB"}, {1100, "F 1001"}, {1200, "2011-10-01"}, {1700, "12 500"},
                               {1800, "10 000"}, {1029, "Sist"}, {2029, "500"}},
       {500, 1000, 1100, 1200, 1700, 1800, 1450, 2000, 2029, 1910, 1920, 1615, 1620}},
      {kBlk030Type, "blk030", {{1000, "Banken"}, {1100, "77-123"}, {1300, "20 000"}, {1380, "50 000"}, {1415, "30 000"},
                               {1028, "Sist"}, {1328, "1"}},
       {1000, 1100, 1300, 1380, 1415, 1450, 1495, 1499, 1505, 1500, 1521, 1530, 1328}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    // blk012 has two account fields of its own, 500 and 550, in place of the header account, so
    // CreateOn gets no account to type.
    auto& form = CreateOn(page.type, page.type == kBlk012Type ? nullptr : "1930");
    if (page.type == kBlk012Type) {
      ASSERT_TRUE(TypeAll(form, {{500, "1930"}, {550, "1930"}}));
    }
    ASSERT_TRUE(TypeAll(form, page.typed));
    const CFormPagePicture picture(form, 1, std::string(page.name) + "_page1.png");
    ASSERT_TRUE(picture.Written());
    // A value that is stored but not drawn would pass a check of the field's text; dark pixels in
    // its rectangle show that it reached the page.
    for (const int id : page.shown) EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), 20) << "field " << id;
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, std::string(page.name) + "_page1.pdf"));
  }
}

}  // namespace
