// A top-level frame as the user handles it: its maximise and minimise buttons beside the close box, dragging a
// sizing border within the frame's limits (Esc puts it back), maximising and restoring by the button and by a
// double-click on the caption, and a maximised frame that neither moves nor sizes.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/windowdc.h"
#include "platform/ui/cursor.h"
#include "platform/ui/minmaxinfo.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/screen.h"
#include "platform/ui/showstate.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowrects.h"

namespace {

constexpr RECT kPlaced{100, 100, 400, 300};
constexpr POINT kSmallest{200, 150};

WPARAM g_frameSizingLastSizeKind = WPARAM(-1);  // the kind of the frame's last WM_SIZE

// A frame that asks for a smallest size of its own.
LRESULT LimitedFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kSmallest;
  if (message == WM_SIZE) g_frameSizingLastSizeKind = wParam;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class FrameSizingTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::ResetWindows(); }
  void TearDown() override { uitest::ResetWindows(); }

  static HWND MakeFrame(DWORD style) {
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpszClassName = "FrameSizingTestFrame";
      wc.lpfnWndProc = LimitedFrameProc;
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowEx(0, "FrameSizingTestFrame", "Ram", style | WS_VISIBLE, kPlaced.left, kPlaced.top,
                          Width(kPlaced), Height(kPlaced), nullptr, nullptr, nullptr, nullptr);
  }
  // A point of the frame, in window coordinates, on the screen.
  static POINT At(HWND frame, int x, int y) {
    const RECT window = WindowRectOf(frame);
    return POINT{window.left + x, window.top + y};
  }
  static POINT Middle(HWND frame, const RECT& part) {
    return At(frame, (part.left + part.right) / 2, (part.top + part.bottom) / 2);
  }
  static RECT WorkArea() {
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work;
  }

  CUiDriver driver;
};

TEST_F(FrameSizingTest, MaximiseAndMinimiseSitLeftOfTheCloseBoxAndAreHit) {
  const HWND frame = MakeFrame(WS_OVERLAPPEDWINDOW);
  const NonClientLayout layout = GetNonClientLayout(frame);
  ASSERT_FALSE(IsRectEmpty(&layout.maxBox));
  EXPECT_LE(layout.maxBox.right, layout.closeBox.left);
  EXPECT_EQ(layout.minBox.right, layout.maxBox.left);
  const POINT max = Middle(frame, layout.maxBox), min = Middle(frame, layout.minBox);
  EXPECT_EQ(SendMessage(frame, WM_NCHITTEST, 0, PointToLParam(max.x, max.y)), HTMAXBUTTON);
  EXPECT_EQ(SendMessage(frame, WM_NCHITTEST, 0, PointToLParam(min.x, min.y)), HTMINBUTTON);
  EXPECT_TRUE(WriteWindowPng(frame, "frame_caption_buttons.png"));
  // A frame without either button, and a child window, show the close box alone.
  const NonClientLayout closeOnly = GetNonClientLayout(MakeFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU));
  EXPECT_TRUE(IsRectEmpty(&closeOnly.maxBox));
  EXPECT_TRUE(IsRectEmpty(&closeOnly.minBox));
}

TEST_F(FrameSizingTest, DraggingABorderSizesTheFrameWithinItsLimits) {
  struct Case {
    const char* what;
    POINT grab;  // in window coordinates of the frame as placed
    POINT by;
    RECT expected;
  };
  const int w = Width(kPlaced), h = Height(kPlaced);
  const Case cases[] = {
      {"bottom-right corner", {w - 1, h - 1}, {50, 30}, {100, 100, 450, 330}},
      {"left edge", {1, h / 2}, {-40, 25}, {60, 100, 400, 300}},
      {"top edge", {w / 2, 1}, {0, 20}, {100, 120, 400, 300}},
      {"top-left corner past the smallest size", {1, 1}, {200, 200}, {200, 150, 400, 300}},
      {"right edge past the smallest width", {w - 1, h / 2}, {-250, 0}, {100, 100, 100 + kSmallest.x, 300}},
  };
  for (const Case& c : cases) {
    const HWND frame = MakeFrame(WS_OVERLAPPEDWINDOW);
    const POINT from = At(frame, c.grab.x, c.grab.y);
    driver.DragFromTo(from, POINT{from.x + c.by.x, from.y + c.by.y});
    const RECT now = WindowRectOf(frame);
    EXPECT_TRUE(EqualRect(&now, &c.expected))
        << c.what << ": " << now.left << "," << now.top << "," << now.right << "," << now.bottom;
    EXPECT_EQ(GetCapture(), nullptr) << c.what;
    DestroyWindow(frame);
  }
}

TEST_F(FrameSizingTest, EscapeDuringADragPutsTheFrameBack) {
  const HWND frame = MakeFrame(WS_OVERLAPPEDWINDOW);
  const POINT corner = At(frame, Width(kPlaced) - 1, Height(kPlaced) - 1);
  QueueMouseInput(WM_LBUTTONDOWN, corner, false);
  QueueMouseInput(WM_MOUSEMOVE, POINT{corner.x + 60, corner.y + 60});
  QueueKeyInput(VK_ESCAPE, true, '\x1B');
  QueueKeyInput(VK_ESCAPE, false, 0);
  QueueMouseInput(WM_LBUTTONUP, POINT{corner.x + 60, corner.y + 60});
  PumpWaitingMessages();
  const RECT now = WindowRectOf(frame);
  EXPECT_TRUE(EqualRect(&now, &kPlaced));
}

