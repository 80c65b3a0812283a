// The print adjustment: one profile entry per printer, written as typed and shown again; damaged entries read as
// far as they go; OK closed (and Enter falling to button 1) while an edit holds no whole number; a look at the
// dialog; and the print centre's button that opens it.

#include "windows/printcentre/printmargins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "framework/controls/appsupport.h"
#include "platform/appfw/winapp.h"
#include "platform/printer/devblocks.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/printcentre/printcentraldlg.h"
#include "windows/printcentre/printcentralsettings.h"

namespace {

class CMarginsSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 0; }
  UINT GetProductNameId() override { return 0; }
  UINT GetAppTitleId() override { return 0; }
};

// The buffer starts zeroed, so an empty edit gives an empty string; text beyond 63 characters
// would be cut.
std::string MarginsText(HWND dialog, int id) {
  char text[64] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

class PrintMarginsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetScreenSize(1024, 768);
    app.m_pszProfileName = "C:\\FJOLMAR.INI";
  }
  // A test that stops early can leave a dialog open. Its windows are destroyed and the remaining
  // messages handled before the base class tears down.
  void TearDown() override {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    AppTest::TearDown();
  }
  // Only the device name differs between the tests' printers, and it is also the key their profile
  // entry is stored under.
  void UsePrinter(const char* device) {
    DEVMODEA mode{};
    app.SelectPrinter(MakeDevNames("winspool", device, "", true), MakeDevMode(mode));
  }
  // The "?" default tells an entry that was never written from one that is empty or holds zeros.
  CString Entry(const char* device) { return app.GetProfileString("Fjolmar2012", device, "?"); }
  // Selects the whole edit and types the text in its place.
  void Retype(HWND dialog, int id, const char* text) {
    // Inside the dialog's loop a click would land after the selection; the focus moves at once.
    const HWND edit = GetDlgItem(dialog, id);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    // Typing an empty text would leave the selected old text in place, so Delete removes it
    // instead.
    if (*text)
      driver.TypeText(text);
    else
      driver.PressKey(VK_DELETE);
  }
  bool OkOpen(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDC_PM_OK)) != FALSE; }
  // The reply carries the button's id in its low word and a marker in its high word, so the high
  // word has to be cut off before comparing.
  int DefaultButton(HWND dialog) { return LOWORD(DWORD(SendMessage(dialog, DM_GETDEFID, 0, 0))); }

  CWinApp app{"Fjolmar2012"};
  CMarginsSupport support;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(PrintMarginsTest, EachPrinterKeepsItsOwnAdjustmentAndSeesItAgain) {
  UsePrinter("Skrivare A");
  std::vector<std::string> shown;
  // Steps are queued before DoModal, which does not return until the dialog closes. Typing and the
  // following click are separate steps, so the dialog's loop can take in the typed text in
  // between.
  script.Then([&](HWND dialog) {
    shown = {MarginsText(dialog, IDC_PM_SIDEWAYS), MarginsText(dialog, IDC_PM_VERTICAL)};
    Retype(dialog, IDC_PM_SIDEWAYS, "3");
  });
  script.Then([&](HWND dialog) { Retype(dialog, IDC_PM_VERTICAL, "-2"); });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_PM_OK); });
  EXPECT_EQ(CPrintMargins().DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "0"})) << "no entry yet";
  // An entry is the sideways value, the vertical value and a flag, with a blank before the flag
  // only.
  EXPECT_EQ(Entry("Skrivare A"), "3,-2, 0");

  // The other printer starts from nothing, and its own values go under its own name.
  UsePrinter("Skrivare B");
  script.Then([&](HWND dialog) {
    shown = {MarginsText(dialog, IDC_PM_SIDEWAYS), MarginsText(dialog, IDC_PM_VERTICAL)};
    Retype(dialog, IDC_PM_SIDEWAYS, "5");
  });
  // Enter instead of a click: OK is the default button while both edits hold whole numbers.
  script.Then([&](HWND) { driver.PressKey(VK_RETURN); });
  EXPECT_EQ(CPrintMargins().DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(Entry("Skrivare B"), "5,0, 0");
  EXPECT_EQ(Entry("Skrivare A"), "3,-2, 0");

  // Back on the first printer its values show again; a flag set in its entry is kept through OK.
  UsePrinter("Skrivare A");
  // The flag is put in by hand, and the 1 must come back after OK although only the vertical value
  // is retyped.
  app.WriteProfileString("Fjolmar2012", "Skrivare A", "3,-2, 1");
  script.Then([&](HWND dialog) {
    shown = {MarginsText(dialog, IDC_PM_SIDEWAYS), MarginsText(dialog, IDC_PM_VERTICAL)};
    Retype(dialog, IDC_PM_VERTICAL, "4");
  });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_PM_OK); });
  EXPECT_EQ(CPrintMargins().DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "-2"}));
  EXPECT_EQ(Entry("Skrivare A"), "3,4, 1");

  // Avbryt writes nothing.
  script.Then([&](HWND dialog) { Retype(dialog, IDC_PM_SIDEWAYS, "9"); });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  EXPECT_EQ(CPrintMargins().DoModal(), IDCANCEL);
  EXPECT_EQ(Entry("Skrivare A"), "3,4, 1");
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(PrintMarginsTest, StoredEntriesReadAsFarAsTheyGo) {
  UsePrinter("Skrivare A");
  struct Row {
    const char* stored;
    int x, y;
    bool flag;
  };
  // Each part is read by itself: "a,5, 1" loses only its first number, and blanks around numbers
  // do no harm. 99999999999 does not fit an int and reads as 0, not as the largest int, while the
  // 1 and the flag after it still count.
  const Row rows[] = {
      {"", 0, 0, false},         {"7", 7, 0, false},      {"4,5", 4, 5, false},  {"-3,12, 1", -3, 12, true},
      {"a,5, 1", 0, 5, true},    {" 2 , 3 , 0", 2, 3, false}, {"1,2, x", 1, 2, false},
      {"99999999999,1, 1", 0, 1, true},
  };
  for (const Row& row : rows) {
    app.WriteProfileString("Fjolmar2012", "Skrivare A", row.stored);
    // Starting at -1 shows that the zeros expected below are really written by the call.
    int x = -1, y = -1;
    EXPECT_EQ(GetPrintAdjustment(x, y), row.flag) << row.stored;
    EXPECT_EQ(x, row.x) << row.stored;
    EXPECT_EQ(y, row.y) << row.stored;
  }
  // Another printer does not see the first one's entry.
  UsePrinter("Skrivare B");
  int x = -1, y = -1;
  EXPECT_FALSE(GetPrintAdjustment(x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(PrintMarginsTest, OkClosesWhileAnEditHoldsNoWholeNumber) {
  UsePrinter("Skrivare A");
  struct Seen {
    bool ok = false;
    int defaultId = 0;
  };
  std::vector<Seen> seen;
  bool drawn = false, okTextDrawn = false;
  // Records the state left by the previous step's typing. The looks therefore see, in order, the
  // untouched "0", then "", "1,5", "12", "-" and "-8".
  const auto look = [&](HWND dialog) { seen.push_back({OkOpen(dialog), DefaultButton(dialog)}); };
  script.Then([&](HWND dialog) {
    look(dialog);
    Retype(dialog, IDC_PM_SIDEWAYS, "");
  });
  script.Then([&](HWND dialog) {
    look(dialog);
    // Enter on the emptied edit must not write: button 1 is the default now.
    driver.PressKey(VK_RETURN);
  });
  script.Then([&](HWND dialog) {
    // The step before pressed Enter with the edit empty; the dialog must still be running. This
    // step takes no look, so seven steps give six records.
    EXPECT_FALSE(IsDialogEnded(dialog));
    Retype(dialog, IDC_PM_SIDEWAYS, "1,5");
  });
  script.Then([&](HWND dialog) {
    look(dialog);
    Retype(dialog, IDC_PM_SIDEWAYS, "12");
  });
  script.Then([&](HWND dialog) {
    look(dialog);
    Retype(dialog, IDC_PM_VERTICAL, "-");
  });
  script.Then([&](HWND dialog) {
    look(dialog);
    Retype(dialog, IDC_PM_VERTICAL, "-8");
  });
  script.Then([&](HWND dialog) {
    look(dialog);
    const CWindowPicture picture(dialog, "fjolmar_print_margins.png");
    EXPECT_TRUE(picture.Written());
    // Both edits are checked for dark pixels, since a right value in the control does not prove
    // that it was painted.
    drawn = picture.AnyDark(GetDlgItem(dialog, IDC_PM_SIDEWAYS)) && picture.AnyDark(GetDlgItem(dialog, IDC_PM_VERTICAL));
    okTextDrawn = picture.AnyDark(GetDlgItem(dialog, IDC_PM_OK));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_PM_TESTPAGE))) << "the test page stays hidden";
    driver.ClickDialogItem(dialog, IDC_PM_OK);
  });
  EXPECT_EQ(CPrintMargins().DoModal(), IDOK);
  EXPECT_FALSE(script.StepsLeft());
  ASSERT_EQ(seen.size(), 6u);
  // One value for each look: closed for the empty text, for "1,5" and for the lone minus sign,
  // open for the whole numbers, negative ones included.
  const bool okOpen[] = {true, false, false, true, false, true};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].ok, okOpen[i]) << "step " << i;
    // IDOK is button 1, which does not end the dialog. The default has to move there whenever OK
    // closes, or Enter would still reach the OK button.
    EXPECT_EQ(seen[i].defaultId, okOpen[i] ? IDC_PM_OK : IDOK) << "step " << i;
  }
  EXPECT_TRUE(drawn) << "the numbers are drawn in the edits";
  EXPECT_TRUE(okTextDrawn) << "OK is drawn enabled";
  EXPECT_EQ(Entry("Skrivare A"), "12,-8, 0");
}

TEST_F(PrintMarginsTest, ThePrintCentresAdjustButtonOpensTheDialog) {
  UsePrinter("Skrivare A");
  CBokfData closing;
  CPrintCentralSettings settings;
  settings.ResetAll();
  CPrintCentralDlg central(settings);
  ASSERT_TRUE(central.Create(IDD_PRINT_CENTRAL, nullptr));
  central.ShowWindow(SW_SHOW);
  PumpWaitingMessages();
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(central.m_hWnd, IDC_PC_PRINT_ADJUST)));
  std::string caption;
  // Both steps must be queued before the button is clicked, because the click runs the adjustment
  // dialog to its end before it returns.
  script.Then([&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    Retype(dialog, IDC_PM_SIDEWAYS, "6");
  });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_PM_OK); });
  driver.ClickDialogItem(central.m_hWnd, IDC_PC_PRINT_ADJUST);
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(caption, "Justering av utskrift");
  // Only the sideways value was typed, so the vertical one is stored as the 0 it was shown with.
  EXPECT_EQ(Entry("Skrivare A"), "6,0, 0");
  central.DestroyWindow();
}

}  // namespace
