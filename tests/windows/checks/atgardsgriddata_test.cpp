// The action lists' grids without a window: typing into the empty row makes a row with the next number (and the
// appendix's Kod), "1" in "Klar" fills date and signature, last year's grey goes with an edit, the edit permission
// refuses, a page's row change marks the closing changed, a chooser's entry already in the list stays ticked, and
// the appendix grid prints and exports its own rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/atgardpost.h"
#include "framework/gridcells/pgridbase.h"
#include "framework/gridwindows/pexport.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/closingfixture.h"
#include "tests/support/pdftools.h"
#include "windows/checks/atgardsgriddata.h"

namespace {

// Each fixture object has its own closing and two handlers, so rows added in one test never reach
// another. Tests put rows into a handler first, hand its address to a grid and then check both
// sides: the cell text the grid gives and the fields of the row behind it.
class ActionGridTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // Must follow the base SetUp. This is the signature that ticking Klar puts into an unsigned
    // row.
    state.live.signature = "EA";
  }
  // The handler owns the row. The reference is taken before the move, which leaves the unique_ptr
  // null, and it lets a test read the fields that a later grid edit changes.
  CAtgardPost& AddAppendixRow(int nr, int kod, const char* check) {
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = nr;
    row->Kod = kod;
    row->Kontroll = check;
    CAtgardPost& kept = *row;
    appendixRows.Add(std::move(row));
    return kept;
  }

  // Declared before the handlers, so it is built first and destroyed last. The page test never
  // passes it to a grid, yet expects a row change to set its modified flag.
  CBokfData closing;
  CBilageAtgardHanterare appendixRows;
  CStandardAtgardHanterare general{0};
};

std::string ActionGridCell(CPGridData& grid, int row, int col) { return std::string(grid.GetCellText(row, col).c_str()); }

}  // namespace

TEST_F(ActionGridTest, TypingIntoTheEmptyRowMakesTheAppendixsNextAction) {
  AddAppendixRow(4, 17, "Avstäm banken");
  // This row belongs to another appendix but holds the highest number. The next number is
  // therefore 9 + 1 = 10, counted over the whole handler, and not 4 + 1 = 5 within appendix 17.
  AddAppendixRow(9, 23, "Annan bilaga");
  CAtgardsGridData grid;
  grid.SetHandler(&appendixRows, 17);
  ASSERT_EQ(grid.GetRowCount(), 2) << "the appendix's one row and the empty row";
  EXPECT_EQ(ActionGridCell(grid, 1, 0), "");
  // Row 0 is the appendix's action and row 1 the empty row. Storing there turns it into a real
  // row, and a fresh empty row follows at index 2.
  EXPECT_TRUE(grid.StoreCellText(1, 0, "Kontrollera leverantörsskulder"));
  ASSERT_EQ(grid.GetRowCount(), 3);
  // The index counts only rows with Kod 17, so 1 is the new row although it was added third to the
  // handler.
  const CAtgardPost* made = appendixRows.GetForAppendix(17, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Nr, 10) << "one above every row number";
  EXPECT_EQ(made->Kod, 17);
  EXPECT_EQ(made->Kontroll, CString("Kontrollera leverantörsskulder"));
  // Only the row directly after the last action creates one. Index 5 lies beyond the empty row at
  // 2, so the text is refused and the count stays at 3.
  EXPECT_FALSE(grid.StoreCellText(5, 0, "past the rows"));
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetCellControlId(0, 1), kGridCheckCtrl);
  EXPECT_EQ(grid.GetCellControlId(0, 2), kGridEditCtrl);
  EXPECT_FALSE(grid.IsCellEditable(0, 6)) << "last year's comment";
  EXPECT_FALSE(grid.StoreCellText(0, 7, "x"));
  EXPECT_EQ(std::string(grid.GetColumnTitle(7).c_str()), "Hänvisning fg år");
}

