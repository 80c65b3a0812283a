// The dotted static: a text too long for its control ends in " ..." and grows back when the control widens.

#include "framework/markup/staticdots.h"

#include <gtest/gtest.h>

#include "platform/appfw/dialog.h"
#include "platform/gdi/text.h"
#include "tests/framework/markup/markup_fixture.h"

namespace {

constexpr int kPath = 700;
constexpr char kLongPath[] = "C:\\Users\\Eva\\Documents\\Fjolmar\\Bokslut 2012\\Exempel AB\\Underlag\\Verifikationer";

class StaticDotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    markuptest::ResetWindows();
    const DialogItemTemplate items[] = {{WC_STATIC, kLongPath, kPath, 5, 5, 60, 10, WS_VISIBLE}};
    template_ = markuptest::MakeTemplate(items);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
    ASSERT_TRUE(dots_.Attach(&dialog_, kPath));
  }
  void TearDown() override { markuptest::ResetWindows(); }
  CString Shown() const { return markuptest::TextOf(dots_.m_hWnd); }
  int Width(const CString& text) const {
    const CString fitted = FitTextWithDots(dialog_.m_hWnd, text, 100000);
    const HDC dc = ::GetDC(dialog_.m_hWnd);
    const HFONT old = SelectObject(dc, reinterpret_cast<HFONT>(dialog_.SendMessage(WM_GETFONT)));
    SIZE size{};
    GetTextExtentPoint32A(dc, fitted, fitted.GetLength(), &size);
    SelectObject(dc, old);
    ::ReleaseDC(dialog_.m_hWnd, dc);
    return size.cx;
  }
  int ControlWidth() const {
    RECT rect{};
    dots_.GetWindowRect(&rect);
    return rect.right - rect.left;
  }

  DialogTemplate template_;
  CDialog dialog_;
  CPStaticDots dots_;
};

TEST_F(StaticDotsTest, ALongTextEndsInDotsAndGrowsBackWhenTheControlWidens) {
  const CString shown = Shown();
  EXPECT_EQ(shown.Right(4), " ...");
  EXPECT_EQ(CString(kLongPath).Left(shown.GetLength() - 4), shown.Left(shown.GetLength() - 4));
  EXPECT_LE(Width(shown), ControlWidth());
  // One more character would not fit.
  EXPECT_GT(Width(CString(kLongPath).Left(shown.GetLength() - 3) + " ..."), ControlWidth());
  EXPECT_EQ(dots_.GetFullText(), kLongPath);

  dots_.MoveWindow(5, 5, Width(kLongPath) + 2, 16);
  EXPECT_EQ(Shown(), kLongPath);
  dots_.MoveWindow(5, 5, 40, 16);
  EXPECT_EQ(Shown().Right(4), " ...");
  EXPECT_LT(Shown().GetLength(), shown.GetLength());
}

TEST_F(StaticDotsTest, ShortTextsStayAndAControlNarrowerThanTheDotsShowsOnlyThem) {
  dots_.SetText("C:\\");
  EXPECT_EQ(Shown(), "C:\\");
  dots_.MoveWindow(5, 5, 2, 16);
  dots_.SetText(kLongPath);
  EXPECT_EQ(Shown(), " ...");
  EXPECT_FALSE(CPStaticDots().Attach(&dialog_, 12345));
}

}  // namespace
