// The owner-drawn list: coded items and key texts, stable sorting, selection across sorting, the base list's
// header placement and footer texts, colours, type-to-find and a snapshot of a list with header and footer.

#include "framework/lists/plist.h"
#include "platform/gdi/text.h"

#include "tests/framework/lists/listtestkit.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace listtest {
namespace {

// Drives owner-drawn lists in a real dialog through their public calls and checks the row texts,
// selection, window rectangles and pixels that result. The fixture supplies a single-selection
// list, a multiple-selection one, a dialog that records control messages and a mouse driver.
// WithHeader must run before a test reads `header`, and FillRows adds the rows whose names the
// checks look for. Rows are tab-separated texts, and Column reads one field of them in the order
// now shown, so a sort appears as a changed vector. The picture tests turn rows and columns into
// rectangles with Cell and sample a snapshot there.
class List : public ListFixture {};

TEST_F(List, CodedItemsKeepTheirKeys) {
  // Tabs part the items and a bar parts a text from its key. The empty piece between the two tabs
  // and the one after the last tab add no row, so three items come out of it, and an item without
  // a bar gets an empty key.
  list->AddCodedItems("Kassa|1910\tBank|1930\t\tÖvrigt\t");
  ASSERT_EQ(3, list->GetCount());
  const struct {
    const char* text;
    const char* key;
  } expected[] = {{"Kassa", "1910"}, {"Bank", "1930"}, {"Övrigt", ""}};
  for (int i = 0; i < 3; ++i) {
    CString text, key;
    list->GetItemText(text, i);
    list->GetItemDataText(key, i);
    EXPECT_EQ(CString(expected[i].text), text) << i;
    EXPECT_EQ(CString(expected[i].key), key) << i;
  }
  EXPECT_EQ(1, list->SelectByDataText("1930"));
  int number = 0;
  // The number must come from the key "1930" of the selected row, since its text "Bank" holds no
  // digits.
  EXPECT_EQ(1, list->GetSelectedNumber(&number));
  EXPECT_EQ(1930, number);
  // No row has this key, so the answer is -1 and not an index.
  EXPECT_EQ(-1, list->SelectByNumber(4711));
  list->ResetContent();
  EXPECT_EQ(0, list->GetCount());
}

TEST_F(List, EqualKeysKeepTheirOrderAscendingAndComeReversedDescending) {
  WithHeader();
  // The same string goes in as text and as key, so after a sort the key of a row tells which row
  // it was inserted with.
  for (const char* row : {"A\tx\t1", "B\tx\t2", "C\ty\t3", "D\tx\t4"}) list->InsertStringWithText(-1, row, row);
  list->SortByColumn(1, false, true);
  // A, B and D tie on "x" and stay in the order they were inserted; C with "y" follows them.
  EXPECT_EQ((std::vector<CString>{"A", "B", "D", "C"}), Column(*list, 0));
  list->SortByColumn(1, true, true);
  // Descending is the exact mirror of ascending, ties included: D, B, A. A stable sort with the
  // comparison merely turned round would give C, A, B, D and fail here.
  EXPECT_EQ((std::vector<CString>{"C", "D", "B", "A"}), Column(*list, 0));
  CString key;
  list->GetItemDataText(key, 0);
  EXPECT_EQ(CString("C\ty\t3"), key) << "key texts travel with their rows";
  // The header's mark uses -1 for descending, 1 for ascending and 0 for a column that is not
  // sorted by.
  EXPECT_EQ(-1, header->GetColumn(1)->GetSortDirection());
}

// Each column sorts by default in the direction its definition sets: descending for a sort setting of 1.
TEST_F(List, TheDefaultSortFollowsTheColumnsSortSetting) {
  // The two definitions differ in their fifth field alone, 0 and 1, so a difference in the default
  // direction can come from nothing else. The kColumnDefEnd entry closes the table.
  static const ColumnDef kDirected[] = {
      {0, 50, 1, 1, 0, nullptr, nullptr, 0},
      {0, 50, 1, 1, 1, nullptr, nullptr, 0},
      {kColumnDefEnd},
  };
  ASSERT_TRUE(list->CreateHeaderInPlaceOf(kPlaceholderId, kDirected, false));
  // The values are picked so that both sorts end in A, B, C: by name ascending, and by number
  // descending as 3, 2, 1. An ascending second sort would give C, B, A. That the second sort ran
  // at all shows in the direction mark of column 1.
  for (const char* row : {"B\t2", "A\t3", "C\t1"}) list->InsertStringWithText(-1, row, row);
  list->SortByColumnDefault(0);
  EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), Column(*list, 0));
  list->SortByColumnDefault(1);
  EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), Column(*list, 0)) << "3, 2, 1: descending";
  EXPECT_EQ(-1, list->GetHeader()->GetColumn(1)->GetSortDirection());
  list->SortByColumnDefault(5);  // no such column: nothing
  EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), Column(*list, 0));
  multi->SortByColumnDefault(0);  // no header: nothing
}

