#include "framework/gridwindows/clickheregriddata.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../../support/windowpicture.h"
#include "framework/controls/colorscheme.h"
#include "framework/controls/subclasswnd.h"
#include "framework/dialogs/dialogcolors.h"
#include "pgridtestkit.h"

namespace {

using pgridtest::Cell;
using pgridtest::kGridId;

// Invoices by number; a begun row lies at row 0 until it is committed (sorted into place) or cancelled.
class CInvoices : public CPNewRowGridData {
 public:
  std::vector<std::array<CString, 2>> rows = {{"101", "Hyra"}, {"102", "El"}, {"104", "Städning"}};
  bool refuseBegin = false;
  std::vector<std::string> calls;

  int GetRowCount() override { return int(rows.size()); }
  int GetColCount() override { return 2; }
  CString GetCellText(int row, int col) override { return rows[size_t(row)][size_t(col)]; }
  bool StoreCellText(int row, int col, const char* text) override {
    rows[size_t(row)][size_t(col)] = text;
    return true;
  }
  bool BeginNewRow() override {
    calls.push_back("begin");
    if (refuseBegin) return false;
    rows.insert(rows.begin(), {"", ""});
    return true;
  }
  void CancelNewRow() override {
    calls.push_back("cancel");
    rows.erase(rows.begin());
  }
  int GetCommitRow() override {
    calls.push_back("commit");
    const auto fresh = rows.front();
    rows.erase(rows.begin());
    size_t at = 0;
    while (at < rows.size() && rows[at][0].Compare(fresh[0]) < 0) ++at;
    rows.insert(rows.begin() + long(at), fresh);
    return int(at);
  }
  void GetClickHereText(CString& text) override { text = "Klicka här för att lägga till en faktura"; }
  void EndNewRow() override { calls.push_back("end"); }
  void AfterCommit() override { calls.push_back("after"); }
  int GetFirstNewRowColumn() override { return 1; }
};

TEST(ClickHereRows, LeadingRowsAndTheNewRowMapOntoTheInnerRows) {
  CInvoices inner;
  CPClickHereGridData rows(&inner);
  struct Case {
    int row;
    int inner;
    const char* first;
    const char* second;
  };
  const Case notAdding[] = {{0, kClickHereRow, "Klicka här för att lägga till en faktura", ""},
                            {1, kSeparatorRow, "", ""},
                            {2, 0, "101", "Hyra"},
                            {4, 2, "104", "Städning"}};
  EXPECT_EQ(5, rows.GetRowCount());
  for (const Case& c : notAdding) {
    EXPECT_EQ(c.inner, rows.MapToInnerRow(c.row)) << c.row;
    EXPECT_STREQ(c.first, rows.GetCellText(c.row, 0)) << c.row;
    EXPECT_STREQ(c.second, rows.GetCellText(c.row, 1)) << c.row;
  }
  EXPECT_EQ(kSeparatorHeight, rows.GetRowHeight(1));
  EXPECT_FALSE(rows.StoreCellText(0, 0, "x"));
  EXPECT_EQ(kGridEditCtrl, rows.GetCellControlId(1, 1));

  // Without a grid a click only changes the data: the new row takes the click-here row's place.
  EXPECT_FALSE(rows.OnCellLeftClick(2, 0, 0, 0));  // not the click-here row
  EXPECT_TRUE(rows.OnCellLeftClick(0, 0, 0, 0));
  ASSERT_TRUE(rows.IsAdding());
  EXPECT_EQ(4, inner.GetRowCount());
  EXPECT_EQ(5, rows.GetRowCount());
  const Case adding[] = {{0, 0, "", ""}, {1, kSeparatorRow, "", ""}, {2, 1, "101", "Hyra"}, {4, 3, "104", "Städning"}};
  for (const Case& c : adding) {
    EXPECT_EQ(c.inner, rows.MapToInnerRow(c.row)) << c.row;
    EXPECT_STREQ(c.first, rows.GetCellText(c.row, 0)) << c.row;
  }
  EXPECT_FALSE(rows.OnCellLeftClick(0, 0, 0, 0));  // a second click begins nothing
  EXPECT_EQ((std::vector<std::string>{"begin", "end"}), inner.calls);

  // A refused begin leaves the wrapper as it was.
  CInvoices refusing;
  refusing.refuseBegin = true;
  CPClickHereGridData other(&refusing);
  EXPECT_FALSE(other.OnCellLeftClick(0, 0, 0, 0));
  EXPECT_FALSE(other.IsAdding());
  EXPECT_EQ(5, other.GetRowCount());
}

// Records the grid's private messages to the dialog and answers its may-change question.
class CDialogRecorder : public CSubclassWnd {
 public:
  LRESULT allow = 1;
  std::vector<UINT> received;
  LRESULT OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_QUERY_CHANGE || message == PWM_CHANGE_REFUSED || message == PWM_COMMITTED) {
      received.push_back(message);
      if (message == PWM_QUERY_CHANGE) return allow;
    }
    return CSubclassWnd::OnHookedMessage(message, wParam, lParam);
  }
};

