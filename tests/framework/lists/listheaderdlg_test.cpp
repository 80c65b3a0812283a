// The column search popup: opened by a typed letter on a sorted list it searches at once; its place above the
// column; Escape brings the list back; Enter and clicking elsewhere keep the row found; a grid-style caller
// opens it through Show with its own search target.

#include "framework/lists/listheaderdlg.h"

#include "tests/framework/lists/listtestkit.h"
#include "framework/values/format.h"
#include "tests/support/windowrects.h"

namespace listtest {
namespace {

// Only a visible window whose caption starts with the prefix counts, so a hidden popup is reported
// as closed. The column's title follows the prefix and does not matter here.
HWND FindPopup() {
  for (HWND top : ui::TopLevelWindows()) {
    char buffer[128] = {};
    GetWindowText(top, buffer, sizeof buffer);
    if (CString(buffer).Find("Sök på kolumn: ") == 0 && IsWindowVisible(top)) return top;
  }
  return nullptr;
}

class SearchPopup : public ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    WithHeader();
    FillRows();
    list->SortByColumn(1, false, true);  // by name: Företagskonto, Försäljning, Kassa, Kundfordringar, ...
    // Must come after the sort, since 4 is an index in sorted order: Kassa is 2, Kundfordringar 3,
    // Leverantörsskulder 4 and Lokalhyra 5.
    list->SetCurSel(4);                  // Leverantörsskulder
    list->SetFocus();
  }
  // Needs a selected row: with none, the -1 would turn into a huge index.
  CString CurrentName() { return Column(*list, 1)[size_t(list->GetCurSel())]; }
};

TEST_F(SearchPopup, ATypedLetterOpensThePopupOverTheSortColumnAndSearchesAtOnce) {
  driver.TypeText("k");
  const HWND popup = FindPopup();
  ASSERT_TRUE(popup);
  char caption[128] = {};
  GetWindowText(popup, caption, sizeof caption);
  EXPECT_EQ(CString("Sök på kolumn: Benämning"), CString(caption));
  CRect column = header->GetColumnRect(1);
  header->ClientToScreen(&column);
  const RECT placed = WindowRectOf(popup);
  EXPECT_EQ(column.CenterPoint().x, placed.left);
  // The popup's top lies 32 pixels above the middle of the column header but not above the screen:
  // a middle at 50 gives 18, one at 20 gives 0.
  EXPECT_EQ(std::max(0, int(column.CenterPoint().y) - 32), placed.top);
  EXPECT_EQ(CString("Kassa"), CurrentName()) << "the search began at the current row and wrapped";
  const HWND edit = GetDlgItem(popup, IDC_LISTSEARCH_TEXT);
  EXPECT_EQ(edit, GetFocus());
  // The low word is the start of the selection and the high word its end. Equal values mean
  // nothing is selected, so the next letter is added instead of replacing the first.
  EXPECT_EQ(MAKELONG(1, 1), DWORD(SendMessage(edit, EM_GETSEL, 0, 0))) << "the caret stands after the letter";
  // The text is now "ku", which Kassa no longer fits.
  driver.TypeText("u");
  EXPECT_EQ(CString("Kundfordringar"), CurrentName());
}

TEST_F(SearchPopup, EscapeBringsBackTheRowAndTheTopItHadBefore) {
  // A top row other than 0 makes a restored scroll position tell apart from a list that was merely
  // reset.
  list->SetTopIndex(1);
  driver.TypeText("f");
  // "för" fits both Företagskonto and Försäljning; only the s decides for the second.
  driver.TypeText("\xF6rs");
  EXPECT_EQ(CString("Försäljning"), CurrentName());
  driver.PressKey(VK_ESCAPE);
  EXPECT_FALSE(FindPopup());
  EXPECT_EQ(CString("Leverantörsskulder"), CurrentName());
  EXPECT_EQ(1, list->GetTopIndex());
  EXPECT_EQ(list->m_hWnd, GetFocus()) << "the focus went back to the list";
}

TEST_F(SearchPopup, EnterOrClickingElsewhereKeepsTheRowFound) {
  driver.TypeText("lo");
  driver.PressKey(VK_RETURN);
  EXPECT_FALSE(FindPopup());
  EXPECT_EQ(CString("Lokalhyra"), CurrentName());
  // The search starts at Lokalhyra, the last row, and wraps round to Kassa.
  driver.TypeText("k");
  ASSERT_TRUE(FindPopup());
  driver.ClickWindow(dialog.GetDlgItem(kButtonId)->m_hWnd);
  EXPECT_FALSE(FindPopup());
  EXPECT_EQ(CString("Kassa"), CurrentName());
}

TEST_F(SearchPopup, DeletingTheTextLeavesTheSelectionWhereItIs) {
  driver.TypeText("k");
  // An empty text starts no new search, so the row found by the k stays selected.
  driver.PressKey(VK_BACK);
  EXPECT_EQ(CString("Kassa"), CurrentName());
  driver.PressKey(VK_ESCAPE);
}

TEST_F(SearchPopup, AListWithoutSearchKeepsItsOwnFirstLetterKeys) {
  list->SetHeaderStyle(kListStyleNoSearch);
  driver.TypeText("k");
  EXPECT_FALSE(FindPopup());
}

// What a grid hands the popup: its own search target.
struct CRecordingSearch : CListSearchBase {
  // One list for all three calls, so their order can be checked too. A search is noted as column
  // and text, such as "2:12".
  std::vector<CString> calls;
  void SaveState() override { calls.push_back("save"); }
  void RestoreState() override { calls.push_back("restore"); }
  void SearchText(int column, const CString& text) override { calls.push_back(Format("%d:%s", column, text)); }
};

TEST_F(SearchPopup, ShowOpensWithAnyTargetAndNeverAboveTheScreen) {
  CRecordingSearch target;
  auto popup = std::make_unique<CListHeaderDlg>();
  ASSERT_TRUE(popup->Show(&dialog, &target, 2, POINT{40, 10}, "Belopp", '1'));
  // Until Show has succeeded the unique_ptr owns the popup and frees it if the assertion leaves
  // the test.
  CListHeaderDlg* opened = popup.release();  // owns itself from now on
  const RECT placed = WindowRectOf(opened->m_hWnd);
  EXPECT_EQ(40, placed.left);
  // 10 - 32 would be -22, so the top is held at 0.
  EXPECT_EQ(0, placed.top);
  driver.TypeText("2");
  driver.PressKey(VK_ESCAPE);
  // The character given to Show is searched at once, after the state was saved, and the typed 2
  // extends it to "12".
  EXPECT_EQ((std::vector<CString>{"save", "2:1", "2:12", "restore"}), target.calls);
}

}  // namespace
}  // namespace listtest