TEST_F(ActionGridTest, KlarFillsDateAndSignatureOnlyWhenEmptyAndAnyOtherTextClearsIt) {
  CAtgardPost& row = AddAppendixRow(1, 17, "Avstäm banken");
  CAtgardsGridData grid;
  grid.SetHandler(&appendixRows, 17);
  CPDate today;
  today.SetToday();
  // Datum and Signatur are still empty here, so this one store fills three fields: the mark,
  // today's date and the live signature.
  EXPECT_TRUE(grid.StoreCellText(0, 1, "1"));
  EXPECT_EQ(row.Klar, 1);
  EXPECT_EQ(row.Datum.GetText(), today.GetText());
  EXPECT_EQ(row.Signatur, CString("EA"));
  EXPECT_EQ(ActionGridCell(grid, 0, 1), "1");
  // Run in order on the same row, so the "1" comes after a "0" and tests ticking again. "ja" and
  // the empty text both give 0, since nothing but "1" counts as done here.
  struct Case {
    const char* typed;
    int klar;
  } cases[] = {{"0", 0}, {"1", 1}, {"ja", 0}, {"", 0}};
  // These differ from today's date and "EA", so a second automatic fill in the loop below would
  // show as a changed value.
  grid.StoreCellText(0, 2, "2012-12-31");
  grid.StoreCellText(0, 3, "OB");
  for (const Case& c : cases) {
    grid.StoreCellText(0, 1, c.typed);
    EXPECT_EQ(row.Klar, c.klar) << c.typed;
    EXPECT_EQ(row.Datum.GetTextFullYear('-'), CString("2012-12-31")) << "a date once set stays: " << c.typed;
    EXPECT_EQ(row.Signatur, CString("OB")) << c.typed;
  }
}

TEST_F(ActionGridTest, LastYearsGreyGoesWithAnEditAndThePermissionRefuses) {
  CAtgardPost& row = AddAppendixRow(1, 17, "Avstäm banken");
  // The mark sits on the row, but only this year's Kommentar and Hänvisning (columns 4 and 5) turn
  // grey for it, while Kontroll in column 0 does not.
  row.FranFgAr = 1;
  row.KommentarFgAr = "Stämd mot kontoutdrag";
  CAtgardsGridData grid;
  grid.SetHandler(&appendixRows, 17);
  EXPECT_EQ(grid.GetEditableCellColor(0, 4), kActionGreyColor);
  EXPECT_EQ(grid.GetEditableCellColor(0, 5), kActionGreyColor);
  EXPECT_NE(grid.GetEditableCellColor(0, 0), kActionGreyColor);
  EXPECT_EQ(ActionGridCell(grid, 0, 6), "Stämd mot kontoutdrag");
  bool allowed = false;
  // The lambda reads the flag by reference on every call, so setting it later unlocks this same
  // grid without a new permission.
  grid.SetEditPermission([&allowed] { return allowed; });
  EXPECT_FALSE(grid.StoreCellText(0, 4, "Ny kommentar"));
  EXPECT_EQ(row.Kommentar, CString(""));
  EXPECT_FALSE(grid.StoreCellText(1, 0, "Ny rad")) << "a locked closing gets no new row either";
  EXPECT_EQ(appendixRows.GetCount(), 1);
  allowed = true;
  // The edit is made in Kontroll, yet the grey leaves Kommentar too, because storing clears
  // FranFgAr for the whole row.
  EXPECT_TRUE(grid.StoreCellText(0, 0, "Avstäm bank och kassa"));
  EXPECT_EQ(row.FranFgAr, 0);
  EXPECT_NE(grid.GetEditableCellColor(0, 4), kActionGreyColor);
}

TEST_F(ActionGridTest, APagesNewRowMarksTheClosingChanged) {
  CResAtgardsGridData grid;
  grid.SetHandler(&general);
  EXPECT_EQ(grid.GetRowCount(), 1);
  // Cleared after the handler is set, so that only the store below can be what marks the closing
  // changed.
  closing.SetModified(false);
  // Typing in Kommentar makes a row just as typing in Kontroll does. The list was empty, so the
  // row gets number 1.
  EXPECT_TRUE(grid.StoreCellText(0, 4, "Ring revisorn"));
  EXPECT_TRUE(closing.IsModified());
  ASSERT_EQ(general.GetCount(), 1);
  EXPECT_EQ(general.GetAt(0)->Nr, 1);
  EXPECT_EQ(general.GetAt(0)->Kod, 0) << "a general action has no appendix";
  EXPECT_EQ(general.GetAt(0)->Kommentar, CString("Ring revisorn"));
  EXPECT_TRUE(grid.IsCellWrapped(0, 0));
  EXPECT_FALSE(grid.ShowsTitleTip(0, 2));
}