TEST_F(FrameSizingTest, TheButtonAndACaptionDoubleClickMaximiseAndRestore) {
  const HWND frame = MakeFrame(WS_OVERLAPPEDWINDOW);
  const RECT work = WorkArea();
  driver.ClickAt(Middle(frame, GetNonClientLayout(frame).maxBox));
  EXPECT_TRUE(IsZoomed(frame));
  RECT now = WindowRectOf(frame);
  EXPECT_TRUE(EqualRect(&now, &work));
  // Maximised, the caption does not move the frame and its edges do not size it.
  const NonClientLayout zoomed = GetNonClientLayout(frame);
  driver.DragFromTo(At(frame, 200, zoomed.caption.top + 5), At(frame, 260, zoomed.caption.top + 45));
  now = WindowRectOf(frame);
  EXPECT_TRUE(EqualRect(&now, &work));
  EXPECT_EQ(SendMessage(frame, WM_NCHITTEST, 0, PointToLParam(work.left + 1, work.top + 200)), HTBORDER);
  driver.ClickAt(Middle(frame, zoomed.maxBox));  // now the restore button
  EXPECT_FALSE(IsZoomed(frame));
  now = WindowRectOf(frame);
  EXPECT_TRUE(EqualRect(&now, &kPlaced));
  const NonClientLayout placed = GetNonClientLayout(frame);
  driver.DoubleClickAt(At(frame, 60, placed.caption.top + 5));
  EXPECT_TRUE(IsZoomed(frame));
  driver.DoubleClickAt(At(frame, 60, GetNonClientLayout(frame).caption.top + 5));
  EXPECT_FALSE(IsZoomed(frame));
  now = WindowRectOf(frame);
  EXPECT_TRUE(EqualRect(&now, &kPlaced));
}

TEST_F(FrameSizingTest, AFrameThatCannotBeMaximisedStaysAsItIs) {
  const HWND frame = MakeFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  driver.DoubleClickAt(At(frame, 60, GetNonClientLayout(frame).caption.top + 5));
  SendMessage(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_FALSE(IsZoomed(frame));
  const RECT now = WindowRectOf(frame);
  EXPECT_TRUE(EqualRect(&now, &kPlaced));
}

// What the screen hears of minimising and restoring.
class CMinimizeWatch : public CScreenObserver {
 public:
  CMinimizeWatch() : previous_(SetScreenObserver(this)) {}
  ~CMinimizeWatch() override { SetScreenObserver(previous_); }
  CMinimizeWatch(const CMinimizeWatch&) = delete;
  CMinimizeWatch& operator=(const CMinimizeWatch&) = delete;
  void OnWindowMinimized(HWND, bool minimized) override { told.push_back(minimized); }
  std::vector<bool> told;

 private:
  CScreenObserver* previous_;
};

TEST_F(FrameSizingTest, TheMinimiseButtonSendsTheFrameAwayAndRestoringBringsItBackAsItWas) {
  struct Case {
    const char* what;
    bool maximisedBefore;
    int comeBack;  // the show command that brings it back
    bool maximisedAfter;
    WPARAM sizeKindAfter;
  };
  const Case cases[] = {
      {"a normal frame, restored", false, SW_RESTORE, false, SIZE_RESTORED},
      {"a maximised frame, restored", true, SW_RESTORE, true, SIZE_MAXIMIZED},
      {"a maximised frame, shown normal", true, SW_SHOWNORMAL, false, SIZE_RESTORED},
      {"a maximised frame, maximised", true, SW_SHOWMAXIMIZED, true, SIZE_MAXIMIZED},
  };
  const RECT work = WorkArea();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND frame = MakeFrame(WS_OVERLAPPEDWINDOW);
    if (c.maximisedBefore) ShowWindow(frame, SW_SHOWMAXIMIZED);
    const RECT before = WindowRectOf(frame);
    CMinimizeWatch watch;
    driver.ClickAt(Middle(frame, GetNonClientLayout(frame).minBox));
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_FALSE(IsZoomed(frame)) << "a minimised frame is not maximised";
    EXPECT_TRUE(IsWindowVisible(frame)) << "it stays a shown window, on the taskbar";
    EXPECT_NE(GetActiveWindow(), frame) << "the keyboard leaves it";
    EXPECT_EQ(g_frameSizingLastSizeKind, SIZE_MINIMIZED);
    RECT now = WindowRectOf(frame);
    EXPECT_TRUE(EqualRect(&now, &before)) << "its place is kept";

    ShowWindow(frame, c.comeBack);
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_EQ(bool(IsZoomed(frame)), c.maximisedAfter);
    EXPECT_EQ(g_frameSizingLastSizeKind, c.sizeKindAfter);
    EXPECT_EQ(GetActiveWindow(), frame);
    now = WindowRectOf(frame);
    const RECT& expected = c.maximisedAfter ? work : kPlaced;
    EXPECT_TRUE(EqualRect(&now, &expected)) << now.left << "," << now.top << "," << now.right << "," << now.bottom;
    EXPECT_EQ(watch.told, (std::vector<bool>{true, false}));
    DestroyWindow(frame);
  }
}

TEST_F(FrameSizingTest, AFrameWithoutAMinimiseButtonIsNotMinimisedByTheSystemCommand) {
  const HWND frame = MakeFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  SendMessage(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsIconic(frame));
}

}  // namespace
