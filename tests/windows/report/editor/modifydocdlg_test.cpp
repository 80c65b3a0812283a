// The create and change document dialog: the placement list with its K2 rules and preferred note parents, the
// column count's bounds, the column grid's widths refused above 100, a sibling's lead text refused, a note placed
// under the management report, restricted mode, an unchanged OK, and its picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reporttable.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/closing/report/editordata/editorbench.h"
#include "tests/closing/report/model/reportfieldsbench.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/ardefaltgrid.h"
#include "windows/report/editor/modifydocdlg.h"

namespace {

// Root; "Förvaltningsberättelse" S1000; "Noter" with "Redovisningsprinciper"; "Eget" E3; "Förändringar i eget
// kapital" S2010 with "Kapitalnot"; "Tabell" whose chosen alternative holds a table of the given widths.
struct CModifyDocBench : CEditorBench {
  CModifyDocBench() {
    AddTop("Förvaltningsberättelse", "S1000");
    CReportRub& notes = AddTop("Noter");
    AddSub(notes, "Redovisningsprinciper");
    AddTop("Eget", "E3");
    CReportRub& equity = AddTop("Förändringar i eget kapital", "S2010");
    AddSub(equity, "Kapitalnot");
    // The tree is rebuilt once, after the last row is added, so it covers the whole outline.
    // AddTableDocument adds a row later and therefore rebuilds it again.
    ctrl.RebuildTree();
  }
  // Appends a top row "Tabell" to the outline, so it has to run before Prepare names that row.
  // Columns are captioned K0, K1, K2 by position, which lets a test recognise a column after it
  // has moved. kinds and widths are parallel: the loop runs over kinds and reads widths at the
  // same index, so widths must be at least as long.
  void AddTableDocument(const std::vector<int>& kinds, const std::vector<int>& widths) {
    CReportRub& rub = AddTop("Tabell");
    auto alt = MakeBenchAlt("Eget", false, false, "Före");
    auto table = std::make_unique<CRepTabell>();
    for (size_t i = 0; i < kinds.size(); ++i)
      table->AddKol(std::make_unique<CRepTabellKol>(kinds[i], ("K" + std::to_string(i)).c_str(), widths[i], ""));
    // Ownership passes upwards: the columns to the table, the table to the alternative, the
    // alternative to the row. table and alt are empty after their moves and must not be used
    // again.
    alt->AddTabell(std::move(table));
    rub.SetChosenAlt(std::move(alt));
    ctrl.RebuildTree();
  }
};

// Flattens a placement list into one string, so that a case can compare entries, order and
// selection at once. Entries are joined by "|" and the selected one gets a leading "*"; entries A
// and B with selected 1 give "A|*B". A selected index outside the list gives no star at all.
std::string ModifyDocEntries(const CArPlacementList& list) {
  std::string text;
  for (size_t i = 0; i < list.entries.size(); ++i) {
    if (!text.empty()) text += "|";
    text += (int(i) == list.selected ? "*" : "") + list.entries[i].text.str();
  }
  return text;
}

class ModifyDocPlacementTest : public ClosingTest {
 protected:
  // Members are built in the order they are declared, so the closing data exists before the
  // bench's constructor fills the outline, and it outlives the bench.
  CBokfData closing;
  CModifyDocBench bench;
};

// Each case names the row the dialog is opened on, whether the document is new and whether it is a
// note, and compares the whole list with its preselected entry. For a change the preselected entry
// is the document's present parent: "Noter" gives the root, while "Kapitalnot" gives "Förändringar
// i eget kapital".
TEST_F(ModifyDocPlacementTest, TheListFollowsTheRegimeAndPrefersTheNoteParents) {
  struct Case {
    const char* what;
    bool k2;
    const char* row;
    bool isNew;
    bool note;
    const char* expected;
  };
  const Case cases[] = {
      {"a new note goes under the management report", false, "Noter", true, true,
       "Årsredovisning|*Förvaltningsberättelse|Noter|Redovisningsprinciper|Eget|Förändringar i eget kapital|"
       "Kapitalnot"},
      {"a new document goes under the row it was made on", false, "Noter", true, false,
       "Årsredovisning|Förvaltningsberättelse|*Noter|Redovisningsprinciper|Eget|Förändringar i eget kapital|"
       "Kapitalnot"},
      {"a change lists neither the document nor its sub-documents", false, "Noter", false, false,
       "*Årsredovisning|Förvaltningsberättelse|Eget|Förändringar i eget kapital|Kapitalnot"},
      {"K2: only the allowed chapters, no root for a new document", true, "Noter", true, true,
       "*Förvaltningsberättelse|Förändringar i eget kapital|Kapitalnot"},
      {"K2: a note in the equity chapter prefers it", true, "Kapitalnot", true, true,
       "Förvaltningsberättelse|*Förändringar i eget kapital|Kapitalnot"},
      {"K2: a level-1 document may stay at the root", true, "Eget", false, false,
       "*Årsredovisning|Förvaltningsberättelse|Förändringar i eget kapital|Kapitalnot"},
      {"K2: a deeper document that is not placement-free gets no root", true, "Kapitalnot", false, false,
       "Förvaltningsberättelse|*Förändringar i eget kapital"},
  };
  // All cases share one bench, so the regime and the prepared row are set afresh each time. The
  // regime also goes to ArPlacementList as an argument, and both must come from the same case.
  for (const Case& c : cases) {
    bench.bench.SetRegime(c.k2, false);
    CArRubMan& manager = bench.Prepare(c.row, c.isNew);
    EXPECT_EQ(ModifyDocEntries(ArPlacementList(manager, c.note, c.k2)), c.expected) << c.what;
  }
}

class ModifyDocDlgTest : public ClosingTest {
 protected:
  // A step left over means that a window or box the script waited for never came, for instance
  // because the dialog closed too early. Without this check such a test could pass with its later
  // expectations never run.
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    ClosingTest::TearDown();
  }
  // Types into an edit of the dialog and leaves it with Tab.
  void TypeInto(HWND window, int id, const char* text) {
    const HWND edit = GetDlgItem(window, id);
    SetFocus(edit);
    // Selecting the whole content makes the typed text replace it; otherwise "15" would be added
    // to the count already shown.
    SendMessage(edit, EM_SETSEL, 0, -1);
    driver.TypeText(text);
    // Tab moves the focus away, so the dialog sees the field being left. The column count tests
    // read the corrected number only after this.
    driver.PressKey(VK_TAB);
  }
  static std::string ItemText(HWND window, int id) {
    // The buffer starts zeroed and holds 255 characters and the terminator; a longer text is cut.
    char text[256] = {};
    GetWindowText(GetDlgItem(window, id), text, sizeof text);
    return text;
  }
  static bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }
  // The next box's text, answered with its first button.
  void AnswerBox(std::vector<std::string>& asked) { QueueBoxAnswer(script, driver, asked, 1); }

  CBokfData closing;
  CModifyDocBench bench;
  // A problem in the script is recorded as a test failure but does not stop the test. The tests
  // queue their steps before DoModal, which blocks while the steps work on the open window.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