TEST_F(ActionGridTest, AChooserEntryAlreadyInTheListStaysTickedAndGrey) {
  general.LoadTemplatesFrom("C:\\none.mal");  // no templates: the chooser is empty
  CResStandardAtgardsGridData empty;
  empty.SetHandler(&general);
  EXPECT_EQ(empty.GetRowCount(), 0);

  // Two template entries, numbered 1 and 2, whose TEXTSTART texts become the chooser's second
  // column.
  tree.Write("mall/RrKommD.mal", "#ATG\r\n#NR 1\r\n#TEXTSTART \"Avstäm bank\"\r\n#TEXTSLUT\r\n#SLUT\r\n"
             "#ATG\r\n#NR 2\r\n#TEXTSTART \"Inventera lagret\"\r\n#TEXTSLUT\r\n#SLUT\r\n");
  general.LoadTemplatesFrom("C:\\mall\\RrKommD.mal");
  ASSERT_EQ(general.GetTemplateCount(), 2);
  auto row = std::make_unique<CAtgardPost>();
  row->Nr = 1;
  general.Add(std::move(row));
  // Has to run after the row is added. The row carries no text, only Nr 1, so the number is what
  // ties it to the first template.
  general.MarkTemplatesInUse();
  CResStandardAtgardsGridData grid;
  grid.SetHandler(&general);
  EXPECT_EQ(ActionGridCell(grid, 0, 0), "1");
  EXPECT_EQ(ActionGridCell(grid, 0, 1), "Avstäm bank");
  EXPECT_FALSE(grid.IsCellEditable(0, 0));
  EXPECT_FALSE(grid.StoreCellText(0, 0, "0"));
  EXPECT_EQ(ActionGridCell(grid, 0, 0), "1") << "an entry in the list cannot be unticked";
  EXPECT_EQ(grid.GetReadOnlyCellColor(0, 1), kActionGreyColor);
  EXPECT_TRUE(grid.IsCellEditable(1, 0));
  EXPECT_FALSE(grid.IsCellEditable(1, 1));
  EXPECT_TRUE(grid.StoreCellText(1, 0, "1"));
  EXPECT_EQ(ActionGridCell(grid, 1, 0), "1");
  EXPECT_FALSE(grid.StoreCellText(1, 1, "new text"));
  // Only the newly ticked second template becomes an action. The first is ticked because it is
  // already in the list and is not added again, which gives 1 + 1 = 2 rows.
  general.CreateFromChosenTemplates();
  ASSERT_EQ(general.GetCount(), 2);
  EXPECT_EQ(general.GetAt(1)->Kontroll, CString("Inventera lagret"));
}

// The appendix grid printed through the grid layer: every page starts with the closing's header titled with the
// grid's title, then the rows as the grid shows them.
class ActionGridPrintTest : public ActionGridTest {
 protected:
  void SetUp() override {
    ActionGridTest::SetUp();
    tree.MakeFolder("spool");
    // Needs the spool folder made just above, and so is built here and not together with the other
    // members.
    surroundings_ = std::make_unique<printtest::CJobSurroundings>(tree.Host("spool"));
  }
  void TearDown() override {
    // Released before the base TearDown, in reverse order of SetUp. Left to the destructor, it
    // would still be alive while the base fixture is taken down.
    surroundings_.reset();
    ActionGridTest::TearDown();
  }

  CWinApp app_{"Fjolmar"};
  printtest::CJobAppSupport support_;
  std::unique_ptr<printtest::CJobSurroundings> surroundings_;
};

