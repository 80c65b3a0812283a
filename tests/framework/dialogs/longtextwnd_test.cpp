// The scrolling text window: taking a placeholder's place, the scroll range, whole-line scrolling that stops at
// the ends, and the marked-up text drawn inside its margins.

#include "framework/dialogs/longtextwnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace {

constexpr int kPlaceholderId = 9002;
constexpr int kWidth = 300;
constexpr COLORREF kCream = RGB(255, 250, 205);

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? "\r\n" : "") + std::string("Rad ") + std::to_string(i);
  return text;
}

bool IsRed(COLORREF pixel) { return GetRValue(pixel) > 180 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90; }
bool IsDark(COLORREF pixel) { return GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100; }

// A parent window with a placeholder control, and the text window made in its place.
class TextWndTest : public ::testing::Test {
 protected:
  TextWndTest() {
    parent_ = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr, nullptr,
                             nullptr);
    CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE, 10, 12, kWidth, 200, parent_,
                   HMENU(uintptr_t(kPlaceholderId)), nullptr, nullptr);
  }
  ~TextWndTest() override {
    window_.reset();
    DestroyWindow(parent_);
  }

  CTextWnd& Make(const char* text, int margin = 2, COLORREF background = kCream, bool keepScrollBar = false) {
    window_ = std::make_unique<CTextWnd>(nullptr, background, margin, margin);
    window_->keepScrollBar = keepScrollBar;
    margin_ = margin;
    EXPECT_TRUE(window_->CreateInPlace(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CWnd::FromHandle(parent_), kPlaceholderId));
    window_->SetText(text);
    return *window_;
  }
  // Sizes the window so that the area inside the margins is page pixels high.
  void SetPageHeight(int page, int width = kWidth) {
    MoveWindow(window_->m_hWnd, 10, 12, width, page + 2 * margin_, TRUE);
  }
  int Range() const {
    int low = 0, high = 0;
    GetScrollRange(window_->m_hWnd, SB_VERT, &low, &high);
    return high;
  }
  int Position() const { return GetScrollPos(window_->m_hWnd, SB_VERT); }
  void Scroll(UINT code, int pos = 0) {
    SendMessage(window_->m_hWnd, WM_VSCROLL, MAKEWPARAM(code, WORD(pos)), 0);
  }

  HWND parent_ = nullptr;
  std::unique_ptr<CTextWnd> window_;
  int margin_ = 2;
};

TEST_F(TextWndTest, TakesThePlaceholdersPlaceAndIdOrAnEmptyRectangleWithoutOne) {
  const RECT placeholder = WindowRectOf(GetDlgItem(parent_, kPlaceholderId));
  CTextWnd& window = Make("Text");
  EXPECT_EQ(GetDlgItem(parent_, kPlaceholderId), window.m_hWnd);
  const RECT taken = WindowRectOf(window.m_hWnd);
  EXPECT_EQ(taken.left, placeholder.left);
  EXPECT_EQ(taken.top, placeholder.top);
  EXPECT_EQ(Width(taken), kWidth);
  EXPECT_EQ(Height(taken), 200);

  CTextWnd second(nullptr, kCream, 2, 2);
  EXPECT_TRUE(second.CreateInPlace(WS_CHILD, CWnd::FromHandle(parent_), 4711));
  EXPECT_EQ(Width(WindowRectOf(second.m_hWnd)), 0);
  EXPECT_EQ(Height(WindowRectOf(second.m_hWnd)), 0);
  EXPECT_EQ(GetDlgItem(parent_, 4711), second.m_hWnd);
}

TEST_F(TextWndTest, ScrollRangeIsTheHiddenTextInWholeLinesPlusOne) {
  const struct {
    int lines;
    int pageLines;
    int pageExtra;  // pixels beyond whole lines
    bool keepScrollBar;
    int rangeLines;  // the range in lines, or
    int rangePixels;  // in pixels when rangeLines is -1
  } cases[] = {
      {3, 5, 0, false, 0, 0},   // shorter than the page: no bar
      {3, 5, 0, true, -1, 1},   // the bar kept
      {6, 6, 0, false, 0, 0},   // exactly one page
      {7, 6, 0, false, 2, 0},   // one line hidden: ((L) / L + 1) lines
      {10, 6, 4, false, 4, 0},  // as 10 lines of 16 on a page of 100: 64
      {10, 6, 4, true, 4, 0},   // a longer range is kept as it is
  };
  for (const auto& c : cases) {
    const std::string text = Lines(c.lines);
    CTextWnd& window = Make(text.c_str(), 2, kCream, c.keepScrollBar);
    const int line = window.GetLineHeight();
    ASSERT_GT(line, 4);
    SetPageHeight(c.pageLines * line + c.pageExtra);
    EXPECT_EQ(window.GetPageHeight(), c.pageLines * line + c.pageExtra);
    const int expected = c.rangeLines >= 0 ? c.rangeLines * line : c.rangePixels;
    EXPECT_EQ(Range(), expected) << c.lines << " lines on " << c.pageLines << " + " << c.pageExtra;
  }
}

