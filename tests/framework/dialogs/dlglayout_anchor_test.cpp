#include <gtest/gtest.h>

#include "framework/dialogs/anchorlayout.h"
#include "tests/framework/dialogs/dlglayout_kit.h"

namespace {

using dlglayout::Height;
using dlglayout::LayoutDialog;
using dlglayout::Width;

constexpr int kList = 100, kOk = 101, kFixed = 102, kCombo = 103, kAbsent = 104;
const AnchorEntry kTable[] = {{kList, 1, 1}, {kOk, -1, -1}, {kFixed, 0, 0}, {kCombo, 1, -1}, {kAbsent, -1, -1},
                              {-1, 0, 0}};

// A 300 x 200 dialog (no frame) with a stretching list, a button in the bottom-right corner, a fixed static and a
// combo box that stretches to the right and follows the bottom.
struct AnchoredDialog {
  LayoutDialog dialog{WS_POPUP};
  AnchoredDialog() {
    dialog.AddChild("ListBox", kList, 10, 10, 280, 120);
    dialog.AddChild("Button", kOk, 210, 160, 80, 30);
    dialog.AddChild("Static", kFixed, 10, 160, 50, 20);
    dialog.AddChild("ComboBox", kCombo, 70, 140, 120, 100, CBS_DROPDOWNLIST);
    EXPECT_TRUE(dialog.anchors.SetTable(dialog.hwnd(), kTable, -1, -1));
  }
};

TEST(AnchorLayout, ControlsFollowTheEdgesWhenGrowingAndStayAtTheirRecordedPlaceWhenShrinking) {
  struct Case {
    int width, height;
    RECT list, ok, combo;
  };
  const Case cases[] = {
      {300, 200, {10, 10, 290, 130}, {210, 160, 290, 190}, {70, 140, 190, 240}},   // as recorded
      {400, 260, {10, 10, 390, 190}, {310, 220, 390, 250}, {70, 200, 290, 300}},   // grown: gaps kept
      {200, 120, {10, 10, 290, 130}, {210, 160, 290, 190}, {70, 140, 190, 240}},   // shrunk: clamped to record
      {350, 150, {10, 10, 340, 130}, {260, 160, 340, 190}, {70, 140, 240, 240}},   // wider but lower
  };
  AnchoredDialog fixture;
  LayoutDialog& dialog = fixture.dialog;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    dialog.SizeClient(c.width, c.height);
    const RECT list = dialog.ChildRect(kList), ok = dialog.ChildRect(kOk), field = dialog.ChildRect(kCombo);
    RECT combo{};
    SendMessage(GetDlgItem(dialog.hwnd(), kCombo), CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&combo));
    MapWindowPoints(nullptr, dialog.hwnd(), reinterpret_cast<POINT*>(&combo), 2);
    EXPECT_TRUE(EqualRect(&list, &c.list)) << list.left << "," << list.top << "," << list.right << "," << list.bottom;
    EXPECT_TRUE(EqualRect(&ok, &c.ok)) << ok.left << "," << ok.top << "," << ok.right << "," << ok.bottom;
    // The combo box keeps the list that drops from it: the field and its list stay 100 high, the window is the
    // field alone.
    EXPECT_EQ(field.top, combo.top);
    EXPECT_LT(field.bottom - field.top, 30);
    EXPECT_TRUE(EqualRect(&combo, &c.combo)) << combo.left << "," << combo.top << "," << combo.right << ","
                                             << combo.bottom;
    const RECT fixed = dialog.ChildRect(kFixed);
    EXPECT_EQ(10, fixed.left);
    EXPECT_EQ(160, fixed.top);
  }
}

