// Markup areas in a dialog: which statics become areas and how their captions change, collapsing and expanding
// with the controls inside and below, requests for contained controls, quick help and the initial state.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/anchorlayout.h"
#include "framework/dialogs/pdialog.h"
#include "platform/ui/input.h"
#include "platform/ui/rect.h"
#include "tests/framework/markup/markup_fixture.h"

namespace {

using markuptest::CMarkupDialog;
using markuptest::RectIn;
using markuptest::TextOf;

constexpr DWORD kVisible = WS_VISIBLE;
constexpr int kArea = 400, kEdit = 401, kButton = 402, kBelow = 403, kBeside = 404, kOtherColumn = 405;

const DialogItemTemplate kAreaItems[] = {
    {WC_EDIT, "", kEdit, 20, 20, 60, 12, kVisible | WS_TABSTOP},
    {WC_STATIC, "#AREA &Rubrik", kArea, 5, 5, 100, 60, kVisible},
    {WC_BUTTON, "&Knapp", kButton, 20, 40, 60, 14, kVisible | WS_TABSTOP},
    {WC_BUTTON, "Under", kBelow, 5, 80, 60, 14, kVisible},
    {WC_BUTTON, "Bredvid", kBeside, 150, 20, 60, 14, kVisible},
    {WC_BUTTON, "Annan kolumn", kOtherColumn, 150, 80, 60, 14, kVisible},
};

class MarkupAreaTest : public ::testing::Test {
 protected:
  void SetUp() override { markuptest::ResetWindows(); }
  void TearDown() override {
    dialog_.reset();
    markuptest::ResetWindows();
  }

