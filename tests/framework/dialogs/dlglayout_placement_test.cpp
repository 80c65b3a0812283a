/*
 * Runs dialogs through their placement object: fitting the window to a work area, adding and
 * removing scroll bars, scrolling the contents, and measuring margins and content size. A test
 * builds a LayoutDialog, chooses its work area or leaves the desktop's, adds children, attaches
 * the placement and then places, measures or scrolls. Results are read back from the real window
 * (rectangle, style bits, scroll info), so they show what Windows holds as well as what the
 * placement reports. Scrolling moves the child windows themselves, so a child's rectangle changes
 * with the scroll position. Most expected sizes are sums of the starting size and one bar's
 * thickness.
 */
#include <gtest/gtest.h>

#include "framework/dialogs/dialogplacement.h"
#include "tests/framework/dialogs/dlglayout_kit.h"

namespace {

using dlglayout::Height;
using dlglayout::LayoutDialog;
using dlglayout::Width;

// The caption makes the window larger than its client area, so window and client sizes have to be
// compared separately.
constexpr DWORD kFramed = WS_POPUP | WS_CAPTION;
// One number stands for the width of a vertical bar, the height of a horizontal one and the step
// of a line scroll, so the expectations below need these three to be equal.
const int kBar = GetSystemMetrics(SM_CYVSCROLL);

// Compares against the whole mask, so a style made of several bits counts as present only when all
// of them are set.
bool HasStyle(HWND window, DWORD style) { return (DWORD(GetWindowLong(window, GWL_STYLE)) & style) == style; }

// A framed top-level dialog whose window is windowWidth x windowHeight at the screen's origin, placed in the
// given work area.
struct TopLevel {
  LayoutDialog dialog{kFramed};
  TopLevel(int windowWidth, int windowHeight, RECT work) {
    SetWindowPos(dialog.hwnd(), nullptr, 0, 0, windowWidth, windowHeight, SWP_NOZORDER);
    // Without this switch the placement takes the desktop's work area, as
    // DesktopWorkAreaIsUsedByDefault shows, and the rectangle set next would not count.
    dialog.useWorkArea = true;
    dialog.workArea = work;
  }
};

TEST(DialogPlacement, OversizedDialogGetsAScrollBarAndLosesItWhenTheWorkAreaGrows) {
  TopLevel fixture(400, 900, RECT{0, 0, 1024, 800});
  LayoutDialog& dialog = fixture.dialog;
  // Taken before placing, because this full client height becomes the scroll range once the window
  // has been cut down.
  const RECT client = dialog.Client();
  dialog.placement.Attach();
  dialog.placement.PlaceWindow();
  RECT window = dialog.WindowRect();
  EXPECT_EQ(0, window.top);
  EXPECT_EQ(800, Height(window));
  EXPECT_EQ(400 + kBar, Width(window));  // wider by the bar, so the client keeps its width
  EXPECT_TRUE(HasStyle(dialog.hwnd(), WS_VSCROLL));
  EXPECT_FALSE(HasStyle(dialog.hwnd(), WS_HSCROLL));
  EXPECT_EQ(Width(client), dialog.Client().right);
  EXPECT_TRUE(dialog.placement.VScrollSpaceAdded());
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(dialog.hwnd(), SB_VERT, &info);
  // The range is the height of the whole contents, while the page is the part still visible after
  // the window was cut from 900 to 800.
  EXPECT_EQ(Height(client), info.nMax);
  EXPECT_EQ(UINT(dialog.Client().bottom), info.nPage);

  dialog.placement.PlaceWindow();  // placing again adds nothing more
  EXPECT_EQ(400 + kBar, Width(dialog.WindowRect()));

  // The 900-high window fits in 1000, so the bar goes and the width added for it is taken back:
  // 400 + kBar returns to 400.
  dialog.workArea = RECT{0, 0, 1024, 1000};
  dialog.placement.PlaceWindow();
  window = dialog.WindowRect();
  EXPECT_FALSE(HasStyle(dialog.hwnd(), WS_VSCROLL));
  EXPECT_EQ(400, Width(window));
  EXPECT_FALSE(dialog.placement.VScrollSpaceAdded());
}

TEST(DialogPlacement, DesktopWorkAreaIsUsedByDefault) {
  LayoutDialog dialog(kFramed);
  // The bottom edge is at 500 + 300 = 800, which is 100 below the work area's 700. Moving up by
  // 100 gives top 400, and as the dialog then fits whole it needs no bar.
  SetWindowPos(dialog.hwnd(), nullptr, 100, 500, 400, 300, SWP_NOZORDER);
  RECT work{0, 0, 1024, 700};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &work, 0);
  dialog.placement.Attach();
  dialog.placement.PlaceWindow();
  const RECT window = dialog.WindowRect();
  EXPECT_EQ(400, window.top);  // moved up by what passed the bottom
  EXPECT_EQ(300, Height(window));
  EXPECT_FALSE(HasStyle(dialog.hwnd(), WS_VSCROLL));
  // The work area is a system-wide setting that would outlast this test, so it is set again before
  // the test ends.
  RECT screen{};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &screen, 0);
}