TEST(AnchorLayout, BottomAnchorIsSuspendedWhileTheVerticalScrollBarShows) {
  AnchoredDialog fixture;
  LayoutDialog& dialog = fixture.dialog;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = 400;
  info.nPage = 200;
  SetScrollInfo(dialog.hwnd(), SB_VERT, &info, FALSE);
  ASSERT_TRUE(GetWindowLong(dialog.hwnd(), GWL_STYLE) & WS_VSCROLL);
  SetScrollPos(dialog.hwnd(), SB_VERT, 30, FALSE);
  dialog.SizeClient(400, 260);
  // Right anchoring goes on; the bottom-anchored button keeps its recorded top, shifted by the scroll position.
  RECT ok = dialog.ChildRect(kOk);
  EXPECT_EQ(310, ok.left);
  EXPECT_EQ(160 - 30, ok.top);
  // The stretching list keeps its recorded height while the bar shows.
  EXPECT_EQ(10 + 120, dialog.ChildRect(kList).bottom);

  info.nMax = 0;  // the bar goes; anchoring to the bottom comes back
  SetScrollInfo(dialog.hwnd(), SB_VERT, &info, FALSE);
  ASSERT_FALSE(GetWindowLong(dialog.hwnd(), GWL_STYLE) & WS_VSCROLL);
  dialog.anchors.Layout(dialog.hwnd());
  ok = dialog.ChildRect(kOk);
  EXPECT_EQ(dialog.Client().bottom - 10, ok.bottom);
}

TEST(AnchorLayout, TableIsSetOnceAndTheClientIsTheReferenceWithoutSizes) {
  LayoutDialog dialog(WS_POPUP);
  dialog.AddChild("Button", kOk, 210, 160, 80, 30);
  const AnchorEntry table[] = {{kOk, -1, -1}, {-1, 0, 0}};
  EXPECT_FALSE(dialog.anchors.SetTable(dialog.hwnd(), nullptr, -1, -1));
  EXPECT_TRUE(dialog.anchors.SetTable(dialog.hwnd(), table, 250, -1));  // one size -1: both are
  int right = 0, bottom = 0;
  ASSERT_TRUE(dialog.anchors.GetRecord(kOk, &right, &bottom, nullptr));
  EXPECT_EQ(10, right);
  EXPECT_EQ(10, bottom);
  const int relayouts = dialog.relayouts;
  EXPECT_FALSE(dialog.anchors.SetTable(dialog.hwnd(), table, 500, 500));  // the current table: nothing
  EXPECT_EQ(relayouts, dialog.relayouts);
  ASSERT_TRUE(dialog.anchors.GetRecord(kOk, &right, nullptr, nullptr));
  EXPECT_EQ(10, right);
}

TEST(AnchorLayout, ScrollingDialogRecordsItsContentsAsDesigned) {
  LayoutDialog dialog(WS_POPUP, 300, 200);
  dialog.AddChild("Button", kOk, 210, 360 - 50, 80, 30);  // at 360 in contents scrolled by 50
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = 400;
  info.nPage = 200;
  info.nPos = 50;
  SetScrollInfo(dialog.hwnd(), SB_VERT, &info, FALSE);
  const AnchorEntry table[] = {{kOk, -1, -1}, {-1, 0, 0}};
  dialog.anchors.SetTable(dialog.hwnd(), table, -1, -1);
  int bottom = 0;
  RECT rect{};
  ASSERT_TRUE(dialog.anchors.GetRecord(kOk, nullptr, &bottom, &rect));
  EXPECT_EQ(360, rect.top);
  EXPECT_EQ(400 - 390, bottom);  // to the bottom of the contents, not of the part that shows
  info.nMax = 0;  // the bar goes and the dialog is made as tall as its contents: the button keeps its place
  SetScrollInfo(dialog.hwnd(), SB_VERT, &info, FALSE);
  dialog.SizeClient(300, 400);
  EXPECT_EQ(360, dialog.ChildRect(kOk).top);
}

TEST(AnchorLayout, ReferenceSizeGivesTheGaps) {
  LayoutDialog dialog(WS_POPUP);
  dialog.AddChild("Button", kOk, 210, 160, 80, 30);
  const AnchorEntry table[] = {{kOk, -1, -1}, {-1, 0, 0}};
  dialog.anchors.SetTable(dialog.hwnd(), table, 320, 230);
  int right = 0, bottom = 0;
  ASSERT_TRUE(dialog.anchors.GetRecord(kOk, &right, &bottom, nullptr));
  EXPECT_EQ(30, right);
  EXPECT_EQ(40, bottom);
}

