// The note-link dialog: the statement rows offered by the choice of rows and the statement kind, the note's rows
// ticked, the question when no row is ticked, rows not listed keeping their links, a manager without placement,
// and the closing's refusal before the dialog opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportrub.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/rrfunkdata.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/closing/report/editordata/editorbench.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/kopplanotdlg.h"
#include "windows/report/editor/modifydocdlg.h"

namespace {

class KopplaNotTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // Balance sheet: a top heading over a marked heading (in use) and an unmarked one (not in use), an account
    // row, a sum with a text, a sum without, the end row and a row after it.
    AddRow(closing.brTree, kTemplateRowTopHeading, 0, "TILLGÅNGAR", 10);
    // The line break inside the text is deliberate: the dialog's list shows it as a blank, while
    // the note-link field leaves it out.
    AddRow(closing.brTree, kTemplateRowHeading, 1, "Anläggnings-\r\ntillgångar", 11, true);
    AddRow(closing.brTree, kTemplateRowAccount, 2, "1930 Bank", 16);
    AddRow(closing.brTree, kTemplateRowHeading, 1, "Materiella", 15);
    AddRow(closing.brTree, kTemplateRowSum, 1, "Summa tillgångar", 12);
    AddRow(closing.brTree, kTemplateRowSum, 1, "", 13);
    AddRow(closing.brTree, kTemplateRowEnd, 0, "", 0);
    AddRow(closing.brTree, kTemplateRowHeading, 1, "Efter slutet", 14, true);
    AddRow(closing.rrTree, kTemplateRowTopHeading, 0, "RESULTAT", 20);
    AddRow(closing.rrTree, kTemplateRowHeading, 1, "Nettoomsättning", 21, true);
    AddRow(closing.rrTree, kTemplateRowSum, 1, "Årets resultat", 22);
    // Only the addresses of the two lists are handed over, so TearDown resets them before the
    // closing that owns the lists is destroyed.
    SetClosingStatementLists(&closing.brTree, &closing.rrTree);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetClosingStatementLists(nullptr, nullptr);
    ClosingTest::TearDown();
  }
  // Appends a row and gives its ownership to the list. The id is what a note's links refer to, and
  // marked tells whether the row counts as in use.
  static void AddRow(CBrRrTreeNodePtrList& list, int kind, int level, const char* text, int id, bool marked = false) {
    auto row = std::make_unique<CBrRrMallNodeInfo>();
    row->kind = kind;
    row->level = level;
    row->text = text;
    row->id = uint32_t(id);
    row->marked = marked ? 1 : 0;
    list.Append(std::move(row));
  }
  // A new heading under the root: the manager the change-document dialog hands over.
  CArRubMan& NewHeading() {
    CArRubMan& manager = bench.Prepare(nullptr, true);
    // Item 0 is the root of the bench's tree. Giving the heading a parent is what sets it apart
    // from the manager without placement in a later test.
    manager.SetNewParent(bench.rows.GetItem(0));
    return manager;
  }
  // The list's rows: text, "+" ticked, "-" disabled.
  static std::vector<std::string> Rows(const CAppendixCheckList& list) {
    std::vector<std::string> rows;
    // A row can carry both signs, "+" before "-"; for instance "RESULTAT-" is unticked and
    // disabled.
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows.push_back(list.GetItemText(i).str() + (list.IsChecked(i) ? "+" : "") + (list.IsItemEnabled(i) ? "" : "-"));
    return rows;
  }
  // Clicks the middle of a row near its left edge, allowing for scrolling: with height 16 and top
  // row 2, row 5 is at 3 * 16 + 8 = 56. The row has to be visible already, as nothing is scrolled
  // here.
  void ClickRow(HWND window, int row) {
    const HWND list = GetDlgItem(window, IDC_KNB_ROWS);
    const int height = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    const int top = int(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    driver.ClickClientPoint(list, 7, (row - top) * height + height / 2);
  }

  CBokfData closing;
  CEditorBench bench;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

// The account row, the sum without text, the end row and the marked heading after it are left out
// in every case, even when all rows are shown. "Materiella" is the one row that depends on
// showAll, and the last argument only disables the top heading without removing it.
TEST_F(KopplaNotTest, StatementRowsAreOfferedByTheChoiceOfRows) {
  struct Case {
    const char* what;
    bool showAll;
    bool headingsCheckable;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"only rows in use", false, true, {"TILLGÅNGAR", "Anläggnings- tillgångar", "Summa tillgångar"}},
      {"every row", true, true, {"TILLGÅNGAR", "Anläggnings- tillgångar", "Materiella", "Summa tillgångar"}},
      {"top headings cannot be ticked", true, false,
       {"TILLGÅNGAR-", "Anläggnings- tillgångar", "Materiella", "Summa tillgångar"}},
  };
  CAppendixCheckList list;
  for (const Case& c : cases) {
    list.Clear();
    // A value set beforehand, so that the check below notices if the function leaves its own
    // choice behind.
    closing.appendixListOption = 7;
    AddStatementRowsToList(list, closing.brTree, c.showAll, c.headingsCheckable);
    EXPECT_EQ(Rows(list), c.rows) << c.what;
    EXPECT_EQ(closing.appendixListOption, 7) << "the closing's setting comes back";
  }
  // The list still holds the rows of the last case, and row 1 carries the id of its statement row,
  // 11, as data.
  EXPECT_EQ(list.GetData(1), 11);
}