TEST(DialogPlacement, SlightlyTooWideDialogGetsOnlyAHorizontalBarWhenItsHeightStillFits) {
  struct Case {
    int spareHeight;
    bool vertical;
  };
  // The window is 5 too wide for 500, so it gets a horizontal bar and grows to 300 + kBar. With
  // 100 to spare that still fits; with 10 to spare it passes 310 and a vertical bar is needed too.
  // This holds for a kBar above 10 and up to 100.
  for (const Case c : {Case{100, false}, Case{10, true}}) {
    SCOPED_TRACE(c.spareHeight);
    TopLevel fixture(505, 300, RECT{0, 0, 500, 300 + c.spareHeight});
    LayoutDialog& dialog = fixture.dialog;
    dialog.placement.Attach();
    dialog.placement.PlaceWindow();
    EXPECT_TRUE(HasStyle(dialog.hwnd(), WS_HSCROLL));
    EXPECT_EQ(c.vertical, HasStyle(dialog.hwnd(), WS_VSCROLL));
    EXPECT_TRUE(dialog.placement.HScrollSpaceAdded());
    EXPECT_EQ(300 + kBar, Height(dialog.WindowRect()));  // taller by the bar
  }
}

// An 800 x 2000 client area shown in a 600-high work area.
struct Scrolling {
  TopLevel fixture{400, 400, RECT{0, 0, 1024, 600}};
  // Must stay below the fixture it refers to, since members are initialized in the order they are
  // declared.
  LayoutDialog& dialog = fixture.dialog;
  Scrolling() {
    // Replaces the 400 x 400 window size given above. The children are added before anything can
    // scroll, so their tops of 10 and 1900 are also their places in the contents.
    dialog.SizeClient(800, 2000);
    dialog.AddChild("Edit", 1, 10, 10, 100, 20);
    dialog.AddChild("Edit", 2, 10, 1900, 100, 20);
    dialog.placement.Attach();
    dialog.placement.PlaceWindow();
  }
  int Position() const { return GetScrollPos(dialog.hwnd(), SB_VERT); }
  // The furthest position the bar can take. The range includes its last value, hence the + 1: with
  // nMax 2000 and a page of 560 the limit is 1441, one more than the scroll bar codes reach in
  // ScrollBarCodesStepTheContents.
  int Limit() const {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(dialog.hwnd(), SB_VERT, &info);
    return info.nMax - int(info.nPage) + 1;
  }
};

TEST(DialogPlacement, FocusedControlIsScrolledIntoView) {
  Scrolling s;
  ASSERT_TRUE(HasStyle(s.dialog.hwnd(), WS_VSCROLL));
  s.dialog.placement.ScrollIntoView(RECT{10, 10, 110, 30});  // inside the top-left: nothing
  EXPECT_EQ(0, s.Position());

  const int clientHeight = s.dialog.Client().bottom;
  // The control's middle lies exactly on the client's lower edge. With a client height of 560 its
  // top is 550; bringing that to 280 takes a scroll of 270, which is 560 / 2 - 10.
  const RECT half{10, clientHeight - 10, 110, clientHeight + 10};  // half outside below
  s.dialog.AddChild("Edit", 3, half.left, half.top, 100, 20);
  s.dialog.placement.ScrollIntoView(half);
  EXPECT_EQ(clientHeight / 2 - 10, s.Position());
  EXPECT_EQ(clientHeight / 2, s.dialog.ChildRect(3).top);  // up to the middle
  EXPECT_EQ(10 - s.Position(), s.dialog.ChildRect(1).top);  // the contents scrolled with it

  // Child rectangles are in current client coordinates, so after the scroll this one has a
  // negative top, for example 10 - 270 = -260.
  s.dialog.placement.ScrollIntoView(s.dialog.ChildRect(1));  // above: back to the top
  EXPECT_EQ(0, s.Position());
  EXPECT_EQ(10, s.dialog.ChildRect(1).top);

  // Bringing the top at 1900 up to the middle would need a position past the end of the range, so
  // the scroll stops at the limit.
  s.dialog.placement.ScrollIntoView(s.dialog.ChildRect(2));  // far below: at most to the end
  EXPECT_EQ(s.Limit(), s.Position());
}

