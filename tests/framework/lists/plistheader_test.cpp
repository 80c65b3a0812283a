// The list header: natural layout and hit zones, spreading width changes after a drag, the minimum width,
// sorting clicks, the right-button menu and the layout text.

#include "framework/lists/plistheader.h"

#include "framework/values/format.h"
#include "platform/ui/cursor.h"
#include "platform/ui/menu.h"
#include "tests/framework/lists/listtestkit.h"
#include "tests/support/windowrects.h"

namespace listtest {
namespace {

// Works a list's header with mouse drags, caption clicks, the right-button menu and saved layout
// texts, and compares column widths, sort notes and row order before and after. The header begins
// in a natural layout that shares its area by percent; a drag or a layout text with widths ends
// that, and from then on changes in size are spread over the columns. A sorting click is noted
// from the header and then from the list, whose rows are reordered. The menu tests build on the
// same fixture and answer the menu from a script, since an open menu holds up the caller.
std::vector<int> Widths(const CPListHeader& header) {
  std::vector<int> widths;
  for (int i = 0; i < header.GetColumnCount(); ++i) widths.push_back(header.GetColumnRect(i).Width());
  return widths;
}

class ListHeader : public ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    WithHeader();
    FillRows();
  }
  // Drags the edge between two columns by dx pixels.
  void DragEdge(int leftColumn, int dx) {
    // The edge is grabbed one pixel inside the column, within its right-edge zone, and at half the
    // header's height.
    const CRect rect = header->GetColumnRect(leftColumn);
    const int y = rect.CenterPoint().y;
    driver.DragFromTo(HeaderPoint(rect.right - 1, y), HeaderPoint(rect.right - 1 + dx, y));
  }
  void ResizeHeaderBy(int dx) {
    // The header is resized on its own, without the list, and SWP_NOMOVE makes the zeros for the
    // position meaningless.
    const RECT rect = WindowRectOf(header->m_hWnd);
    header->SetWindowPos(nullptr, 0, 0, Width(rect) + dx, Height(rect), SWP_NOMOVE | SWP_NOZORDER);
  }
};

TEST_F(ListHeader, NaturalLayoutSharesTheAreaByPercentAndEndsAtItsRightEdge) {
  static const ColumnDef kFour[] = {{0, 15}, {0, 41}, {2, 22}, {0, 22}, {kColumnDefEnd}};
  ASSERT_TRUE(list->CreateHeader(kFour));
  // The new header replaces the one SetUp made, so the fixture's pointer has to be read again
  // before use.
  header = list->GetHeader();
  const CRect area = header->GetColumnArea();
  const int shared = area.Width() - 3;  // three 1-pixel gaps
  int x = area.left;
  const int percents[] = {15, 41, 22, 22};
  for (int i = 0; i < 4; ++i) {
    const CRect rect = header->GetColumnRect(i);
    EXPECT_EQ(x, rect.left) << i;
    // The last column is not held to its percentage, as it takes what rounding leaves. With 297
    // pixels to share, the first three get 44, 121 and 65 and the last gets 67, where 22 percent
    // would give 65.
    if (i < 3) {
      EXPECT_EQ(x + shared * percents[i] / 100, rect.right) << i;
    }
    x = rect.right + 1;
  }
  EXPECT_EQ(area.right, header->GetColumnRect(3).right);
  // The total width is the right end of the last column, counted from the header's origin and not
  // from the left of the area.
  EXPECT_EQ(area.right, header->GetTotalWidth());
  EXPECT_EQ(area.top, header->GetColumnRect(0).top);
}

