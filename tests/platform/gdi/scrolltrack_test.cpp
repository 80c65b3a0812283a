// A window's own scroll bars under the mouse: arrows, track and thumb send the scroll codes a window scrolls by,
// the list box follows them, and its thumb keeps in step with the first shown item.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/cursor.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace {

using Log = std::vector<std::string>;

constexpr int kScrollRange = 100;  // positions 0 .. 99, a page of 10
constexpr int kScrollPage = 10;

std::string ScrollCodeName(WORD code) {
  static const char* const names[] = {"LINEUP",        "LINEDOWN", "PAGEUP", "PAGEDOWN", "THUMBPOSITION",
                                      "THUMBTRACK",    "TOP",      "BOTTOM", "ENDSCROLL"};
  return code < std::size(names) ? names[code] : std::to_string(code);
}

// A window that scrolls by what its bars send, as the program's windows do, and logs each code with the position.
LRESULT ScrollLogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_VSCROLL && message != WM_HSCROLL) return DefWindowProc(hwnd, message, wParam, lParam);
  const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
  const WORD code = LOWORD(DWORD(wParam));
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(hwnd, bar, &info);
  int pos = info.nPos;
  switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= int(info.nPage); break;
    case SB_PAGEDOWN: pos += int(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      EXPECT_EQ(HIWORD(DWORD(wParam)), WORD(info.nTrackPos)) << "the message carries the tracked position";
      pos = info.nTrackPos;
      break;
    default: break;
  }
  SetScrollPos(hwnd, bar, pos, TRUE);
  uitest::Log().push_back(std::string(bar == SB_VERT ? "V " : "H ") + ScrollCodeName(code) + " " +
                          std::to_string(GetScrollPos(hwnd, bar)));
  return 0;
}

class WindowScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpszClassName = "ScrollTrackTestWindow";
      wc.lpfnWndProc = ScrollLogProc;
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowEx(0, "ScrollTrackTestWindow", "Rullning", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                             40, 40, 240, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    for (int bar : {SB_VERT, SB_HORZ}) {
      SCROLLINFO info;
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      info.nMax = kScrollRange - 1;
      info.nPage = kScrollPage;
      info.nPos = 20;
      SetScrollInfo(window_, bar, &info, TRUE);
    }
    uitest::TakeLog();
  }
  void TearDown() override { uitest::ResetWindows(); }

  // The parts of a bar on the screen.
  CScrollBarParts Parts(bool vertical) const {
    const NonClientLayout layout = GetNonClientLayout(window_);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, vertical ? SB_VERT : SB_HORZ, &info);
    CScrollBarParts parts = LayOutScrollBar(vertical ? layout.verticalBar : layout.horizontalBar, vertical, info, true);
    const RECT window = WindowRectOf(window_);
    for (RECT* part : {&parts.first, &parts.second, &parts.track, &parts.thumb})
      OffsetRect(part, window.left, window.top);
    return parts;
  }

  CUiDriver driver;
  HWND window_ = nullptr;
};

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(WindowScrollBarTest, ArrowsAndTrackClicksSendTheirCodesThenTheEnd) {
  struct Case {
    const char* what;
    bool vertical;
    POINT (*where)(const CScrollBarParts&);
    Log expected;
  };
  const Case cases[] = {
      {"down arrow", true, [](const CScrollBarParts& p) { return Centre(p.second); }, {"V LINEDOWN 21", "V ENDSCROLL 21"}},
      {"up arrow", true, [](const CScrollBarParts& p) { return Centre(p.first); }, {"V LINEUP 20", "V ENDSCROLL 20"}},
      {"track below the thumb", true, [](const CScrollBarParts& p) { return POINT{Centre(p.track).x, p.track.bottom - 2}; },
       {"V PAGEDOWN 30", "V ENDSCROLL 30"}},
      {"track above the thumb", true, [](const CScrollBarParts& p) { return POINT{Centre(p.track).x, p.track.top + 1}; },
       {"V PAGEUP 20", "V ENDSCROLL 20"}},
      {"right arrow", false, [](const CScrollBarParts& p) { return Centre(p.second); }, {"H LINEDOWN 21", "H ENDSCROLL 21"}},
      {"track left of the thumb", false,
       [](const CScrollBarParts& p) { return POINT{p.track.left + 1, Centre(p.track).y}; }, {"H PAGEUP 11", "H ENDSCROLL 11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver.ClickAt(c.where(Parts(c.vertical)));
    EXPECT_EQ(uitest::TakeLog(), c.expected);
    EXPECT_EQ(GetCapture(), nullptr) << "the press lets the mouse go";
  }
}

TEST_F(WindowScrollBarTest, TheDraggedThumbTracksToTheEndAndIsLetGoThere) {
  const CScrollBarParts before = Parts(true);
  const POINT grab = Centre(before.thumb);
  driver.DragFromTo(grab, POINT{grab.x, before.track.bottom + 30});  // past the track's end
  const Log log = uitest::TakeLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front().rfind("V THUMBTRACK ", 0), 0u) << log.front();
  const Log end(log.end() - 2, log.end());
  EXPECT_EQ(end, (Log{"V THUMBPOSITION 90", "V ENDSCROLL 90"})) << "the last page's position, not past it";
  const CScrollBarParts after = Parts(true);
  EXPECT_EQ(after.thumb.bottom, after.track.bottom) << "the thumb is drawn at the end of the track";
  // A small move of the thumb moves the position in proportion, both ways.
  driver.DragFromTo(Centre(after.thumb), POINT{Centre(after.thumb).x, Centre(after.thumb).y - 40});
  const int pos = GetScrollPos(window_, SB_VERT);
  EXPECT_GT(pos, 40);
  EXPECT_LT(pos, 90);
}

// The window's picture as its own painting left it, without the full repaint a snapshot makes: a pixel at a point
// of the screen.
COLORREF PaintedPixel(HWND window, POINT screen) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP old = SelectObject(dc, GetWindowPicture(window));
  const RECT frame = WindowRectOf(window);
  const COLORREF pixel = GetPixel(dc, screen.x - frame.left, screen.y - frame.top);
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixel;
}

