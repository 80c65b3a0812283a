// The hyperlink static (opening its target, colours, cursor) and the redraw cover (placement, no painting, the
// setting that switches it off).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/controls/appsupport.h"
#include "framework/controls/hyperlink.h"
#include "framework/controls/papp.h"
#include "framework/markup/redrawcover.h"
#include "platform/base/resources.h"
#include "platform/ui/cursor.h"
#include "tests/framework/markup/markup_fixture.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/scratchtree.h"

namespace {

constexpr int kLinkId = 500;

class HyperlinkTest : public ::testing::Test {
 protected:
  HyperlinkTest() : opener_(tree_.Root(), "xdg-open") {}
  void SetUp() override {
    markuptest::ResetWindows();
    template_ = markuptest::MakeTemplate(items_);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    markuptest::ResetWindows();
  }
  CStaticLink* Attach(const char* link) {
    auto* made = new CStaticLink(link, true);
    EXPECT_TRUE(made->SubclassDlgItem(kLinkId, &dialog_));
    return made;
  }
  void Click(CStaticLink* link) { link->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)); }

  CScratchTree tree_;
  CFakeProgram opener_;
  const DialogItemTemplate items_[1] = {{WC_STATIC, "https://example.se/hem", kLinkId, 5, 5, 100, 10, WS_VISIBLE}};
  DialogTemplate template_;
  CDialog dialog_;
};

TEST_F(HyperlinkTest, AnEmptyLinkOpensTheWindowTextAndTurnsVisited) {
  CStaticLink* link = Attach(nullptr);
  EXPECT_EQ(link->m_colour, CStaticLink::kUnvisited);
  Click(link);
  EXPECT_EQ(opener_.Arguments(true), "https://example.se/hem\n");
  EXPECT_EQ(link->m_colour, CStaticLink::kVisited);
}

TEST_F(HyperlinkTest, ATargetThatCannotBeOpenedBeepsAndStaysUnvisited) {
  CStaticLink* link = Attach("C:\\Saknas\\fil.pdf");
  const int beeps = GetMessageBeepCount();
  Click(link);
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(link->m_colour, CStaticLink::kUnvisited);
  EXPECT_FALSE(opener_.WasRun());
}

TEST_F(HyperlinkTest, TheLinkTakesTheMouseShowsTheHandAndIsDrawnInItsColour) {
  CStaticLink* link = Attach("https://example.se");
  EXPECT_EQ(link->SendMessage(WM_NCHITTEST), HTCLIENT);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(link->SendMessage(WM_SETCURSOR, WPARAM(reinterpret_cast<uintptr_t>(link->m_hWnd)), HTCLIENT), TRUE);
  EXPECT_EQ(GetSystemCursorId(GetCursor()), IDC_HAND);
  const markuptest::CPicture picture(dialog_.m_hWnd);
  bool blue = false;
  for (int y = 0; y < 14 && !blue; ++y)
    for (int x = 0; x < 60 && !blue; ++x) {
      const COLORREF pixel = picture.At(kLinkId, x, y);
      blue = GetBValue(pixel) > 150 && GetRValue(pixel) < 100 && GetGValue(pixel) < 100;
    }
  EXPECT_TRUE(blue);
}

constexpr StringResource kProductStrings[] = {{6, "KAXO Fjolmar"}};

class CCoverAppSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 6; }
  UINT GetProductNameId() override { return 6; }
  UINT GetAppTitleId() override { return 6; }
};

class RedrawCoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    markuptest::ResetWindows();
    AddStringTable(GetProgramModule(), kProductStrings);
    app_.m_pszProfileName = "C:\\FJOLMAR.INI";
    CNoRedraw::ForgetSetting();
    window_.CreateEx(0, "STATIC", "Under", WS_POPUP | WS_VISIBLE, 100, 100, 200, 80, nullptr, nullptr);
  }
  void TearDown() override {
    window_.DestroyWindow();
    CNoRedraw::ForgetSetting();
    markuptest::ResetWindows();
  }
  static HWND FindCover() {
    for (HWND top : ui::TopLevelWindows())
      if (markuptest::TextOf(top) == "#noredraw#") return top;
    return nullptr;
  }

  CScratchTree tree_;
  CPApp app_;
  CCoverAppSupport support_;
  CWnd window_;
};

TEST_F(RedrawCoverTest, TheCoverLiesOverTheWindowPaintsNothingAndUpdatesTheWindowWhenGone) {
  {
    CNoRedraw cover;
    cover.Cover(nullptr, &window_);
    const HWND shown = FindCover();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, cover.m_hWnd);
    RECT rect{};
    GetWindowRect(shown, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(rect.right - rect.left, 1200);
    EXPECT_EQ(rect.bottom - rect.top, 80);
    const DWORD style = DWORD(GetWindowLong(shown, GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_DISABLED);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLong(shown, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetParent(shown), nullptr);
    EXPECT_EQ(cover.SendMessage(WM_ERASEBKGND), 1);
    InvalidateRect(shown, nullptr, TRUE);
    UpdateWindow(shown);
    RECT due{};
    EXPECT_FALSE(GetUpdateRect(shown, &due, FALSE));  // validated without drawing
    window_.Invalidate();
  }
  EXPECT_EQ(FindCover(), nullptr);
  RECT due{};
  EXPECT_FALSE(GetUpdateRect(window_.m_hWnd, &due, FALSE));  // the covered window was updated at once
}

TEST_F(RedrawCoverTest, TheSettingOrMissingTargetsSwitchCoveringOff) {
  app_.WriteProfileInt("KAXO Fjolmar", "DisableNoRedraw", 1);
  CNoRedraw cover;
  cover.Cover(nullptr, &window_);
  EXPECT_EQ(FindCover(), nullptr);
  app_.WriteProfileInt("KAXO Fjolmar", "DisableNoRedraw", 0);
  cover.Cover(nullptr, &window_);
  EXPECT_EQ(FindCover(), nullptr);  // read once per run
  CNoRedraw::ForgetSetting();
  cover.Cover(nullptr, nullptr);
  EXPECT_EQ(FindCover(), nullptr);
  const RECT area{10, 20, 60, 40};
  cover.Cover(&area, nullptr);
  ASSERT_NE(FindCover(), nullptr);
  RECT rect{};
  GetWindowRect(FindCover(), &rect);
  EXPECT_EQ(rect.right - rect.left, 1050);
}

}  // namespace