TEST_F(ListHeader, HitTestAnswersZoneAndColumn) {
  const CRect first = header->GetColumnRect(0);
  const CRect second = header->GetColumnRect(1);
  const int y = first.CenterPoint().y;
  // The answer packs the zone into the high word and the column into the low word, or is -1
  // outside. The left zone is 2 pixels wide. The right zone covers 3: right - 2, right - 1 and
  // right itself, which is the gap before the next column and belongs to the column on its left.
  const struct {
    int x, y, expected;
  } cases[] = {
      {first.left, y, (kColumnZoneLeftEdge << 16) | 0},
      {first.left + 1, y, (kColumnZoneLeftEdge << 16) | 0},
      {first.left + 2, y, (kColumnZoneInside << 16) | 0},
      {first.right - 2, y, (kColumnZoneRightEdge << 16) | 0},
      {first.right, y, (kColumnZoneRightEdge << 16) | 0},
      {second.left, y, (kColumnZoneLeftEdge << 16) | 1},
      {second.CenterPoint().x, y, (kColumnZoneInside << 16) | 1},
      {-1, y, -1},
      {first.CenterPoint().x, 500, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, header->HitTest(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(ListHeader, AfterADragAWidthChangeIsSpreadOverTheResizableColumns) {
  // Without the drag the layout would still be natural and be shared anew by percent instead of
  // spread.
  DragEdge(0, 10);
  ASSERT_FALSE(header->IsNaturalLayout());
  const std::vector<int> dragged = Widths(*header);
  ResizeHeaderBy(11);
  // 11 over three columns is 3 each with 2 left over, and the first two columns get one more: 4,
  // 4, 3.
  EXPECT_EQ((std::vector<int>{dragged[0] + 4, dragged[1] + 4, dragged[2] + 3}), Widths(*header));
  ResizeHeaderBy(-11);
  // The leftover pixels are taken from the same columns that got them, so widening and narrowing
  // by the same amount cancel out.
  EXPECT_EQ(dragged, Widths(*header));
}

TEST_F(ListHeader, NaturalLayoutFollowsEverySizeChange) {
  ResizeHeaderBy(40);
  EXPECT_TRUE(header->IsNaturalLayout());
  EXPECT_EQ(header->GetColumnArea().right, header->GetColumnRect(2).right);
}

TEST_F(ListHeader, ADragMovesTheBoundaryAndKeepsBothNeighboursAtTheMinimum) {
  const CRect before0 = header->GetColumnRect(0), before1 = header->GetColumnRect(1);
  DragEdge(0, 10);
  // Grabbed at right - 1 and moved by 10, the mouse ends at right + 9, and that is where the edge
  // goes.
  EXPECT_EQ(before0.right + 9, header->GetColumnRect(0).right);
  // The one-pixel gap moves along, and the second column pays for the change with its left edge
  // while its right stays.
  EXPECT_EQ(header->GetColumnRect(0).right + 1, header->GetColumnRect(1).left);
  EXPECT_EQ(before1.right, header->GetColumnRect(1).right);
  // Far beyond the neighbour in both directions, so the limit stops the edge and not the mouse.
  DragEdge(0, -1000);
  EXPECT_EQ(CPListHeader::kMinColumnWidth, header->GetColumnRect(0).Width());
  DragEdge(0, 1000);
  EXPECT_EQ(CPListHeader::kMinColumnWidth, header->GetColumnRect(1).Width());
  // After the release no drag line is left; -1 stands for none.
  EXPECT_EQ(-1, header->GetDragLineX());
  EXPECT_FALSE(header->IsDragging());
}

TEST_F(ListHeader, OuterEdgesAndFlatHeadersCannotBeDragged) {
  const CRect first = header->GetColumnRect(0);
  // The first column's left edge is an edge zone, but there is no column before it to share the
  // change with, so the arrow stays.
  driver.MoveMouseTo(HeaderPoint(first.left, first.CenterPoint().y));
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), GetCursor());
  driver.MoveMouseTo(HeaderPoint(first.right, first.CenterPoint().y));
  EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEWE), GetCursor());
  // With the flat style the inner edge, which just gave the sizing cursor, shows the arrow and
  // ignores the drag.
  header->SetListStyle(kListStyleFlat);
  driver.MoveMouseTo(HeaderPoint(first.right - 1, first.CenterPoint().y));
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), GetCursor());
  DragEdge(0, 10);
  EXPECT_EQ(first, header->GetColumnRect(0));
  EXPECT_TRUE(header->IsNaturalLayout());
}