TEST_F(TextWndTest, LongLinesWrapInsideTheMarginsAndNeedRangeOnANarrowWindow) {
  std::string paragraph;
  for (int i = 0; i < 40; ++i) paragraph += "ord ";
  CTextWnd& window = Make(paragraph.c_str());
  const int line = window.GetLineHeight();
  SetPageHeight(2 * line, kWidth);
  const int narrow = Range();
  SetPageHeight(2 * line, 4 * kWidth);
  const int wide = Range();
  EXPECT_GT(narrow, 0);  // one text line, wrapped onto more than two
  EXPECT_LT(wide, narrow);
  EXPECT_EQ(narrow % line, 0);
}

TEST_F(TextWndTest, ScrollingMovesWholeLinesAndRefusesStepsPastTheEnds) {
  const std::string text = Lines(20);
  CTextWnd& window = Make(text.c_str());
  const int line = window.GetLineHeight();
  SetPageHeight(6 * line + 4);  // page step: 5 lines and 4 pixels, cut to 5 lines
  ASSERT_EQ(Range(), 14 * line);
  const struct {
    UINT code;
    int pos;  // pixels, for the thumb
    int expectedLines;
  } steps[] = {
      {SB_BOTTOM, 0, 14},   {SB_LINEDOWN, 0, 14},  // nothing below the bottom
      {SB_LINEUP, 0, 13},   {SB_TOP, 0, 0},        {SB_LINEUP, 0, 0},  // nothing above the top
      {SB_PAGEDOWN, 0, 5},  {SB_PAGEDOWN, 0, 10},  {SB_PAGEDOWN, 0, 10},  // 15 would pass the bottom
      {SB_LINEDOWN, 0, 11}, {SB_LINEDOWN, 0, 12},  {SB_LINEDOWN, 0, 13}, {SB_LINEDOWN, 0, 14},
      {SB_TOP, 0, 0},       {SB_THUMBPOSITION, -1, 3},  // three lines and 5 pixels, cut to three lines
      {SB_PAGEUP, 0, 3},    // would pass the top
      {SB_THUMBTRACK, 0, 3}, {SB_PAGEUP + 100, 0, 3},  // tracking and unknown codes do nothing
  };
  for (const auto& s : steps) {
    Scroll(s.code, s.pos == -1 ? 3 * line + 5 : s.pos);
    EXPECT_EQ(Position(), s.expectedLines * line) << s.code;
    EXPECT_EQ(window.GetScrollOffset(), s.expectedLines * line) << s.code;
  }
  SetPageHeight(6 * line + 5);  // a resize returns to the top
  EXPECT_EQ(window.GetScrollOffset(), 0);
  EXPECT_EQ(Position(), 0);
  Scroll(SB_LINEDOWN);
  window.SetText("Ny text");  // as does a new text
  EXPECT_EQ(window.GetScrollOffset(), 0);
  EXPECT_EQ(Range(), 0);
}

TEST_F(TextWndTest, KeysScrollAndTheArrowsAreTheWindows) {
  const std::string text = Lines(30);
  CTextWnd& window = Make(text.c_str());
  const int line = window.GetLineHeight();
  SetPageHeight(6 * line);
  EXPECT_EQ(SendMessage(window.m_hWnd, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_WANTARROWS));
  const struct {
    UINT key;
    int expectedLines;
  } keys[] = {{VK_DOWN, 1}, {VK_NEXT, 6}, {VK_UP, 5}, {VK_END, 25}, {VK_PRIOR, 20}, {VK_HOME, 0}, {'A', 0}};
  for (const auto& k : keys) {
    SendMessage(window.m_hWnd, WM_KEYDOWN, k.key, 0);
    EXPECT_EQ(window.GetScrollOffset(), k.expectedLines * line) << k.key;
  }
}

