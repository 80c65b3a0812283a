// The page tab strip: widths of equal tabs, rows and their rotation, the selection protocol with its parent, the
// arrow keys and a click on a strip that is not shown.

#include "framework/shell/pagetabcontrol.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/appfw/wndclass.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace {

// A parent that logs the strip's messages and refuses changes when told.
class CStripParent : public CWnd {
 public:
  // Message and wParam in the order they arrived. For the two selection messages wParam is the
  // tab's index.
  std::vector<std::pair<UINT, WPARAM>> notices;
  // A value other than zero, returned for PWM_TAB_SELECTING, makes the strip give up the change.
  LRESULT refuse = 0;

  CStripParent() {
    // The class must be registered before CreateEx can use its name.
    EnsureWindowClass("QORVI_TESTSTRIPPARENT");
    CreateEx(0, "QORVI_TESTSTRIPPARENT", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr);
  }
  // The window is destroyed here, while virtual calls still reach this class; in the base
  // destructor they no longer would.
  ~CStripParent() override { DestroyWindow(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_TAB_SELECTING || message == PWM_TAB_SELECTED || message == PWM_TAB_KEY) {
      notices.emplace_back(message, wParam);
      return message == PWM_TAB_SELECTING ? refuse : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class PageTabControlTest : public ::testing::Test {
 protected:
  // The tabs and the width rule are in place before the window is made. The height of 20 is only a
  // start, since the strip sets its own from its rows. A failed assertion leaves this helper but
  // not the test that called it.
  void Make(int width, std::initializer_list<const char*> captions, bool equalWidths = true) {
    strip.m_bEqualWidths = equalWidths;
    for (const char* caption : captions) strip.AddItem(caption, nullptr, TRUE);
    ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | kTabStyleMultiRow, CRect(0, 0, width, 20), &parent, 12320));
  }
  int RowTop(int tab) const { return strip.GetItem(tab)->m_rect.top; }

  // Declared before the strip, so the strip, whose window is a child of this one, is destroyed
  // first.
  CStripParent parent;
  CPageTabControl strip;
  CUiDriver driver;
};

TEST_F(PageTabControlTest, EqualTabsShareTheWidthAndTheLastTakesTheRest) {
  Make(300, {"&Ett", "&Tv\xE5", "T&re"});
  std::vector<int> widths;
  for (int i = 0; i < 3; ++i) widths.push_back(strip.GetItem(i)->m_rect.Width());
  // Tabs start at 2 and lie 2 pixels apart, so the second starts at 2 + 96 + 2 = 100 and the third
  // at 198. The last one is stretched to 99 and ends at 297, which leaves 3 pixels at the right
  // edge.
  EXPECT_EQ(widths, (std::vector<int>{96, 96, 99}));
  EXPECT_EQ(strip.GetItem(0)->m_rect.left, 2);
  EXPECT_EQ(strip.GetItem(1)->m_rect.left, 100);
  EXPECT_EQ(strip.GetItem(2)->m_rect.left, 198);
  EXPECT_EQ(RowTop(0), 2) << "one row, moved 2 px down";
  CRect window;
  strip.GetWindowRect(&window);
  EXPECT_EQ(window.Height(), strip.GetRowsHeight()) << "the strip takes the height of its rows";
}

TEST_F(PageTabControlTest, RowsRotateSoThatTheSelectedRowLiesNextToThePage) {
  // A hex escape takes in every hex digit that follows it, so a caption with a letter from a to f
  // right after one would have to be split into two literals.
  Make(1000, {"Resultatr\xE4kning", "Balansr\xE4kning", "Noter", "F\xF6rvaltning", "Underskrifter", "Revision"}, false);
  // Two tabs a row: three rows, built upward from the first.
  const int common = strip.GetItem(0)->m_nWidth;
  // Narrowed to two tabs and 20 pixels to spare, so the six tabs break into three rows of two.
  strip.SetWindowPos(nullptr, 0, 0, 2 * common + 20, 20, SWP_NOMOVE | SWP_NOZORDER);
  const int rowHeight = strip.GetItem(0)->m_rect.Height();
  ASSERT_EQ(strip.GetRowsHeight(), 3 * rowHeight + 2);
  const int bottom = 2 + 2 * rowHeight, middle = 2 + rowHeight, top = 2;
  struct Case {
    int select;
    std::vector<int> tops;  // of the first tab of rows one, two and three
  };
  // Counted upward from the bottom, a row lies at its own number less the selected row's, modulo
  // three. Selecting tab 5 picks row three: it goes to the bottom, row one comes next above it and
  // row two ends at the top.
  const Case cases[] = {
      {2, {top, bottom, middle}},  // second row at the bottom, the third above it, the first at the top
      {0, {bottom, middle, top}},  // the first row back at the bottom, the rows after it upward
      {5, {middle, top, bottom}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    EXPECT_TRUE(strip.SelectItem(c.select, FALSE));
    EXPECT_EQ((std::vector<int>{RowTop(0), RowTop(2), RowTop(4)}), c.tops);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(RowTop(2 * row), RowTop(2 * row + 1)) << "tabs of a row stay together";
      EXPECT_EQ(strip.GetItem(2 * row + 1)->m_rect.right, 2 * common + 20 - 3) << "each row reaches the right edge";
    }
  }
}

TEST_F(PageTabControlTest, ARefusedChangeKeepsTheTabAndSendsNoChangeNotice) {
  Make(300, {"Ett", "Tv\xE5", "Tre"});
  parent.refuse = 1;
  EXPECT_FALSE(strip.SelectItem(2, TRUE));
  EXPECT_EQ(strip.GetCurSel(), 0);
  // The parent was asked about tab 2, and nothing followed its refusal.
  EXPECT_EQ(parent.notices, (std::vector<std::pair<UINT, WPARAM>>{{PWM_TAB_SELECTING, 2}}));
  parent.refuse = 0;
  parent.notices.clear();
  EXPECT_TRUE(strip.SelectItem(2, TRUE));
  EXPECT_EQ(strip.GetCurSel(), 2);
  // The question comes before the notice, and both carry the new tab's index.
  EXPECT_EQ(parent.notices, (std::vector<std::pair<UINT, WPARAM>>{{PWM_TAB_SELECTING, 2}, {PWM_TAB_SELECTED, 2}}));
}

TEST_F(PageTabControlTest, ArrowKeysWrapAtBothEndsAndTabGoesToTheParent) {
  Make(300, {"Ett", "Tv\xE5", "Tre"});
  strip.SetFocus();
  driver.PressKey(VK_LEFT);
  EXPECT_EQ(strip.GetCurSel(), 2) << "Left on the first selects the last";
  driver.PressKey(VK_RIGHT);
  EXPECT_EQ(strip.GetCurSel(), 0) << "Right on the last selects the first";
  EXPECT_EQ(::GetFocus(), strip.m_hWnd);
  // The arrow keys have logged selection changes of their own, which must not count against the
  // Tab key.
  parent.notices.clear();
  driver.PressKey(VK_TAB);
  EXPECT_EQ(parent.notices, (std::vector<std::pair<UINT, WPARAM>>{{PWM_TAB_KEY, 0}}));
}

TEST_F(PageTabControlTest, ClicksSelectOnlyWhileTheStripIsShown) {
  Make(300, {"Ett", "Tv\xE5", "Tre"});
  const CPoint second = strip.GetItem(1)->m_rect.CenterPoint();
  strip.SetShown(FALSE);
  driver.ClickClientPoint(strip.m_hWnd, second.x, second.y);
  EXPECT_EQ(strip.GetCurSel(), 0);
  // A strip that is not shown does not even ask its parent.
  EXPECT_TRUE(parent.notices.empty());
  strip.SetShown(TRUE);
  driver.ClickClientPoint(strip.m_hWnd, second.x, second.y);
  EXPECT_EQ(strip.GetCurSel(), 1);
  // The first tab starts at 2, 2, so this point is still outside it.
  EXPECT_EQ(strip.HitTest(CPoint(1, 1)), -1) << "the gap left of the first tab";
}

}  // namespace
