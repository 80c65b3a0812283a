// Panes of the main window's status bar fitted to their texts.

#include "framework/dialogs/appsupportstatus.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/controls/papp.h"
#include "platform/appfw/statusbar.h"
#include "platform/ui/windowimpl.h"

namespace {

const UINT kIndicators[] = {0, 101, 102, 103};

class StatusPaneTest : public ::testing::Test {
 protected:
  StatusPaneTest() {
    frame_.CreateEx(0, "Static", "Zelko Fjolmar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    bar_.Create(&frame_);
    bar_.SetIndicators(kIndicators, 4);
    app_.m_pMainWnd = &frame_;
  }
  ~StatusPaneTest() override {
    app_.m_pMainWnd = nullptr;
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
  }

  int Width(int pane) const {
    UINT id = 0, style = 0;
    int width = -1;
    bar_.GetPaneInfo(pane, id, style, width);
    return width;
  }

  CPApp app_;
  CWnd frame_;
  CStatusBar bar_;
};

TEST_F(StatusPaneTest, PaneFitsItsTextAndKeepsItsWidthForAnEmptyText) {
  SetStatusPaneText(1, "Kundnummer 123456");
  const int wide = Width(1);
  EXPECT_GT(wide, 2);
  EXPECT_STREQ(bar_.GetPaneText(1), "Kundnummer 123456");
  SetStatusPaneText(1, "Kund 1");
  const int narrow = Width(1);
  EXPECT_LT(narrow, wide);
  EXPECT_GT(narrow, 2);
  SetStatusPaneText(1, "");
  EXPECT_EQ(Width(1), narrow);
  EXPECT_STREQ(bar_.GetPaneText(1), "");
  SetStatusPaneText(1, nullptr);
  EXPECT_EQ(Width(1), narrow);
  // A pane the bar does not have changes nothing.
  SetStatusPaneText(9, "x");
  EXPECT_EQ(Width(2), 0);
}

TEST_F(StatusPaneTest, ResetPaneKeepsItsIdWithoutBordersOrWidth) {
  SetStatusPaneText(2, "Version 2026.1");
  ResetStatusPane(2);
  UINT id = 0, style = 0;
  int width = -1;
  bar_.GetPaneInfo(2, id, style, width);
  EXPECT_EQ(id, 102u);
  EXPECT_EQ(style, SBPS_NOBORDERS);
  EXPECT_EQ(width, 0);
}

TEST_F(StatusPaneTest, NothingWithoutAMainWindow) {
  app_.m_pMainWnd = nullptr;
  SetStatusPaneText(1, "Kundnummer 123456");
  EXPECT_EQ(Width(1), 0);
  EXPECT_STREQ(bar_.GetPaneText(1), "");
}

}  // namespace
