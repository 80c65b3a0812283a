// Marks of validation findings: the offending edit takes the error colours and the message as its
// tool tip; removing the findings takes both away and gives the tip its width back.

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/dialogs/errorwarning.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/values/boundvalue.h"
#include "platform/ui/input.h"
#include "platform/ui/tooltip.h"
#include "tests/framework/dialogs/pmessagebox_probe.h"

namespace {

constexpr int kAmount = 201, kDate = 202, kName = 203, kTown = 204;
constexpr int kErrorColours = 4;

const DialogItemTemplate kMarksItems[] = {
    {WC_EDIT, "", kAmount, 5, 5, 80, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL},
    {WC_EDIT, "", kDate, 5, 20, 80, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL},
    {WC_EDIT, "", kName, 5, 35, 80, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL},
    {WC_COMBOBOX, "", kTown, 5, 50, 80, 12, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST},
};
const DialogTemplate kPage{4730, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 120, 80, "Sida", "MS Sans Serif", 8,
                           kMarksItems};

class CWarningMarker : public CErrorWarningHandler {
 public:
  bool MarksWarnings() override { return true; }
};

class ErrorWarningMarksTest : public msgbox_test::MessageBoxTest {
 protected:
  void SetUp() override {
    MessageBoxTest::SetUp();
    ASSERT_TRUE(page.CreateIndirect(&kPage));
    amount.Attach(&page, kAmount, 0);
    date.Attach(&page, kDate, 0);
    name.Attach(&page, kName, 0);
    town.Attach(&page, kTown);
  }
  void TearDown() override {
    if (page.m_hWnd) page.DestroyWindow();
    MessageBoxTest::TearDown();
  }
  // The colour class a control answers its dialog.
  int ColoursOf(int id) const {
    return int(::SendMessage(::GetDlgItem(page.m_hWnd, id), PWM_QUERY_COLORS, 0, 0) & 0xFFFF);
  }
  LRESULT ToolTip(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return page.GetToolTip()->SendMessage(message, wParam, lParam);
  }
  std::string TipOf(int id) {
    char text[256] = {};
    TOOLINFOA tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = page.m_hWnd;
    tool.uId = uintptr_t(::GetDlgItem(page.m_hWnd, id));
    tool.lpszText = text;
    ToolTip(TTM_GETTEXTA, sizeof text, LPARAM(&tool));
    return text;
  }

  CPDialog2 page;
  CPEdit amount, date, name;
  CPCombo town;
};

TEST_F(ErrorWarningMarksTest, ErrorsMarkTheirControlsAndRemovingUnmarksThem) {
  CErrorWarningHandler handler;
  handler.AttachDialog(&page);
  const LRESULT widthBefore = ToolTip(TTM_GETMAXTIPWIDTH);
  const LRESULT toolsBefore = ToolTip(TTM_GETTOOLCOUNT);
  handler.AddControlError(kAmount, "{b:Beloppet} saknas.");
  handler.AddControlError(kName, "Namnet saknas.");
  handler.AddControlWarning(kDate, "Datum ligger sent.");
  EXPECT_EQ(ColoursOf(kAmount), kErrorColours);
  EXPECT_EQ(ColoursOf(kName), kErrorColours);
  EXPECT_NE(ColoursOf(kDate), kErrorColours) << "warnings do not mark by default";
  EXPECT_EQ(TipOf(kAmount), "Beloppet saknas.") << "the tip shows the text without markup";
  EXPECT_EQ(TipOf(kName), "Namnet saknas.");
  EXPECT_EQ(ToolTip(TTM_GETMAXTIPWIDTH), 800);

  handler.RemoveChecks(kAmount);
  EXPECT_NE(ColoursOf(kAmount), kErrorColours);
  EXPECT_EQ(ColoursOf(kName), kErrorColours);
  EXPECT_EQ(TipOf(kAmount), "");
  handler.RemoveChecks(-1);
  EXPECT_NE(ColoursOf(kName), kErrorColours);
  EXPECT_EQ(ToolTip(TTM_GETTOOLCOUNT), toolsBefore);
  EXPECT_EQ(ToolTip(TTM_GETMAXTIPWIDTH), widthBefore);
  EXPECT_TRUE(handler.IsEmpty());
}

TEST_F(ErrorWarningMarksTest, RemovingAllEntriesLeavesTheMarks) {
  CWarningMarker handler;
  handler.AttachDialog(&page);
  handler.AddControlWarning(kDate, "Datum ligger sent.");
  EXPECT_EQ(ColoursOf(kDate), kErrorColours) << "a host that marks warnings";
  handler.RemoveAllEntries();
  EXPECT_EQ(ColoursOf(kDate), kErrorColours);
  EXPECT_TRUE(handler.IsEmpty());
}

TEST_F(ErrorWarningMarksTest, FieldFindingsMarkAndFocusTheBoundControl) {
  CDString value;
  value.Attach(&date);
  CErrorWarningHandler handler;
  handler.AttachDialog(&page);
  SetFocus(::GetDlgItem(page.m_hWnd, kAmount));
  const CTreeNodePath path;
  EXPECT_TRUE(handler.AddFieldError(path, &value, "Datum saknas."));
  EXPECT_FALSE(handler.AddFieldError(path, &value, "Datum saknas."));
  EXPECT_EQ(ColoursOf(kDate), kErrorColours);
  script.Then([&](HWND box) { driver.ClickDialogItem(box, MessageBoxButtonId(1)); });
  EXPECT_FALSE(handler.ShowMessages(true, false));
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), kDate);
  handler.RemoveChecks(-1);
  EXPECT_NE(ColoursOf(kDate), kErrorColours);
  EXPECT_EQ(TipOf(kDate), "");
}

}  // namespace

namespace {

TEST_F(ErrorWarningMarksTest, AComboBoxIsMarkedAndUnmarkedLikeAnEdit) {
  CErrorWarningHandler handler;
  handler.AttachDialog(&page);
  const int normal = ColoursOf(kTown);
  handler.AddControlError(kTown, "Orten saknas.");
  EXPECT_EQ(ColoursOf(kTown), kErrorColours);
  EXPECT_EQ(TipOf(kTown), "Orten saknas.");
  handler.RemoveChecks(kTown);
  EXPECT_EQ(ColoursOf(kTown), normal);
  EXPECT_EQ(TipOf(kTown), "");
}

}  // namespace