TEST_F(ListHeader, SqueezedColumnsTakeThePixelsBackWhereTheyCan) {
  // Widths 2, 30 and 3 in an area of 40: the narrow ones get 5 each, the wide one pays.
  CPListHeader& h = *header;
  const CRect area = h.GetColumnArea();
  h.GetColumn(0)->SetRect(CRect(area.left, area.top, area.left + 2, area.bottom));
  h.GetColumn(1)->SetRect(CRect(area.left + 3, area.top, area.left + 33, area.bottom));
  h.GetColumn(2)->SetRect(CRect(area.left + 34, area.top, area.left + 37, area.bottom));
  h.EnforceMinWidths(CRect(area.left, area.top, area.left + 40, area.bottom));
  // The first column lacks 3 pixels and the last lacks 2, so the middle one goes from 30 to 25.
  // The last then starts at 5 + 1 + 25 + 1 = 32 and runs to 40, which makes it 8 wide and not 5.
  EXPECT_EQ((std::vector<int>{5, 25, 8}), Widths(h)) << "the last column ends at the area's edge";
  // Nothing can give: every column at the minimum stays there and the pass ends.
  for (int i = 0; i < 3; ++i) h.GetColumn(i)->SetRect(CRect(area.left + 3 * i, area.top, area.left + 3 * i + 2, area.bottom));
  // Three columns of 5 with two gaps need 17 pixels and the area has 10, so no column has anything
  // to give. The pass must still come to an end.
  h.EnforceMinWidths(CRect(area.left, area.top, area.left + 10, area.bottom));
  EXPECT_EQ(5, h.GetColumnRect(0).Width());
  EXPECT_EQ(5, h.GetColumnRect(1).Width());
}

TEST_F(ListHeader, ClickingACaptionAsksForAscendingThenToggles) {
  driver.ClickAt(ColumnCentre(1));
  // One click gives two notes: the header's own first, then the list's, which carries the column
  // and direction checked here.
  ASSERT_EQ(2u, dialog.sortNotes.size());
  EXPECT_EQ(header->m_hWnd, dialog.sortNotes[0].from);
  EXPECT_EQ(list->m_hWnd, dialog.sortNotes[1].from);
  EXPECT_EQ(1, dialog.sortNotes[1].column);
  // Column 1 was not the sort column, so the first click asks for ascending whatever the old
  // column's direction was. Later clicks on the same caption turn it round.
  EXPECT_EQ(0, dialog.sortNotes[1].descending);
  EXPECT_EQ(1, header->GetColumn(1)->GetSortDirection());
  EXPECT_EQ(0, header->GetColumn(0)->GetSortDirection()) << "the old sort column lost its mark";
  EXPECT_EQ(CString("Företagskonto"), Column(*list, 1)[0]);
  driver.ClickAt(ColumnCentre(1));
  EXPECT_EQ(1, dialog.sortNotes.back().descending);
  EXPECT_EQ(-1, header->GetColumn(1)->GetSortDirection());
  EXPECT_EQ(CString("Lokalhyra"), Column(*list, 1)[0]);
  driver.ClickAt(ColumnCentre(1));
  EXPECT_EQ(0, dialog.sortNotes.back().descending);
}

TEST_F(ListHeader, AColumnThatCannotBeSortedBeeps) {
  const int beeps = GetMessageBeepCount();
  driver.ClickAt(ColumnCentre(2));
  EXPECT_EQ(beeps + 1, GetMessageBeepCount());
  EXPECT_TRUE(dialog.sortNotes.empty());
  // There are three columns, 0 to 2, so column 3 is refused with -1.
  EXPECT_EQ(-1, header->NotifySort(3, 1));
}