class ClickHereGridTest : public pgridtest::GridWindowFixture {
 protected:
  void OpenWrapped() {
    dialog = std::make_unique<pgridtest::CGridDialog>();
    ASSERT_TRUE(dialog->Create(UINT(pgridtest::kDialogId)));
    ASSERT_TRUE(rows.AttachToGrid(dialog.get(), kGridId, &grid));
    recorder.SetHookedWindow(dialog->m_hWnd);
    PumpWaitingMessages();
  }
  ~ClickHereGridTest() override { recorder.SetHookedWindow(nullptr); }

  CInvoices inner;
  CPClickHereGridData rows{&inner};
  CDialogRecorder recorder;
};

TEST_F(ClickHereGridTest, ClickOnTheInvitationBeginsARowAndLeavingItUntouchedCancelsIt) {
  OpenWrapped();
  EXPECT_EQ(&grid, inner.GetGrid());
  EXPECT_EQ(kSeparatorHeight, grid.GetRowHeight(2));
  {
    CWindowPicture picture(dialog->m_hWnd, "clickhere_rows.png");
    // The invitation spans the row: its text reaches past the first column's right edge.
    const CRect first = grid.GetCellRect(1, 1);
    bool darkBeyond = false;
    for (int x = grid.GetColWidth(0) + grid.GetColWidth(1); x < first.right && !darkBeyond; ++x)
      for (int y = first.top; y < first.bottom && !darkBeyond; ++y)
        darkBeyond = GetRValue(picture.At(grid.m_hWnd, x, y)) < 100;
    EXPECT_EQ(grid.GetColWidth(1) + grid.GetColWidth(2), first.Width());
    EXPECT_TRUE(darkBeyond);
  }
  driver.ClickAt(CellPoint(1, 1));
  ASSERT_TRUE(rows.IsAdding());
  EXPECT_EQ(Cell(0, 1), Current());  // the new row's first column to fill
  EXPECT_EQ((std::vector<UINT>{PWM_QUERY_CHANGE, PWM_COMMITTED}), recorder.received);
  {
    CWindowPicture picture(dialog->m_hWnd, "clickhere_adding.png");
    EXPECT_TRUE(picture.Written());
  }

  grid.SetCurrentCell(3, 1);  // grid row 4: inner row 2 while adding
  EXPECT_FALSE(rows.IsAdding());
  EXPECT_EQ(3, inner.GetRowCount());
  EXPECT_EQ(5, rows.GetRowCount());
  EXPECT_EQ((std::vector<std::string>{"begin", "end", "cancel", "end"}), inner.calls);
  EXPECT_STREQ("El", rows.GetCellText(Current().first, 1));  // the same invoice is still current
}

TEST_F(ClickHereGridTest, AModifiedNewRowIsCommittedAndTheCursorFollowsIt) {
  OpenWrapped();
  driver.ClickAt(CellPoint(1, 1));
  ASSERT_TRUE(rows.IsAdding());
  // What the grid does with the user's edit of the new row's first cell: it stores the text and tells the model.
  ASSERT_TRUE(rows.StoreCellText(0, 0, "103"));
  rows.OnCellModified(0, 0);
  grid.SetCurrentCell(2, 0);  // leave the new row towards the second inner row's first column
  EXPECT_FALSE(rows.IsAdding());
  ASSERT_EQ(4, inner.GetRowCount());
  EXPECT_STREQ("103", inner.rows[2][0]);  // sorted into place
  EXPECT_EQ(Cell(4, 0), Current());        // the committed row, in the column being moved to
  EXPECT_STREQ("103", rows.GetCellText(4, 0));
}

TEST_F(ClickHereGridTest, ARefusingDialogKeepsTheInvitation) {
  OpenWrapped();
  recorder.allow = 0;
  driver.ClickAt(CellPoint(1, 1));
  EXPECT_FALSE(rows.IsAdding());
  EXPECT_EQ((std::vector<UINT>{PWM_QUERY_CHANGE, PWM_CHANGE_REFUSED}), recorder.received);
  EXPECT_TRUE(inner.calls.empty());
}

}  // namespace

namespace {

// The wrapped model colours its own current cell: the grid's current row is taken through the wrapper's
// numbering, so the invitation and separator rows do not shift the highlight onto another invoice.
TEST_F(ClickHereGridTest, TheWrappedModelFindsItsCurrentCellThroughTheWrapper) {
  OpenWrapped();
  grid.SetFocus();
  ASSERT_TRUE(grid.SetCurrentCell(2, 1));  // the first invoice
  const COLORREF tint = GetNearestDisplayColor(SchemeColor(kColorFocusTint));
  EXPECT_EQ(tint, rows.GetReadOnlyCellColor(2, 1));
  EXPECT_NE(tint, rows.GetReadOnlyCellColor(4, 1));  // the third invoice, whose inner row is the grid's row
  EXPECT_NE(tint, rows.GetReadOnlyCellColor(2, 0));
}

}  // namespace