  void Open(std::span<const DialogItemTemplate> items, const std::function<void(CMarkupDialog&)>& prepare = {}) {
    template_ = markuptest::MakeTemplate(items);
    dialog_ = std::make_unique<CMarkupDialog>();
    if (prepare) prepare(*dialog_);
    ASSERT_TRUE(dialog_->CreateIndirect(&template_));
  }
  HWND Dialog() const { return dialog_->m_hWnd; }
  HWND Item(int id) const { return GetDlgItem(Dialog(), id); }
  CPArea* Area(int id) const { return CPDialogMarkup::GetArea(*dialog_, id); }
  bool Shown(int id) const { return (GetWindowLong(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }

  DialogTemplate template_;
  std::unique_ptr<CMarkupDialog> dialog_;
};

TEST_F(MarkupAreaTest, AreaCaptionsGetTheToggleAndAFrameUnlessBare) {
  const DialogItemTemplate items[] = {
      {WC_STATIC, "#AREAX", 410, 5, 5, 60, 10, kVisible},
      {WC_STATIC, "#AREA", 411, 80, 5, 60, 10, kVisible},
      {WC_BUTTON, "Nedanf\xF6r", 412, 80, 50, 60, 14, kVisible},
      {WC_STATIC, "#AREA Rubrik", 413, 150, 5, 60, 10, kVisible},
      {WC_STATIC, "#AREA{b:Rubrik}", 414, 220, 5, 60, 10, kVisible},
      {WC_STATIC, "Vanlig", 415, 5, 150, 60, 10, kVisible},
  };
  Open(items);
  struct Case {
    int id;
    const char* caption;
    int frame;
  };
  const Case cases[] = {
      {410, "#AREAX", 0},
      {411, "#AREA", 0},
      {413, "#AREA{B:{fm11:6} } Rubrik", 3},
      {414, "#AREA{b:{fm11:6}Rubrik}", 3},
  };
  const RECT frame{0, 0, 10, 10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(CPDialogMarkup::IsArea(*dialog_, c.id));
    EXPECT_EQ(TextOf(Item(c.id)), c.caption);
    EXPECT_EQ(CPDialogMarkup::DrawAreaFrames(*dialog_, c.id, nullptr, frame), c.frame);
  }
  EXPECT_FALSE(CPDialogMarkup::IsArea(*dialog_, 415));
  EXPECT_EQ(CPDialogMarkup::DrawAreaFrames(*dialog_, 415, nullptr, frame), 0);
  // The bare "#AREA" reaches down to the next control below it.
  EXPECT_EQ(RectIn(Dialog(), 411).bottom, RectIn(Dialog(), 412).top);
  // Only an area with a header of its own got a toggle button.
  EXPECT_NE(CPDialogMarkup::GetTextLinkedCtrl(*dialog_, 413, 0), 0);
  EXPECT_EQ(CPDialogMarkup::GetTextLinkedCtrl(*dialog_, 411, 0), 0);
}

TEST_F(MarkupAreaTest, CollapsingHidesTheInsideAndMovesWhatLiesBelowAndTogglingBackRestoresAll) {
  Open(kAreaItems);
  CPArea* area = Area(kArea);
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->IsExpanded());
  EXPECT_EQ(CPDialogMarkup::FindAreaOfControl(*dialog_, kEdit), area);
  EXPECT_EQ(CPDialogMarkup::FindAreaOfControl(*dialog_, kBelow), nullptr);
  // The area and its header button come before the controls inside it, though the template had them later.
  const HWND header = Item(CPDialogMarkup::GetTextLinkedCtrl(*dialog_, kArea, 0));
  EXPECT_EQ(GetWindow(Dialog(), GW_CHILD), header);
  EXPECT_EQ(GetWindow(header, GW_HWNDNEXT), Item(kArea));
  EXPECT_EQ(GetWindow(Item(kArea), GW_HWNDNEXT), Item(kEdit));
  const int ids[] = {kArea, kEdit, kButton, kBelow, kBeside, kOtherColumn};
  std::map<int, RECT> before;
  for (int id : ids) before[id] = RectIn(Dialog(), id);

  CPDialogMarkup::RecalcArea(*dialog_, kArea, 0);
  EXPECT_FALSE(area->IsExpanded());
  EXPECT_FALSE(Shown(kEdit));
  EXPECT_FALSE(Shown(kButton));
  EXPECT_EQ(TextOf(Item(kButton)), "\x01Knapp");  // its mnemonic no longer works
  const RECT collapsed = RectIn(Dialog(), kArea);
  const int delta = (before[kArea].bottom - before[kArea].top) - (collapsed.bottom - collapsed.top);
  EXPECT_GT(delta, 0);
  EXPECT_GT(collapsed.bottom, collapsed.top);  // the header line stays
  EXPECT_EQ(RectIn(Dialog(), kBelow).top, before[kBelow].top - delta);
  // The band holds a control to the right: the other column is left alone.
  EXPECT_EQ(RectIn(Dialog(), kBeside).top, before[kBeside].top);
  EXPECT_EQ(RectIn(Dialog(), kOtherColumn).top, before[kOtherColumn].top);
  EXPECT_EQ(dialog_->layouts, std::vector<std::string>{"400 closed"});
  auto* toggle = dynamic_cast<CPTextButton*>(
      CWnd::FromHandlePermanent(Item(CPDialogMarkup::GetTextLinkedCtrl(*dialog_, kArea, 0))));
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->GetCaption(), "{fm11:4} ");

