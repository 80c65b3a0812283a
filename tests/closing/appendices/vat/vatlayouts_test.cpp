// The room's body pages: each passes the layout lint against its form, is drawn with typed values into a PNG and
// printed into a PDF, and its values come back from the closing file.

#include <set>

#include "closing/appendices/vat/blk111.h"
#include "closing/appendices/vat/blk111_2.h"
#include "closing/appendices/vat/blkmomsrettelse.h"
#include "closing/appendices/vat/blkmomsspec.h"
#include "closing/appendices/vat/pledgeforms.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/vat/vatbench.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

class VatLayoutTest : public VatBench {};

// The fields of a multi-page form's later pages stand on the copies of the body page.
std::set<int> LaterPageFields(CBlkData& form) {
  std::set<int> ids;
  for (const auto& [id, entry] : form.GetFields())
    if (id >= 100000) ids.insert(id);
  return ids;
}

TEST_F(VatLayoutTest, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  const struct {
    int type;
    int layoutId;
  } bodies[] = {{kBlk111Type, 206},  {kBlk111_2Type, 231},        {kBlk112Type, 208},
                {kBlk113Type, 210},  {kBlkMomsRettelseType, 248}, {kBlkMomsSpecType, 249}};
  for (const auto& body : bodies) {
    SCOPED_TRACE("layout " + std::to_string(body.layoutId));
    CBlkData& form = Create(body.type);
    ExpectLayoutPassesLint(body.layoutId, form, LaterPageFields(form));
  }
}

struct CShownForm {
  int type;
  std::vector<std::pair<int, const char*>> typed;
  std::vector<std::pair<int, const char*>> shown;  // after the closing was opened again
  const char* png;
};

TEST_F(VatLayoutTest, EachFormPrintsItsValuesAndReadsThemBackFromTheClosingFile) {
  SetDates("2011-01-01", "2011-12-31", "2010-12-31");
  AddAccount(2650, "Redovisningskonto för moms", "-10000");
  const CShownForm forms[] = {
      {kBlk111Type, {{1300, "10000"}, {1360, "4000"}, {1190, "Avstämt mot skattekontot"}},
       {{1180, "6 000"}, {100000 + 1630, "6 000"}, {1190, "Avstämt mot skattekontot"}, {3100, "Jan 2011"}},
       "vat111_page1.png"},
      {kBlk111_2Type, {{1510, "2500"}, {3410, "1000"}, {3710, "V12"}},
       {{3510, "1 500"}, {3710, "V12"}, {100000 + 3570, "1 500"}}, "vat111_2_page1.png"},
      {kBlk112Type, {{1000, "Banken AB"}, {1200, "1000000"}}, {{1000, "Banken AB"}, {2200, "1 000 000,00"}},
       "vat112_page1.png"},
      {kBlk113Type, {{1000, "Moderbolaget AB"}, {1300, "50000"}}, {{1000, "Moderbolaget AB"}, {2300, "50 000,00"}},
       "vat113_page1.png"},
      {kBlkMomsRettelseType, {{1000, "2011-03"}, {1090, "20000"}, {1100, "22500"}, {1660, "Fel momssats"}},
       {{1000, "2011-03"}, {1620, "2 500"}, {1660, "Fel momssats"}}, "vat131_page1.png"},
      {kBlkMomsSpecType, {{kFieldAccount, "2650"}, {1020, "2011-12"}, {1040, "10000"}, {1330, "7000"}},
       {{1300, "10 000"}, {1020, "2011-12"}, {1330, "7 000"}}, "vat132_page1.png"},
  };
  for (const CShownForm& shown : forms) {
    SCOPED_TRACE(shown.png);
    CBlkData& form = Create(shown.type);
    form.UpdateHeader();
    ASSERT_TRUE(TypeAll(form, shown.typed));
    const CFormPagePicture page(form, 1, shown.png);
    ASSERT_TRUE(page.Written());
    for (const auto& [id, text] : shown.shown)
      if (id < 100000) {
        EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 15) << "field " << id;
      }
    std::string pdf = shown.png;
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, pdf.replace(pdf.size() - 3, 3, "pdf")));
  }
  ReopenClosing();
  for (const CShownForm& shown : forms) {
    CBlkData* read = First(shown.type);
    ASSERT_NE(read, nullptr) << shown.png;
    ExpectShown(*read, shown.shown, shown.png);
  }
  EXPECT_EQ(static_cast<CBlkData2*>(First(kBlk111Type))->GetPageCount(), 2);
  EXPECT_EQ(static_cast<CBlkData2*>(First(kBlk111_2Type))->GetPageCount(), 2);
}

}  // namespace
