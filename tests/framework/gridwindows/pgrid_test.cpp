// The grid window over a model of four rows and three columns in a framework dialog: the keyboard moves at the
// edges, over read-only and refused cells, an empty model, wheel scrolling, a second click into an open cell
// edit, the search trigger, the commands and the snapshot of the grid.

#include "framework/gridwindows/pgrid.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/gridcells/pgridedit.h"
#include "tests/framework/gridwindows/pgridtestkit.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"

namespace pgridtest {
namespace {

class GridWindow : public GridWindowFixture {};

struct PgridKeyCase {
  const char* what;
  // Both sets hold zero-based model cells. Read-only cells are passed over by the grid, while
  // refused ones are turned down by the model when the move reaches them.
  std::set<Cell> readOnly;
  std::set<Cell> refused;
  Cell start;
  UINT key;
  Cell expected;    // the current cell afterwards
  int focusedId;    // the control with the focus afterwards; 0: the grid (or its edit)
};

TEST_F(GridWindow, KeyboardMovesStepOverCellsAndLeaveTheGridAtItsEdges) {
  // Right and Tab go on to the next row and Left to the previous one, while Up on the first row
  // stays. Leaving past the last cell puts the current cell back at (0,0), also when the cells
  // left on the way are all refused, as from (3,0) with (3,1) and (3,2) refused.
  const PgridKeyCase cases[] = {
      {"right at a row's end", {}, {}, {0, 2}, VK_RIGHT, {1, 0}, 0},
      {"tab at a row's end", {}, {}, {1, 2}, VK_TAB, {2, 0}, 0},
      {"left at a row's start", {}, {}, {2, 0}, VK_LEFT, {1, 2}, 0},
      {"right on the last cell", {}, {}, {3, 2}, VK_RIGHT, {0, 0}, kAfterId},
      {"tab on the last cell", {}, {}, {3, 2}, VK_TAB, {0, 0}, kAfterId},
      {"left on the first cell", {}, {}, {0, 0}, VK_LEFT, {0, 0}, kBeforeId},
      {"up on the first row stays", {}, {}, {0, 1}, VK_UP, {0, 1}, 0},
      {"read-only cell passed over", {{0, 1}}, {}, {0, 0}, VK_RIGHT, {0, 2}, 0},
      {"read-only cells passed over downwards", {{1, 1}, {2, 1}}, {}, {0, 1}, VK_DOWN, {3, 1}, 0},
      {"read-only row end wraps on", {{0, 2}, {1, 0}}, {}, {0, 1}, VK_RIGHT, {1, 1}, 0},
      {"refused target stepped over", {}, {{0, 1}}, {0, 0}, VK_RIGHT, {0, 2}, 0},
      {"refused target stepped over upwards", {}, {{1, 2}}, {2, 2}, VK_UP, {0, 2}, 0},
      {"everything after refused", {}, {{3, 1}, {3, 2}}, {3, 0}, VK_RIGHT, {0, 0}, kAfterId},
  };
  for (const PgridKeyCase& c : cases) {
    // Every case gets a model and a dialog of its own, so neither the current cell nor the focus
    // carries over from the case before.
    CTestGridData model;
    model.readOnly = c.readOnly;
    model.refused = c.refused;
    Open(model);
    // CellPoint counts the title row and starts the data at 1, while Current answers in model
    // coordinates, hence the added ones.
    driver.ClickAt(CellPoint(c.start.first + 1, c.start.second + 1));
    ASSERT_EQ(c.start, Current()) << c.what;
    driver.PressKey(c.key);
    EXPECT_EQ(c.expected, Current()) << c.what;
    const HWND focus = GetFocus();
    // Without a control to expect, the focus may be on the grid's window or on a child of it,
    // since the cell's edit can hold it.
    if (c.focusedId) EXPECT_EQ(GetDlgItem(dialog->m_hWnd, c.focusedId), focus) << c.what;
    else EXPECT_TRUE(focus == grid.m_hWnd || IsChild(grid.m_hWnd, focus)) << c.what;
    // Closes the dialog while this case's model still exists.
    CloseDialog();
  }
}

TEST_F(GridWindow, TheModelHearsTheKeyOfARefusedMove) {
  CTestGridData model;
  model.refused = {{0, 1}};
  Open(model);
  driver.ClickAt(CellPoint(1, 1));
  driver.PressKey(VK_TAB);
  // One Tab leaves two entries. The first carries the Tab character, so the click before it left
  // none.
  ASSERT_EQ(2u, model.movedKeys.size());
  EXPECT_EQ(UINT('\t'), model.movedKeys[0]);
}

TEST_F(GridWindow, AnEmptyModelPassesArrowsToTheNeighbouringControls) {
  // No rows but three columns, so there is no data cell to move to.
  CTestGridData model(0, 3);
  Open(model);
  const struct {
    UINT key;
    int focused;
  } cases[] = {{VK_UP, kBeforeId}, {VK_LEFT, kBeforeId}, {VK_DOWN, kAfterId}, {VK_RIGHT, kAfterId}};
  for (const auto& c : cases) {
    // The key before moved the focus to a neighbour, so the grid takes it back for each case.
    grid.SetFocus();
    driver.PressKey(c.key);
    EXPECT_EQ(GetDlgItem(dialog->m_hWnd, c.focused), GetFocus()) << c.key;
  }
}

TEST_F(GridWindow, AWheelMessageScrollsOneLineWhateverItsSize) {
  CTestGridData model(40, 3);
  Open(model);
  // The top row is counted in grid coordinates, where the first data row is 1.
  ASSERT_EQ(1, grid.GetTopRow());
  // The distance is the signed high word of wParam. One notch is 120, so -360 is three notches
  // down, yet the top row goes only from 1 to 2.
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(SHORT(-360))), 0);
  EXPECT_EQ(2, grid.GetTopRow());
  EXPECT_TRUE(grid.HasFocus()) << "scrolling gives the grid the focus";
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(SHORT(-120))), 0);
  EXPECT_EQ(3, grid.GetTopRow());
  // Six notches up in one message still take the top row back by one, from 3 to 2.
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(SHORT(720))), 0);
  EXPECT_EQ(2, grid.GetTopRow());
}