// The note starts with links to 15, 12 and 22. Unticking 12 and 22 leaves no listed row ticked, so
// OK asks even though 15 is still linked out of sight. Answer 2 returns to the dialog, where 21 is
// ticked, and the second OK leaves the links 15 and 21.
TEST_F(KopplaNotTest, NoRowTickedAsksAndRowsNotListedKeepTheirLinks) {
  CArRubMan& manager = NewHeading();
  manager.SetWorkingIsNote(1);
  manager.AddWorkingNoteRef(15);  // "Materiella": not in use, so not listed by default
  manager.AddWorkingNoteRef(12);
  manager.AddWorkingNoteRef(22);
  std::vector<std::string> shown, allShown, asked;
  bool pictureShows = false;
  script.Then([&](HWND window) {
    // The dialog object is found from its window, so its list can be read directly, with ticks and
    // disabled rows that the window text would not tell.
    const CKopplaNot2BrRr* dialog = static_cast<CKopplaNot2BrRr*>(CWnd::FromHandle(window));
    shown = Rows(dialog->rowList);
    {
      const CWindowPicture picture(window, "fjolmar_ar_link_note.png");
      pictureShows = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_KNB_ROWS));
    }
    driver.ClickDialogItem(window, IDC_KNB_ALL);
  });
  script.Then([&](HWND window) {
    // Showing all rows lists "Materiella", and its tick comes from the link that was hidden until
    // now.
    allShown = Rows(static_cast<CKopplaNot2BrRr*>(CWnd::FromHandle(window))->rowList);
    driver.ClickDialogItem(window, IDC_KNB_USED);
  });
  script.Then([&](HWND window) {
    // The positions are those of the shorter list, which the previous step brought back. With all
    // rows shown, "Materiella" would be row 2 and the sums one further down.
    ClickRow(window, 2);  // "Summa tillgångar" off
    ClickRow(window, 5);  // "Årets resultat" off
    driver.ClickDialogItem(window, IDC_KNB_OK);
  });
  QueueBoxAnswer(script, driver, asked, 2);
  script.Then([&](HWND window) {
    EXPECT_EQ(manager.GetWorkingRub().isNote, 1) << "the mark set stays while the dialog is open";
    ClickRow(window, 4);  // "Nettoomsättning" on
    driver.ClickDialogItem(window, IDC_KNB_OK);
  });
  // The call opens the dialog modally and returns once the script has closed it, so the manager's
  // links below are the final ones.
  ASSERT_TRUE(LinkNoteToStatementRows(nullptr, manager, false, false));
  EXPECT_EQ(shown, (std::vector<std::string>{"TILLGÅNGAR", "Anläggnings- tillgångar", "Summa tillgångar+", "RESULTAT-",
                                             "Nettoomsättning", "Årets resultat+"}));
  EXPECT_EQ(allShown, (std::vector<std::string>{"TILLGÅNGAR", "Anläggnings- tillgångar", "Materiella+",
                                                "Summa tillgångar+", "RESULTAT-", "Nettoomsättning",
                                                "Årets resultat+"}));
  EXPECT_TRUE(pictureShows);
  EXPECT_EQ(asked, std::vector<std::string>{CKopplaNot2BrRr::kNoRowQuestion});
  const CRepNotDef& note = manager.GetWorkingRub().notDef;
  EXPECT_TRUE(note.RefersTo(15)) << "a row the choice did not list keeps its link";
  EXPECT_TRUE(note.RefersTo(21));
  EXPECT_FALSE(note.RefersTo(12));
  EXPECT_FALSE(note.RefersTo(22));
}

