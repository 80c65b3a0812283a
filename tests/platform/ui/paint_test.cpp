// The painting protocol: a parent's invalidation reaches the children it paints over, WM_ERASEBKGND comes from
// BeginPaint, a new text redraws a title bar, WM_SETREDRAW holds painting back, and WM_SYSCOLORCHANGE reaches every
// window.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/ui/paint.h"
#include "tests/platform/ui/uitestkit.h"

namespace {

std::map<HWND, std::vector<UINT>>& Received() {
  static std::map<HWND, std::vector<UINT>> received;
  return received;
}

// Records the painting messages it gets and paints through BeginPaint as a window must.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND || message == WM_SYSCOLORCHANGE || message == WM_NCPAINT)
    Received()[hwnd].push_back(message);
  if (message == WM_PAINT) {
    Received()[hwnd].push_back(message);
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpszClassName = "PaintRecorder";
      wc.lpfnWndProc = RecordingProc;
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr);
    child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 30, parent);
    grandchild = Make(WS_CHILD | WS_VISIBLE, 2, 2, 20, 10, child);
    aside = Make(WS_CHILD | WS_VISIBLE, 120, 10, 50, 30, parent);
    Settle();
  }
  void TearDown() override { uitest::ResetWindows(); }

  static HWND Make(DWORD style, int x, int y, int w, int h, HWND parentWindow) {
    return CreateWindowEx(0, "PaintRecorder", "", style, x, y, w, h, parentWindow, nullptr, nullptr, nullptr);
  }
  static void Settle() {
    PumpWaitingMessages();
    Received().clear();
  }
  static std::vector<UINT> Got(HWND hwnd) { return Received()[hwnd]; }

  HWND parent = nullptr, child = nullptr, grandchild = nullptr, aside = nullptr;
};

TEST_F(PaintTest, InvalidatingAParentRepaintsTheChildrenItPaintsOver) {
  const RECT leftPart{0, 0, 100, 100};
  InvalidateRect(parent, &leftPart, TRUE);
  PumpWaitingMessages();
  EXPECT_EQ(Got(parent), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  // The child's frame lies inside the area too: its non-client pass comes first.
  EXPECT_EQ(Got(child), (std::vector<UINT>{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(Got(grandchild), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_TRUE(Got(aside).empty()) << "outside the invalidated part";
}

// The parent paints one rectangle round every area invalidated since its last paint; a child in that rectangle is
// painted over even when no single area touches it (two labels hidden on either side of a combo box).
TEST_F(PaintTest, TwoAreasInvalidatedApartRepaintTheChildrenBetweenThem) {
  const RECT topLeft{0, 0, 5, 5}, bottomRight{195, 95, 200, 100};
  InvalidateRect(parent, &topLeft, TRUE);
  InvalidateRect(parent, &bottomRight, TRUE);
  PumpWaitingMessages();
  EXPECT_EQ(Got(parent), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(Got(aside), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(Got(grandchild), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(PaintTest, ClipChildrenLeavesTheChildrenAlone) {
  SetWindowLong(parent, GWL_STYLE, GetWindowLong(parent, GWL_STYLE) | WS_CLIPCHILDREN);
  Settle();
  InvalidateRect(parent, nullptr, TRUE);
  PumpWaitingMessages();
  EXPECT_FALSE(Got(parent).empty());
  EXPECT_TRUE(Got(child).empty());
  // RDW_ALLCHILDREN reaches the children and theirs, whatever the style says.
  Settle();
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  PumpWaitingMessages();
  EXPECT_EQ(Got(grandchild), (std::vector<UINT>{WM_PAINT}));
  EXPECT_EQ(Got(aside), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(PaintTest, EraseComesFromBeginPaintOnlyWhenAsked) {
  struct Case {
    BOOL erase;
    std::vector<UINT> expected;
  };
  const Case cases[] = {{TRUE, {WM_PAINT, WM_ERASEBKGND}}, {FALSE, {WM_PAINT}}};
  for (const Case& c : cases) {
    Settle();
    InvalidateRect(aside, nullptr, c.erase);
    PumpWaitingMessages();
    EXPECT_EQ(Got(aside), c.expected) << c.erase;
  }
}

// A new text is drawn again where it shows: the title bar of a window with a caption (a frame's caption naming the
// closing's lock), only the client area of one without.
TEST_F(PaintTest, ANewTextRedrawsTheTitleBarOfACaptionedWindow) {
  const HWND captioned = Make(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100, nullptr);
  Settle();
  SetWindowText(captioned, "Nya AB 100101-110630");
  SetWindowText(aside, "Nya AB");
  PumpWaitingMessages();
  const std::vector<UINT> title = Got(captioned);
  EXPECT_NE(std::find(title.begin(), title.end(), UINT(WM_NCPAINT)), title.end()) << "the title bar stays old";
  EXPECT_EQ(Got(aside), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(PaintTest, SetRedrawHoldsPaintingBackUntilTurnedOnAndInvalidated) {
  SendMessage(aside, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(aside, nullptr, TRUE);
  PumpWaitingMessages();
  EXPECT_TRUE(Got(aside).empty());
  SendMessage(aside, WM_SETREDRAW, TRUE, 0);
  PumpWaitingMessages();
  EXPECT_TRUE(Got(aside).empty()) << "turning it on repaints nothing by itself";
  InvalidateRect(aside, nullptr, FALSE);
  PumpWaitingMessages();
  EXPECT_EQ(Got(aside), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(PaintTest, SystemColourChangeReachesTopLevelWindowsAndAllTheirChildren) {
  NotifySysColorChange();
  for (HWND hwnd : {parent, child, grandchild, aside}) {
    const std::vector<UINT> got = Got(hwnd);
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_SYSCOLORCHANGE), 1);
  }
  Received().clear();
  PumpWaitingMessages();
  for (HWND hwnd : {parent, child, grandchild, aside}) EXPECT_FALSE(Got(hwnd).empty()) << "repainted";
}

}  // namespace

// A pane with WS_CLIPCHILDREN that is shown, or moved, brings its children on the screen at their place: each of
// them paints, whatever lay there before (a docking pane shown beside a page would otherwise keep the page's
// pixels under its own children).
TEST_F(PaintTest, ShowingOrMovingAClipChildrenPaneRepaintsItsChildren) {
  SetWindowLong(child, GWL_STYLE, GetWindowLong(child, GWL_STYLE) | WS_CLIPCHILDREN);
  struct Case {
    const char* what;
    void (*act)(HWND);
  };
  const Case cases[] = {
      {"shown", [](HWND pane) {
         ShowWindow(pane, SW_HIDE);
         Settle();
         ShowWindow(pane, SW_SHOW);
       }},
      {"moved", [](HWND pane) { SetWindowPos(pane, nullptr, 14, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"sized", [](HWND pane) { SetWindowPos(pane, nullptr, 0, 0, 60, 35, SWP_NOMOVE | SWP_NOZORDER); }},
  };
  for (const Case& c : cases) {
    Settle();
    c.act(child);
    PumpWaitingMessages();
    const std::vector<UINT> got = Got(grandchild);
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_PAINT), 1) << c.what;
  }
}
