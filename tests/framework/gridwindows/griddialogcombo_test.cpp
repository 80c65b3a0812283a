// The drop-down dialog combo in a grid cell: Down opens its drop-down and stays with the combo, while Up, Tab,
// Escape, and Left and Right at the ends of its text go to the grid's keys; the grid's model may move the drop-down;
// typing into the cell is stored once when the cell is left; a cell made current by the program starts its editor
// with a click on it or with the first key typed, which lands in the editor.

#include "framework/gridwindows/griddialogcombo.h"

#include "framework/controls/opendropdown.h"
#include "framework/gridwindows/datecontroldata.h"
#include "platform/ui/rect.h"
#include "tests/framework/gridwindows/pgridtestkit.h"

namespace pgridtest {
namespace {

// Keeps what the grid stores.
class CStoringGridData : public CTestGridData {
 public:
  CPDateControlData bigList{25, 15, 20, CPDateEx()};
  CObject* GetBigListData() override { return &bigList; }
  int dropDownShift = 0;
  std::vector<Cell> adjustedFor;
  void AdjustDropDownRect(int row, int col, RECT& rect) override {
    adjustedFor.push_back({row, col});
    OffsetRect(&rect, 0, dropDownShift);
  }
  int activation = kGridActivateOnEnter;
  int GetActivation() override { return activation; }
  int stores = 0;
  bool StoreCellText(int row, int col, const char* text) override {
    ++stores;
    texts[{row, col}] = text;
    return true;
  }
};

// The grid with its first column's cells as dialog combos, the first cell made current by the program.
class GridDialogComboGrid : public GridWindowFixture {
 protected:
  void OpenGrid() {
    model.controls[1] = kGridDialogComboCtrl;
    Open(model);
    grid.SetCurrentCell(1, 1);
    combo = static_cast<CGridDialogCombo*>(grid.GetRegisteredControl(kGridDialogComboCtrl));
  }
  void TearDown() override {
    if (COpenDropDown* open = GetOpenDropDown()) DestroyWindow(open->GetDropDownWindow());
  }
  CRegisterDialogCombo registration;
  CStoringGridData model;
  CGridDialogCombo* combo = nullptr;
};

// The cell clicked: its editor has started.
class GridDialogCombo : public GridDialogComboGrid {
 protected:
  void SetUp() override {
    OpenGrid();
    driver.ClickAt(CellPoint(2, 2));
  }
};

TEST_F(GridDialogCombo, DownStaysWithTheComboAndOpensItsDropDownOverTheCell) {
  ASSERT_TRUE(combo && combo->GetEdit());
  ASSERT_EQ(combo->GetEdit()->m_hWnd, GetFocus()) << "the active cell's edit has the focus";
  driver.PressKey(VK_DOWN);
  EXPECT_EQ((Cell{1, 1}), Current()) << "the current cell stays";
  ASSERT_TRUE(GetOpenDropDown());
  const CRect cell = grid.GetCellRect(2, 2);
  POINT bottomLeft{cell.left, cell.bottom};
  ClientToScreen(grid.m_hWnd, &bottomLeft);
  RECT dropDown{};
  GetWindowRect(GetOpenDropDown()->GetDropDownWindow(), &dropDown);
  EXPECT_NEAR(bottomLeft.y, dropDown.top, 2) << "it hangs under the cell";
  driver.PressKey(VK_ESCAPE);
  EXPECT_FALSE(GetOpenDropDown());
  EXPECT_EQ((Cell{1, 1}), Current()) << "Escape closed only the drop-down";
}

struct KeyCase {
  UINT key;
  Cell expected;
};

// Left and Right move the cell from the caret at that end of the text only; inside it they move the caret.
TEST_F(GridDialogCombo, UpTabEscapeLeftAndRightGoToTheGridsKeys) {
  const KeyCase cases[] = {
      {VK_UP, {0, 1}}, {VK_TAB, {1, 2}}, {VK_ESCAPE, {1, 1}}, {VK_LEFT, {1, 0}}, {VK_RIGHT, {1, 2}}};
  for (const KeyCase& c : cases) {
    grid.SetCurrentCell(1, 1);
    driver.ClickAt(CellPoint(2, 2));
    ASSERT_EQ(combo->GetEdit()->m_hWnd, GetFocus());
    if (c.key == VK_LEFT) {
      combo->GetEdit()->SendMessage(EM_SETSEL, 1, 1);
      driver.PressKey(VK_LEFT);
      EXPECT_EQ((Cell{1, 1}), Current()) << "the caret moved inside the text";
    }
    driver.PressKey(c.key);
    EXPECT_EQ(c.expected, Current()) << "key " << c.key;
    EXPECT_FALSE(GetOpenDropDown());
    EXPECT_TRUE(IsWindow(dialog->m_hWnd)) << "the grid's keys never cancel the dialog";
  }
}

// The model places the drop-down of its current cell; the big-list cell carries the model's big-list data.
TEST_F(GridDialogCombo, TheModelMovesTheDropDownAndGivesTheBigListItsData) {
  model.dropDownShift = 40;
  driver.PressKey(VK_DOWN);
  ASSERT_TRUE(GetOpenDropDown());
  EXPECT_EQ((std::vector<Cell>{{1, 1}}), model.adjustedFor);
  const CRect cell = grid.GetCellRect(2, 2);
  POINT bottomLeft{cell.left, cell.bottom};
  ClientToScreen(grid.m_hWnd, &bottomLeft);
  RECT dropDown{};
  GetWindowRect(GetOpenDropDown()->GetDropDownWindow(), &dropDown);
  EXPECT_NEAR(bottomLeft.y + 40, dropDown.top, 2);
  auto* bigList = static_cast<CGridDialogCombo*>(grid.GetRegisteredControl(kGridBigListComboCtrl));
  ASSERT_TRUE(bigList);
  EXPECT_EQ(&model.bigList, bigList->GetData());
}

TEST_F(GridDialogCombo, TypingIsStoredOnceWhenTheCellIsLeft) {
  ASSERT_EQ(combo->GetEdit()->m_hWnd, GetFocus());
  bool noDropDown = false;
  combo->AttachAutoDropDownFlag(&noDropDown);
  driver.TypeText("1930");
  EXPECT_FALSE(GetOpenDropDown()) << "the cell's option keeps typing from dropping down";
  driver.PressKey(VK_TAB);
  EXPECT_EQ((Cell{1, 2}), Current());
  EXPECT_EQ(CString("r1c11930"), model.GetCellText(1, 1)) << "typed after the cell's text";
  EXPECT_EQ(1, model.stores);
}

// The cell made current by the program, then the focus given to the grid.
class GridDialogComboFocused : public GridDialogComboGrid {
 protected:
  void Focus() {
    OpenGrid();
    ASSERT_TRUE(combo && combo->GetEdit());
    grid.SetFocus();
    PumpWaitingMessages();
    combo->AttachAutoDropDownFlag(&noDropDown_);
  }
  // The editor shows over the current cell with the focus in its edit.
  void ExpectEditorShown() {
    EXPECT_TRUE(combo->IsActive());
    EXPECT_TRUE(combo->IsWindowVisible()) << "the editor lies over the cell";
    EXPECT_EQ(combo->GetEdit()->m_hWnd, GetFocus());
    CRect window;
    combo->GetWindowRect(&window);
    grid.ScreenToClient(&window);
    EXPECT_TRUE(window.PtInRect(grid.GetCellRect(2, 2).CenterPoint()));
  }
  std::string EditText() {
    CString text;
    combo->GetText(text);
    return std::string(text);
  }

