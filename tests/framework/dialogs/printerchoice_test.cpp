// The printer choice: the print-setup dialog answered by script makes its printer the application's and names it
// in the dialog's control; a cancel changes nothing. The page range of two fields steps in order within 1..9999.

#include "framework/dialogs/printerchoice.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/controls/pedit.h"
#include "framework/controls/editinput.h"
#include "platform/appfw/winapp.h"
#include "platform/printer/devblocks.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/printers.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"

namespace {

std::string Text(HWND window) {
  char text[128] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

class PrinterChoiceTest : public ::testing::Test {
 protected:
  PrinterChoiceTest() {
    ClearPrintDialogAnswers();
    dialog_ = CreateWindowEx(0, WC_DIALOG, "Utskrift", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    for (int id : {100, 101, 102})
      CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 10, 10 + (id - 100) * 25, 80, 20, dialog_,
                     reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
    dialogWnd_.Attach(dialog_);
  }
  ~PrinterChoiceTest() override {
    ClearPrintDialogAnswers();
    dialogWnd_.Detach();
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }

  HWND dialog_ = nullptr;
  CWnd dialogWnd_;
  CWinApp app_{"Fjolmar"};
};

TEST_F(PrinterChoiceTest, AScriptedChoiceBecomesTheApplicationsPrinterAndIsNamed) {
  dialogWnd_.SetDlgItemText(100, "ingen");
  PrintDialogAnswer cancel;
  cancel.ok = false;
  QueuePrintDialogAnswer(cancel);
  EXPECT_FALSE(ChoosePrinter(&dialogWnd_, 100));
  EXPECT_EQ(Text(GetDlgItem(dialog_, 100)), "ingen");

  PrintDialogAnswer chosen;
  chosen.printer = kVirtualPrinterName;
  chosen.copies = 3;
  chosen.orientation = DMORIENT_LANDSCAPE;
  QueuePrintDialogAnswer(chosen);
  EXPECT_TRUE(ChoosePrinter(&dialogWnd_, 100));
  EXPECT_EQ(Text(GetDlgItem(dialog_, 100)), kVirtualPrinterName);
  CString driver = "-", device = "-", port = "-";
  GetPrinterNames(driver, device, port);
  EXPECT_EQ(std::string(driver), kPrinterDriverName);
  EXPECT_EQ(std::string(device), kVirtualPrinterName);
  DEVMODEA mode;
  ASSERT_TRUE(ReadDevMode(app_.m_hDevMode, &mode));
  EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
  // Without a dialog the choice is still the application's.
  QueuePrintDialogAnswer(PrintDialogAnswer{});
  EXPECT_TRUE(ChoosePrinter(nullptr, 100));
}

TEST_F(PrinterChoiceTest, StepsKeepThePageRangeOrderedWithinItsLimits) {
  struct Case {
    int which;
    const char* from;
    const char* to;
    int step;
    const char* fromAfter;
    const char* toAfter;
  };
  const Case cases[] = {
      {0, "4", "5", 2, "6", "6"},        {0, "4", "", 2, "6", ""},         {0, "", "5", 1, "1", "5"},
      {0, "1", "5", -1, "1", "5"},       {1, "4", "5", -2, "3", "3"},      {1, "", "", 1, "1", "1"},
      {1, "3", "", 1, "3", "3"},         {1, "2", "9999", 1, "2", "9999"}, {0, "4", "5", 0, "4", "5"},
  };
  CPEdit from, to;
  ASSERT_TRUE(from.AttachWindow(GetDlgItem(dialog_, 101), kEditEditable | kEditInteger));
  ASSERT_TRUE(to.AttachWindow(GetDlgItem(dialog_, 102), kEditEditable | kEditInteger));
  for (const Case& c : cases) {
    from.SetText(c.from);
    to.SetText(c.to);
    StepPageRange(c.which, from, to, c.step);
    EXPECT_EQ(Text(from.m_hWnd), c.fromAfter) << c.which << " " << c.from << ".." << c.to << " by " << c.step;
    EXPECT_EQ(Text(to.m_hWnd), c.toAfter) << c.which << " " << c.from << ".." << c.to << " by " << c.step;
  }
}

TEST_F(PrinterChoiceTest, TheFlatLookIsPausedAndComesBack) {
  static HWND handedOver = nullptr;
  SetFlatLookHandOver([](HWND window) { handedOver = window; });
  {
    FlatLookPause pause;
    HandToFlatLook(dialog_);
    EXPECT_EQ(handedOver, nullptr);
  }
  HandToFlatLook(dialog_);
  EXPECT_EQ(handedOver, dialog_);
  SetFlatLookHandOver(nullptr);
}

}  // namespace
