// The title tip: when it shows (clipped, scrolled out or forced), where it lies for left- and right-aligned
// items, and how a key, a mouse move away or the program hides it again.

#include "framework/lists/ptitletip.h"

#include "platform/appfw/windowdcs.h"
#include "platform/gdi/dc.h"
#include "tests/framework/gridcells/gridtestkit.h"
#include "tests/support/windowrects.h"

namespace gridtest {
namespace {

// Shows a title tip over items of a real dialog control and checks when it appears, where it lies
// and what takes it down. Show gets the item's rectangle in the owner's client coordinates, the
// text, an offset and a force flag. A tip that is up is visible, is the current tip and holds the
// mouse capture, and hiding it ends all three. The owner gets the focus in SetUp because no tip
// appears without it.
class TitleTip : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    owner = dialog->GetDlgItem(kBeforeId);
    ASSERT_TRUE(tip.Create(owner));
    owner->SetFocus();
  }
  void TearDown() override {
    // The current tip and the mouse capture are shared beyond this fixture, so the tip is hidden
    // before the base class tears down its part.
    HideCurrentTitleTip();
    GridFixture::TearDown();
  }
  int TextWidth(const char* text) {
    // Measures in the owner's font, on which the expected tip widths rest, and puts the old font
    // back before the device context is released.
    CClientDC dc(owner);
    const HFONT old = SelectObject(dc.m_hDC, owner->GetFont());
    const int width = dc.GetTextExtent(text).cx;
    SelectObject(dc.m_hDC, old);
    return width;
  }
  CWnd* owner = nullptr;
  CPTitleTip tip;
};

// A negative offset marks a right-aligned item; its absolute value is the indent.
struct TipCase {
  const char* what;
  RECT item;
  const char* text;
  int offset;
  bool force;
  bool shown;
};

class TitleTipShows : public TitleTip, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TitleTipShows, WhenClippedScrolledOrForced) {
  const TipCase& c = GetParam();
  tip.Show(c.item, c.text, c.offset, c.force);
  EXPECT_EQ(c.shown, tip.IsWindowVisible() != FALSE);
  EXPECT_EQ(c.shown, GetCurrentTitleTip() == &tip);
  EXPECT_EQ(c.shown, GetCapture() == tip.m_hWnd);
  if (!c.shown) return;
  const CRect item(c.item);
  POINT origin{item.left, item.top};
  owner->ClientToScreen(&origin);
  const RECT placed = WindowRectOf(tip.m_hWnd);
  const int indent = std::abs(c.offset);
  // Offsets 2 and -2 both give the text width plus 5, and offset 0 gives it plus 4.
  EXPECT_EQ(indent + TextWidth(c.text) + 3 + (indent == 0 ? 1 : 0), Width(placed));
  EXPECT_EQ(item.Height(), Height(placed));
  EXPECT_EQ(origin.y, placed.top);
  if (c.offset < 0) {
    EXPECT_EQ(origin.x + item.Width(), placed.right) << "right-aligned items keep their right edge";
    CRect stay(-1, 0, item.Width() + 1, item.Height() - 1);
    // The stay rectangle is relative to the tip, which reaches out to the left of a right-aligned
    // item. For an item 20 wide and 16 high under a tip 60 wide, (-1, 0, 21, 15) moves by 40 to
    // (39, 0, 61, 15).
    stay.OffsetRect(Width(placed) - item.Width(), 0);
    EXPECT_EQ(stay, tip.GetStayRect());
  } else {
    EXPECT_EQ(origin.x, placed.left);
    EXPECT_EQ(CRect(-1, 0, item.Width() + 1, item.Height() - 1), tip.GetStayRect());
  }
}

// With offset 2 the text of "scrolled_out" would start at -4, cut off at the left, while that of
// "just_left" starts at 1, still in view.
INSTANTIATE_TEST_SUITE_P(
    Items, TitleTipShows,
    ::testing::Values(TipCase{"fits", {0, 0, 300, 16}, "Kassa", 2, false, false},
                      TipCase{"fits_forced", {0, 0, 300, 16}, "Kassa", 2, true, true},
                      TipCase{"clipped", {0, 0, 20, 16}, "Leverantörsskulder", 2, false, true},
                      TipCase{"clipped_no_offset", {0, 0, 20, 16}, "Leverantörsskulder", 0, false, true},
                      TipCase{"scrolled_out", {-6, 0, 300, 16}, "Kassa", 2, false, true},
                      TipCase{"just_left", {-1, 0, 300, 16}, "Kassa", 2, false, false},
                      TipCase{"right_aligned", {10, 2, 30, 18}, "25 000,00", -2, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TitleTip, LineBreaksBecomeSpacesAndNothingShowsTwice) {
  tip.Show(RECT{0, 0, 10, 16}, "Försäljning\r\ninom Sverige", 2, false);
  EXPECT_EQ(CString("Försäljning inom Sverige"), tip.GetText());
  const CRect first = WindowRectOf(tip.m_hWnd);
  // The second item lies 20 pixels lower, so an unchanged window rectangle shows that the call did
  // nothing while a tip was up.
  tip.Show(RECT{0, 20, 10, 36}, "Annat", 2, false);
  EXPECT_EQ(first, CRect(WindowRectOf(tip.m_hWnd)));
}

TEST_F(TitleTip, NoFocusNoTip) {
  SetFocus(nullptr);
  tip.Show(RECT{0, 0, 10, 16}, "Leverantörsskulder", 2, false);
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(TitleTip, AKeyHidesTheTipAndGoesToTheOwner) {
  tip.Show(RECT{0, 0, 10, 16}, "Leverantörsskulder", 2, false);
  ASSERT_TRUE(tip.IsWindowVisible());
  driver.PressKey(VK_SPACE);
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(nullptr, GetCurrentTitleTip());
  EXPECT_NE(tip.m_hWnd, GetCapture());
}

TEST_F(TitleTip, LeavingTheStayRectangleHidesTheTip) {
  tip.Show(RECT{0, 0, 10, 16}, "Leverantörsskulder", 2, false);
  // The item's stay rectangle is (-1, 0, 11, 15): (5, 8) lies within it and (5, 40) below it. Both
  // are converted because the mouse is moved in screen coordinates.
  POINT inside{5, 8}, outside{5, 40};
  owner->ClientToScreen(&inside);
  owner->ClientToScreen(&outside);
  driver.MoveMouseTo(inside);
  EXPECT_TRUE(tip.IsWindowVisible());
  driver.MoveMouseTo(outside);
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(TitleTip, TheProgramCanHideTheCurrentTip) {
  tip.Show(RECT{0, 0, 10, 16}, "Leverantörsskulder", 2, false);
  // TearDown calls this again, then with no tip current.
  HideCurrentTitleTip();
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(nullptr, GetCurrentTitleTip());
}

}  // namespace
}  // namespace gridtest