CString MenuText(HMENU menu, int position) {
  // Cleared at the start, so a separator, which has no text, comes out as an empty string.
  char text[128] = {};
  GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

// A copy of what an item shows, taken while the menu is open, so that it can be compared after the
// menu is gone.
struct MenuItem {
  CString text;
  bool checked;
  bool greyed;
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};
// Lets a failed comparison print the items in readable form.
std::ostream& operator<<(std::ostream& out, const MenuItem& item) {
  return out << static_cast<const char*>(item.text) << (item.checked ? " [x]" : "") << (item.greyed ? " (grey)" : "");
}

std::vector<MenuItem> MenuItems(HMENU menu) {
  std::vector<MenuItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    // Either flag counts as greyed, as an item with one of them cannot be chosen.
    items.push_back({MenuText(menu, i), (state & MF_CHECKED) != 0, (state & (MF_GRAYED | MF_DISABLED)) != 0});
  }
  return items;
}

class ListHeaderMenu : public ListHeader {
 protected:
  // Right-clicks a header point and answers the menu's items; chooses the item with that text when given.
  std::vector<MenuItem> OpenMenu(POINT at, const char* choose = nullptr) {
    std::vector<MenuItem> seen;
    // A problem inside the script becomes a test failure instead of passing unnoticed.
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    // The step runs while the menu is tracked. It has to end the menu, by choosing or by
    // cancelling, or the click below would not return.
    script.Then([&](HWND) {
      HMENU menu = GetTrackedMenu();
      seen = MenuItems(menu);
      // With no text to choose the loop does not run at all. With a text that matches nothing it
      // runs out, and the menu is cancelled as well.
      for (int i = 0; choose && i < GetMenuItemCount(menu); ++i)
        if (MenuText(menu, i) == choose) {
          EXPECT_TRUE(ChooseTrackedMenuItem(GetMenuItemID(menu, i)));
          return;
        }
      CancelTrackedMenu();
    });
    POINT client = at;
    // The callers pass screen points, but the button message carries client coordinates.
    ScreenToClient(header->m_hWnd, &client);
    header->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(WORD(client.x), WORD(client.y)));
    PumpWaitingMessages();
    // The step has been used up just when a menu opened, so a script with steps left means that
    // none came.
    menuShown = !script.StepsLeft();
    if (!menuShown) CancelTrackedMenu();
    return seen;
  }
  bool menuShown = false;
};

TEST_F(ListHeaderMenu, ASortableColumnOffersBothDirectionsSearchAndReset) {
  // The mark on column 1 is what puts the tick at the ascending item.
  header->SetSortMark(1, false);
  // Separators are listed as items without text. Resetting the widths is greyed because the layout
  // is still natural and there is nothing to reset.
  const std::vector<MenuItem> expected = {{"Stigande sortering", true, false},
                                          {"Fallande sortering", false, false},
                                          {"", false, false},
                                          {"Sök på Benämning\t<Tkn>", false, false},
                                          {"", false, false},
                                          {"Återställ kolumnbredder", false, true}};
  EXPECT_EQ(expected, OpenMenu(ColumnCentre(1)));
}

TEST_F(ListHeaderMenu, ChoosingDescendingSortsTheList) {
  OpenMenu(ColumnCentre(0), "Fallande sortering");
  ASSERT_FALSE(dialog.sortNotes.empty());
  EXPECT_EQ(1, dialog.sortNotes.back().descending);
  // Choosing the item must go on to sort the rows, and 5010 is the highest number among them.
  EXPECT_EQ(CString("5010"), Column(*list, 0)[0]);
}

TEST_F(ListHeaderMenu, AColumnThatCannotBeSortedOffersOnlyTheReset) {
  // The drag ends the natural layout, which makes the reset item available.
  DragEdge(0, 10);
  EXPECT_EQ((std::vector<MenuItem>{{"Återställ kolumnbredder", false, false}}), OpenMenu(ColumnCentre(2)));
  OpenMenu(ColumnCentre(2), "Återställ kolumnbredder");
  EXPECT_TRUE(header->IsNaturalLayout());
}