// The heading is linked to 12 but is not yet marked as a note. Ticking the mark enables the list,
// OK still asks about no ticked row, and answer 1 accepts that: the mark is stored and the link to
// 12 is gone.
TEST_F(KopplaNotTest, AnsweringOkToTheQuestionUnlinksEveryListedRow) {
  CArRubMan& manager = NewHeading();
  manager.AddWorkingNoteRef(12);
  std::vector<std::string> asked;
  bool listEnabledAtFirst = true;
  script.Then([&](HWND window) {
    listEnabledAtFirst = IsWindowEnabled(GetDlgItem(window, IDC_KNB_ROWS)) != FALSE;
    driver.ClickDialogItem(window, IDC_KNB_NUMBERED);
  });
  // A step of its own, so that the click on the mark has been handled before OK.
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_KNB_OK); });
  QueueBoxAnswer(script, driver, asked, 1);
  ASSERT_TRUE(LinkNoteToStatementRows(nullptr, manager, false, false));
  EXPECT_FALSE(listEnabledAtFirst) << "the list waits for the note mark";
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(manager.GetWorkingRub().isNote, 1);
  EXPECT_FALSE(manager.GetWorkingRub().notDef.RefersTo(12));
}

TEST_F(KopplaNotTest, AFunctionDividedClosingListsItsOwnRowsInsteadOfTheIncomeStatement) {
  // Value 1 selects the function-divided income statement, whose rows are offered in place of
  // those in rrTree.
  closing.incomeStatementKind = CInt(1);
  CArRubMan& manager = NewHeading();
  std::vector<std::string> shown;
  std::vector<intptr_t> ids;
  bool numbered = false;
  script.Then([&](HWND window) {
    numbered = IsDlgButtonChecked(window, IDC_KNB_NUMBERED) == BST_CHECKED;
    const CKopplaNot2BrRr* dialog = static_cast<CKopplaNot2BrRr*>(CWnd::FromHandle(window));
    shown = Rows(dialog->rowList);
    // The ids are copied while the dialog is open, since its list is gone when the checks run.
    for (int i = 0; i < dialog->rowList.GetItemCount(); ++i) ids.push_back(dialog->rowList.GetData(i));
    // Cancelling makes the function return false, even though the caller's flag has ticked the
    // mark.
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_FALSE(LinkNoteToStatementRows(nullptr, manager, false, true));
  // Fatal, because the range of four rows below would otherwise run past the end. The fifth row
  // ensures that the loop over the ids has something to check.
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
            (std::vector<std::string>{"TILLGÅNGAR", "Anläggnings- tillgångar", "Summa tillgångar",
                                      std::string(CKopplaNot2BrRr::kFunctionDividedLine) + "-"}))
      << "the balance sheet first, then the disabled line";
  EXPECT_TRUE(numbered) << "the caller's flag ticks the mark";
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  for (const std::string& row : shown) EXPECT_NE(row.rfind("RESULTAT", 0), 0u) << "no cost-type rows";
  // Starts at 4, after the three balance sheet rows and the disabled line, which have no ids of
  // the function-divided statement.
  for (size_t i = 4; i < ids.size(); ++i) EXPECT_TRUE(IsFunkRrRowId(ids[i])) << shown[i];
}

// The manager is prepared without a parent, so the list stays empty and disabled even when the
// mark is ticked. No row can then be ticked, OK asks as usual, and answer 1 stores the mark alone.
TEST_F(KopplaNotTest, WithoutPlacementTheListStaysDisabledAndOkStillStoresTheMark) {
  CArRubMan& manager = bench.Prepare(nullptr, false);
  std::vector<std::string> asked;
  // Starts at -1, so that the expected 0 shows that the step really read an empty list.
  int listed = -1;
  script.Then([&](HWND window) {
    listed = static_cast<CKopplaNot2BrRr*>(CWnd::FromHandle(window))->rowList.GetItemCount();
    driver.ClickDialogItem(window, IDC_KNB_NUMBERED);
  });
  script.Then([&](HWND window) {
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_KNB_NUMBERED), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_KNB_ROWS)));
    driver.ClickDialogItem(window, IDC_KNB_OK);
  });
  QueueBoxAnswer(script, driver, asked, 1);
  ASSERT_TRUE(LinkNoteToStatementRows(nullptr, manager, false, false));
  EXPECT_EQ(listed, 0);
  EXPECT_EQ(manager.GetWorkingRub().isNote, 1);
}