  // The header button toggles it back.
  toggle->SendMessage(PWM_CTRL_COMMAND, MakeCtrlWParam(BN_CLICKED, toggle->GetDlgCtrlID()),
                      LPARAM(reinterpret_cast<intptr_t>(toggle->m_hWnd)));
  EXPECT_TRUE(area->IsExpanded());
  EXPECT_TRUE(area->userOverride);
  EXPECT_EQ(toggle->GetCaption(), "{fm11:6} ");
  for (int id : ids) {
    SCOPED_TRACE(id);
    const RECT now = RectIn(Dialog(), id);
    EXPECT_TRUE(EqualRect(&now, &before[id]));
  }
  EXPECT_TRUE(Shown(kEdit));
  EXPECT_TRUE(Shown(kButton));
  EXPECT_EQ(TextOf(Item(kButton)), "&Knapp");
  EXPECT_EQ(GetFocus(), Item(kEdit));  // the area's first control
}

TEST_F(MarkupAreaTest, RequestsForInsideControlsWaitWhileTheAreaIsClosed) {
  Open(kAreaItems);
  CPDialogMarkup::ShowControlEx(*dialog_, kEdit, FALSE);  // hidden before collapsing
  CPDialogMarkup::RecalcArea(*dialog_, kArea, 0);
  const int disable[] = {kButton, -1};
  CPDialogMarkup::EnableControlsEx(*dialog_, disable, FALSE);  // disabled while closed
  CPDialogMarkup::ShowControlEx(*dialog_, kButton, TRUE);      // shown while closed: stays hidden for now
  EXPECT_FALSE(Shown(kButton));
  CPDialogMarkup::RecalcArea(*dialog_, kArea, 1);
  EXPECT_FALSE(Shown(kEdit));
  EXPECT_TRUE(Shown(kButton));
  EXPECT_FALSE(IsWindowEnabled(Item(kButton)));
  // Outside any area the dialog's own operations act at once.
  CPDialogMarkup::EnableControlEx(*dialog_, kBelow, FALSE);
  EXPECT_FALSE(IsWindowEnabled(Item(kBelow)));
}

TEST_F(MarkupAreaTest, StaticsWithoutIdsGetDistinctFreeIdsOnceAnAreaExists) {
  const DialogItemTemplate items[] = {
      {WC_STATIC, "#AREA Rubrik", -1, 5, 5, 100, 30, kVisible},
      {WC_STATIC, "Ett", -1, 5, 50, 60, 10, kVisible},
      {WC_STATIC, "Tv\xE5", -1, 5, 70, 60, 10, kVisible},
  };
  Open(items);
  std::set<int> ids;
  for (HWND child = GetWindow(Dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    EXPECT_GE(GetDlgCtrlID(child), 20001);
    ids.insert(GetDlgCtrlID(child));
  }
  EXPECT_EQ(ids.size(), 4u);  // three statics and the area's toggle button
}

TEST_F(MarkupAreaTest, AreasAreMadeLowestFirstAndTakeTheirStateFromTheDialog) {
  const DialogItemTemplate items[] = {
      {WC_STATIC, "#AREA A", 420, 5, 5, 60, 20, kVisible},
      {WC_STATIC, "#AREA B", 421, 80, 5, 60, 20, kVisible},
      {WC_STATIC, "#AREA C", 422, 5, 60, 60, 20, kVisible},
      {WC_STATIC, "{qh:Hj\xE4lp}", 423, 150, 5, 60, 20, kVisible},
      {WC_BUTTON, "Under", 424, 150, 40, 60, 14, kVisible},
  };
  Open(items, [](CMarkupDialog& dialog) {
    dialog.startExpanded[421] = FALSE;
    dialog.bound[422].SetNull();  // a stored value without a state takes the dialog's answer
    dialog.bound[420].SetValue(0);
  });
  EXPECT_EQ(dialog_->queried, (std::vector<int>{422, 420, 421, 423}));
  EXPECT_FALSE(Area(420)->IsExpanded());  // its stored value says closed
  EXPECT_FALSE(Area(421)->IsExpanded());
  EXPECT_TRUE(Area(422)->IsExpanded());
  EXPECT_EQ(int(dialog_->bound[422]), 1);
  // Quick help is off: the quick-help area is closed and hidden.
  EXPECT_FALSE(Area(423)->IsExpanded());
  EXPECT_FALSE(Shown(423));
  EXPECT_TRUE(CPDialogMarkup::HasQuickHelp(*dialog_));
  CPDialogMarkup::RecalcArea(*dialog_, 420, -1);
  EXPECT_EQ(int(dialog_->bound[420]), 1);
}

TEST_F(MarkupAreaTest, QuickHelpShowsWhenTheDialogEnablesIt) {
  const DialogItemTemplate items[] = {
      {WC_STATIC, "{qh:Hj\xE4lp}", 423, 5, 5, 60, 20, kVisible},
      {WC_BUTTON, "Under", 424, 5, 40, 60, 14, kVisible},
  };
  Open(items, [](CMarkupDialog& dialog) { dialog.quickHelp = TRUE; });
  EXPECT_TRUE(Area(423)->IsExpanded());
  EXPECT_TRUE(Shown(423));
  EXPECT_EQ(RectIn(Dialog(), 423).bottom, RectIn(Dialog(), 424).top);  // reaches down to the next control
  dialog_->quickHelp = FALSE;
  CPDialogMarkup::ShowQuickHelp(*dialog_, 423);
  EXPECT_FALSE(Shown(423));
  EXPECT_EQ(RectIn(Dialog(), 424).top, RectIn(Dialog(), 423).bottom);  // it collapsed completely
  EXPECT_EQ(RectIn(Dialog(), 423).top, RectIn(Dialog(), 423).bottom);
}

TEST_F(MarkupAreaTest, AlternatingPairAndHeaderText) {
  const DialogItemTemplate items[] = {
      {WC_STATIC, "#AREA Rubrik", kArea, 5, 5, 150, 60, kVisible},
      {WC_BUTTON, "Uppe", 430, 100, 6, 40, 10, kVisible},
      {WC_BUTTON, "Nere", 431, 20, 40, 40, 14, kVisible},
  };
  Open(items);
  const RECT upper = RectIn(Dialog(), 430), lower = RectIn(Dialog(), 431);
  EXPECT_EQ(CPDialogMarkup::SetAreaAlternates(*dialog_, kArea, 430, 431, true), TRUE);
  // Open: the first control shows in the lower place.
  EXPECT_TRUE(Shown(430));
  EXPECT_FALSE(Shown(431));
  EXPECT_EQ(RectIn(Dialog(), 430).top, lower.top);
  EXPECT_EQ(CPDialogMarkup::SetAreaAlternates(*dialog_, kArea, 430, 431, true), 0);  // only one pair
  CPDialogMarkup::RecalcArea(*dialog_, kArea, 0);
  EXPECT_EQ(RectIn(Dialog(), 430).top, upper.top);  // closed: in the header
  EXPECT_TRUE(Shown(430));

  CPDialogMarkup::SetAreaText(*dialog_, kArea, "Ny");
  auto* toggle = dynamic_cast<CPTextButton*>(
      CWnd::FromHandlePermanent(Item(CPDialogMarkup::GetTextLinkedCtrl(*dialog_, kArea, 0))));
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->GetCaption(), "{fm11:4}Ny");
}

}  // namespace