TEST(DialogPlacement, WheelScrolls24PixelsPerNotchWithinTheRange) {
  Scrolling s;
  const HWND hwnd = s.dialog.hwnd();
  // The wheel delta travels as a signed 16-bit value in the high word; the casts keep a negative
  // delta from spilling into other bits.
  const auto wheel = [hwnd](int delta) { SendMessage(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(SHORT(delta))), 0); };
  wheel(120);  // away from the user at the top: nothing
  EXPECT_EQ(0, s.Position());
  wheel(-120);
  EXPECT_EQ(24, s.Position());
  // Two notches in one message count as two steps: 24 + 48 = 72.
  wheel(-240);
  EXPECT_EQ(72, s.Position());
  EXPECT_EQ(10 - 72, s.dialog.ChildRect(1).top);
  // Eighty notches ask for 1920 pixels more than the range has left, so the position has to stop
  // at the limit.
  for (int i = 0; i < 80; ++i) wheel(-120);
  EXPECT_EQ(s.Limit(), s.Position());
  EXPECT_EQ(10 - s.Limit(), s.dialog.ChildRect(1).top);
  // One notch back from the end gives exactly 24 less, so the notches turned past the end were not
  // saved up.
  s.dialog.placement.ScrollWheelNotchUp();
  EXPECT_EQ(s.Limit() - 24, s.Position());
}

TEST(DialogPlacement, ScrollBarCodesStepTheContents) {
  Scrolling s;
  const HWND hwnd = s.dialog.hwnd();
  const int page = s.dialog.Client().bottom;
  const int lastByCode = 2000 - page;  // the codes stop at maximum - page
  struct Case {
    WORD code;
    int thumb;
    int expected;
  };
  // The cases share one dialog and run in order, each starting where the last one stopped. A page
  // step is the page less one line: from kBar, page down gives kBar + (page - kBar) = page, and
  // page up returns to kBar. SB_ENDSCROLL leaves the tracked 300 alone, and a line step at either
  // end changes nothing.
  const Case cases[] = {
      {SB_LINEDOWN, 0, kBar},       {SB_LINEDOWN, 0, 2 * kBar}, {SB_LINEUP, 0, kBar},
      {SB_PAGEDOWN, 0, page},       {SB_PAGEUP, 0, kBar},       {SB_THUMBTRACK, 300, 300},
      {SB_ENDSCROLL, 0, 300},       {SB_BOTTOM, 0, lastByCode}, {SB_LINEDOWN, 0, lastByCode},
      {SB_TOP, 0, 0},               {SB_LINEUP, 0, 0},
  };
  for (const Case& c : cases) {
    SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(c.code, WORD(c.thumb)), 0);
    EXPECT_EQ(c.expected, s.Position()) << "code " << c.code;
    EXPECT_EQ(10 - c.expected, s.dialog.ChildRect(1).top) << "code " << c.code;
  }
}

TEST(DialogPlacement, PageFillsTheWorkAreaOfItsHostWithoutExtraSpace) {
  LayoutDialog host(kFramed, 500, 400);
  LayoutDialog page(WS_CHILD | WS_VISIBLE, 400, 600, 0, 0, host.hwnd());
  page.mode = kDialogModePage;
  page.useWorkArea = true;
  // Given in the host's client coordinates. At 300 x 200 it is smaller than the 400 x 600 page
  // both ways, so both bars appear, but inside this rectangle and not added to it.
  page.workArea = RECT{10, 20, 310, 220};
  page.placement.Attach();
  page.placement.PlaceWindow();
  RECT rect = page.WindowRect();
  // Turns both corners from screen to host coordinates, so the result can be compared with the
  // work area directly.
  MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_TRUE(EqualRect(&rect, &page.workArea));
  EXPECT_TRUE(HasStyle(page.hwnd(), WS_VSCROLL));
  EXPECT_TRUE(HasStyle(page.hwnd(), WS_HSCROLL));
  EXPECT_FALSE(page.placement.VScrollSpaceAdded());
  EXPECT_FALSE(page.placement.HScrollSpaceAdded());
  EXPECT_EQ(6, page.placement.RightMargin());  // a page's margins are fixed
  EXPECT_EQ(0, page.placement.MinLeft());
}

