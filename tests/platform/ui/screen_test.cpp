// What the screen hears: top-level windows made, moved, shown and destroyed, damaged parts of their pictures and the
// cursor; what a point on a frame hits, caption moves, WM_SETCURSOR, and the screen's settable size.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/cursor.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowrects.h"

namespace {

class CRecordingScreen : public CScreenObserver {
 public:
  std::vector<std::string> events;
  RECT lastDamage{};
  HCURSOR cursor = nullptr;

  void OnWindowCreated(HWND) override { events.push_back("created"); }
  void OnWindowMoved(HWND, const RECT& rect) override {
    events.push_back("moved " + std::to_string(rect.left) + "," + std::to_string(rect.top));
  }
  void OnWindowShown(HWND, bool shown) override { events.push_back(shown ? "shown" : "hidden"); }
  void OnWindowDestroyed(HWND) override { events.push_back("destroyed"); }
  void OnDamage(HWND, const RECT& rect) override {
    if (events.empty() || events.back() != "damage") events.push_back("damage");
    lastDamage = rect;
  }
  void OnCursorChanged(HCURSOR shown) override { cursor = shown; }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    previous_ = SetScreenObserver(&screen);
  }
  void TearDown() override {
    SetScreenObserver(previous_);
    uitest::ResetWindows();
    SetScreenSize(1024, 768);
  }

  // A plain top-level window, which the default procedure closes from its close box.
  static HWND MakeFrame(DWORD style) {
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpszClassName = "ScreenTestFrame";
      wc.lpfnWndProc = DefWindowProc;
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowEx(0, "ScreenTestFrame", "Ram", style, 100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
  }

  CRecordingScreen screen;
  CUiDriver driver;

 private:
  CScreenObserver* previous_ = nullptr;
};

TEST_F(ScreenTest, TopLevelWindowsAreToldFromCreationToDestruction) {
  const HWND frame = MakeFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU);
  const HWND child = CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, frame, nullptr, nullptr,
                                    nullptr);
  ShowWindow(frame, SW_SHOW);
  PumpWaitingMessages();
  MoveWindow(child, 7, 7, 20, 20, TRUE);  // children are no news for the screen
  MoveWindow(frame, 50, 60, 300, 200, TRUE);
  ShowWindow(frame, SW_HIDE);
  DestroyWindow(frame);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"created", "shown", "damage", "moved 50,60", "hidden",
                                                      "destroyed"}));
}

TEST_F(ScreenTest, DamageTellsThePartOfThePictureThatChanged) {
  const HWND frame = MakeFrame(WS_POPUP | WS_VISIBLE);
  const HWND child = CreateWindowEx(0, WC_STATIC, "x", WS_CHILD | WS_VISIBLE, 30, 40, 20, 10, frame, nullptr, nullptr,
                                    nullptr);
  PumpWaitingMessages();
  screen.events.clear();
  InvalidateRect(child, nullptr, TRUE);
  PumpWaitingMessages();
  EXPECT_EQ(screen.events, (std::vector<std::string>{"damage"}));
  const RECT childArea{30, 40, 50, 50};
  EXPECT_TRUE(EqualRect(&screen.lastDamage, &childArea));
}

TEST_F(ScreenTest, PointsOnTheFrameHitItsParts) {
  const HWND frame = MakeFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL | WS_VISIBLE);
  const NonClientLayout layout = GetNonClientLayout(frame);
  const RECT window = WindowRectOf(frame);
  const auto at = [&](int x, int y) { return POINT{window.left + x, window.top + y}; };
  struct Case {
    const char* what;
    POINT point;
    LRESULT hit;
  };
  const Case cases[] = {
      {"client", at(layout.client.left + 5, layout.client.top + 5), HTCLIENT},
      {"caption", at(40, layout.caption.top + 5), HTCAPTION},
      {"close box", at(layout.closeBox.left + 3, layout.closeBox.top + 3), HTCLOSE},
      {"scroll bar", at(layout.verticalBar.left + 2, layout.verticalBar.top + 30), HTVSCROLL},
      {"left edge", at(1, 100), HTLEFT},
      {"bottom edge", at(150, Height(window) - 1), HTBOTTOM},
      {"top-left corner", at(1, 1), HTTOPLEFT},
      {"bottom-right corner", at(Width(window) - 1, Height(window) - 1), HTBOTTOMRIGHT},
      {"outside", at(-5, -5), HTNOWHERE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(frame, WM_NCHITTEST, 0, PointToLParam(c.point.x, c.point.y)), c.hit) << c.what;
  // Without a sizing frame the frame is a plain border.
  const HWND fixed = MakeFrame(WS_POPUP | WS_CAPTION | WS_VISIBLE);
  const RECT fixedRect = WindowRectOf(fixed);
  EXPECT_EQ(SendMessage(fixed, WM_NCHITTEST, 0, PointToLParam(fixedRect.left + 1, fixedRect.top + 50)), HTBORDER);
}