// A list made over a dialog's list window serves it and goes with it.
TEST_F(List, AListOverAnExistingWindowAttachesToItsDialogAndGoesWithIt) {
  // A dialog of the test's own, so that destroying it at the end leaves the fixture's windows
  // alone.
  CListDialog other;
  ASSERT_TRUE(other.Create(kListDialogId));
  auto* made = new CPList(other.GetDlgItem(kListId));  // deletes itself with its window
  // The permanent handle map must answer this very object, otherwise messages for the window would
  // not reach its handlers.
  EXPECT_EQ(CWnd::FromHandlePermanent(made->m_hWnd), made);
  made->AddCodedItems("Kassa|1910");
  EXPECT_EQ(0, made->SelectByDataText("1910"));
  // Destroying the dialog destroys its child windows, and the list object goes with its window.
  // There is no delete here, and `made` must not be used after this line.
  other.DestroyWindow();
}

TEST_F(List, SortingKeepsTheSelectionAndTheCurrentRowsDistanceFromTheTop) {
  ASSERT_TRUE(multi->CreateHeader(kColumns));
  for (const char* row : kRows) multi->InsertString(-1, row);
  multi->SetSel(1, true);  // Kassa
  multi->SetSel(4, true);  // Lokalhyra
  // The caret goes to a row that is not selected, so selection and current row have to be carried
  // across the sort separately.
  multi->SetCaretIndex(3, true);
  multi->SetTopIndex(2);
  // The distance is measured and not taken as 3 - 2, because a list box may not be able to scroll
  // the wanted row to the top when few rows follow it.
  const int distance = multi->GetCaretIndex() - multi->GetTopIndex();
  multi->SortByColumn(1, false, true);
  std::vector<CString> selected;
  for (int i = 0; i < multi->GetCount(); ++i)
    if (multi->CListBox::GetSel(i) > 0) selected.push_back(Column(*multi, 1)[size_t(i)]);
  EXPECT_EQ((std::vector<CString>{"Kassa", "Lokalhyra"}), selected);
  EXPECT_EQ(CString("Försäljning"), Column(*multi, 1)[size_t(multi->GetCaretIndex())]);
  // The current row may have a new index after the sort, but it must stay as many rows below the
  // top as before, so it does not jump on the screen.
  EXPECT_EQ(distance, multi->GetCaretIndex() - multi->GetTopIndex());
}

TEST_F(List, ASingleSelectionListKeepsItsCurrentRowAndTellsTheDialog) {
  WithHeader();
  FillRows();
  list->SetCurSel(2);
  // Setting up rows and selection may have sent messages too; after the clear the record holds
  // what the sort causes.
  dialog.controlMessages.clear();
  list->SortByColumn(0, false, false);
  EXPECT_EQ(CString("Leverantörsskulder"), Column(*list, 1)[size_t(list->GetCurSel())]);
  // The whole vector is compared, so the order counts and an extra message fails: first changed,
  // then committed.
  EXPECT_EQ((std::vector<UINT>{PWM_CHANGED, PWM_COMMITTED}), dialog.controlMessages);
}