TEST(DialogPlacement, MarginsAreMeasuredOnceFromTheVisibleChildren) {
  LayoutDialog dialog(WS_POPUP, 300, 200);
  dialog.AddChild("Edit", 1, 20, 15, 100, 20);
  dialog.AddChild("Button", 2, 200, 150, 97, 30);  // 3 from the right: the margin becomes 6
  // Nearer the corner than the visible children, so the left and top minimums would drop to 5 if
  // hidden windows counted.
  const HWND hidden = dialog.AddChild("Static", 3, 5, 5, 10, 10);
  ShowWindow(hidden, SW_HIDE);
  dialog.placement.Attach();
  dialog.placement.MeasureMargins();
  EXPECT_EQ(20, dialog.placement.MinLeft());
  EXPECT_EQ(15, dialog.placement.MinTop());
  EXPECT_EQ(6, dialog.placement.RightMargin());
  EXPECT_EQ(20, dialog.placement.BottomMargin());
  // A child at 1, 1 would lower the minimums, but a second measuring keeps the first result, so
  // margins must be measured once the designed children are in place.
  dialog.AddChild("Static", 4, 1, 1, 10, 10);
  dialog.placement.MeasureMargins();
  EXPECT_EQ(20, dialog.placement.MinLeft());
}

TEST(DialogPlacement, ContentExtentSizesATopLevelDialogToItsContents) {
  LayoutDialog dialog(kFramed, 300, 200);
  dialog.AddChild("Edit", 1, 10, 10, 100, 20);
  dialog.AddChild("ListBox", 2, 10, 40, 200, 100);
  // The list box is anchored on both axes; the entry with id -1 closes the table.
  const AnchorEntry table[] = {{2, 1, 1}, {-1, 0, 0}};
  dialog.anchors.SetTable(dialog.hwnd(), table, -1, -1);
  dialog.placement.Attach();
  dialog.placement.MeasureMargins();  // right margin 90, bottom margin 60
  // Moves the edit's right edge to 410 and its bottom to 320. The anchored list box keeps counting
  // with its recorded edges of 210 and 140, so the edit alone decides the new extent.
  SetWindowPos(GetDlgItem(dialog.hwnd(), 1), nullptr, 10, 300, 400, 20, SWP_NOZORDER);
  SetWindowPos(GetDlgItem(dialog.hwnd(), 2), nullptr, 10, 40, 600, 600, SWP_NOZORDER);  // counts as recorded
  dialog.placement.UpdateContentExtent();
  EXPECT_EQ(410 + 90, dialog.Client().right);
  EXPECT_EQ(320 + 60, dialog.Client().bottom);
  // An anchoring table keeps the content rectangle within the designed client area on anchored axes.
  const RECT content = dialog.placement.GetContentRect();
  EXPECT_EQ(300, Width(content));
  EXPECT_EQ(200, Height(content));
}

TEST(DialogPlacement, BottomAnchoredButtonStaysWhileTheDialogScrolls) {
  TopLevel fixture(400, 900, RECT{0, 0, 1024, 700});
  LayoutDialog& dialog = fixture.dialog;
  const RECT client = dialog.Client();
  dialog.AddChild("Button", 1, 300, client.bottom - 40, 80, 30);
  // Ties the button to the right and bottom edges, so a relayout against the shortened client area
  // would lift it.
  const AnchorEntry table[] = {{1, -1, -1}, {-1, 0, 0}};
  dialog.anchors.SetTable(dialog.hwnd(), table, -1, -1);
  dialog.placement.Attach();
  dialog.placement.PlaceWindow();
  // Lets pending relayouts run before the button is looked at, since they are what could move it.
  dialog.PumpRelayouts();
  ASSERT_TRUE(HasStyle(dialog.hwnd(), WS_VSCROLL));
  EXPECT_EQ(client.bottom - 40, dialog.ChildRect(1).top);  // not pulled up to the shorter client area
  EXPECT_EQ(300, dialog.ChildRect(1).left);
}

