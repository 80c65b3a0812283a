// The drop-down dialog combo driven through the keyboard and mouse: typing opens and filters its drop-down, Down
// takes the first row, Escape and a click outside close it, it opens above a field near the bottom of the work
// area, leaving the field commits unless the focus goes into the drop-down, read-only combos refuse Alt+Down, and
// a drop-down whose window cannot be made does not block later ones.

#include "framework/gridwindows/dialogcombo.h"

#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/combodialogdata.h"
#include "tests/framework/gridwindows/combotestkit.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace combotest {
namespace {

class DialogCombo : public ComboFixture {};

TEST_F(DialogCombo, TypingOpensTheDropDownAndEveryLetterFiltersItsRows) {
  driver.TypeText("k");
  ASSERT_TRUE(GetOpenComboDialog());
  EXPECT_EQ((std::vector<CString>{"1510\tKundfordringar", "1910\tKassa"}), Rows()) << "sorted by the number";
  driver.TypeText("u");
  EXPECT_EQ((std::vector<CString>{"1510\tKundfordringar"}), Rows());
  EXPECT_EQ(combo.GetEdit()->m_hWnd, GetFocus()) << "the focus stays in the edit while typing";
  const RECT field = WindowRectOf(combo.m_hWnd);
  const RECT dropDown = WindowRectOf(GetOpenComboDialog()->m_hWnd);
  EXPECT_EQ(field.left, dropDown.left);
  EXPECT_EQ(field.bottom, dropDown.top) << "it hangs under the field";
}

// Every refilling of the list runs under the hourglass, and the cursor of before comes back afterwards.
TEST_F(DialogCombo, TheListIsFilledUnderTheHourglass) {
  SetCursor(LoadCursor(nullptr, IDC_IBEAM));
  driver.TypeText("k");
  driver.TypeText("u");
  ASSERT_TRUE(GetOpenComboDialog());
  ASSERT_FALSE(dialog->cursorsWhileFilling.empty());
  for (UINT cursor : dialog->cursorsWhileFilling) EXPECT_EQ(IDC_WAIT, cursor);
  EXPECT_EQ(IDC_IBEAM, GetSystemCursorId(GetCursor()));
}

// The drop-down keeps to the work area of the monitor under its field: a smaller work area lifts it above.
TEST_F(DialogCombo, TheMonitorsWorkAreaBoundsTheDropDown) {
  const RECT field = WindowRectOf(combo.m_hWnd);
  RECT work{0, 0, 1024, field.bottom + 20};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &work, 0);
  driver.PressKey(VK_DOWN);
  RECT none{};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &none, 0);
  ASSERT_TRUE(GetOpenComboDialog());
  EXPECT_EQ(field.top, WindowRectOf(GetOpenComboDialog()->m_hWnd).bottom);
}

// A drop-down filled from texts: the rows with their keys, sorted; the selection filters unless all rows are
// asked for, and the row that is the selection becomes current.
TEST_F(DialogCombo, AListFilledFromTextsKeepsTheKeysAndSelectsTheChosenRow) {
  driver.TypeText("k");
  auto* open = dynamic_cast<CPComboDialog*>(GetOpenComboDialog());
  ASSERT_NE(open, nullptr);
  CPComboDialogList* list = open->GetList();
  ASSERT_NE(list, nullptr);
  const char* rows = "2440\tLeverantörer\n1910\tKassa\n1510\tKundfordringar";
  const char* keys = "K2440\nK1910\nK1510";
  FillComboListFromTexts(*list, "kassa", rows, keys, true);
  ASSERT_EQ(3, list->GetCount());
  EXPECT_EQ((std::vector<CString>{"1510\tKundfordringar", "1910\tKassa", "2440\tLeverantörer"}), Rows());
  EXPECT_EQ(1, list->GetCurSel()) << "the row that matches the selection";
  CString key;
  list->GetItemDataText(key, 0);
  EXPECT_EQ(CString("K1510"), key) << "keys travel with their rows through the sorting";
  FillComboListFromTexts(*list, "k", rows, keys, false);
  EXPECT_EQ((std::vector<CString>{"1510\tKundfordringar", "1910\tKassa"}), Rows());
  FillComboListFromTexts(*list, "24", rows, keys, false);
  EXPECT_EQ(0, list->GetCurSel()) << "the only row";
  FillComboListFromTexts(*list, "", rows, keys, true);
  EXPECT_EQ(3, list->GetCount());
}