// The pixels down the middle of the vertical bar's track, as the window's picture holds them now.
std::vector<COLORREF> TrackColumn(HWND window, const CScrollBarParts& parts) {
  std::vector<COLORREF> column;
  for (int y = parts.track.top; y < parts.track.bottom; ++y)
    column.push_back(PaintedPixel(window, POINT{Centre(parts.track).x, y}));
  return column;
}

// A window that scrolls redraws its bar's thumb where the position now puts it, whether a track click, an arrow or
// a drag moved it: the bar the window's own painting left equals the bar a full repaint draws.
TEST_F(WindowScrollBarTest, TheThumbIsRedrawnWhereTheWindowScrolled) {
  driver.Pump();
  const POINT trackBelow{Centre(Parts(true).track).x, Parts(true).track.bottom - 2};
  const struct {
    const char* what;
    std::function<void()> scroll;
  } kCases[] = {
      {"track click", [&] { driver.ClickAt(trackBelow); }},
      {"arrow click", [&] { driver.ClickAt(Centre(Parts(true).first)); }},
      {"drag", [&] {
         const POINT grab = Centre(Parts(true).thumb);
         driver.DragFromTo(grab, POINT{grab.x, grab.y - 40});
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const CScrollBarParts before = Parts(true);
    c.scroll();
    driver.Pump();
    const CScrollBarParts after = Parts(true);
    ASSERT_NE(after.thumb.top, before.thumb.top) << "the position did not move the thumb";
    const std::vector<COLORREF> painted = TrackColumn(window_, after);
    const CWindowPicture repainted(window_, "scrolled_bar.png");
    EXPECT_EQ(painted, TrackColumn(window_, after)) << "the bar shows the thumb where it stood before";
  }
}

// Two quick clicks on an arrow are two steps: the second, a double click on the frame, is no click the bar ignores.
TEST_F(WindowScrollBarTest, TwoQuickClicksOnAnArrowAreTwoSteps) {
  driver.DoubleClickAt(Centre(Parts(true).second));
  EXPECT_EQ(uitest::TakeLog(), (Log{"V LINEDOWN 21", "V ENDSCROLL 21", "V LINEDOWN 22", "V ENDSCROLL 22"}));
}

TEST_F(WindowScrollBarTest, AHeldArrowRepeatsUntilLetGo) {
  const POINT arrow = Centre(Parts(true).second);
  QueueMouseInput(WM_MOUSEMOVE, arrow);
  QueueMouseInput(WM_LBUTTONDOWN, arrow);
  // The release comes later, from a timer of its own, while the bar's loop holds the mouse.
  static POINT releaseAt;
  releaseAt = arrow;
  SetTimer(nullptr, 0, 900, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    QueueMouseInput(WM_LBUTTONUP, releaseAt);
  });
  driver.Pump();
  const Log log = uitest::TakeLog();
  ASSERT_GE(log.size(), 3u) << "at least one repeat after the first step";
  for (size_t i = 0; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "V LINEDOWN " + std::to_string(21 + i));
  EXPECT_EQ(log.back().rfind("V ENDSCROLL", 0), 0u);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A list box of 40 items that shows 8: its bar scrolls it, and its thumb stands where its first item says.
class ListBoxScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    parent_ = CreateWindow("#32770", "", WS_POPUP | WS_VISIBLE, 20, 20, 220, 200, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindow(WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, 10, 10,
                         150, 8 * 13 + 2, parent_, nullptr, nullptr, nullptr);
    ASSERT_NE(list_, nullptr);
    for (int i = 1; i <= 40; ++i) {
      const std::string text = "Konto " + std::to_string(1900 + i);
      SendMessage(list_, LB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(text.c_str())));
    }
  }
  void TearDown() override { uitest::ResetWindows(); }

  CScrollBarParts Parts() const {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(list_, SB_VERT, &info);
    CScrollBarParts parts = LayOutScrollBar(GetNonClientLayout(list_).verticalBar, true, info, true);
    const RECT window = WindowRectOf(list_);
    for (RECT* part : {&parts.first, &parts.second, &parts.track, &parts.thumb})
      OffsetRect(part, window.left, window.top);
    return parts;
  }
  int Top() const { return int(SendMessage(list_, LB_GETTOPINDEX, 0, 0)); }
  int Rows() const {
    RECT client{};
    GetClientRect(list_, &client);
    return client.bottom / int(SendMessage(list_, LB_GETITEMHEIGHT, 0, 0));
  }

  CUiDriver driver;
  HWND parent_ = nullptr;
  HWND list_ = nullptr;
};