// Keeps what the grid stores and counts the change questions it hears of.
class CStoringPgridData : public CTestGridData {
 public:
  int changeQueries = 0;
  // Writes into the model's own texts, where the test then looks for the typed value, and answers
  // true for a stored text.
  bool StoreCellText(int row, int col, const char* text) override {
    texts[{row, col}] = text;
    return true;
  }
  void OnCellChangeQuery(int, int) override { ++changeQueries; }
};

TEST_F(GridWindow, TextTypedIntoAnEditableCellReachesTheModel) {
  CStoringPgridData model;
  Open(model);
  driver.ClickAt(CellPoint(2, 2));
  driver.TypeText("12");
  // Leaving the cell by Tab is what stores the pending text; it adds no change question, so the
  // count stays at the two characters typed.
  driver.PressKey(VK_TAB);
  EXPECT_EQ(CString("12"), model.GetCellText(1, 1));
  EXPECT_EQ(2, model.changeQueries) << "one question per character";
}

TEST_F(GridWindow, ASecondClickIntoTheOpenCellEditIsADoubleClick) {
  CTestGridData model;
  Open(model);
  driver.ClickAt(CellPoint(2, 2));
  CPGridEdit* edit = grid.GetEditControl();
  ASSERT_TRUE(edit->IsActive() && edit->IsWindowVisible()) << "the first click opens the cell's edit";
  EXPECT_TRUE(model.doubleClicks.empty());
  // This click lands in the edit window the first one opened over the cell, and the model is told
  // of a double click in its own coordinates, (1,1).
  driver.ClickAt(CellPoint(2, 2));
  ASSERT_EQ(1u, model.doubleClicks.size());
  EXPECT_EQ(Cell(1, 1), model.doubleClicks[0]);
  // A click in another cell's edit is no double click.
  driver.ClickAt(CellPoint(3, 3));
  EXPECT_EQ(1u, model.doubleClicks.size());
}

// Records what the search popup would be opened with.
class CSearchGrid : public CPGrid {
 public:
  struct Opened {
    CPoint at;
    CString title;
    UINT first;
    int col;
  };
  std::vector<Opened> opened;

 private:
  // Stands in for the real popup: it opens no window, keeps the arguments and reports success.
  bool OpenSearchPopup(CPoint at, const CString& title, UINT firstChar, int col) override {
    opened.push_back({at, title, firstChar, col});
    return true;
  }
};