TEST_F(ScreenTest, DraggingTheCaptionMovesTheWindowAndTheCloseBoxCloses) {
  const HWND frame = MakeFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  const NonClientLayout layout = GetNonClientLayout(frame);
  const POINT grab{100 + 40, 100 + layout.caption.top + 5};
  screen.events.clear();
  driver.DragFromTo(grab, POINT{grab.x + 25, grab.y + 15});
  EXPECT_EQ(WindowRectOf(frame).left, 125);
  EXPECT_EQ(WindowRectOf(frame).top, 115);
  EXPECT_NE(std::find(screen.events.begin(), screen.events.end(), "moved 125,115"), screen.events.end());
  driver.ClickAt(POINT{125 + layout.closeBox.left + 4, 115 + layout.closeBox.top + 4});
  EXPECT_FALSE(IsWindow(frame));
}

TEST_F(ScreenTest, MouseMovesAskForTheCursorWithTheHitAndTheMessage) {
  const HWND frame = MakeFrame(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE);
  const HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, frame, nullptr, nullptr,
                                   nullptr);
  static std::vector<LPARAM> asked;
  asked.clear();
  const auto recording = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_SETCURSOR) asked.push_back(lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  SetWindowLongPtr(frame, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<intptr_t>(+recording)));
  POINT inEdit{20, 15};
  ClientToScreen(edit, &inEdit);
  driver.MoveMouseTo(inEdit);
  // The edit's default passes the question to its parent first, then shows the edit's own I-beam.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetSystemCursorId(GetCursor()), IDC_IBEAM);
  EXPECT_EQ(screen.cursor, GetCursor());
  const RECT window = WindowRectOf(frame);
  driver.MoveMouseTo(POINT{window.left + 1, window.top + 60});
  EXPECT_EQ(asked.back(), MAKELPARAM(WORD(HTLEFT), WM_MOUSEMOVE));
  EXPECT_EQ(GetSystemCursorId(GetCursor()), IDC_SIZEWE);
}

TEST_F(ScreenTest, TheScreenSizeIsASettingThatTheWorkAreaFollows) {
  SetScreenSize(1600, 900);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 900);
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const RECT screenRect{0, 0, 1600, 900};
  EXPECT_TRUE(EqualRect(&work, &screenRect));
  RECT taskbarAbove{0, 30, 1600, 900};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &taskbarAbove, 0);
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(EqualRect(&work, &taskbarAbove));
  RECT none{};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &none, 0);
}

// The one screen is the one monitor: a point on it finds it, a point off it only when the nearest is asked for,
// and its information holds the screen and the work area of the moment.
TEST_F(ScreenTest, TheScreenIsTheOneMonitorWithTheWorkArea) {
  SetScreenSize(1280, 800);
  RECT taskbarBelow{0, 0, 1280, 760};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &taskbarBelow, 0);
  EXPECT_NE(MonitorFromPoint(POINT{100, 100}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(POINT{1400, 100}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(POINT{-5, 900}, MONITOR_DEFAULTTONEAREST), MonitorFromPoint(POINT{1, 1}, 0));
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{1400, 100}, MONITOR_DEFAULTTONEAREST), &info));
  const RECT screenRect{0, 0, 1280, 800};
  EXPECT_TRUE(EqualRect(&info.rcMonitor, &screenRect));
  EXPECT_TRUE(EqualRect(&info.rcWork, &taskbarBelow));
  EXPECT_FALSE(GetMonitorInfo(nullptr, &info));
  MONITORINFO tooSmall;
  tooSmall.cbSize = 4;
  EXPECT_FALSE(GetMonitorInfo(MonitorFromPoint(POINT{1, 1}, 0), &tooSmall));
  RECT none{};
  SystemParametersInfo(SPI_SETWORKAREA, 0, &none, 0);
  SetScreenSize(1024, 768);
}


