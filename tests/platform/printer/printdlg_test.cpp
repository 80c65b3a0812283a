// The print dialog's window: it shows the printers, the copies, their collation and the range it was given,
// takes what the user types and clicks into the dialog data, refuses copies and pages out of bounds with a word
// and keeps the data when cancelled; the setup dialog turns the page.

#include "platform/printer/printdlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/printer/printers.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/windowpicture.h"

namespace {

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string ChosenPrinter(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPrintDlgPrinter);
  const LRESULT index = SendMessage(list, CB_GETCURSEL, 0, 0);
  char name[256] = {};
  SendMessage(list, CB_GETLBTEXT, WPARAM(index), LPARAM(name));
  return name;
}

// The text of a message box: its first child, the static above the buttons.
std::string BoxText(HWND box) {
  char text[512] = {};
  GetWindowText(GetWindow(box, GW_CHILD), text, sizeof text);
  return text;
}

class PrintDialogWindowTest : public ::testing::Test {
 protected:
  PrintDialogWindowTest() {
    ClearPrintDialogAnswers();
    data.Flags = PD_RETURNDEFAULT;
    PrintDlgA(&data);
    data.Flags = PD_USEDEVMODECOPIES;
    data.nMinPage = 1;
    data.nMaxPage = 5;
  }
  ~PrintDialogWindowTest() override {
    GlobalFree(data.hDevMode);
    GlobalFree(data.hDevNames);
  }
  void SetMode(short copies, short collate, short orientation) {
    DEVMODEA mode;
    ReadDevMode(data.hDevMode, &mode);
    mode.dmCopies = copies, mode.dmCollate = collate, mode.dmOrientation = orientation;
    mode.dmFields |= DM_COPIES | DM_COLLATE | DM_ORIENTATION;
    GlobalFree(data.hDevMode);
    data.hDevMode = MakeDevMode(mode);
  }
  DEVMODEA Mode() const {
    DEVMODEA mode;
    ReadDevMode(data.hDevMode, &mode);
    return mode;
  }
  // Replaces an edit's text as a user does: into the field with its text selected, then the keys. The keys are
  // queued behind the step, so a step types into one field only.
  void Type(HWND dialog, int id, const char* text) {
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
    driver.TypeText(text);
  }

  PRINTDLGA data;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(PrintDialogWindowTest, ShowsWhatItWasGivenAndTakesWhatTheUserChose) {
  SetMode(2, 1, DMORIENT_PORTRAIT);
  std::string shownPrinter, shownCopies, caption;
  bool collateShown = false, allShown = false, written = false, drawn = false;
  script.Then([&](HWND dialog) {
    shownPrinter = ChosenPrinter(dialog);
    shownCopies = ItemText(dialog, kPrintDlgCopies);
    collateShown = IsDlgButtonChecked(dialog, kPrintDlgCollate);
    allShown = IsDlgButtonChecked(dialog, kPrintDlgAll);
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    CWindowPicture picture(dialog, "printer_print_dialog.png");
    written = picture.Written();
    drawn = true;
    for (int id : {kPrintDlgPrinter, kPrintDlgCopies, kPrintDlgAll, IDOK})
      drawn = drawn && picture.AnyDark(GetDlgItem(dialog, id));
    // A page typed chooses the range by itself; Tab leaves the field for the next.
    driver.ClickDialogItem(dialog, kPrintDlgFrom);
    driver.TypeText("2");
    driver.PressKey(VK_TAB);
    driver.TypeText("4");
  });
  script.Then([&](HWND dialog) { Type(dialog, kPrintDlgCopies, "3"); });
  script.Then([&](HWND dialog) {
    driver.ClickDialogItem(dialog, kPrintDlgCollate);
    driver.ClickDialogItem(dialog, IDOK);
  });
  ASSERT_TRUE(PrintDlgA(&data));
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(caption, "Skriv ut");
  EXPECT_EQ(shownPrinter, kVirtualPrinterName);
  EXPECT_EQ(shownCopies, "2");
  EXPECT_TRUE(collateShown);
  EXPECT_TRUE(allShown);
  EXPECT_TRUE(written);
  EXPECT_TRUE(drawn) << "the printer, the copies, the range or OK is not drawn";
  EXPECT_TRUE(data.Flags & PD_PAGENUMS) << "typing a page did not choose the range";
  EXPECT_EQ(data.nFromPage, 2);
  EXPECT_EQ(data.nToPage, 4);
  EXPECT_EQ(Mode().dmCopies, 3);
  EXPECT_EQ(Mode().dmCollate, 0);
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_PORTRAIT) << "the same printer kept its mode";
}