namespace {

constexpr int kAbove = 440;

// A framework dialog with a resize table: collapsing an area corrects the recorded layout.
class CAnchoredDialog : public CPDialog {
 public:
  BOOL OnInitDialog() override {
    CPDialog::OnInitDialog();
    SetResizeTable(kTable);
    CPDialogMarkup::ConvertAtInit(*this);
    CPDialogMarkup::ConvertMarkupControls(*this);
    return TRUE;
  }
  static constexpr AnchorEntry kTable[] = {{kAbove, 0, 0}, {kArea, 0, 0}, {kBelow, 0, 0}, {-1, 0, 0}};
};

const DialogItemTemplate kAnchoredItems[] = {
    {WC_BUTTON, "\xD6ver", kAbove, 5, 5, 60, 14, kVisible},
    {WC_STATIC, "#AREA Rubrik", kArea, 5, 25, 100, 60, kVisible},
    {WC_EDIT, "", kEdit, 20, 45, 60, 12, kVisible | WS_TABSTOP},
    {WC_BUTTON, "Under", kBelow, 5, 100, 60, 14, kVisible},
};

TEST_F(MarkupAreaTest, CollapsingCorrectsTheRecordedResizeLayout) {
  DialogTemplate dialogTemplate = markuptest::MakeTemplate(kAnchoredItems);
  CAnchoredDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&dialogTemplate));
  struct Record {
    int rightGap = 0;
    int bottomGap = 0;
    RECT rect{};
  };
  const auto record = [&](int id) {
    Record r;
    EXPECT_TRUE(dialog.GetAnchorRecord(id, &r.rightGap, &r.bottomGap, &r.rect));
    return r;
  };
  const Record above = record(kAbove), area = record(kArea), below = record(kBelow);
  const RECT before = RectIn(dialog.m_hWnd, kArea);
  CPDialogMarkup::RecalcArea(dialog, kArea, 0);
  const RECT after = RectIn(dialog.m_hWnd, kArea);
  const int delta = (before.bottom - before.top) - (after.bottom - after.top);
  ASSERT_GT(delta, 0);
  EXPECT_EQ(record(kAbove).bottomGap, above.bottomGap - delta);
  EXPECT_EQ(record(kBelow).rect.top, below.rect.top - delta);
  EXPECT_EQ(record(kArea).rect.bottom, area.rect.bottom - delta);
  EXPECT_EQ(record(kArea).rect.top, area.rect.top);
  CPDialogMarkup::RecalcArea(dialog, kArea, 1);
  EXPECT_EQ(record(kAbove).bottomGap, above.bottomGap);
  EXPECT_EQ(record(kBelow).rect.top, below.rect.top);
  EXPECT_EQ(record(kArea).rect.bottom, area.rect.bottom);
  dialog.DestroyWindow();
}

}  // namespace