TEST_F(DialogCombo, DownTakesTheFirstRowAtOnceWithTheChangeAndCommitMessages) {
  driver.PressKey(VK_DOWN);
  ASSERT_TRUE(GetOpenComboDialog());
  dialog->received.clear();
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(CString("Kundfordringar"), EditText()) << "display column 1 goes into the edit";
  CString key;
  combo.GetKeyText(key);
  EXPECT_EQ(CString("1510"), key);
  EXPECT_EQ((std::vector<Received>{{PWM_CHANGED, MakeCtrlWParam(0x300, kComboId)},
                                   {PWM_COMMITTED, MakeCtrlWParam(0x300, kComboId)}}),
            dialog->Only({PWM_CHANGED, PWM_COMMITTED}));
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(CString("Kassa"), EditText()) << "the next row";
}

TEST_F(DialogCombo, EscapeClosesWithoutAChoiceAndTheFocusStaysInTheEdit) {
  driver.TypeText("l");
  ASSERT_TRUE(GetOpenComboDialog());
  dialog->received.clear();
  driver.PressKey(VK_ESCAPE);
  EXPECT_FALSE(GetOpenComboDialog());
  EXPECT_EQ(CString("l"), EditText());
  CString key;
  combo.GetKeyText(key);
  EXPECT_EQ(CString(), key);
  EXPECT_EQ(combo.GetEdit()->m_hWnd, GetFocus());
  EXPECT_EQ((std::vector<Received>{{PWM_CHANGED, MakeCtrlWParam(9, kComboId)},
                                   {PWM_COMMITTED, MakeCtrlWParam(9, kComboId)}}),
            dialog->Only({PWM_CHANGED, PWM_COMMITTED}));
  EXPECT_TRUE(dialog->m_hWnd && IsWindow(dialog->m_hWnd)) << "Escape with a drop-down open leaves the dialog alone";
}

TEST_F(DialogCombo, AClickOnTheDialogOutsideClosesTheDropDown) {
  driver.PressKeyWith(VK_MENU, VK_DOWN);
  ASSERT_TRUE(GetOpenComboDialog());
  RECT client{};
  GetClientRect(dialog->m_hWnd, &client);
  driver.ClickClientPoint(dialog->m_hWnd, client.right - 5, client.bottom - 5);
  EXPECT_FALSE(GetOpenComboDialog());
}