TEST_F(PrintDialogWindowTest, CopiesAndPagesOutOfBoundsAreRefusedAndCancelKeepsTheData) {
  struct Case {
    const char* copies;
    const char* from;  // null: all pages
    const char* to;
    const char* said;
  };
  const Case cases[] = {
      {"0", nullptr, nullptr, "Ange ett antal kopior mellan 1 och 999."},
      {"1000", nullptr, nullptr, "Ange ett antal kopior mellan 1 och 999."},
      {"1", "0", "3", "Ange en första sida som finns i utskriften."},
      {"1", "6", "6", "Ange en första sida som finns i utskriften."},
      {"1", "4", "2", "Ange en sista sida som inte kommer före den första."},
      {"1", "2", "9", "Ange en sista sida som inte kommer före den första."},
  };
  for (const Case& c : cases) {
    SetMode(1, 0, DMORIENT_PORTRAIT);
    const HGLOBAL modeBefore = data.hDevMode;
    std::string said;
    bool stayed = false;
    script.Then([&](HWND dialog) { Type(dialog, kPrintDlgCopies, c.copies); });
    if (c.from) {
      script.Then([&](HWND dialog) { Type(dialog, kPrintDlgFrom, c.from); });
      script.Then([&](HWND dialog) { Type(dialog, kPrintDlgTo, c.to); });
    }
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDOK); });
    script.Then([&](HWND box) {
      said = BoxText(box);
      driver.PressKey(VK_RETURN);
    });
    script.Then([&](HWND dialog) {
      stayed = GetDlgItem(dialog, kPrintDlgCopies) != nullptr;
      driver.ClickDialogItem(dialog, IDCANCEL);
    });
    EXPECT_FALSE(PrintDlgA(&data)) << c.said;
    EXPECT_FALSE(script.StepsLeft()) << c.said;
    EXPECT_EQ(said, c.said);
    EXPECT_TRUE(stayed) << c.said;
    EXPECT_EQ(data.hDevMode, modeBefore) << "cancel replaced the mode";
    EXPECT_EQ(Mode().dmCopies, 1) << c.said;
    EXPECT_FALSE(data.Flags & PD_PAGENUMS) << c.said;
  }
}

TEST_F(PrintDialogWindowTest, WithoutPageNumbersTheRangeIsOffAndTheSetupDialogTurnsThePage) {
  data.Flags = PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION;
  bool pagesEnabled = true, selectionEnabled = true;
  script.Then([&](HWND dialog) {
    pagesEnabled =
        IsWindowEnabled(GetDlgItem(dialog, kPrintDlgPages)) || IsWindowEnabled(GetDlgItem(dialog, kPrintDlgFrom));
    selectionEnabled = IsWindowEnabled(GetDlgItem(dialog, kPrintDlgSelection));
    driver.ClickDialogItem(dialog, IDOK);
  });
  EXPECT_TRUE(PrintDlgA(&data));
  EXPECT_FALSE(pagesEnabled);
  EXPECT_FALSE(selectionEnabled);

  SetMode(1, 0, DMORIENT_PORTRAIT);
  data.Flags = PD_PRINTSETUP;
  std::string caption;
  bool portraitShown = false;
  script.Then([&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    portraitShown = IsDlgButtonChecked(dialog, kPrintDlgPortrait);
    EXPECT_TRUE(CWindowPicture(dialog, "printer_setup_dialog.png").Written());
    driver.ClickDialogItem(dialog, kPrintDlgLandscape);
    driver.ClickDialogItem(dialog, IDOK);
  });
  EXPECT_TRUE(PrintDlgA(&data));
  EXPECT_EQ(caption, "Skrivarinställningar");
  EXPECT_TRUE(portraitShown);
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_LANDSCAPE);
}

}  // namespace