TEST_F(List, HeaderAboveTheListAndTheListSlidesUnderIt) {
  // The pixel heights below hold for this font, so it is set before the header is made.
  const HFONT font = CreateFontA(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  list->SetFont(font);
  list->SetWindowPos(nullptr, 10, 30, 300, 200, SWP_NOZORDER);
  ASSERT_TRUE(list->CreateHeader(kColumns));
  EXPECT_EQ(24, list->GetHeader()->GetHeight());
  const CRect listRect = GetChildRectInParent(list->m_hWnd);
  // The list was placed at 10, 30 with size 300 x 200, so its bottom stays at 230. Its top becomes
  // 30 + 24 - 2 = 52: the header takes its place at 30 and the list reaches 2 pixels under it.
  EXPECT_EQ(CRect(10, 52, 310, 230), listRect);
  EXPECT_EQ(CRect(10, 30, 310, 54), CRect(GetChildRectInParent(list->GetHeader()->m_hWnd)));
  // Neither a null table nor one that begins with its end entry yields a header; both are answered
  // with false.
  EXPECT_FALSE(list->CreateHeader(nullptr));
  static const ColumnDef kEmpty[] = {{kColumnDefEnd}};
  EXPECT_FALSE(list->CreateHeader(kEmpty));
  DeleteObject(font);
}

TEST_F(List, APlaceholderHeaderTakesItsTextAndTheFooterLiesBelow) {
  // Taken before WithHeader, since making the header moves the top of the list.
  const CRect before = GetChildRectInParent(list->m_hWnd);
  WithHeader(true);
  const CRect headerRect = GetChildRectInParent(header->m_hWnd);
  EXPECT_EQ(kPlaceholderId, header->GetDlgCtrlID());
  EXPECT_EQ(CString("Benämning"), header->GetColumn(1)->GetTitle());
  EXPECT_EQ(headerRect.bottom - 2, GetChildRectInParent(list->m_hWnd).top);
  EXPECT_EQ(before.bottom, GetChildRectInParent(list->m_hWnd).bottom);
  const CRect footer = GetChildRectInParent(list->GetFooter()->m_hWnd);
  // The footer starts where the list ended, is as wide as the list and as high as the header. The
  // list gives up room at its top alone, so its bottom stays put.
  EXPECT_EQ(CRect(before.left, before.bottom, before.right, before.bottom + headerRect.Height()), footer);
  // The column table is good, but a control to replace is needed as well, and 4711 names none.
  EXPECT_FALSE(multi->CreateHeaderInPlaceOf(4711, kColumns, false));
}

TEST_F(List, HeaderStyleAndFooterTexts) {
  list->SetHeaderStyle(3);
  // The call answers the style held before, 3, and adds the new bits to it: 3 and 0x600 give
  // 0x603.
  EXPECT_EQ(3, list->SetHeaderStyle(0x600));
  EXPECT_EQ(0x603, list->GetHeaderStyle());
  list->SetFooterText("Summa\t1 000,00");
  CString text;
  // The footer text has two fields, 0 and 1; asking for a later one gives an empty text.
  list->GetFooterColumnText(text, 2);
  EXPECT_EQ(CString(""), text);
  // Writing beyond the last field fills the gap: field 2 comes into being empty, which shows as
  // two tabs in a row before "x".
  list->SetFooterColumnText(3, "x");
  EXPECT_EQ(CString("Summa\t1 000,00\t\tx"), list->GetFooterText());
  list->SetFooterColumnText(0, "Totalt");
  EXPECT_EQ(CString("Totalt\t1 000,00\t\tx"), list->GetFooterText());
}

TEST_F(List, ACellReachesTwoPixelsLeftOfItsColumn) {
  WithHeader();
  FillRows();
  const CRect column = header->GetColumnRect(1);
  CRect row;
  list->GetItemRect(1, &row);
  CRect cell;
  int col = -1, offset = 0;
  // The point lies 2 pixels left of column 1 and still hits it, because the cell begins 3 pixels
  // before its column.
  EXPECT_EQ(1, list->HitTestCell(POINT{column.left - 2, row.top + 1}, &cell, &col, &offset));
  EXPECT_EQ(1, col);
  // Cell edge plus offset is the column's own left edge: column.left - 3 + 3.
  EXPECT_EQ(3, offset);
  EXPECT_EQ(column.left - 3, cell.left);
  list->HitTestCell(POINT{header->GetColumnRect(2).CenterPoint().x, row.top + 1}, &cell, &col, &offset);
  EXPECT_EQ(-1, offset) << "right-aligned";
  CRect client;
  list->GetClientRect(&client);
  // The right side of a client rectangle lies one pixel outside the window, so nothing is hit
  // there.
  EXPECT_EQ(-1, list->HitTestCell(POINT{client.right, row.top + 1}, &cell, &col, &offset));
}

// Fitted to their texts, the first columns show every row's text whole and the last ends at the header's right
// edge, no narrower than its caption; a wider header widens the last column alone. Where the texts need more than
// the list has, the widest column gives way and the last keeps its caption; given the room back, every text shows
// whole again.
TEST_F(List, FittedColumnsShowTheirWholeTextsAndTheLastTakesTheRest) {
  WithHeader(false);
  FillRows();
  // A name too long for the column's share of the width. Without it the fit would have nothing to
  // repair; the assertion below makes sure that it is really cut.
  list->InsertString(-1, "8999\tÅrets resultat enligt balansräkningen\t1,00");
  const int naturalFirst = header->GetColumnRect(0).Width();
  const int areaRight = header->GetColumnRect(2).right;
  const HDC dc = ::GetDC(list->m_hWnd);
  // A fresh device context has the system font selected. The texts must be measured in the list's
  // font, or the widths would not be those the fit works with.
  const HFONT old = SelectObject(dc, list->GetFont());
  auto extentOf = [&](const CString& text) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
    return int(extent.cx);
  };
  auto everyTextFits = [&](int column) {
    for (const CString& text : Column(*list, column))
      if (extentOf(text) > ListCellRect(header->GetColumn(column), CRect()).Width()) return false;
    return true;
  };
  // The rows have not been sorted, so the last one is the long row just added.
  const int longName = extentOf(Column(*list, 1).back());
  ASSERT_GT(longName, ListCellRect(header->GetColumn(1), CRect()).Width()) << "the name is cut before the fit";
  list->FitColumnsToTexts();
  EXPECT_TRUE(everyTextFits(0));
  EXPECT_TRUE(everyTextFits(1));
  EXPECT_LT(header->GetColumnRect(0).Width(), naturalFirst) << "the numbers' column keeps its share";
  EXPECT_EQ(areaRight, header->GetColumnRect(2).right);
  EXPECT_GE(header->GetColumnRect(2).Width(), header->GetCaptionWidth(2));

  const CRect first = header->GetColumnRect(0), second = header->GetColumnRect(1);
  const CRect headerRect = GetChildRectInParent(header->m_hWnd);
  auto widenHeader = [&](int by) {
    // The width is counted from the rectangle taken at the start, so calls do not add up: -120 and
    // then 40 means 40 wider than at first, not 80 narrower.
    header->SetWindowPos(nullptr, 0, 0, headerRect.Width() + by, headerRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
  };
  widenHeader(-120);
  EXPECT_EQ(areaRight - 120, header->GetColumnRect(2).right);
  EXPECT_FALSE(everyTextFits(1)) << "the narrow header kept the long name whole";
  EXPECT_TRUE(everyTextFits(0));
  widenHeader(40);
  // Both columns return to exactly the rectangles they had after the fit. The squeezed widths of
  // the narrow header must therefore not replace the fitted ones.
  EXPECT_EQ(first, header->GetColumnRect(0));
  EXPECT_EQ(second, header->GetColumnRect(1));
  EXPECT_EQ(areaRight + 40, header->GetColumnRect(2).right);

  // Four hundred wide letters need more than the header has even after the widening, so the fit
  // has to cut somewhere.
  list->InsertString(-1, CString("1\t") + CString('W', 400) + "\t2,00");
  list->FitColumnsToTexts();
  EXPECT_EQ(areaRight + 40, header->GetColumnRect(2).right) << "the columns overran the header";
  EXPECT_GE(header->GetColumnRect(2).Width(), header->GetCaptionWidth(2));
  EXPECT_GE(header->GetColumnRect(0).Width(), header->GetMinColumnWidth());
  EXPECT_TRUE(everyTextFits(0)) << "the short numbers gave way to the long name";
  // The old font goes back in before the context is released, as GDI asks of whoever selected
  // another object.
  SelectObject(dc, old);
  ::ReleaseDC(list->m_hWnd, dc);
}

// A list that counts how often the fit fetches a row's text and measures a cell.
class CCountingList : public CPList {
 public:
  using CPList::CPList;
  // The count goes up before the base class does the work, so the fit still gets real texts.
  void GetItemText(CString& out, int index) override {
    ++rowsFetched;
    CPList::GetItemText(out, index);
  }
  int GetCellTextWidth(HDC dc, int column, const CString& text) override {
    // Column and text are noted in the order of the calls, which lets the test compare the
    // complete sequence.
    measured.emplace_back(column, text);
    return CPList::GetCellTextWidth(dc, column, text);
  }
  int rowsFetched = 0;
  std::vector<std::pair<int, CString>> measured;
};

// Fitting the columns of a long list fetches each row once, whatever its columns, and measures a cell again only
// where its text differs from the cell above it; a row with fewer fields than columns has its last ones empty.
TEST_F(List, FittingFetchesEachRowOnceAndMeasuresOnlyCellsThatChange) {
  CListDialog other;
  ASSERT_TRUE(other.Create(kListDialogId));
  auto& counting = *new CCountingList(other.GetDlgItem(kListId));  // deletes itself with its window
  ASSERT_TRUE(counting.CreateHeaderInPlaceOf(kPlaceholderId, kColumns, false));
  const char* const rows[] = {"Bank\t1930 Företagskonto\t5,00", "\t1940 Placeringskonto\t5,00",
                              "\t1941 Sparkonto\t6,00", "Kassa\t1910 Kassa"};
  for (const char* row : rows) counting.InsertString(-1, row);
  // Inserting the rows and making the header may have fetched texts; from here on the fit is
  // counted alone.
  counting.rowsFetched = 0;
  counting.FitColumnsToTexts();
  // Four rows with three columns make 12 cells, yet four fetches: the fields are cut from one
  // fetched text per row.
  EXPECT_EQ(counting.rowsFetched, 4);
  // Traced by rows: 3 + 2 + 2 + 3 = 10 measurements for 12 cells. Row 1 repeats "5,00" and row 2
  // repeats the empty first field, so those are skipped. An empty text below "Bank" is a change
  // and is measured, as is the missing third field of the last row.
  const std::vector<std::pair<int, CString>> expected = {
      {0, "Bank"}, {1, "1930 Företagskonto"}, {2, "5,00"}, {0, ""},      {1, "1940 Placeringskonto"},
      {1, "1941 Sparkonto"}, {2, "6,00"}, {0, "Kassa"}, {1, "1910 Kassa"}, {2, ""}};
  EXPECT_EQ(counting.measured, expected);
  const HDC dc = ::GetDC(counting.m_hWnd);
  const HFONT old = SelectObject(dc, counting.GetFont());
  // The fit has to leave room for the widest name although equal neighbours were skipped. The
  // qualified call measures without adding to the record.
  EXPECT_GE(counting.GetHeader()->GetColumnRect(1).Width(),
            counting.CPList::GetCellTextWidth(dc, 1, "1940 Placeringskonto"));
  SelectObject(dc, old);
  ::ReleaseDC(counting.m_hWnd, dc);
  other.DestroyWindow();
}

TEST_F(List, RestoreStateMovesTheCaretOfAMultipleSelectionList) {
  for (const char* row : kRows) multi->InsertString(-1, row);
  multi->SetSel(0, true);
  multi->SetCaretIndex(0, true);
  multi->SaveState();
  multi->SetCaretIndex(4, true);
  multi->RestoreState();
  EXPECT_EQ(0, multi->GetCaretIndex());
  // Row 0 was selected before the save, and restoring moves the caret back from row 4 without
  // touching that.
  EXPECT_EQ(1, multi->CListBox::GetSelCount()) << "the selection is left alone";
}

TEST_F(List, TypeToFindWrapsAroundAndBeepsWithoutAMatch) {
  WithHeader();
  FillRows();
  list->SetCurSel(3);  // Försäljning
  // The search ignores case: "kass" finds "Kassa" on row 1, reached from row 3 by way of the end.
  list->SearchText(1, "kass");
  EXPECT_EQ(1, list->GetCurSel()) << "wrapped past the end";
  // Row 0, "Företagskonto", begins with f as well. A search from the top would stop there; from
  // row 1 the first match is row 3.
  list->SearchText(1, "f");
  EXPECT_EQ(3, list->GetCurSel()) << "the search starts at the current row";
  // The counter is compared with its value before the search, so earlier beeps do not matter.
  const int beeps = GetMessageBeepCount();
  list->SearchText(1, "zz");
  EXPECT_EQ(beeps + 1, GetMessageBeepCount());
  EXPECT_EQ(3, list->GetCurSel());
  // An empty search text clears the selection instead of matching the first row.
  list->SearchText(1, "");
  EXPECT_EQ(-1, list->GetCurSel());
}

TEST_F(List, ProtocolAnswersAndTheSelectionAfterTheWindowIsGone) {
  list->AddTabItems("Kassa\tBank", false);
  // The answer is 2 without a selection and again with one, so it does not depend on whether a row
  // is chosen.
  EXPECT_EQ(2, list->SendMessage(PWM_VALIDATE));
  list->SetCurSel(1);
  EXPECT_EQ(2, list->SendMessage(PWM_VALIDATE));
  // From here on the object has no window to ask. Index and text must come from what it kept
  // itself, and a new index can still be set.
  list->DestroyWindow();
  EXPECT_EQ(1, list->GetSelectedIndex());
  EXPECT_EQ(CString("Bank"), list->GetSelectedText());
  list->SetSelectedIndex(0);
  EXPECT_EQ(0, list->GetSelectedIndex());
}

TEST_F(List, ARefusedClickIsDroppedAndReported) {
  FillRows();
  dialog.allowChange = 0;
  // A real click, as the dialog is asked for permission on this path. With allowChange at 0 the
  // row does not stay selected and the index is still -1.
  driver.ClickListItem(list->m_hWnd, 2);
  EXPECT_EQ(-1, list->GetCurSel());
  EXPECT_NE(dialog.controlMessages.end(),
            std::find(dialog.controlMessages.begin(), dialog.controlMessages.end(), PWM_CHANGE_REFUSED));
}

// A list with header and footer, row 2 selected and the focus elsewhere.
class ListPicture : public ListFixture {
 protected:
  // The order matters: the base creates the windows, the footer must exist before its text can
  // show, and the focus moves last, so that nothing earlier brings it back to the list.
  void SetUp() override {
    ListFixture::SetUp();
    WithHeader(true);
    FillRows();
    list->SetFooterText("Summa\t\t3 700,00");
    list->SetCurSel(2);
    dialog.GetDlgItem(kButtonId)->SetFocus();
  }
  static bool AnyDarkIn(const CWindowPicture& picture, HWND window, const CRect& rect) {
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const COLORREF pixel = picture.At(window, x, y);
        // Dark means that red, green and blue are all below 100, so shaded backgrounds do not
        // count as text. Right and bottom of the rectangle are left out, as usual for a CRect.
        if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) return true;
      }
    return false;
  }
  // Height from the list's row and width from the header's column. That works because header and
  // list share their left edge. The result is the column's extent, without the 3 pixels a
  // hit-tested cell adds on the left.
  CRect Cell(int row, int column) {
    CRect rect;
    list->GetItemRect(row, &rect);
    const CRect col = header->GetColumnRect(column);
    return CRect(col.left, rect.top, col.right, rect.bottom);
  }
};