// A child that keeps a band of its own along its top (WM_NCCALCSIZE), with one button on it that answers its own hit
// code, as a docking bar with a caption band does.
int g_bandHeight = 20;
constexpr LRESULT kBandButtonHit = 5;
std::vector<std::string> g_bandEvents;

LRESULT BandWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      DefWindowProc(hwnd, message, wParam, lParam);
      reinterpret_cast<RECT*>(lParam)->top += g_bandHeight;
      return 0;
    }
    case WM_NCHITTEST: {
      RECT onScreen;
      GetWindowRect(hwnd, &onScreen);
      const POINT at{GET_X_LPARAM(lParam) - onScreen.left, GET_Y_LPARAM(lParam) - onScreen.top};
      if (at.x >= 4 && at.x < 16 && at.y >= 4 && at.y < 16) return kBandButtonHit;
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_NCLBUTTONUP:
      g_bandEvents.push_back("band button up " + std::to_string(wParam));
      return 0;
    case WM_LBUTTONUP:
      g_bandEvents.push_back("client up " + std::to_string(GET_X_LPARAM(lParam)) + "," +
                             std::to_string(GET_Y_LPARAM(lParam)));
      return 0;
    case WM_SIZE:
      g_bandEvents.push_back("size " + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)));
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

TEST_F(ScreenTest, AWindowsAnswerToTheClientAreaQuestionKeepsABandOutsideItsClientArea) {
  WNDCLASS wc;
  wc.lpszClassName = "ScreenTestBand";
  wc.lpfnWndProc = BandWindowProc;
  RegisterClass(&wc);
  g_bandHeight = 20;
  g_bandEvents.clear();
  const HWND frame = MakeFrame(WS_POPUP | WS_VISIBLE);
  const HWND band = CreateWindowEx(0, "ScreenTestBand", "", WS_CHILD | WS_BORDER | WS_VISIBLE, 10, 10, 120, 100, frame,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(band, nullptr);
  const int border = GetSystemMetrics(SM_CXBORDER);
  RECT client{};
  GetClientRect(band, &client);
  EXPECT_EQ(client.right, 120 - 2 * border);
  EXPECT_EQ(client.bottom, 100 - 2 * border - 20);
  POINT origin{0, 0};
  ClientToScreen(band, &origin);
  EXPECT_EQ(origin.y, 100 + 10 + border + 20);
  EXPECT_EQ(GetNonClientLayout(band).client.top, border + 20);

  // The band's button hears its own code; a point below the band is the client's, in client coordinates.
  driver.ClickAt(POINT{100 + 10 + 8, 100 + 10 + 8});
  driver.ClickAt(POINT{100 + 10 + border + 3, 100 + 10 + border + 20 + 4});
  PumpWaitingMessages();
  EXPECT_EQ(g_bandEvents, (std::vector<std::string>{"size " + std::to_string(client.right) + "x" +
                                                        std::to_string(client.bottom),
                                                    "band button up 5", "client up 3,4"}));
  // A new answer takes effect when the frame is said to have changed, and the client hears its new size.
  g_bandEvents.clear();
  g_bandHeight = 30;
  SetWindowPos(band, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  GetClientRect(band, &client);
  EXPECT_EQ(client.bottom, 100 - 2 * border - 30);
  EXPECT_EQ(g_bandEvents, (std::vector<std::string>{"size " + std::to_string(client.right) + "x" +
                                                    std::to_string(client.bottom)}));
  // A resize keeps the band.
  MoveWindow(band, 10, 10, 120, 150, TRUE);
  GetClientRect(band, &client);
  EXPECT_EQ(client.bottom, 150 - 2 * border - 30);
}

}  // namespace