TEST_F(ListBoxScrollBarTest, ArrowTrackAndThumbMoveTheListAndTheThumbFollows) {
  const CScrollBarParts atTop = Parts();
  ASSERT_FALSE(IsRectEmpty(&atTop.thumb)) << "the bar has a thumb for 40 items in a page of " << Rows();
  // The thumb's raised edge ends in a dark line at its bottom: the lowest dark pixel of the track's middle column
  // tells where the picture shows the thumb.
  POINT column{Centre(atTop.track).x, atTop.track.top};
  ScreenToClient(list_, &column);
  const int trackLength = atTop.track.bottom - atTop.track.top;
  const auto thumbBottom = [&](const CWindowPicture& picture) {
    int lowest = -1;
    for (int y = column.y; y < column.y + trackLength; ++y) {
      const COLORREF pixel = picture.At(list_, column.x, y);
      if (GetRValue(pixel) < 0x90 && GetGValue(pixel) < 0x90 && GetBValue(pixel) < 0x90) lowest = y - column.y;
    }
    return lowest;
  };
  {
    const CWindowPicture first(parent_, "listbox_bar_top.png");
    ASSERT_TRUE(first.Written());
    EXPECT_NEAR(thumbBottom(first), atTop.thumb.bottom - atTop.track.top - 1, 1) << "the thumb drawn at the top";
  }
  driver.ClickAt(Centre(atTop.second));
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), 1);
  driver.ClickAt(POINT{Centre(atTop.track).x, atTop.track.bottom - 2});
  EXPECT_EQ(Top(), 1 + Rows());
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), Top());
  driver.ClickAt(Centre(atTop.first));
  EXPECT_EQ(Top(), Rows());
  const CScrollBarParts middle = Parts();
  EXPECT_GT(middle.thumb.top, atTop.thumb.top) << "the thumb moved down with the list";
  driver.DragFromTo(Centre(middle.thumb), POINT{Centre(middle.thumb).x, middle.track.bottom + 20});
  EXPECT_EQ(Top(), 40 - Rows()) << "the thumb at the end shows the last page, full";
  const CScrollBarParts end = Parts();
  EXPECT_EQ(end.thumb.bottom, end.track.bottom);
  char text[32] = {};
  SendMessage(list_, LB_GETTEXT, WPARAM(Top()), LPARAM(reinterpret_cast<intptr_t>(text)));
  EXPECT_STREQ(text, ("Konto " + std::to_string(1900 + 41 - Rows())).c_str());
  // The picture shows the thumb where the position says: gone from the top, drawn at the end.
  const CWindowPicture last(parent_, "listbox_bar_end.png");
  ASSERT_TRUE(last.Written());
  EXPECT_TRUE(last.AnyDark(list_));
  EXPECT_NEAR(thumbBottom(last), trackLength - 1, 1) << "the thumb drawn at the end";
}

}  // namespace
