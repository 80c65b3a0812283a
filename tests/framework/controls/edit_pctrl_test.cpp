// CPCtrl: registration with a dialog, the connector link, focus/enable/show routing in a plain dialog and hover
// tracking.

#include "framework/controls/pctrl.h"

#include <gtest/gtest.h>

#include "framework/values/boundvalue.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "tests/framework/controls/edit_recordingdialog.h"

namespace {

using edittest::CRecordingDialog;

constexpr int kFirst = 1001, kSecond = 1002;
constexpr DWORD kEditPctrlVisibleTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kEditPctrlItems[] = {
    {WC_EDIT, "", kFirst, 10, 10, 80, 12, kEditPctrlVisibleTab},
    {WC_BUTTON, "Knapp", kSecond, 10, 30, 80, 14, kEditPctrlVisibleTab | BS_PUSHBUTTON},
};

// The least framework control: a window part, then the CPCtrl part; counts its paints and follows the mouse.
class CTestCtrl : public CWnd, public CPCtrl {
 public:
  void Attach(CWnd* dialog, int id) {
    SubclassDlgItem(UINT(id), dialog);
    Register(dialog, id);
  }
  void LoadFromConnector() override { shown = GetConnectorText(0); }
  CString shown;
  int paints = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) ++paints;
    if (message == WM_MOUSEMOVE) OnHoverMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (message == WM_MOUSELEAVE) return OnHoverMouseLeave();
    if (message == WM_NCDESTROY) OnHoverNcDestroy();
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(PCtrl, UnattachedAndUnboundControlAnswersDefaults) {
  CTestCtrl ctrl;
  EXPECT_EQ(-1, ctrl.GetControlId());
  EXPECT_EQ(nullptr, ctrl.GetControlWindow());
  EXPECT_EQ(-1, ctrl.GetConnectorInt(0));
  EXPECT_TRUE(ctrl.GetConnectorText(0).IsEmpty());
  EXPECT_FALSE(ctrl.IsConnectorValid());
  ctrl.SetConnectorText("ignored");  // nothing to store into
  ctrl.SetFocusToControl(false);
  ctrl.EnableControl(true);
  EXPECT_FALSE(ctrl.IsControlEnabled());
  EXPECT_FALSE(ctrl.IsControlVisible());
  EXPECT_TRUE(ctrl.GetControlRect().IsRectNull());
  char buffer[8] = "";
  EXPECT_EQ(0, ctrl.RequestToolTipText(buffer));
}

TEST(PCtrl, SecondConnectorReleasesTheFirstBothWays) {
  CRecordingDialog dialog(kEditPctrlItems);
  CTestCtrl ctrl;
  ctrl.Attach(&dialog, kFirst);
  CDString first, second;
  first = "ett";
  second = "tv\xE5";
  first.Attach(&ctrl);
  EXPECT_EQ(CString("ett"), ctrl.shown);
  second.Attach(&ctrl);
  EXPECT_EQ(nullptr, first.GetControl());
  EXPECT_EQ(&ctrl, second.GetControl());
  EXPECT_EQ(CString("tv\xE5"), ctrl.shown);
  ctrl.SetConnectorText("nytt");
  EXPECT_EQ(CString("nytt"), second.GetString());
  EXPECT_EQ(CString("ett"), first.GetString());
  // The window going away releases the link on both sides.
  dialog.DestroyWindow();
  EXPECT_EQ(nullptr, second.GetControl());
  EXPECT_EQ(nullptr, ctrl.GetConnector());
}

TEST(PCtrl, FocusInAPlainDialogNeedsAnEnabledAndWhenAskedVisibleChild) {
  CRecordingDialog dialog(kEditPctrlItems);
  CTestCtrl ctrl;
  ctrl.Attach(&dialog, kFirst);
  EXPECT_FALSE(ctrl.IsFrameworkDialog());
  HWND first = ctrl.GetControlWindow();
  HWND second = ::GetDlgItem(dialog, kSecond);
  ::SetFocus(second);

  ctrl.ShowControl(false);
  EXPECT_FALSE(ctrl.IsControlVisible());
  ctrl.SetFocusToControl(true);
  EXPECT_EQ(second, ::GetFocus());
  ctrl.SetFocusToControl(false);  // hidden but enabled
  EXPECT_EQ(first, ::GetFocus());

  ::SetFocus(second);
  ctrl.ShowControl(true);
  ctrl.EnableControl(false);
  EXPECT_FALSE(ctrl.IsControlEnabled());
  ctrl.SetFocusToControl(false);
  EXPECT_EQ(second, ::GetFocus());
}

TEST(PCtrl, RectangleToolTipAndTabOrderGoThroughTheDialog) {
  CRecordingDialog dialog(kEditPctrlItems);
  CTestCtrl ctrl;
  ctrl.Attach(&dialog, kSecond);
  CRect expected;
  ::GetWindowRect(ctrl.GetControlWindow(), &expected);
  POINT corner{expected.left, expected.top};
  ::ScreenToClient(dialog, &corner);
  CRect rect = ctrl.GetControlRect();
  EXPECT_EQ(corner.x, rect.left);
  EXPECT_EQ(corner.y, rect.top);
  EXPECT_EQ(expected.Width(), rect.Width());

  char buffer[16] = "";
  dialog.answers[PWM_QUERY_TOOLTIP] = 5;
  EXPECT_EQ(5, ctrl.RequestToolTipText(buffer));
  ASSERT_EQ(1, dialog.Count(PWM_QUERY_TOOLTIP));
  EXPECT_EQ(kSecond, dialog.Of(PWM_QUERY_TOOLTIP)[0].id);
  EXPECT_EQ(LPARAM(reinterpret_cast<intptr_t>(buffer)), dialog.Of(PWM_QUERY_TOOLTIP)[0].lParam);

  // Behind nothing: the button moves to the front of the tab order.
  ctrl.SetTabOrderAfter(HWND_TOP);
  EXPECT_EQ(ctrl.GetControlWindow(), ::GetTopWindow(dialog));
}

TEST(PCtrl, HoverRepaintsOnceOnEntryAndOnceOnLeaving) {
  CRecordingDialog dialog(kEditPctrlItems);
  CTestCtrl ctrl;
  ctrl.Attach(&dialog, kSecond);
  CRect rect;
  ::GetWindowRect(ctrl.GetControlWindow(), &rect);
  PumpWaitingMessages();
  ctrl.paints = 0;

  for (int dx = 2; dx < 12; dx += 3) {
    QueueMouseInput(WM_MOUSEMOVE, POINT{rect.left + dx, rect.top + 3});
    PumpWaitingMessages();
  }
  EXPECT_EQ(1, ctrl.GetHoverState());
  EXPECT_TRUE(ctrl.IsTrackingLeave());
  EXPECT_EQ(ctrl.GetControlWindow(), GetHoverTrackedWindow());
  EXPECT_EQ(1, ctrl.paints);

  QueueMouseInput(WM_MOUSEMOVE, POINT{rect.right + 40, rect.bottom + 40});
  PumpWaitingMessages();
  EXPECT_EQ(0, ctrl.GetHoverState());
  EXPECT_FALSE(ctrl.IsTrackingLeave());
  EXPECT_EQ(2, ctrl.paints);
}

}  // namespace