TEST_F(TextWndTest, LineDownAtTheBottomLeavesTheDrawnTextAndLineUpMovesItOneLine) {
  const std::string text = Lines(12);
  CTextWnd& window = Make(text.c_str(), 3, RGB(255, 255, 255));
  const int line = window.GetLineHeight();
  SetPageHeight(5 * line);
  Scroll(SB_BOTTOM);
  // The rows of the text area that hold dark pixels, read from a fresh snapshot (the window has one picture).
  auto darkRows = [&](const char* png) {
    const CWindowPicture picture(parent_, png);
    std::string rows;
    for (int y = 0; y < 5 * line + 6; ++y) {
      bool dark = false;
      for (int x = 0; x < 120 && !dark; ++x) dark = IsDark(picture.At(window.m_hWnd, x, y));
      rows += dark ? '#' : '.';
    }
    return rows;
  };
  const std::string before = darkRows("textwnd_bottom.png");
  Scroll(SB_LINEDOWN);
  const std::string still = darkRows("textwnd_bottom_again.png");
  Scroll(SB_LINEUP);
  const std::string after = darkRows("textwnd_line_up.png");
  EXPECT_NE(before.find('#'), std::string::npos);
  EXPECT_EQ(still, before);
  // One line up: every text row moves down by exactly one line (inside the margins), and a new line shows above.
  EXPECT_EQ(after.substr(3 + line, 4 * line), before.substr(3, 4 * line));
  EXPECT_NE(after.substr(3, line).find('#'), std::string::npos);
}

TEST_F(TextWndTest, MarkedUpTextIsDrawnInsideTheMarginsInBoldAndRed) {
  const int margin = 8;
  const char* text =
      "Rad ett\r\n@fFet rad@n\r\nFet rad\r\n@AR\xF6" "d rad@n\r\nRad fem\r\nRad sex\r\nRad sju\r\nRad \xE5tta\r\n"
      "Rad nio\r\nRad tio";
  CTextWnd& window = Make(text, margin, kCream);
  const int line = window.GetLineHeight();
  SetPageHeight(5 * line);
  Scroll(SB_LINEDOWN);  // "Rad ett" now lies over the top margin, where it must not show
  const CWindowPicture picture(parent_, "textwnd_markup.png");
  ASSERT_TRUE(picture.Written());
  const HWND w = window.m_hWnd;
  RECT client{};
  GetClientRect(w, &client);
  auto count = [&](int top, int bottom, int left, int right, bool (*test)(COLORREF)) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += test(picture.At(w, x, y)) ? 1 : 0;
    return n;
  };
  auto isBackground = [](COLORREF pixel) { return pixel == kCream; };
  const int bandWidth = int(client.right);
  // The margins hold only the background: above, below (the text goes on) and to the left.
  EXPECT_EQ(count(0, margin, 0, bandWidth, isBackground), margin * bandWidth);
  EXPECT_EQ(count(client.bottom - margin, client.bottom, 0, bandWidth, isBackground), margin * bandWidth);
  EXPECT_EQ(count(margin, client.bottom - margin, 0, margin, isBackground), (client.bottom - 2 * margin) * margin);
  // The bold line is drawn with more dark pixels than the same words in normal weight below it.
  const int bold = count(margin, margin + line, margin, 200, IsDark);
  const int normal = count(margin + line, margin + 2 * line, margin, 200, IsDark);
  EXPECT_GT(normal, 20);
  EXPECT_GT(bold, normal * 11 / 10);
  // The red line is red, and only it.
  EXPECT_GT(count(margin + 2 * line, margin + 3 * line, margin, 200, IsRed), 20);
  EXPECT_EQ(count(margin, margin + 2 * line, margin, 200, IsRed), 0);
  EXPECT_EQ(count(margin + 3 * line, margin + 4 * line, margin, 200, IsRed), 0);
}

TEST_F(TextWndTest, NoTextOrAnEmptyTextPaintsOnlyTheBackground) {
  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    CTextWnd& window = Make(text, 2, kCream);
    SetPageHeight(100);
    const CWindowPicture picture(parent_, "textwnd_empty.png");
    RECT client{};
    GetClientRect(window.m_hWnd, &client);
    int other = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) other += picture.At(window.m_hWnd, x, y) == kCream ? 0 : 1;
    EXPECT_EQ(other, 0) << (text ? "empty" : "null");
    if (text) {
      EXPECT_EQ(Range(), 0);  // measured: no height
    }
  }
}

TEST_F(TextWndTest, AnEmptyFontDrawsInArialAtEightPoints) {
  CTextWnd& small = Make("Text");
  EXPECT_STREQ(small.fontName, "Arial");
  EXPECT_EQ(small.fontSize, 8);
  const int eightPoints = small.GetLineHeight();
  window_ = std::make_unique<CTextWnd>(nullptr, kCream, 2, 2);
  std::strcpy(window_->fontName, "Arial");
  window_->fontSize = 16;
  ASSERT_TRUE(window_->CreateInPlace(WS_CHILD, CWnd::FromHandle(parent_), 4712));
  window_->SetText("Text");
  EXPECT_GT(window_->GetLineHeight(), eightPoints * 3 / 2);
}

}  // namespace