TEST_F(ActionGridPrintTest, EveryPageOfThePrintedGridStartsWithTheClosingsHeaderAndItsTitle) {
  for (int nr = 1; nr <= 150; ++nr) AddAppendixRow(nr, 17, ("Kontroll nummer " + std::to_string(nr)).c_str());
  AddAppendixRow(151, 23, "Annan bilagas kontroll");
  // Created on the heap because the print job takes over ownership of the grid.
  auto grid = std::make_unique<CAtgardsGridData>();
  grid->SetHandler(&appendixRows, 17);
  ASSERT_TRUE(printtest::PrintToPdfFile(std::move(grid), "C:\\atgarder.pdf"));
  const std::vector<std::string> pages = pdftools::PageTexts(tree.Host("atgarder.pdf"));
  ASSERT_GE(pages.size(), 2u) << "150 rows take more than a page";
  const std::string title = reinterpret_cast<const char*>(u8"Åtgärder balans - och resultatkonton");
  for (size_t page = 0; page < pages.size(); ++page) {
    // Positions in the page's text stand for the order on paper: header title first, then column
    // titles, then the first row.
    const size_t at = pages[page].find(title);
    EXPECT_NE(at, std::string::npos) << "page " << page + 1 << ":\n" << pages[page];
    EXPECT_LT(at, pages[page].find("Kommentar fg")) << "the column titles follow the header on page " << page + 1;
    EXPECT_LT(pages[page].find("Kommentar fg"), pages[page].find("Kontroll nummer ")) << "page " << page + 1;
  }
  const std::string all = pdftools::Text(tree.Host("atgarder.pdf"));
  // The line break keeps "Kontroll nummer 1" from matching 10 to 19 or 100 to 150.
  EXPECT_NE(all.find("Kontroll nummer 1\n"), std::string::npos);
  EXPECT_NE(all.find("Kontroll nummer 150"), std::string::npos);
  EXPECT_EQ(all.find("Annan bilagas kontroll"), std::string::npos) << "only the appendix's own rows";
}

// The appendix grid exported through the grid layer: a tab-separated file of the column titles and the appendix's
// rows as the grid shows them, done mark, date and last year's texts included, then the empty row; another
// appendix's rows stay out.
TEST_F(ActionGridTest, TheExportedFileHoldsTheAppendixsRowsAsTheGridShowsThem) {
  CAtgardPost& done = AddAppendixRow(1, 17, "Avstäm banken");
  done.Klar = 1;
  done.Datum.SetDate(CPDate(2012, 12, 31));
  done.Signatur = "EA";
  done.Kommentar = "Stämd";
  done.Hanvisning = "Kontoutdrag";
  // Carries only last year's texts, so its line shows "0" for Klar, blanks for this year's columns
  // and values in the last two.
  CAtgardPost& carried = AddAppendixRow(2, 17, "Inventera lagret");
  carried.FranFgAr = 1;
  carried.KommentarFgAr = "Räknat";
  carried.HanvisningFgAr = "Lista 3";
  AddAppendixRow(3, 23, "Annan bilagas kontroll");
  CAtgardsGridData grid;
  grid.SetHandler(&appendixRows, 17);
  CPExportSettings settings;
  settings.path = "C:\\atgarder.txt";
  ASSERT_EQ(grid.ExportGrid(nullptr, settings), 1);
  // Eight columns give seven tabs on each line. The closing empty row is blank even under Klar,
  // where an undone action shows "0". The date is taken from GetText, so the expectation follows
  // its format.
  const std::string expected =
      "Kontroll\tKlar\tDatum\tSign\tKommentar\tHänvisning\tKommentar fg år\tHänvisning fg år\r\n"
      "Avstäm banken\t1\t" + std::string(done.Datum.GetText().c_str()) + "\tEA\tStämd\tKontoutdrag\t\t\r\n"
      "Inventera lagret\t0\t\t\t\t\tRäknat\tLista 3\r\n"
      "\t\t\t\t\t\t\t\r\n";
  EXPECT_EQ(ReadHost("atgarder.txt"), expected);
  // The expected text uses the same GetText, so without this check an empty date could match on
  // both sides.
  EXPECT_FALSE(done.Datum.GetText().IsEmpty());
}