// The question about unlocking is the only step queued. Answer 2 declines, and the function has to
// return false without a dialog waiting for input.
TEST_F(KopplaNotTest, AReportKeptLockedOpensNoDialog) {
  closing.reportLocked = CInt(1);
  CArRubMan& manager = NewHeading();
  std::vector<std::string> asked;
  QueueBoxAnswer(script, driver, asked, 2);
  EXPECT_FALSE(LinkNoteToStatementRows(nullptr, manager, false, false));
  EXPECT_EQ(asked, std::vector<std::string>{"Årsredovisningen är låst. Vill du låsa upp och börja ändra?"});
}

// Two modal dialogs are nested here, and each step gets the window that is active when it runs:
// the change-document dialog first, then the link dialog for two steps, then the outer one again.
// Cancelling the outer dialog does not undo the link, which the inner OK has already stored in the
// manager's working heading.
TEST_F(KopplaNotTest, TheChangeDocumentDialogLinksANoteAndShowsItsRows) {
  CArRubMan& manager = NewHeading();
  CModifyDocDlg dialog(bench.ctrl, true, true, false);
  std::string before, after;
  script.Then([&](HWND window) {
    char text[256] = {};
    GetWindowText(GetDlgItem(window, IDC_MDD_NOTE_LINKS), text, sizeof text);
    before = text;
    driver.ClickDialogItem(window, IDC_MDD_LINK_NOTE);
  });
  // The mark has to be handled before the next step clicks a row, since the list is disabled until
  // the heading is a note.
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_KNB_NUMBERED); });
  script.Then([&](HWND window) {
    ClickRow(window, 2);  // "Summa tillgångar"
    driver.ClickDialogItem(window, IDC_KNB_OK);
  });
  script.Then([&](HWND window) {
    char text[256] = {};
    GetWindowText(GetDlgItem(window, IDC_MDD_NOTE_LINKS), text, sizeof text);
    after = text;
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(before, "");
  EXPECT_EQ(after, "Summa tillgångar");
  EXPECT_EQ(manager.GetWorkingRub().isNote, 1);
  EXPECT_TRUE(manager.GetWorkingRub().notDef.RefersTo(12));
}

// The links to 11 and 22 give an empty text until the heading is marked as a note. After the
// change of statement kind the link to 22 is still there but no longer named, while the balance
// sheet's row 11 is named under both kinds.
TEST_F(KopplaNotTest, TheNoteLinkFieldNamesTheLinkedRowsByTheStatementKind) {
  CArRubMan& manager = NewHeading();
  manager.AddWorkingNoteRef(11);
  manager.AddWorkingNoteRef(22);
  EXPECT_EQ(ArNoteLinkText(manager).str(), "") << "not a note";
  manager.SetWorkingIsNote(1);
  EXPECT_EQ(ArNoteLinkText(manager).str(), "Anläggnings-tillgångar, Årets resultat");
  closing.incomeStatementKind = CInt(1);
  CRRFunkData statement(RrFunkSigns::kReport);
  // The statement is calculated first, as the search below picks the first row that has content.
  statement.Recalculate(kRrFunkReportMode, true);
  int pos = 0;
  while (pos < statement.GetRowCount() && !statement.RowHasContent(pos)) ++pos;
  // Fatal, because a search without a hit ends at the row count, which is no valid row to take an
  // id from.
  ASSERT_LT(pos, statement.GetRowCount());
  manager.AddWorkingNoteRef(statement.GetRowId(pos));
  EXPECT_EQ(ArNoteLinkText(manager).str(),
            "Anläggnings-tillgångar, " + statement.GetCellText(pos, kRrFunkText, true).str())
      << "a function-divided closing names its own rows and none of the cost-type statement";
}

}  // namespace
