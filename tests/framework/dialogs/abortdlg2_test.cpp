// The progress dialog with a bar: values set before it opens reach the bar, the range keeps the position inside
// it, the owner (the active window when none is given) is disabled while it is open, hiding Cancel shortens it,
// and the bar shows its share in the highlight colour.

#include "framework/dialogs/abortdlg2.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/dialogs/abortdlg.h"
#include "platform/appfw/winapp.h"
#include "platform/base/resources.h"
#include "tests/framework/controls/appsupport_testkit.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace {

class AbortDlg2Test : public ::testing::Test {
 protected:
  AbortDlg2Test() {
    owner_ = CreateWindowEx(0, "Static", "Huvudf\xF6nster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                            nullptr, nullptr, nullptr);
    ownerWnd_.Attach(owner_);
    app_.m_pMainWnd = &ownerWnd_;
  }
  ~AbortDlg2Test() override {
    app_.m_pMainWnd = nullptr;
    ownerWnd_.Detach();
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }

  int BarPos(CAbortDlg2& dialog) { return int(dialog.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS)); }
  PBRANGE BarRange(CAbortDlg2& dialog) {
    PBRANGE range;
    dialog.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETRANGE, TRUE, LPARAM(reinterpret_cast<intptr_t>(&range)));
    return range;
  }

  HWND owner_ = nullptr;
  CWinApp app_;
  CWnd ownerWnd_;
};

TEST_F(AbortDlg2Test, ValuesSetBeforeOpeningReachTheBar) {
  CAbortDlg2 dialog;
  dialog.SetRange(10, 50, 5);
  dialog.SetPos(30);
  ASSERT_TRUE(dialog.Open(&ownerWnd_, IDD_PROGRESS, IDC_PROGRESS_BAR, false));
  EXPECT_EQ(BarPos(dialog), 30);
  EXPECT_EQ(BarRange(dialog).iLow, 10);
  EXPECT_EQ(BarRange(dialog).iHigh, 50);
  EXPECT_EQ(GetActiveAbortDlg2(), &dialog);
  EXPECT_EQ(GetActiveAbortDialog(), nullptr);
}

TEST_F(AbortDlg2Test, TheRangeKeepsThePositionInside) {
  struct Case {
    int position, lower, upper, expected;
  };
  const Case cases[] = {{5, 0, 0, 0}, {5, 10, 20, 10}, {50, 0, 20, 20}, {7, 0, 100, 7}, {-3, -10, 10, -3}};
  for (const Case& c : cases) {
    CAbortDlg2 dialog;
    ASSERT_TRUE(dialog.Open(&ownerWnd_, IDD_PROGRESS, IDC_PROGRESS_BAR, false));
    dialog.SetRange(-100, 100, 1);
    dialog.SetPos(c.position);
    dialog.SetRange(c.lower, c.upper, 1);
    EXPECT_EQ(dialog.GetPos(), c.expected) << c.position << " in " << c.lower << ".." << c.upper;
    EXPECT_EQ(BarPos(dialog), c.expected) << c.position << " in " << c.lower << ".." << c.upper;
  }
}

TEST_F(AbortDlg2Test, WithoutAnOwnerTheActiveWindowIsDisabledUntilTheDialogGoes) {
  ownerWnd_.SetActiveWindow();
  {
    CAbortDlg2 dialog;
    ASSERT_TRUE(dialog.Open(nullptr, IDD_PROGRESS, IDC_PROGRESS_BAR, false));
    EXPECT_FALSE(IsWindowEnabled(owner_));
    EXPECT_TRUE(IsWindowEnabled(dialog.m_hWnd));
  }
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_TRUE(IsProgressDialogIdle());
}

TEST_F(AbortDlg2Test, TheBarTakesTheLabelsRoomAndShowsItsShare) {
  const StringResource title[] = {{57344, "Zelko Fjolmar"}};
  AddStringTable(GetProgramModule(), title);
  CTestAppSupport support;
  CAbortDlg2 dialog;
  ASSERT_TRUE(dialog.Open(&ownerWnd_, IDD_PROGRESS, IDC_PROGRESS_BAR, false));
  dialog.SetDlgItemText(IDC_ABORT_MESSAGE, "L\xE4ser in SIE-filer. V\xE4nta ...");
  const RECT before = WindowRectOf(dialog.m_hWnd);
  dialog.HideCancel();
  EXPECT_LT(WindowRectOf(dialog.m_hWnd).bottom, before.bottom);
  dialog.SetRange(0, 100, 1);
  dialog.SetPos(50);
  const HWND bar = GetDlgItem(dialog.m_hWnd, IDC_PROGRESS_BAR);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog.m_hWnd, IDC_PROGRESS_PERCENT)));
  EXPECT_EQ(WindowRectOf(bar).right, WindowRectOf(GetDlgItem(dialog.m_hWnd, IDC_PROGRESS_PERCENT)).right);
  const CWindowPicture picture(dialog.m_hWnd, "fjolmar_progress_bar.png");
  ASSERT_TRUE(picture.Written());
  RECT client{};
  GetClientRect(bar, &client);
  const int middle = client.bottom / 2;
  EXPECT_EQ(picture.At(bar, client.right / 4, middle), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(picture.At(bar, client.right * 3 / 4, middle), GetSysColor(COLOR_BTNFACE));
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog.m_hWnd, IDC_ABORT_MESSAGE)));
  char caption[64] = {};
  GetWindowText(dialog.m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Zelko Fjolmar");
  // Without the button a cancel request does nothing.
  dialog.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
  RemoveStringTable(GetProgramModule(), title);
}

}  // namespace
