// The grid's edit cell in a dialog: typing into a cell and leaving it with Tab stores the text with the change
// and commit messages; the key rules with the read-only type flag, the dialog's refusal, the character filter and
// the grid's say over arrow keys; undo of what was typed.

#include "framework/gridcells/pgridedit.h"

#include "platform/ui/clipboard.h"
#include "tests/framework/gridcells/gridtestkit.h"
#include "tests/support/windowpicture.h"

namespace gridtest {
namespace {

// Drives the grid's edit control through real clicks and keys. Clicking a cell opens the edit with
// the cell's text selected, and what is typed stays in the edit until the cell is left. The tests
// therefore compare three places: the edit's text, the grid's list of stored values and the
// messages the dialog received. Restrictions are set on the grid or the dialog, some before
// attaching and some while the edit is open.
class GridEdit : public GridFixture {
 protected:
  CString EditText() { return grid.GetEditControl()->GetEditText(); }
  bool EditShown() { return IsWindowVisible(grid.GetEditControl()->m_hWnd) != FALSE; }
};

TEST_F(GridEdit, TypedTextIsStoredWhenTabLeavesTheCell) {
  AttachGrid();
  ClickCell(2, 2);
  ASSERT_TRUE(EditShown());
  EXPECT_EQ(grid.GetEditControl()->m_hWnd, GetFocus());
  EXPECT_EQ(CString("Företagskonto"), EditText());
  const CWindowPicture active(dialog->m_hWnd, "grid_edit_active.png");
  const CRect cell = grid.GetCellRect(2, 2);
  EXPECT_EQ(RGB(192, 192, 192), active.At(grid.m_hWnd, cell.right - 1, cell.CenterPoint().y)) << "line beside the edit";
  // The text is selected on entry: light text on the selection colour, which is not the white of the cell.
  const HWND edit = grid.GetEditControl()->m_hWnd;
  EXPECT_NE(RGB(255, 255, 255), active.At(edit, 4, 8)) << "the edit shows the cell's selected text";
  // Messages from attaching and from entering the cell are dropped, so the counts below cover only
  // the typing and the Tab.
  dialog->received.clear();
  driver.TypeText("Bank");
  EXPECT_EQ(CString("Bank"), EditText()) << "the text was selected on entry";
  driver.PressKey(VK_TAB);
  EXPECT_EQ(Cell(2, 3), Current());
  ASSERT_EQ(1u, grid.stored.size());
  EXPECT_EQ(CString("Bank"), grid.stored[0].second);
  EXPECT_EQ(Cell(1, 1), grid.stored[0].first);
  const WPARAM changed = MakeCtrlWParam(0x300, kGridId);
  // Typing may report changes of its own, so only the last two messages are compared: leaving the
  // cell must end with changed, then committed.
  const std::vector<Received> tail = dialog->Only({PWM_CHANGED, PWM_COMMITTED});
  ASSERT_GE(tail.size(), 2u);
  EXPECT_EQ((Received{PWM_CHANGED, changed}), tail[tail.size() - 2]);
  EXPECT_EQ((Received{PWM_COMMITTED, changed}), tail.back());
  EXPECT_EQ(4, int(dialog->Only({PWM_QUERY_CHANGE}).size())) << "one question per character";
}

TEST_F(GridEdit, ReadOnlyCellsTakeNoLettersButLetTabAndCopyPass) {
  // Marks are kept in zero-based cell numbers, so {1, 1} is the cell clicked as row 2, column 2.
  grid.readOnly = {{1, 1}};
  AttachGrid();
  ClickCell(2, 2);
  dialog->received.clear();
  driver.TypeText("x");
  EXPECT_EQ(CString("Företagskonto"), EditText());
  EXPECT_TRUE(dialog->Only({PWM_CHANGED, PWM_CHANGE_REFUSED}).empty());
  // Emptied first, so that the text found afterwards can only come from Ctrl+C.
  SetClipboardText("");
  driver.PressKeyWith(VK_CONTROL, 'C');
  CString copied;
  EXPECT_TRUE(GetClipboardText(copied));
  EXPECT_EQ(CString("Företagskonto"), copied);
  driver.PressKey(VK_TAB);
  EXPECT_EQ(Cell(2, 3), Current());
  EXPECT_TRUE(grid.stored.empty());
}

TEST_F(GridEdit, ARefusedChangeIsReportedAndTheKeyDropped) {
  AttachGrid();
  ClickCell(3, 2);
  dialog->allowChange = 0;
  dialog->received.clear();
  driver.TypeText("x");
  driver.PressKey(VK_DELETE);
  EXPECT_EQ(CString("Leverantörsskulder"), EditText());
  // One refusal for the typed letter and one for Delete, so removing text asks the dialog as well.
  EXPECT_EQ(2u, dialog->Only({PWM_CHANGE_REFUSED}).size());
  EXPECT_TRUE(dialog->Only({PWM_CHANGED}).empty());
}

TEST_F(GridEdit, TheCharacterFilterAndTheCellTypeComeBeforeTheText) {
  grid.types[{0, 2}] = 2;  // integers
  AttachGrid();
  ClickCell(1, 3);
  driver.TypeText("12a");
  EXPECT_EQ(CString("12"), EditText());
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(CString("12"), EditText()) << "Enter is not typed into a single-line cell";
  // "3" would pass the integer type, as "12" did, so here it is the grid's filter that drops it.
  grid.filterAll = true;
  driver.TypeText("3");
  EXPECT_EQ(CString("12"), EditText());
}

TEST_F(GridEdit, ArrowKeysMoveTheCaretUnlessTheGridWantsThem) {
  AttachGrid();
  ClickCell(2, 2);
  driver.PressKey(VK_RIGHT);
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(Cell(2, 2), Current());
  // Until now Right and Down left the current cell alone. With the flag set, Right leads from (2,
  // 2) to (2, 3) and Down on to (3, 3).
  grid.passArrows = true;
  driver.PressKey(VK_RIGHT);
  EXPECT_EQ(Cell(2, 3), Current());
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(Cell(3, 3), Current());
}

TEST_F(GridEdit, UndoKeysGiveTheStoredValueBack) {
  AttachGrid();
  ClickCell(4, 2);
  driver.TypeText("Intäkt");
  // One Ctrl+Z takes back all six letters, not just the last. The text then equals the stored
  // value, so Revert finds nothing to do and Tab stores nothing.
  driver.PressKeyWith(VK_CONTROL, 'Z');
  EXPECT_EQ(CString("Försäljning"), EditText());
  EXPECT_FALSE(grid.Revert()) << "nothing typed since";
  driver.PressKey(VK_TAB);
  EXPECT_TRUE(grid.stored.empty());
}

TEST_F(GridEdit, PastedTabsAndLineBreaksBecomeSpacesAndTheClipboardStays) {
  AttachGrid();
  ClickCell(5, 2);
  SetClipboardText("Hyra\tlokal\r\nkontor");
  driver.PressKeyWith(VK_CONTROL, 'V');
  // The tab becomes four spaces and the CR LF pair two. The clipboard is read again below because
  // the replacement must not be written back to it.
  EXPECT_EQ(CString("Hyra    lokal  kontor"), EditText());
  CString held;
  GetClipboardText(held);
  EXPECT_EQ(CString("Hyra\tlokal\r\nkontor"), held);
  SetClipboardText("");
}

}  // namespace
}  // namespace gridtest