TEST_F(DialogCombo, NearTheBottomOfTheWorkAreaItOpensAboveTheField) {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const RECT placed = WindowRectOf(dialog->m_hWnd);
  dialog->SetWindowPos(nullptr, 100, work.bottom - Height(placed), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  driver.PressKey(VK_DOWN);
  ASSERT_TRUE(GetOpenComboDialog());
  const RECT field = WindowRectOf(combo.m_hWnd);
  const RECT dropDown = WindowRectOf(GetOpenComboDialog()->m_hWnd);
  EXPECT_EQ(field.top, dropDown.bottom);
  EXPECT_EQ(field.left, dropDown.left);
}

TEST_F(DialogCombo, LeavingForAnotherControlCommitsLeavingForTheDropDownDoesNot) {
  driver.PressKey(VK_DOWN);
  ASSERT_TRUE(GetOpenComboDialog());
  dialog->received.clear();
  SetFocus(GetDlgItem(GetOpenComboDialog()->m_hWnd, kComboListId));
  EXPECT_TRUE(dialog->Only({PWM_COMMITTED}).empty()) << "the focus went into the drop-down";
  GetOpenComboDialog()->DestroyWindow();
  combo.GetEdit()->SetFocus();
  dialog->received.clear();
  driver.PressKey(VK_TAB);
  EXPECT_EQ(GetDlgItem(dialog->m_hWnd, kOtherEditId), GetFocus());
  EXPECT_EQ((std::vector<Received>{{PWM_COMMITTED, MakeCtrlWParam(0x200, kComboId)}}), dialog->Only({PWM_COMMITTED}));
}

TEST_F(DialogCombo, AltDownOnAReadOnlyComboIsRefused) {
  combo.GetEdit()->SetReadOnly(true);
  dialog->received.clear();
  driver.PressKeyWith(VK_MENU, VK_DOWN);
  EXPECT_FALSE(GetOpenComboDialog());
  EXPECT_EQ((std::vector<Received>{{PWM_CHANGE_REFUSED, MakeCtrlWParam(0, kComboId)}}),
            dialog->Only({PWM_CHANGE_REFUSED}));
}

// A data object whose first drop-down window cannot be made.
class CFailingOnceData : public CPComboDialogData {
 public:
  int failuresLeft = 1;
  bool CreateDropDownWindow(CPBaseComboDialog* dropDown, CWnd* owner) override {
    if (failuresLeft > 0) return --failuresLeft, false;
    return CPComboDialogData::CreateDropDownWindow(dropDown, owner);
  }
};

TEST_F(DialogCombo, AFailedOpeningDoesNotBlockLaterOnes) {
  CFailingOnceData data;
  data.Create(dialog.get(), kSecondPlaceholderId);
  ASSERT_TRUE(data.GetCombo()->IsCreated());
  data.GetCombo()->GetEdit()->SetFocus();
  driver.PressKey(VK_DOWN);
  EXPECT_FALSE(GetOpenComboDialog()) << "nothing stays registered after the failure";
  EXPECT_EQ(data.GetCombo()->GetEdit()->m_hWnd, GetFocus());
  driver.PressKey(VK_DOWN);
  ASSERT_TRUE(GetOpenComboDialog()) << "the same combo opens the next time";
  driver.PressKey(VK_ESCAPE);
  combo.GetEdit()->SetFocus();
  driver.PressKey(VK_DOWN);
  EXPECT_TRUE(GetOpenComboDialog()) << "and so does another combo";
}

TEST_F(DialogCombo, SnapshotOfAnOpenDropDownUnderItsField) {
  combo.showNewButton = true;
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_DOWN);
  CPBaseComboDialog* open = GetOpenComboDialog();
  ASSERT_TRUE(open);
  const CWindowPicture field(dialog->m_hWnd, "dialogcombo_field.png");
  const CWindowPicture dropDown(open->m_hWnd, "dialogcombo_dropdown.png");
  ASSERT_TRUE(field.Written() && dropDown.Written());
  const HWND list = GetDlgItem(open->m_hWnd, kComboListId);
  RECT row{};
  SendMessage(list, LB_GETITEMRECT, 1, LPARAM(&row));
  EXPECT_TRUE(AnyDarkIn(dropDown, list, row)) << "the text of the second row";
  SendMessage(list, LB_GETITEMRECT, 0, LPARAM(&row));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), dropDown.At(list, row.left + 1, row.top + 1)) << "the chosen first row";
  const HWND button = GetDlgItem(open->m_hWnd, kComboNewButtonId);
  ASSERT_TRUE(button && IsWindowVisible(button));
  RECT buttonRect{};
  GetClientRect(button, &buttonRect);
  EXPECT_TRUE(AnyDarkIn(dropDown, button, buttonRect)) << "the \"Ny ...\" caption";
  HWND header = nullptr;
  for (HWND child = GetWindow(open->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassName(child, name, sizeof name);
    if (CString(name) == "PListHeader") header = child;
  }
  ASSERT_TRUE(header);
  RECT headerRect{};
  GetClientRect(header, &headerRect);
  EXPECT_TRUE(AnyDarkIn(dropDown, header, headerRect)) << "the column titles";
  const RECT fieldRect = WindowRectOf(combo.m_hWnd);
  EXPECT_EQ(fieldRect.bottom, WindowRectOf(open->m_hWnd).top);
}

}  // namespace
}  // namespace combotest