TEST_F(ListHeaderMenu, NoMenuOutsideTheColumnsOrWhenTheListWantsNone) {
  CRect client;
  header->GetClientRect(&client);
  // This close to the right end of the client area the point lies past the last column.
  OpenMenu(HeaderPoint(client.right - 3, client.CenterPoint().y));
  EXPECT_FALSE(menuShown);
  // The flag holds even over a column that would otherwise offer the full menu.
  header->SetNoContextMenu(true);
  OpenMenu(ColumnCentre(0));
  EXPECT_FALSE(menuShown);
}

TEST_F(ListHeaderMenu, WithoutSearchTheSearchItemIsLeftOut) {
  header->SetListStyle(kListStyleNoSearch);
  const std::vector<MenuItem> items = OpenMenu(ColumnCentre(0));
  // Six items become four: the search item goes together with one separator, and the reset moves
  // to position 3.
  ASSERT_EQ(4u, items.size());
  EXPECT_EQ(CString("Återställ kolumnbredder"), items[3].text);
}

TEST_F(ListHeader, LayoutTextOutAndIn) {
  header->SetSortMark(1, true);
  // Column count, sort column and direction, with -1 for descending. A natural layout has no
  // widths in its text.
  EXPECT_EQ(CString("3;1;-1"), header->GetLayout());
  DragEdge(0, 10);
  const std::vector<int> widths = Widths(*header);
  const CString saved = header->GetLayout();
  EXPECT_EQ(Format("3;1;-1;%d;%d;%d", widths[0], widths[1], widths[2]), saved);

  // A text without widths brings the natural layout back, which gives the saved text something to
  // change.
  header->SetLayout("3;1;-1");  // natural again
  EXPECT_TRUE(header->IsNaturalLayout());
  EXPECT_NE(widths, Widths(*header));
  // Loading a layout can itself cause sort notes, so the record is emptied before the load that is
  // checked.
  dialog.sortNotes.clear();
  header->SetLayout(saved);
  EXPECT_FALSE(header->IsNaturalLayout());
  EXPECT_EQ(widths, Widths(*header)) << "the same area gives back the same widths";
  ASSERT_EQ(2u, dialog.sortNotes.size()) << "the list is sorted as the text says";
  EXPECT_EQ(1, dialog.sortNotes[1].descending);
  EXPECT_EQ(CString("Lokalhyra"), Column(*list, 1)[0]);
}

TEST_F(ListHeader, ALayoutTextOfAnotherColumnCountIsIgnored) {
  const CString before = header->GetLayout();
  const std::vector<int> widths = Widths(*header);
  // The header has three columns. These texts name two, none, nothing at all and four; the last is
  // consistent in itself and is ignored all the same. Widths, sort mark and sort notes must stay
  // untouched.
  for (const char* text : {"2;0;1;50;50", "0;0;1", "", "4;0;1;10;10;10;10"}) {
    header->SetLayout(text);
    EXPECT_EQ(before, header->GetLayout()) << text;
    EXPECT_EQ(widths, Widths(*header)) << text;
  }
  EXPECT_TRUE(dialog.sortNotes.empty());
}

TEST_F(ListHeader, AHeaderWithoutColumnsLaysNothingOutWhenItsWidthChanges) {
  static const ColumnDef kNone[] = {{kColumnDefEnd}};
  CPListHeader empty(kNone);
  ASSERT_TRUE(empty.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 22), &dialog, 4711));
  // With no columns there is nothing to spread 60 new pixels over. Both the size change and the
  // direct call must cope with a count of zero.
  empty.SetWindowPos(nullptr, 0, 0, 260, 22, SWP_NOMOVE | SWP_NOZORDER);
  empty.ResizeColumns(300);
  EXPECT_EQ(0, empty.GetColumnCount());
  EXPECT_EQ(CString("0;0;0"), empty.GetLayout());
}

}  // namespace
}  // namespace listtest