namespace {

const DialogItemTemplate kNestedItems[] = {
    {WC_STATIC, "#AREA Yttre", 440, 5, 5, 150, 100, kVisible},
    {WC_STATIC, "#AREA Inre", 441, 10, 30, 130, 50, kVisible},
    {WC_BUTTON, "Inne", 442, 20, 55, 60, 14, kVisible},
    {WC_BUTTON, "Under", 443, 5, 120, 60, 14, kVisible},
};

// An area inside a closed area keeps its state: the user's closing survives the outer area closing and opening,
// and a request made while the outer area is closed waits for it to open instead of moving what lies below.
TEST_F(MarkupAreaTest, ANestedAreaWaitsForItsEnclosingArea) {
  Open(kNestedItems);
  const RECT under = RectIn(Dialog(), 443);
  CPDialogMarkup::RecalcArea(*dialog_, 441, 0);
  CPDialogMarkup::RecalcArea(*dialog_, 440, 0);
  EXPECT_TRUE(Area(441)->IsDeferred());
  CPDialogMarkup::RecalcArea(*dialog_, 440, 1);
  EXPECT_FALSE(Area(441)->IsDeferred());
  EXPECT_FALSE(Area(441)->IsExpanded()) << "the inner area stays as the user left it";
  EXPECT_FALSE(Shown(442));

  CPDialogMarkup::RecalcArea(*dialog_, 440, 0);
  const RECT closedUnder = RectIn(Dialog(), 443);
  CPDialogMarkup::RecalcArea(*dialog_, 441, 1);  // asked while the outer area is closed
  EXPECT_FALSE(Area(441)->IsExpanded());
  EXPECT_EQ(RectIn(Dialog(), 443).top, closedUnder.top) << "nothing moved under a closed area";
  EXPECT_FALSE(Shown(442));
  CPDialogMarkup::RecalcArea(*dialog_, 440, 1);
  EXPECT_TRUE(Area(441)->IsExpanded()) << "the waiting request is taken when the outer area opens";
  EXPECT_TRUE(Shown(442));
  EXPECT_EQ(RectIn(Dialog(), 443).top, under.top) << "everything is back in place";
}

// A closed area whose stored value and dialog want it open should be expanded (its symbols show red) until it is.
TEST_F(MarkupAreaTest, AClosedAreaTheDialogWantsOpenShouldExpand) {
  Open(kAreaItems, [](CMarkupDialog& dialog) { dialog.bound[kArea].SetValue(0); });
  ASSERT_FALSE(Area(kArea)->IsExpanded());
  EXPECT_TRUE(Area(kArea)->QueryState());
  EXPECT_TRUE(Area(kArea)->ShouldExpand());
  dialog_->startExpanded[kArea] = FALSE;
  EXPECT_FALSE(Area(kArea)->ShouldExpand());
  dialog_->startExpanded[kArea] = TRUE;
  CPDialogMarkup::RecalcArea(*dialog_, kArea, 1);
  EXPECT_FALSE(Area(kArea)->ShouldExpand());
}

}  // namespace
