// The progress and cancel dialog: its growth for long messages, cancelling with and without a question, hiding
// Cancel, silent mode and placement, driven through real input on the test clock.

#include "framework/dialogs/abortdlg.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/controls/appsupport_testkit.h"
#include "framework/dialogs/recreate.h"
#include "platform/appfw/winapp.h"
#include "framework/messages/messageboxservice.h"
#include "platform/base/clock.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace {

constexpr UINT kConfirmId = 7301;
constexpr StringResource kStrings[] = {{kConfirmId, "Vill du avbryta kopieringen?"}};

class AbortDlgTest : public ::testing::Test {
 protected:
  AbortDlgTest() {
    AddStringTable(GetProgramModule(), kStrings);
    owner_ = CreateWindowEx(0, "Static", "Huvudf\xF6nster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                            nullptr, nullptr, nullptr);
    ownerWnd_.Attach(owner_);
    app_.m_pMainWnd = &ownerWnd_;  // the main window the dialog is placed over
  }
  ~AbortDlgTest() override {
    app_.m_pMainWnd = nullptr;
    ownerWnd_.Detach();
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }

  // Queues a user's click on the dialog's control; the operation's next pump handles it.
  static void QueueClick(HWND dialog, int id) {
    RECT rect = WindowRectOf(GetDlgItem(dialog, id));
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    QueueMouseInput(WM_LBUTTONDOWN, middle, false);
    QueueMouseInput(WM_LBUTTONUP, middle, false);
  }

  // A pixel-exact expectation from the control's font: the height of the text broken into lines at the control's
  // width, as the control shows it.
  static int ExpectedMessageHeight(HWND control, const char* text) {
    RECT rect{};
    GetClientRect(control, &rect);
    HDC dc = GetDC(control);
    SelectObject(dc, HFONT(SendMessage(control, WM_GETFONT, 0, 0)));
    DrawTextA(dc, text, -1, &rect, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
    ReleaseDC(control, dc);
    return Height(rect);
  }

  // Words that each take a little more than half the control's width, so that every line holds one word and
  // leaves nearly half its width empty.
  static std::string HalfWidthWords(HWND control, int count) {
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    SelectObject(dc, HFONT(SendMessage(control, WM_GETFONT, 0, 0)));
    std::string word;
    SIZE extent{};
    while (extent.cx <= Width(client) * 11 / 20) {
      word += 'M';
      GetTextExtentPoint32A(dc, word.c_str(), int(word.size()), &extent);
    }
    ReleaseDC(control, dc);
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + word;
    return text;
  }

  HWND owner_ = nullptr;
  CWinApp app_;  // before the main window object, which it outlives
  CWnd ownerWnd_;
  CTickCountOverride ticks_;
};

TEST_F(AbortDlgTest, OpenDisablesTheOwnerAndCloseGivesItBack) {
  CAbortDlg dialog;
  dialog.Open(IDD_ABORT, &ownerWnd_);
  ASSERT_NE(dialog.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindowEnabled(owner_));
  EXPECT_TRUE(IsWindowEnabled(dialog.m_hWnd));
  EXPECT_EQ(GetActiveProgressDialog(), &dialog);
  EXPECT_FALSE(IsProgressDialogIdle());
  char text[64] = {};
  GetDlgItemText(dialog.m_hWnd, IDC_ABORT_MESSAGE, text, sizeof text);
  EXPECT_STREQ(text, "V\xE4nta ...");
  EXPECT_TRUE(dialog.Close(true));
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(IsProgressDialogIdle());
}

const DialogItemTemplate kNamedItems[] = {
    {"Static", "", IDC_ABORT_MESSAGE, 6, 12, 182, 10, WS_VISIBLE},
    {"Button", "Avbryt", IDCANCEL, 71, 31, 50, 14, WS_VISIBLE | WS_TABSTOP},
};
const DialogTemplate kNamedTemplate{7302, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 194, 48, "#appname",
                                    "MS Sans Serif", 8, kNamedItems, nullptr};
const CDialogTemplateRegistration kNamedRegistration("Fjolmar2012", kNamedTemplate);

TEST_F(AbortDlgTest, TitleAppNameBecomesTheApplicationsTitle) {
  const StringResource title[] = {{57344, "Zelko Fjolmar"}};
  AddStringTable(GetProgramModule(), title);
  CTestAppSupport support;
  CAbortDlg dialog;
  dialog.Open(7302, &ownerWnd_);
  char caption[64] = {};
  GetWindowText(dialog.m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Zelko Fjolmar");
}

TEST_F(AbortDlgTest, NestedDialogsHandTheCurrentOneBack) {
  CAbortDlg outer;
  outer.Open(IDD_ABORT, &ownerWnd_);
  {
    CAbortDlg inner;
    inner.Open(IDD_ABORT, &outer);
    EXPECT_EQ(GetActiveAbortDialog(), &inner);
  }  // destroying an open dialog closes it
  EXPECT_EQ(GetActiveAbortDialog(), &outer);
  EXPECT_TRUE(IsWindowEnabled(outer.m_hWnd));
  outer.DestroyWindow();
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_TRUE(IsProgressDialogIdle());
}

TEST_F(AbortDlgTest, LongMessageGrowsTheDialogAndMovesCancelDownButNeverShrinks) {
  CAbortDlg dialog;
  dialog.Open(IDD_ABORT, &ownerWnd_);
  HWND control = GetDlgItem(dialog.m_hWnd, IDC_ABORT_MESSAGE);
  HWND cancel = GetDlgItem(dialog.m_hWnd, IDCANCEL);
  const RECT before = WindowRectOf(dialog.m_hWnd);
  const RECT cancelBefore = WindowRectOf(cancel);
  const RECT controlBefore = WindowRectOf(control);

  std::string text;
  while (text.size() < 150) text += "Kopierar C:\\Data\\Testab\\2026\\BIN\\BlkData.bin ";
  const int expected = ExpectedMessageHeight(control, text.c_str());
  ASSERT_GT(expected, Height(controlBefore) + 13);  // at least two lines more than the control has
  const int gain = expected - Height(controlBefore);

  dialog.SetMessage(IDC_ABORT_MESSAGE, text.c_str());
  const RECT after = WindowRectOf(dialog.m_hWnd);
  EXPECT_EQ(Height(after), Height(before) + gain);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(WindowRectOf(cancel).top, cancelBefore.top + gain);
  const RECT controlAfter = WindowRectOf(control);
  EXPECT_EQ(Height(controlAfter), expected);
  EXPECT_EQ(Width(controlAfter), Width(controlBefore));
  EXPECT_EQ(controlAfter.top, controlBefore.top);
  EXPECT_EQ(GetLockedWindow(), nullptr);
  char shown[256] = {};
  GetWindowText(control, shown, sizeof shown);
  EXPECT_EQ(std::string(shown), text);

  dialog.SetMessage(IDC_ABORT_MESSAGE, "Klart");
  EXPECT_EQ(Height(WindowRectOf(dialog.m_hWnd)), Height(after));
  EXPECT_EQ(WindowRectOf(cancel).top, cancelBefore.top + gain);
  // A missing control changes nothing.
  dialog.SetMessage(4242, text.c_str());
  EXPECT_EQ(Height(WindowRectOf(dialog.m_hWnd)), Height(after));
}

TEST_F(AbortDlgTest, AWordWrappedMessageGetsRoomForItsLastLine) {
  CAbortDlg dialog;
  dialog.Open(IDD_ABORT, &ownerWnd_);
  HWND control = GetDlgItem(dialog.m_hWnd, IDC_ABORT_MESSAGE);
  const std::string text = HalfWidthWords(control, 6);
  RECT client{};
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  SelectObject(dc, HFONT(SendMessage(control, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  ReleaseDC(control, dc);
  dialog.SetMessage(IDC_ABORT_MESSAGE, text.c_str());
  EXPECT_GE(Height(WindowRectOf(control)), 6 * metrics.tmHeight) << "six words, one a line";
  const CWindowPicture picture(dialog.m_hWnd, "fjolmar_abortdlg_wrapped.png");
  bool lastLineShows = false;
  for (int x = 0; x < Width(client) && !lastLineShows; ++x) {
    const COLORREF pixel = picture.At(control, x, 5 * metrics.tmHeight + metrics.tmAscent / 2);
    lastLineShows = GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
  }
  EXPECT_TRUE(lastLineShows);
}

TEST_F(AbortDlgTest, ControlWithoutWidthDoesNotStopTheMessage) {
  CAbortDlg dialog;
  dialog.Open(IDD_ABORT, &ownerWnd_);
  HWND control = GetDlgItem(dialog.m_hWnd, IDC_ABORT_MESSAGE);
  RECT rect = WindowRectOf(control);
  ScreenToClient(dialog.m_hWnd, reinterpret_cast<POINT*>(&rect));
  MoveWindow(control, rect.left, rect.top, 0, 16, TRUE);
  const RECT before = WindowRectOf(dialog.m_hWnd);
  dialog.SetMessage(IDC_ABORT_MESSAGE, "En text som inte f\xE5r plats i en kontroll utan bredd");
  EXPECT_EQ(Height(WindowRectOf(dialog.m_hWnd)), Height(before));
  char shown[128] = {};
  GetWindowText(control, shown, sizeof shown);
  EXPECT_STREQ(shown, "En text som inte f\xE5r plats i en kontroll utan bredd");
}

// An operation of ten steps of 100 ms on the test clock; the user clicks Cancel after 450 ms.
struct OperationResult {
  int stepsDone = 0;
  bool cancelled = false;
};

HWND clickTarget = nullptr;
void ClickCancelLater(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  RECT rect = WindowRectOf(GetDlgItem(clickTarget, IDCANCEL));
  const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  QueueMouseInput(WM_LBUTTONDOWN, middle, false);
  QueueMouseInput(WM_LBUTTONUP, middle, false);
}

OperationResult RunOperation(CAbortDlg& dialog, CTickCountOverride& ticks) {
  OperationResult result;
  clickTarget = dialog.m_hWnd;
  SetTimer(nullptr, 0, 450, ClickCancelLater);
  for (int step = 0; step < 10; ++step) {
    ticks.Advance(100);
    if (dialog.CheckCancel()) {
      result.cancelled = true;
      break;
    }
    ++result.stepsDone;
  }
  return result;
}

TEST_F(AbortDlgTest, CancelWithAQuestionAnsweredNoOrYes) {
  const struct {
    int confirmationId;
    int answer;
    bool cancelled;
    int stepsDone;
    size_t questions;
  } cases[] = {
      {0, 0, true, 4, 0},                 // no question: cancelled at the click
      {int(kConfirmId), IDNO, false, 10, 1},  // refused: the operation runs to its end
      {int(kConfirmId), IDYES, true, 4, 1},   // confirmed
  };
  for (const auto& c : cases) {
    CScriptedMessageBox boxes;
    if (c.answer) boxes.Answer(c.answer);
    CAbortDlg dialog;
    dialog.m_confirmationId = c.confirmationId;
    dialog.Open(IDD_ABORT, &ownerWnd_);
    const OperationResult result = RunOperation(dialog, ticks_);
    EXPECT_EQ(result.cancelled, c.cancelled) << c.answer;
    EXPECT_EQ(result.stepsDone, c.stepsDone) << c.answer;
    ASSERT_EQ(boxes.Boxes().size(), c.questions);
    if (c.questions) {
      EXPECT_STREQ(boxes.Boxes()[0].text, "Vill du avbryta kopieringen?");
      EXPECT_EQ(boxes.Boxes()[0].type & MB_TYPEMASK, MB_YESNO);
    }
    // The dialog stays open until the operation closes it.
    EXPECT_NE(dialog.m_hWnd, nullptr);
    dialog.Close(true);
  }
}

TEST_F(AbortDlgTest, EscapeCancelsAndAHiddenCancelButtonCancelsNothing) {
  CAbortDlg dialog;
  dialog.Open(IDD_ABORT, &ownerWnd_);
  SetFocus(GetDlgItem(dialog.m_hWnd, IDCANCEL));
  QueueKeyInput(VK_ESCAPE, true);
  QueueKeyInput(VK_ESCAPE, false);
  EXPECT_TRUE(dialog.CheckCancel());
  dialog.Close(true);

  CAbortDlg quiet;
  quiet.Open(IDD_ABORT, &ownerWnd_);
  HWND cancel = GetDlgItem(quiet.m_hWnd, IDCANCEL);
  const RECT before = WindowRectOf(quiet.m_hWnd);
  const RECT button = WindowRectOf(cancel);
  quiet.HideCancel();
  EXPECT_FALSE(IsWindowVisible(cancel));
  EXPECT_FALSE(IsWindowEnabled(cancel));
  EXPECT_EQ(Height(WindowRectOf(quiet.m_hWnd)), Height(before) - Height(button));
  quiet.OnCancel();
  SendMessage(quiet.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(quiet.CheckCancel());
}

TEST_F(AbortDlgTest, SilentModeShowsNothingAndPumpsNothing) {
  CTestAppSupport support;
  support.silent = true;
  CAbortDlg dialog;
  dialog.Open(IDD_ABORT, &ownerWnd_);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_TRUE(IsProgressDialogIdle());
  PostMessage(owner_, WM_USER + 5, 0, 0);
  EXPECT_FALSE(dialog.CheckCancel());
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, owner_, WM_USER + 5, WM_USER + 5, PM_REMOVE));  // still waiting
  dialog.SetMessage(IDC_ABORT_MESSAGE, "text");
  EXPECT_TRUE(dialog.Close(true));
}

TEST_F(AbortDlgTest, PlacementBelowTheScreenStillDisablesTheOwner) {
  CAbortDlg hidden;
  hidden.m_placement = -1;
  hidden.Open(IDD_ABORT, &ownerWnd_);
  EXPECT_GE(WindowRectOf(hidden.m_hWnd).top, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_FALSE(IsWindowEnabled(owner_));
  hidden.Close(true);

  const struct {
    int placement;
    int divisor;
  } cases[] = {{0, 3}, {2, 2}};
  RECT client{};
  GetClientRect(owner_, &client);
  ClientToScreen(owner_, reinterpret_cast<POINT*>(&client.left));
  ClientToScreen(owner_, reinterpret_cast<POINT*>(&client.right));
  for (const auto& c : cases) {
    CAbortDlg shown;
    shown.m_placement = c.placement;
    shown.Open(IDD_ABORT, &ownerWnd_);
    const RECT rect = WindowRectOf(shown.m_hWnd);
    EXPECT_EQ(rect.left, client.left + (Width(client) - Width(rect)) / 2) << c.placement;
    EXPECT_EQ(rect.top, client.top + (Height(client) - Height(rect)) / c.divisor) << c.placement;
  }
}

TEST_F(AbortDlgTest, TheFileRoutinesSeeTheDialogAsTheirProgress) {
  SetProgressDlgIds(int(IDD_ABORT), IDC_ABORT_MESSAGE);  // as the application does at start-up
  CAbortDlg dialog;
  dialog.Open(UINT(GetProgressDlgId()), &ownerWnd_);
  CPFileProgress& progress = dialog;
  progress.SetMessage(GetProgressTextCtrlId(), "BlkData.bin");
  char shown[64] = {};
  GetDlgItemText(dialog.m_hWnd, IDC_ABORT_MESSAGE, shown, sizeof shown);
  EXPECT_STREQ(shown, "BlkData.bin");
  QueueClick(dialog.m_hWnd, IDCANCEL);
  EXPECT_TRUE(progress.CheckCancel());
}

}  // namespace