TEST_F(ListPicture, CaptionsCellsShadingAndTheSelectionShow) {
  CWindowPicture picture(dialog.m_hWnd, "list_with_header_and_footer.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(AnyDarkIn(picture, header->m_hWnd, header->GetColumnRect(1))) << "caption Benämning";
  EXPECT_TRUE(AnyDarkIn(picture, list->m_hWnd, Cell(0, 2))) << "amount of row 0";
  const CRect amount = Cell(0, 2);
  // A right-aligned amount leaves the first 8 pixels of its cell empty.
  EXPECT_FALSE(AnyDarkIn(picture, list->m_hWnd, CRect(amount.left, amount.top, amount.left + 8, amount.bottom)))
      << "amounts lie to the right";
  // Three pixels from the right edge and one below the top lies background, clear of a
  // left-aligned name. Row 1 is shaded, row 0 is white and row 2 has the selection colour for a
  // list without the focus.
  EXPECT_EQ(kAlternateRowColor, picture.At(list->m_hWnd, Cell(1, 1).right - 3, Cell(1, 1).top + 1));
  EXPECT_EQ(0xFFFFFFu, picture.At(list->m_hWnd, Cell(0, 1).right - 3, Cell(0, 1).top + 1));
  EXPECT_EQ(kInactiveSelectionColor, picture.At(list->m_hWnd, Cell(2, 1).right - 3, Cell(2, 1).top + 1));
  CRect footer;
  list->GetFooter()->GetClientRect(&footer);
  // The column's left and right hold in the footer too, since it lies at the same left edge as the
  // list.
  const CRect sum = header->GetColumnRect(2);
  EXPECT_TRUE(AnyDarkIn(picture, list->GetFooter()->m_hWnd, CRect(sum.left, footer.top, sum.right, footer.bottom)));
}

TEST_F(ListPicture, TheFocusedSelectionUsesTheHighlight) {
  // The focus has to be set before the snapshot is taken; SetUp gave it to a button.
  list->SetFocus();
  CWindowPicture picture(dialog.m_hWnd, "list_focused.png");
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), picture.At(list->m_hWnd, Cell(2, 1).right - 3, Cell(2, 1).top + 2));
}