// One run through the dialog: a count too high, a count too low, a picture, a refused name and an
// accepted one. Values seen on the way are copied into locals and checked after DoModal, when the
// window is gone.
TEST_F(ModifyDocDlgTest, CreatingClampsTheColumnCountRefusesASiblingNameAndStoresTheParts) {
  CArRubMan& manager = bench.Prepare("Noter", true);
  CModifyDocDlg dialog(bench.ctrl, true, false, false);
  std::string caption, afterFifteen, afterZero;
  int rowsAfterFifteen = 0, rowsAfterZero = 0;
  bool tableTicked = false, pictureShows = false, gridShows = false, placementShows = false;
  std::vector<std::string> asked;
  script.Then([&](HWND window) {
    char text[64] = {};
    GetWindowText(window, text, sizeof text);
    caption = text;
    // Above the upper bound: 15 becomes 10, and the grid follows with ten data rows. The next step
    // reads both.
    TypeInto(window, IDC_MDD_COLUMNS, "15");
  });
  script.Then([&](HWND window) {
    afterFifteen = ItemText(window, IDC_MDD_COLUMNS);
    rowsAfterFifteen = dialog.GetGrid()->GetDataRowCount();
    tableTicked = IsDlgButtonChecked(window, IDC_MDD_TABLE) == BST_CHECKED;
    // Below the lower bound: 0 becomes 1, so the grid keeps a single row and the table stays
    // wanted.
    TypeInto(window, IDC_MDD_COLUMNS, "0");
  });
  script.Then([&](HWND window) {
    afterZero = ItemText(window, IDC_MDD_COLUMNS);
    rowsAfterZero = dialog.GetGrid()->GetDataRowCount();
    // The picture is taken before OK is clicked, so no message box covers the dialog.
    const CWindowPicture picture(window, "fjolmar_ar_create_document.png");
    pictureShows = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_MDD_LEAD_LABEL));
    gridShows = picture.AnyDark(GetDlgItem(window, IDC_MDD_GRID));
    placementShows = picture.AnyDark(GetDlgItem(window, IDC_MDD_PLACEMENT));
    // "Redovisningsprinciper" already lies under "Noter", the preselected parent. The capitals
    // show that the comparison of sibling names ignores case.
    TypeInto(window, IDC_MDD_LEAD_TEXT, "REDOVISNINGSPRINCIPER");
    driver.ClickDialogItem(window, IDC_MDD_OK);
  });
  AnswerBox(asked);
  script.Then([&](HWND window) {
    // The refusal leaves the same dialog open, so a new text and a second OK are enough to finish.
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_MDD_LEAD_TEXT)) << "the focus goes to the lead text";
    TypeInto(window, IDC_MDD_LEAD_TEXT, "Ny not");
    driver.ClickDialogItem(window, IDC_MDD_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Skapa dokument");
  EXPECT_EQ(afterFifteen, "10");
  EXPECT_EQ(rowsAfterFifteen, 10);
  EXPECT_TRUE(tableTicked) << "a typed count ticks the table";
  EXPECT_EQ(afterZero, "1");
  EXPECT_EQ(rowsAfterZero, 1);
  EXPECT_TRUE(pictureShows);
  EXPECT_TRUE(gridShows) << "the column headings are drawn";
  EXPECT_TRUE(placementShows) << "the chosen placement is shown";
  EXPECT_EQ(asked, std::vector<std::string>{CModifyDocDlg::kNameNotUnique});
  EXPECT_TRUE(manager.confirmed);
  EXPECT_EQ(manager.GetWorkingCaption(), "Ny not");
  // The placement was not touched, so the parent is the row the document was made on.
  EXPECT_EQ(manager.GetNewParent(), bench.Row("Noter"));
  const CArDocParts& parts = bench.ctrl.GetDocumentParts();
  EXPECT_TRUE(parts.wantTable);
  EXPECT_TRUE(parts.changed);
  // The count ended at 1, so one column is stored: a text column that takes the full width of 100.
  ASSERT_EQ(parts.columns.size(), 1u);
  EXPECT_EQ(parts.columns[0].kind, kRepKindText);
  EXPECT_EQ(parts.columns[0].width, 100);
}