 private:
  bool noDropDown_ = false;  // typing drops no list down
};

// A cell that starts editing as soon as it is current shows its editor when the grid takes the focus, and a click on
// it keeps the editor, which takes the typing.
TEST_F(GridDialogComboFocused, TheEditorOfTheCurrentCellShowsWhenTheGridTakesTheFocus) {
  Focus();
  ExpectEditorShown();
  driver.ClickAt(CellPoint(2, 2));
  ExpectEditorShown();
  driver.TypeText("1930");
  EXPECT_NE(EditText().find("1930"), std::string::npos) << EditText();
  driver.PressKey(VK_TAB);
  EXPECT_EQ((Cell{1, 2}), Current());
  EXPECT_NE(std::string(model.GetCellText(1, 1)).find("1930"), std::string::npos) << "the typed account is stored";
  EXPECT_EQ(1, model.stores);
}

// A cell that starts editing on a click or a key: the first typed key starts the editor and lands in it with the
// keys after it, in place of the cell's text; a click starts it as well.
TEST_F(GridDialogComboFocused, TheFirstTypedKeyStartsTheEditorAndLandsInIt) {
  model.activation = kGridActivateOnClick;
  Focus();
  ASSERT_FALSE(combo->IsActive());
  driver.TypeText("1930");
  ExpectEditorShown();
  EXPECT_EQ(EditText(), "1930");
  driver.PressKey(VK_TAB);
  EXPECT_EQ((Cell{1, 2}), Current());
  EXPECT_EQ(CString("1930"), model.GetCellText(1, 1));
  EXPECT_EQ(1, model.stores);
  driver.ClickAt(CellPoint(2, 2));
  ExpectEditorShown();
}

}  // namespace
}  // namespace pgridtest