TEST_F(ListPicture, AColouredWindowIsNotShadedAndItsSelectionIsTheHighlight) {
  const int index = COLOR_WINDOW;
  // System colours apply to the whole desktop, so the old one is kept for putting back.
  const COLORREF old = GetSysColor(COLOR_WINDOW);
  // A COLORREF holds blue, green, red from the top: 0xE0FFFF is red 255, green 255, blue 224.
  const COLORREF cream = 0xE0FFFF;
  SetSysColors(1, &index, &cream);
  CWindowPicture picture(dialog.m_hWnd, "list_coloured.png");
  // The pixels are read into variables so that the colour is already restored when they are
  // compared.
  const COLORREF shaded = picture.At(list->m_hWnd, Cell(1, 1).right - 3, Cell(1, 1).top + 1);
  const COLORREF selection = picture.At(list->m_hWnd, Cell(2, 1).right - 3, Cell(2, 1).top + 1);
  SetSysColors(1, &index, &old);
  EXPECT_EQ(cream, shaded);
  // The list does not have the focus here, yet the selection is drawn as if it had.
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), selection);
}

// The rows are drawn in the list's own font: a name ends where the list's font measures it, and the descender of
// its "g" shows below the baseline inside the row, whole.
TEST_F(ListPicture, RowsUseTheListsFontWithWholeDescenders) {
  CWindowPicture picture(dialog.m_hWnd, "list_rows_font.png");
  ASSERT_TRUE(picture.Written());
  const CRect cell = Cell(0, 1);  // "Företagskonto"
  const HDC dc = ::GetDC(list->m_hWnd);
  const HFONT old = SelectObject(dc, list->GetFont());
  SIZE extent{};
  // The length 13 counts the letters of the name, with ö as a single byte.
  GetTextExtentPoint32A(dc, "Företagskonto", 13, &extent);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ::ReleaseDC(list->m_hWnd, dc);
  ASSERT_LE(int(metrics.tmHeight), cell.Height()) << "the row holds a line of the list's font";
  int rightmost = -1;
  // Strips one pixel wide are tested from left to right, and the last one with dark in it remains;
  // -1 means that no text was found.
  for (int x = cell.left; x < cell.right; ++x)
    if (AnyDarkIn(picture, list->m_hWnd, CRect(x, cell.top, x + 1, cell.bottom))) rightmost = x;
  ASSERT_GE(rightmost, 0) << "the name shows";
  EXPECT_NEAR(rightmost, cell.left + int(extent.cx), 3) << "the text is as wide as the list's font makes it";
  // The line is taken to be centred in the row: in a row of 17 pixels a line of 14 starts (17 -
  // 14) / 2 = 1 pixel down.
  const int textTop = cell.top + (cell.Height() - int(metrics.tmHeight)) / 2;
  const int baseline = textTop + int(metrics.tmAscent);
  // Starts one pixel below the baseline, where among the letters of this name just the "g" leaves
  // ink.
  EXPECT_TRUE(AnyDarkIn(picture, list->m_hWnd, CRect(cell.left, baseline + 1, rightmost + 1, cell.bottom)))
      << "the g's descender below the baseline";
  EXPECT_LE(baseline + int(metrics.tmDescent), cell.bottom) << "and all of it inside the row";
}

}  // namespace
}  // namespace listtest