TEST_F(GridWindow, LettersAndDigitsOnASearchableColumnStartTheSearchUnderTheColumn) {
  CTestGridData model;
  model.titles = {"&Konto", "B&&C", "Belopp"};
  CSearchGrid search;
  // The fixture's Open is not used because the grid attached here is the recording one, so the
  // dialog is made by hand.
  dialog = std::make_unique<CGridDialog>();
  ASSERT_TRUE(dialog->Create(UINT(kDialogId)));
  ASSERT_TRUE(search.AttachData(dialog.get(), kGridId, &model, nullptr));
  const CRect cell = search.GetCellRect(2, 2);
  // Two letters, a digit, 228, which is ä in the Windows Western code page, and two characters
  // that start no search: four of the six are expected to open it.
  const UINT chars[] = {'a', 'Z', '7', 228, '#', ' '};
  // While the model is not searchable, all six are turned down; the count of four further down
  // shows that none of them opened the popup either.
  for (UINT ch : chars) EXPECT_FALSE(search.OnSearchChar(2, 2, cell, ch)) << "not searchable: " << ch;
  model.searchable = true;
  for (UINT ch : chars) search.OnSearchChar(2, 2, cell, ch);
  ASSERT_EQ(4u, search.opened.size());
  EXPECT_EQ(UINT(228), search.opened[3].first);
  // The title was B&&C: a doubled ampersand stands for a real one and is shown once.
  EXPECT_EQ(CString("B&C"), search.opened[0].title);
  EXPECT_EQ(1, search.opened[0].col);
  CRect client;
  search.GetClientRect(&client);
  // The popup is placed at the left edge of the column but at the top of the grid's client area,
  // not at the cell, and in screen coordinates.
  POINT expected{cell.left, client.top};
  ClientToScreen(search.m_hWnd, &expected);
  EXPECT_EQ(CPoint(expected), search.opened[0].at);
  // The grid is a local that goes out of scope before the fixture's dialog does, so the dialog is
  // closed here.
  CloseDialog();
}