// The widths 50 + 40 + 20 make 110. OK raises the box with that sum and keeps the dialog open,
// which is why the script needs a further step to cancel it.
TEST_F(ModifyDocDlgTest, WidthsOverAHundredAreRefusedWithTheirSum) {
  bench.AddTableDocument({kRepKindText, kRepKindTal, kRepKindTal}, {50, 40, 20});
  bench.Prepare("Tabell", false);
  CModifyDocDlg dialog(bench.ctrl, false, false, false);
  std::vector<std::string> asked;
  std::string shownCount;
  script.Then([&](HWND window) {
    shownCount = ItemText(window, IDC_MDD_COLUMNS);
    driver.ClickDialogItem(window, IDC_MDD_OK);
  });
  AnswerBox(asked);
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDCANCEL); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(shownCount, "3");
  EXPECT_EQ(asked, std::vector<std::string>{"Summan av kolumnbredderna (110) får inte vara större än 100."});
}

// The second width goes from 40 to 30. The new sum, 60 + 30 = 90, is accepted: a sum below 100
// raises no box.
TEST_F(ModifyDocDlgTest, ATypedWidthIsStoredAndNothingElseChanged) {
  bench.AddTableDocument({kRepKindText, kRepKindTal}, {60, 40});
  CArRubMan& manager = bench.Prepare("Tabell", false);
  CModifyDocDlg dialog(bench.ctrl, false, false, false);
  int typedWidth = 0;
  script.Then([&](HWND) {
    // The width cell of the second column row, below the grid's edit.
    CArDefAltGrid& grid = *dialog.GetGrid();
    // Grid rows are counted with the heading row as 0, so row 2 here is the second column, the one
    // GetActiveRow(1) returns below. The click lands 5 pixels inside the cell, at half its height.
    const CRect cell = grid.GetCellRect(2, 4);
    driver.ClickClientPoint(grid.m_hWnd, cell.left + 5, cell.top + cell.Height() / 2);
  });
  script.Then([&](HWND) {
    // After the click the focus is in the edit that the grid has opened over the cell, so the
    // message goes to the focus window and not to a dialog item.
    SendMessage(GetFocus(), EM_SETSEL, 0, -1);
    driver.TypeText("30");
    driver.PressKey(VK_TAB);
  });
  script.Then([&](HWND window) {
    typedWidth = dialog.GetGrid()->GetActiveRow(1).width;
    driver.ClickDialogItem(window, IDC_MDD_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(typedWidth, 30);
  EXPECT_TRUE(manager.confirmed);
  const CArDocParts& parts = bench.ctrl.GetDocumentParts();
  EXPECT_TRUE(parts.changed);
  ASSERT_EQ(parts.columns.size(), 2u);
  EXPECT_EQ(parts.columns[1].width, 30);
}

TEST_F(ModifyDocDlgTest, AnUnchangedDocumentStaysUnchanged) {
  bench.AddTableDocument({kRepKindText, kRepKindTal}, {60, 40});
  bench.Prepare("Tabell", false);
  CModifyDocDlg dialog(bench.ctrl, false, false, false);
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_MDD_OK); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const CArDocParts& parts = bench.ctrl.GetDocumentParts();
  EXPECT_FALSE(parts.changed);
  // The column list stays empty although the document has two columns, and wantTable is still
  // true. Check changed before reading columns: an empty list does not mean that there is no
  // table.
  EXPECT_TRUE(parts.columns.empty());
  EXPECT_TRUE(parts.wantTable);
}

// Runs through EditDocumentDialog instead of building the dialog itself. The dialog is opened on
// "Noter" and no placement is picked, so the parent comes from the preselection for a new note.
TEST_F(ModifyDocDlgTest, ANoteIsPlacedUnderTheManagementReport) {
  CArRubMan& manager = bench.Prepare("Noter", true);
  script.Then([&](HWND window) {
    TypeInto(window, IDC_MDD_LEAD_TEXT, "Ny not");
    driver.ClickDialogItem(window, IDC_MDD_OK);
  });
  ASSERT_TRUE(EditDocumentDialog(nullptr, bench.ctrl, true, true, false));
  EXPECT_EQ(manager.GetNewParent(), bench.Row("Förvaltningsberättelse"));
  EXPECT_TRUE(manager.confirmed);
}

TEST_F(ModifyDocDlgTest, RestrictedModeLeavesOnlyThePageBreak) {
  bench.AddTableDocument({kRepKindText, kRepKindTal}, {60, 40});
  CArRubMan& manager = bench.Prepare("Tabell", false);
  CModifyDocDlg dialog(bench.ctrl, false, false, true);
  std::vector<int> usable;
  script.Then([&](HWND window) {
    // The ids are tested in this order and the usable ones collected in the same order, so the
    // expected list below must follow it. A new control of the dialog has to be added here to be
    // covered.
    for (int id : {IDC_MDD_LEAD_TEXT, IDC_MDD_PLACEMENT, IDC_MDD_TEXT_BEFORE, IDC_MDD_TABLE, IDC_MDD_COLUMNS,
                   IDC_MDD_HEADING_LINE, IDC_MDD_GRID, IDC_MDD_TEXT_AFTER, IDC_MDD_LINK_NOTE, IDC_MDD_NOTE_LINKS,
                   IDC_MDD_PAGE_HEADER, IDC_MDD_PAGE_BREAK, IDC_MDD_PAGE_NUMBERS, IDC_MDD_NEW_NUMBERING, IDC_MDD_OK,
                   IDCANCEL, IDC_MDD_HELP})
      if (Enabled(window, id)) usable.push_back(id);
    driver.ClickDialogItem(window, IDC_MDD_PAGE_BREAK);
  });
  script.Then([&](HWND window) {
    driver.ClickDialogItem(window, IDC_MDD_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(usable, (std::vector<int>{IDC_MDD_PAGE_BREAK, IDC_MDD_OK, IDCANCEL, IDC_MDD_HELP}));
  // The page break is stored on the working row and not among the document parts, so changed stays
  // false.
  EXPECT_EQ(manager.GetWorkingRub().pageBreak, 1);
  EXPECT_FALSE(bench.ctrl.GetDocumentParts().changed);
}

TEST_F(ModifyDocDlgTest, ALockedReportClosesAsCancelledAtOk) {
  CArRubMan& manager = bench.Prepare("Noter", true);
  // The lock is set before the dialog is built. No box answer is queued, as OK is expected to
  // close the dialog at once with IDCANCEL and leave the manager unconfirmed.
  closing.reportLocked = CInt(1);
  CModifyDocDlg dialog(bench.ctrl, true, false, false);
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_MDD_OK); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(manager.confirmed);
  EXPECT_EQ(closing.reportLocked, 1) << "nothing asked to unlock it";
}

TEST(ModifyDocPresets, ThePresetHeadingsAreTheKnownFieldsWithTheirTexts) {
  CFieldBench fields;
  // The input is out of preset order on purpose and holds an empty pair and an unknown name, both
  // of which are left out. The line break in the second value becomes one blank:
  // "2024-12-31\r\n2023" is listed as "2024-12-31 2023".
  fields.builtIn = {{"Räkår", "2024"}, {"", ""}, {"AktÅrBR", "2024-12-31\r\n2023"}, {"Okänt", "x"}};
  CArFieldMan manager;
  manager.Prepare();
  // A field of the document is listed too, but its row has nothing after the tab: "kr" does not
  // appear there.
  ASSERT_TRUE(manager.AddDocField("EnhetKr", "kr"));
  std::vector<std::string> rows;
  for (const CString& row : ArPresetHeadingRows(manager)) rows.push_back(row.str());
  EXPECT_EQ(rows, (std::vector<std::string>{"#AktÅrBR#\t2024-12-31 2023", "#Räkår#\t2024", "#EnhetKr#\t"}))
      << "in the preset order; a field no placeholder answers has no text; unknown names are not presets";
}

// The rows go from K0 K1 K2 to K0 K2 when the second is deleted, to K0 K2 K1 when the count is
// typed back to 3, and to a new row before K0 after the insert. The widths at the end, 17 + 46 +
// 20 + 17, still make 100.
TEST_F(ModifyDocDlgTest, RowCommandsKeepTheCountFieldAndADeletedColumnComesBack) {
  bench.AddTableDocument({kRepKindText, kRepKindTal, kRepKindTal}, {50, 30, 20});
  bench.Prepare("Tabell", false);
  CModifyDocDlg dialog(bench.ctrl, false, false, false);
  std::string afterDelete, afterInsert;
  std::vector<std::string> headings;
  script.Then([&](HWND window) {
    // Row commands act on the current cell's row, so the cell is set first; row 2 is K1.
    dialog.GetGrid()->SetCurrentCell(2, 1, kGridMoveByProgram);
    SendMessage(window, WM_COMMAND, ID_ARDEFALT_DELETE_ROW, 0);
    // SendMessage returns only when the command has been handled, so the count can be read in the
    // same step.
    afterDelete = ItemText(window, IDC_MDD_COLUMNS);
    TypeInto(window, IDC_MDD_COLUMNS, "3");
  });
  script.Then([&](HWND window) {
    dialog.GetGrid()->SetCurrentCell(1, 1, kGridMoveByProgram);
    // This command is sent to the grid, while the delete above went to the dialog; both ways must
    // work.
    SendMessage(dialog.GetGrid()->m_hWnd, WM_COMMAND, ID_ARDEFALT_INSERT_ROW, 0);
    afterInsert = ItemText(window, IDC_MDD_COLUMNS);
    // The heading cell of the new first row, typed into the drop-down that lies over it.
    CArDefAltGrid& grid = *dialog.GetGrid();
    const CRect cell = grid.GetCellRect(1, 1);
    driver.ClickClientPoint(grid.m_hWnd, cell.left + 5, cell.top + cell.Height() / 2);
  });
  script.Then([&](HWND) {
    driver.TypeText("#Räkår#");
    driver.PressKey(VK_TAB);
  });
  script.Then([&](HWND window) {
    const CArDefAltRows& rows = dialog.GetGrid()->GetRows();
    for (int i = 0; i < rows.GetActiveCount(); ++i)
      headings.push_back(rows.GetRow(i).heading.str() + ":" + std::to_string(rows.GetRow(i).width));
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(afterDelete, "2");
  EXPECT_EQ(afterInsert, "4");
  EXPECT_EQ(headings, (std::vector<std::string>{"#Räkår#:17", "K0:46", "K2:20", "K1:17"}))
      << "the deleted K1 came back at the end; the new first column, of the last kind, took the heading typed over "
         "it";
}

}  // namespace