TEST(DialogPlacement, HostedDialogSizesAndScrollsItsContainer) {
  TopLevel container(340, 300, RECT{0, 0, 1024, 300});
  container.dialog.placement.Attach();
  LayoutDialog hosted(WS_CHILD | WS_VISIBLE, 250, 150, 0, 0, container.dialog.hwnd());
  hosted.mode = kDialogModeHosted;
  hosted.AddChild("Edit", 1, 10, 10, 100, 20);
  hosted.placement.Attach();
  hosted.placement.MeasureMargins();  // right margin 140, bottom margin 120
  // Added after measuring, because it lies below the 150-high client and would have spoiled the
  // bottom margin. Its right edge of 210 and bottom of 320 set the new extent.
  hosted.AddChild("Edit", 2, 10, 300, 200, 20);
  hosted.placement.UpdateContentExtent();
  // The container's client takes the hosted dialog's extent plus margins, 350 x 440, and the
  // hosted dialog fills it from the corner.
  const RECT containerClient = container.dialog.Client();
  EXPECT_EQ(210 + 140, containerClient.right);
  EXPECT_EQ(320 + 120, containerClient.bottom);
  RECT inContainer = hosted.WindowRect();
  MapWindowPoints(nullptr, container.dialog.hwnd(), reinterpret_cast<POINT*>(&inContainer), 2);
  EXPECT_EQ(0, inContainer.left);
  EXPECT_EQ(0, inContainer.top);
  EXPECT_EQ(350, Width(inContainer));
  EXPECT_EQ(440, Height(inContainer));
  const RECT containerContent = container.dialog.placement.GetContentRect();
  EXPECT_EQ(440, Height(containerContent));

  // Placed in its 300-high work area, the container scrolls; the hosted dialog's control is scrolled into view
  // through it.
  hosted.placement.PlaceWindow();
  ASSERT_TRUE(HasStyle(container.dialog.hwnd(), WS_VSCROLL));
  EXPECT_FALSE(HasStyle(hosted.hwnd(), WS_VSCROLL));
  EXPECT_TRUE(container.dialog.placement.VScrollSpaceAdded());
  // The rectangle is in the hosted dialog's own coordinates, though it is the container that
  // moves.
  hosted.placement.ScrollIntoView(hosted.ChildRect(2));
  EXPECT_GT(GetScrollPos(container.dialog.hwnd(), SB_VERT), 0);
  RECT edit;
  GetWindowRect(GetDlgItem(hosted.hwnd(), 2), &edit);
  MapWindowPoints(nullptr, container.dialog.hwnd(), reinterpret_cast<POINT*>(&edit), 2);
  EXPECT_LE(edit.bottom, container.dialog.Client().bottom);
}

// A dialog whose control update sets the scroll bars up again, as hosts that place their hosted dialogs do.
class RecursiveDialog : public LayoutDialog {
 public:
  RecursiveDialog() : LayoutDialog(kFramed) {}
  int updates = 0;
  // Calls back into the update that called it, which would never end without the placement's own
  // limit on nesting.
  void PlacementUpdateControls() override {
    ++updates;
    placement.UpdateScrollBars();
  }
};

TEST(DialogPlacement, ScrollBarUpdatesNestAtMostThreeLevels) {
  RecursiveDialog dialog;
  dialog.placement.Attach();
  dialog.placement.UpdateScrollBars();
  // The outer call and two nested ones each update the controls once; the next level is cut off.
  EXPECT_EQ(3, dialog.updates);
  dialog.updates = 0;
  dialog.placement.UpdateScrollBars();  // the counters came back down
  EXPECT_EQ(3, dialog.updates);
}

TEST(DialogPlacement, GrowingTheContentsStopsAtTheDesignOnAnchoredAxes) {
  LayoutDialog dialog(WS_POPUP, 300, 200);
  dialog.AddChild("ListBox", 1, 10, 10, 280, 100);
  dialog.placement.Attach();
  // With no anchoring table both axes grow freely, to 300 + 50 and 200 + 30.
  dialog.placement.GrowContentRect(50, 30);
  EXPECT_EQ(350, Width(dialog.placement.GetContentRect()));
  EXPECT_EQ(230, Height(dialog.placement.GetContentRect()));
  const AnchorEntry table[] = {{1, 0, 1}, {-1, 0, 0}};  // anchored vertically only
  dialog.anchors.SetTable(dialog.hwnd(), table, -1, -1);
  // Width is not anchored and goes from 350 to 360. Height would be 230 + 10 = 240, but the
  // anchored axis is held to the designed 200.
  dialog.placement.GrowContentRect(10, 10);
  EXPECT_EQ(360, Width(dialog.placement.GetContentRect()));
  EXPECT_EQ(200, Height(dialog.placement.GetContentRect()));
  dialog.placement.SetContentRect(RECT{0, 0, 500, 150});  // lower than designed: kept
  EXPECT_EQ(150, Height(dialog.placement.GetContentRect()));
  EXPECT_EQ(500, Width(dialog.placement.GetContentRect()));
}

}  // namespace