TEST_F(GridWindow, ATypedLetterOpensTheSearchPopupThatMovesTheCurrentCellAsTheTextGrows) {
  CTestGridData model(5, 2);
  model.titles = {"Konto", "&Ben\xE4mning"};
  // Rows 2 and 4 both begin with ab when blanks and case are ignored, so the third letter is what
  // tells them apart.
  model.texts = {{{0, 1}, "x"}, {{1, 1}, "Kassa"}, {{2, 1}, "  Abc"}, {{4, 1}, "abd"}};
  model.searchable = true;
  Open(model);
  // Starts in model cell (0,1), whose x does not match the letter typed next.
  driver.ClickAt(CellPoint(1, 2));
  driver.TypeText("a");
  HWND popup = nullptr;
  for (HWND top : ui::TopLevelWindows()) {
    char caption[128] = {};
    GetWindowText(top, caption, sizeof caption);
    if (CString(caption) == "S\xF6k p\xE5 kolumn: Ben\xE4mning" && IsWindowVisible(top)) popup = top;
  }
  ASSERT_TRUE(popup) << "the popup shows the column's title without its mnemonic";
  EXPECT_EQ(Cell(2, 1), Current()) << "leading blanks and case are ignored";
  // The text is now abd, which Abc in row 2 no longer matches, so the search ends on row 4.
  driver.TypeText("bd");
  EXPECT_EQ(Cell(4, 1), Current());
  driver.PressKey(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(Cell(4, 1), Current()) << "a grid keeps the row it found when the search is cancelled";
}

TEST_F(GridWindow, TheModelFindsARowByItsPrefixFromTheRowAfterTheCurrentOne) {
  CTestGridData model(5, 2);
  model.texts = {{{2, 1}, "  Abc"}, {{4, 1}, "abd"}, {{0, 1}, "x"}};
  Open(model);
  grid.SetCurrentCell(0, 0);
  // The answer comes without the cell's leading blanks, and the found row becomes current in the
  // searched column although the search began in column 0.
  EXPECT_EQ(CString("Abc"), model.FindRowByPrefix("ab", 1));
  EXPECT_EQ(Cell(2, 1), Current());
  // The same prefix in capitals starts from row 2 this time and reaches row 4, so repeated calls
  // step through the matches.
  EXPECT_EQ(CString("abd"), model.FindRowByPrefix("AB", 1)) << "the pass starts after the current row";
  EXPECT_EQ(Cell(4, 1), Current());
  EXPECT_EQ(CString(""), model.FindRowByPrefix("zz", 1));
  EXPECT_EQ(Cell(4, 1), Current()) << "no match leaves the current cell";
  EXPECT_EQ(CString(""), model.FindRowByPrefix("", 1));
}

TEST_F(GridWindow, ProgramMovesAreNotToldToTheDialogButUserMovesAre) {
  CTestGridData model;
  Open(model);
  // Opening the dialog may already have counted a note, so the count starts afresh here.
  dialog->setFocusNotes = 0;
  EXPECT_TRUE(grid.SetCurrentCellProgrammatic(2, 1));
  EXPECT_EQ(Cell(2, 1), Current());
  EXPECT_EQ(0, dialog->setFocusNotes);
  EXPECT_TRUE(grid.SetCurrentCell(3, 2));
  EXPECT_EQ(1, dialog->setFocusNotes);
  // Model rows run from 0 to 3. The call answers false and the current cell is left as it was.
  EXPECT_FALSE(grid.SetCurrentCell(4, 0)) << "beyond the rows";
  EXPECT_EQ(Cell(3, 2), Current());
}

// The grid hands its focus on to the active edit of its current cell: that move is the grid's own, and the dialog
// hears of the focus coming to the grid once, not once from the grid and once more from the edit. A click straight
// on the edit is the edit's report alone.
TEST_F(GridWindow, FocusComingToTheGridIsReportedOnce) {
  CTestGridData model;
  Open(model);
  // Opens the edit of model cell (1,1), which stays visible when the focus goes elsewhere; both
  // ways back to the grid rely on that.
  driver.ClickAt(CellPoint(2, 2));
  const HWND edit = grid.GetEditControl()->m_hWnd;
  ASSERT_TRUE(::IsWindowVisible(edit)) << "the current cell's edit is active";
  ASSERT_EQ(edit, ::GetFocus());
  struct Case {
    const char* how;
    bool byTab;
  } const kCases[] = {{"Tab into the grid", true}, {"a click on the edit", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.how);
    ::SetFocus(::GetDlgItem(dialog->m_hWnd, kBeforeId));
    ASSERT_TRUE(::IsWindowVisible(edit));
    // Reset after the focus has been moved away, so that only its return to the grid is counted.
    dialog->setFocusNotes = 0;
    if (c.byTab)
      driver.PressKey(VK_TAB);
    else
      driver.ClickWindow(edit);
    EXPECT_EQ(edit, ::GetFocus());
    EXPECT_EQ(1, dialog->setFocusNotes);
  }
}

TEST_F(GridWindow, SnapshotShowsTitlesCellTextsAndTheCurrentCell) {
  CTestGridData model;
  model.titles = {"Konto", "Benämning", "Belopp"};
  model.texts = {{{1, 1}, "Kassa"}};
  model.readOnly = {{3, 0}};
  Open(model);
  grid.SetCurrentCellProgrammatic(2, 2);
  const CWindowPicture picture(dialog->m_hWnd, "pgrid_dialog.png");
  ASSERT_TRUE(picture.Written());
  const HWND hwnd = grid.m_hWnd;
  // A pixel counts as dark only when all three colours are below 100, so the grey title face and
  // the white cells never do. It is given the text rectangle of a cell, which keeps the cell's
  // edges out of the search.
  const auto anyDark = [&](const CRect& rect) {
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const COLORREF pixel = picture.At(hwnd, x, y);
        if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) return true;
      }
    return false;
  };
  // Row 0 holds the titles, so this is the title of model column 1, Benämning.
  const CRect header = grid.GetCellRect(0, 2);
  EXPECT_TRUE(anyDark(GridTextRect(header))) << "column title";
  EXPECT_EQ(RGB(192, 192, 192), picture.At(hwnd, header.left + 2, header.bottom - 3)) << "title face";
  const CRect kassa = grid.GetCellRect(2, 2);
  EXPECT_TRUE(anyDark(GridTextRect(kassa))) << "cell text";
  EXPECT_EQ(RGB(255, 255, 255), picture.At(hwnd, kassa.left + 1, kassa.bottom - 2)) << "editable cell";
  // Grid cell (4,1) is model cell (3,0), the one marked read-only above.
  const CRect readOnly = grid.GetCellRect(4, 1);
  EXPECT_EQ(RGB(255, 255, 255), picture.At(hwnd, readOnly.left + 1, readOnly.bottom - 2))
      << "read-only cells are white too";
  // The cell made current above, model (2,2). Its frame is tested at the middle of the left and
  // top edges, where no corner is involved.
  const CRect current = grid.GetCellRect(3, 3);
  EXPECT_EQ(RGB(0, 0, 0), picture.At(hwnd, current.left, current.CenterPoint().y)) << "current cell frame";
  EXPECT_EQ(RGB(0, 0, 0), picture.At(hwnd, current.CenterPoint().x, current.top)) << "current cell frame";
}