TEST(AnchorLayout, ASecondTableIsRecordedForItself) {
  LayoutDialog dialog(WS_POPUP);
  dialog.AddChild("Button", kOk, 210, 160, 80, 30);
  dialog.AddChild("ListBox", kList, 10, 10, 280, 120);
  const AnchorEntry first[] = {{kOk, -1, -1}, {-1, 0, 0}};
  const AnchorEntry second[] = {{kList, 1, 1}, {kOk, -1, 0}, {-1, 0, 0}};
  dialog.anchors.SetTable(dialog.hwnd(), first, -1, -1);
  dialog.anchors.SetTable(dialog.hwnd(), second, -1, -1);
  int right = -5, bottom = -5;
  ASSERT_TRUE(dialog.anchors.GetRecord(kList, &right, &bottom, nullptr));
  EXPECT_EQ(10, right);
  EXPECT_EQ(70, bottom);
  dialog.SizeClient(400, 300);
  EXPECT_EQ(390, dialog.ChildRect(kList).right);
  EXPECT_EQ(160, dialog.ChildRect(kOk).top);  // not anchored vertically any more
}

TEST(AnchorLayout, LayoutAskedForDuringTheScrollBarUpdateHappensOnceAfterIt) {
  AnchoredDialog fixture;
  LayoutDialog& dialog = fixture.dialog;
  dialog.PumpRelayouts();
  SetScrollUpdateInProgress(true);
  dialog.SizeClient(400, 260);
  dialog.anchors.Layout(dialog.hwnd());
  EXPECT_EQ(210, dialog.ChildRect(kOk).left);  // deferred
  EXPECT_EQ(1, dialog.PumpRelayouts());         // one posted relayout, which clears the flag and lays out
  EXPECT_FALSE(IsScrollUpdateInProgress());
  EXPECT_EQ(310, dialog.ChildRect(kOk).left);
}

TEST(AnchorLayout, RecordAdjustersChangeOneKnownControl) {
  AnchoredDialog fixture;
  CAnchorLayout& anchors = fixture.dialog.anchors;
  RECT rect{};
  anchors.AddToBottomGap(kOk, 5);
  anchors.MoveRecordedRect(kOk, 7);
  anchors.AddToRecordedHeight(kList, 9);
  anchors.AddToBottomGap(999, 5);  // not in the table: ignored
  int bottom = 0;
  ASSERT_TRUE(anchors.GetRecord(kOk, nullptr, &bottom, &rect));
  EXPECT_EQ(10 + 5, bottom);
  EXPECT_EQ(167, rect.top);
  EXPECT_EQ(197, rect.bottom);
  ASSERT_TRUE(anchors.GetRecord(kList, nullptr, nullptr, &rect));
  EXPECT_EQ(139, rect.bottom);

  int right = 0;
  EXPECT_FALSE(anchors.GetRecord(999, &right, &bottom, nullptr));
  EXPECT_EQ(-1, right);
  EXPECT_EQ(-1, bottom);
  const RECT delta{1, 2, 3, 4};
  EXPECT_TRUE(anchors.SetRecord(kOk, 1, 1, &delta, true));
  ASSERT_TRUE(anchors.GetRecord(kOk, &right, &bottom, &rect));
  EXPECT_EQ(11, right);
  EXPECT_EQ(16, bottom);
  EXPECT_EQ(211, rect.left);
  EXPECT_TRUE(anchors.SetRecord(kOk, 3, 4, nullptr, false));
  ASSERT_TRUE(anchors.GetRecord(kOk, &right, &bottom, &rect));
  EXPECT_EQ(3, right);
  EXPECT_EQ(211, rect.left);  // no rectangle given: kept
  EXPECT_FALSE(anchors.SetRecord(999, 1, 1, nullptr, false));

  anchors.Clear();  // as at WM_NCDESTROY
  EXPECT_FALSE(anchors.GetRecord(kOk, &right, nullptr, nullptr));
  anchors.AddToBottomGap(kOk, 5);  // before recording: nothing
  EXPECT_FALSE(anchors.IsRecorded());
}

}  // namespace
