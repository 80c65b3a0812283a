// The pages of forms 117, 122 and 121: each body page passes the lint against its form, each form's pages, filled
// in, are drawn to pictures that show their amounts and are printed to PDF; and what the three classes share as
// forms of the engine (no appendix total, no band collapsed on screen, one form per closing but for 117, the
// header repeated on the second page).

#include <set>
#include <string>
#include <vector>

#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/payroll/blk117bench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/engine/layouttestkit.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

class Blk117PagesTest : public Blk117Bench {};

TEST_F(Blk117PagesTest, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  // 122 keeps a second item of each of its two account copies, which its page shows once.
  const std::set<int> copies = {1531, 1541};
  const struct {
    int type;
    std::vector<int> layouts;
  } forms[] = {{117, {223, 224}}, {122, {233, 234}}, {121, {232}}};
  for (const auto& entry : forms) ExpectFormPagesPassLint(Create(entry.type), entry.layouts, copies);
}

TEST_F(Blk117PagesTest, EachFormsPagesShowTheirAmountsAndPrint) {
  SetRates({{3, 2011, "0.03"}, {5, 2011, "0.15"}, {6, 2011, "0.27"}, {7, 2011, "0.2426"}, {2, 2011, "0.5"}});
  const struct {
    int type;
    const char* name;
    AppendixBench::Fields typed;
    std::vector<std::vector<int>> shownPerPage;
  } forms[] = {
      {117, "blk117",
       {{10, "Bolaget AB"}, {1020, "100000"}, {1030, "20000"}, {1130, "1000000"}, {1340, "3"}, {1330, "50000"},
        {2190, "400000"}, {2250, "300"}},
       {{1000, 1020, 1030, 1050, 1120, 1130, 1140, 1150, 1170, 1200, 1240, 1270, 1310},
        {2000, 2020, 1325, 1330, 1370, 1460, 2110, 2120, 2150, 2180, 2210, 2240, 2300}}},
      {122, "blk122",
       {{10, "Bolaget AB"}, {1020, "100000"}, {1030, "20000"}, {1130, "1000000"}, {1340, "3"}, {1330, "50000"},
        {1505, "700"}},
       {{1000, 1020, 1030, 1050, 1120, 1130, 1170, 1200, 1240, 1270, 1300, 1310, 1510, 1520},
        {2000, 2020, 1325, 1330, 1370, 1460, 1480}}},
      {121, "blk121",
       {{2120, "1000000"}, {2190, "400000"}, {2250, "300"}},
       {{2110, 2120, 2130, 2150, 2160, 2170, 2180, 2190, 2210, 2220, 2240, 2245, 2270, 2295}}},
  };
  for (const auto& entry : forms) {
    SCOPED_TRACE(entry.name);
    CBlkData& form = Create(entry.type);
    form.UpdateHeader();
    dynamic_cast<CBlkData2&>(form).FetchExternalValues();
    ASSERT_TRUE(TypeAll(form, entry.typed));
    ExpectPagesShowAndPrint(form, entry.name, entry.shownPerPage);
  }
}

// Page n of the form's printer layout as a print job records it, in twips on the reference printer.
CPaintedPage PrintedPage(CBlkData& form, int page) {
  CBlkDescr paper(1);
  EXPECT_GT(paper.Load(form.GetPageList(1), form.GetCollapsedBands(1), form.GetZoomPercent(1),
                       form.GetPageMargins(1), nullptr, &form, 1),
            0);
  CDC reference;
  EXPECT_TRUE(CreateReferencePrinterDC(reference));
  CMetaFileDC recorder;
  const CRect a4(0, 0, 21000, 29700);
  EXPECT_TRUE(CreatePageMetaFileDC(recorder, &reference, &a4));
  paper.DrawPage(nullptr, &recorder, &form, page, 0);
  const HENHMETAFILE metafile = recorder.CloseEnhanced();
  CPaintedPage painted = CPaintedPageReader::Read(metafile);
  DeleteEnhMetaFile(metafile);
  return painted;
}

TEST_F(Blk117PagesTest, Form122sFirstPageExplainsTheSplitsBelowItsLines) {
  CBlkData& form = Create(122);
  form.UpdateHeader();
  const CPaintedPage page = PrintedPage(form, 1);
  const char* const notes[] = {
      "Summa beskattningsunderlag ovan fördelat mellan underlag till inkomstdeklarationens sid 1",
      "och underlag för beräkning av årets deklarationspost",
      "Summa särskild löneskatt ovan fördelat mellan årets avdragsgilla kostnad och årets",
      "deklarationspost",
      "1,2,3) Beloppen hämtas från beräkningsbilagan för Upplupna avtalade soc avgifter (FORA), kalenderår",
      "när du klickar på knappen Föreslå.",
  };
  const CPaintedText* lastLine = page.Find("Beräknad löneskatt på pensionskostnader");
  constexpr int kPrintableBottom = 16838 - 480;  // an A4 sheet in twips, less the printer's margin
  ASSERT_TRUE(lastLine);
  int above = lastLine->box.bottom;
  for (const char* note : notes) {
    const CPaintedText* painted = page.Find(note);
    ASSERT_TRUE(painted) << note;
    EXPECT_GE(painted->box.top, above) << "in the order given, below the lines: " << note;
    EXPECT_LE(painted->box.bottom, kPrintableBottom) << "on the sheet: " << note;
    above = painted->box.bottom;
  }
}

TEST_F(Blk117PagesTest, TheThreeClassesAsFormsOfTheEngine) {
  const struct {
    int type;
    int singleInstance;
    bool pageTwoHeader;
  } forms[] = {{117, 0, true}, {122, 1, true}, {121, 1, false}};
  for (const auto& entry : forms) {
    SCOPED_TRACE("type " + std::to_string(entry.type));
    auto& form = dynamic_cast<CBlkData2&>(Create(entry.type));
    form.FetchExternalValues();
    EXPECT_EQ(form.GetTotal(0), CNum2(CNum(0)));
    EXPECT_EQ(form.GetCollapsedBands(0), nullptr) << "nothing is collapsed on screen";
    EXPECT_EQ(IsSingleInstanceForm(entry.type), entry.singleInstance);
    EXPECT_EQ(form.UsesAccountField(), entry.type == 121);
    ASSERT_TRUE(TypeAll(form, {{10, "Bolaget AB"}, {50, "4"}}));
    form.SetAppendixNumber("L9");
    if (!entry.pageTwoHeader) continue;
    ExpectShown(form, {{2000, "Bolaget AB"}, {2030, "5"}, {2040, "L9"}, {2020, "2011-12-31"},
                       {2080, "Saldo 2011-12-31"}, {2060, "Saldo 2010-12-31"}});
    ASSERT_TRUE(Type(form, 50, ""));
    EXPECT_EQ(Read(form, 2030), "");
  }
}

}  // namespace