TEST_F(GridWindow, RowCommandsNeedACurrentDataRow) {
  struct CRowModel : CTestGridData {
    std::vector<std::pair<int, int>> calls;  // (row, 0 delete / 1 insert / 2 append)
    void DeleteRow(int row) override { calls.push_back({row, 0}); }
    // The same call serves both commands: inserting passes false for after and is kept as 1,
    // appending passes true and is kept as 2.
    void InsertRow(int row, bool after) override { calls.push_back({row, after ? 2 : 1}); }
  } model;
  Open(model);
  // With no current cell the delete command has no row to act on and must not reach the model.
  grid.ResetCurrentCell();
  grid.SendMessage(WM_COMMAND, ID_GRID_DELETE_ROW, 0);
  EXPECT_TRUE(model.calls.empty());
  grid.SetCurrentCellProgrammatic(2, 0);
  grid.SendMessage(WM_COMMAND, ID_GRID_DELETE_ROW, 0);
  grid.SendMessage(WM_COMMAND, ID_GRID_INSERT_ROW, 0);
  grid.SendMessage(WM_COMMAND, ID_GRID_APPEND_ROW, 0);
  // The model only records its calls, so the current row is still 2 for all three commands.
  const std::vector<std::pair<int, int>> expected{{2, 0}, {2, 1}, {2, 2}};
  EXPECT_EQ(expected, model.calls);
}

// Refuses the characters it is told for a cell, keeps every character it was asked about, and on the first rows
// refresh after a move sets the current cell back when asked to.
class CCharAnsweringPgridData : public CStoringPgridData {
 public:
  // For each model cell, the characters that are refused there; a cell without an entry accepts
  // everything.
  std::map<Cell, std::string> refusedChars;
  std::vector<UINT> asked;
  std::vector<std::pair<int, int>> refreshed;
  // A negative row means that no move back is wanted.
  Cell returnTo{-1, -1};
  // Notes the character before deciding, so refused ones are among those asked about too.
  bool AcceptsTypedChar(int row, int col, UINT ch) override {
    asked.push_back(ch);
    const auto found = refusedChars.find({row, col});
    return found == refusedChars.end() || found->second.find(char(ch)) == std::string::npos;
  }
  void OnRowsRefreshed(int firstRow, int lastRow) override {
    refreshed.push_back({firstRow, lastRow});
    if (returnTo.first >= 0) SetCurrentCellProgrammatic(returnTo.first, returnTo.second);
    // Cleared after use, so that the model moves back once and not after each later refresh.
    returnTo = {-1, -1};
  }
};

TEST_F(GridWindow, ACharacterTheModelRefusesIsLeftToTheDialog) {
  CCharAnsweringPgridData model;
  model.refusedChars[{1, 1}] = "\rx";
  Open(model);
  // Makes this button the dialog's default, the one an Enter left over by the grid will press.
  dialog->SendMessage(DM_SETDEFID, kAfterId, 0);
  driver.ClickAt(CellPoint(2, 2));
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(dialog->buttonsPressed, std::vector<int>{kAfterId}) << "Enter pressed the dialog's default button";
  EXPECT_EQ(Current(), Cell(1, 1));
  driver.TypeText("x");
  driver.PressKey(VK_TAB);
  EXPECT_EQ(model.GetCellText(1, 1), CString("r1c1")) << "a refused character is not typed";
  driver.ClickAt(CellPoint(2, 2));
  model.asked.clear();
  // The 1 is accepted and starts an edit. From then on the model is not asked: the x it would
  // refuse is typed, and Enter stores the text instead of pressing the default button.
  driver.TypeText("1x");
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(model.GetCellText(1, 1), CString("1x")) << "a pending edit is stored, not asked about";
  EXPECT_EQ(model.asked, std::vector<UINT>{'1'});
  EXPECT_EQ(dialog->buttonsPressed.size(), 1u);
  // Grid cell (1,1) is model cell (0,0), for which nothing is refused, so Enter is accepted and
  // moves nowhere.
  driver.ClickAt(CellPoint(1, 1));
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(dialog->buttonsPressed.size(), 1u) << "an accepted Enter stays in the grid";
  EXPECT_EQ(Current(), Cell(0, 0));
}

TEST_F(GridWindow, TheModelHearsOfTheRowsRefreshedAfterAUserMoveAndMayMoveBack) {
  CCharAnsweringPgridData model;
  Open(model);
  driver.ClickAt(CellPoint(2, 1));
  model.refreshed.clear();
  // Set only after the click and the clearing, so that the refresh after the Down key is the one
  // that triggers the move back.
  model.returnTo = {1, 0};
  driver.PressKey(VK_DOWN);
  // The move went from model row 1 to row 2, and both are named in one report.
  EXPECT_EQ(model.refreshed, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(Current(), Cell(1, 0)) << "the model's move back stands";
  EXPECT_EQ(model.refreshed.size(), 1u) << "the program's own move is not reported";
}

}  // namespace
}  // namespace pgridtest
