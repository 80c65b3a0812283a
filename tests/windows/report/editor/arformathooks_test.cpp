// The formatting dialogs opened from rooms below the editor: the template editor's "Utskriftsegenskaper ..." shows
// the template-row dialog over the row (locked in a K2 report filed electronically), and the program settings'
// "&Årsredovisning ..." the global settings, which are written to the ini file on OK.

#include <gtest/gtest.h>

#include <string>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/arformat.h"
#include "closing/settings/settings.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "platform/appfw/winapp.h"
#include "platform/base/privateprofile.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "windows/report/editor/arformatdlg.h"
#include "windows/report/editor/arformathooks.h"
#include "windows/settings/appsetup.h"
#include "windows/statements/templateeditorhooks.h"

namespace {

// The tests hand this path to the application as its profile name and also read the file directly,
// so they can tell a value on disk from one held in memory.
constexpr char kHooksIni[] = "C:\\FJOLMAR.INI";

// Runs the dialogs through the hooks that the template editor and the program settings call. The
// hooks are global, so the fixture saves the earlier ones, installs the report's own and puts the
// earlier ones back.
class ArFormatHooksTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // The profile name is set before the font settings are forgotten, so the next read of them
    // goes to this ini file.
    app.m_pszProfileName = kHooksIni;
    ForgetReportFontSettings();
    // Both hooks are emptied before the install, so a hook found afterwards can only come from
    // InstallReportFormatDialogs.
    previousRow = SetTemplateRowProperties(nullptr);
    previousCommand = SetAnnualReportPropertiesCommand(nullptr);
    InstallReportFormatDialogs();
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetTemplateRowProperties(previousRow);
    SetAnnualReportPropertiesCommand(previousCommand);
    // A table size changed by a test would otherwise stay in memory and reach the tests that
    // follow.
    ForgetReportFontSettings();
    ClosingTest::TearDown();
  }
  // An id of 0 reads the caption of the dialog itself.
  static std::string HooksText(HWND dialog, int id) {
    char text[256] = {};
    GetWindowText(id ? GetDlgItem(dialog, id) : dialog, text, sizeof text);
    return text;
  }

  CWinApp app{"Fjolmar2012"};
  CBokfData closing;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  ITemplateRowProperties* previousRow = nullptr;
  AnnualReportPropertiesCommand previousCommand = nullptr;
};

TEST_F(ArFormatHooksTest, TheTemplateEditorsPrintPropertiesOpenTheRowDialog) {
  // K2 alone does not lock the row: the second case has no electronic filing and is written. The
  // third has both and is locked, although its caption is the same.
  const struct {
    bool k2, electronic, balanceSheet;
    const char* caption;
    bool written;
  } cases[] = {{false, false, true, "Egenskaper rad i balansräkningen", true},
               {true, false, false, "Egenskaper rad i resultaträkningen", true},
               {true, true, false, "Egenskaper rad i resultaträkningen", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    closing.k2 = c.k2 ? 1 : 0;
    closing.electronicFiling = c.electronic ? 1 : 0;
    ITemplateRowProperties* properties = GetTemplateRowProperties();
    ASSERT_NE(properties, nullptr) << "the template editor's button has nothing to open";
    CBrRrMallNodeInfo row;
    std::string caption;
    bool heightEnabled = false;
    script.Then([&](HWND window) {
      caption = HooksText(window, 0);
      heightEnabled = IsWindowEnabled(GetDlgItem(window, IDC_ARFMT_ROW_HEIGHT)) != FALSE;
      const HWND height = GetDlgItem(window, IDC_ARFMT_ROW_HEIGHT);
      // The selection is sent as a message and so takes effect in the disabled combo too. In the
      // locked case 150 is selected, OK is pressed, and the row must still keep -1.
      SendMessage(height, CB_SETCURSEL, SendMessage(height, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("150")), 0);
      driver.ClickDialogItem(window, IDOK);
    });
    // The return value tells whether the row was written, not which button closed the dialog: the
    // locked case ends with OK as well and gives false.
    EXPECT_EQ(properties->EditRowPrintProperties(nullptr, row, c.balanceSheet), c.written);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(heightEnabled, c.written) << "locked exactly in a K2 report filed electronically";
    EXPECT_EQ(row.rowHeight, c.written ? 150 : -1);
  }
}

TEST_F(ArFormatHooksTest, TheProgramSettingsOpenTheGlobalSettingsAndTheIniKeepsThem) {
  CAppSetup setup;
  std::string caption, shownSize;
  bool bodySpacingShown = true;
  // Three steps for two nested dialogs: the settings' button opens the global dialog, OK closes
  // that one, and the third step then finds the settings dialog again. Cancelling there does not
  // take back the table size, which was stored by the inner OK.
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_APPSETUP_ANNUAL_REPORT); });
  script.Then([&](HWND window) {
    caption = HooksText(window, 0);
    shownSize = HooksText(window, 9557);
    const HWND bodySpacing = GetDlgItem(window, 9544);
    // The flag becomes true if the control is either visible or enabled, so the check below
    // demands that it is both hidden and disabled.
    bodySpacingShown = IsWindowVisible(bodySpacing) || IsWindowEnabled(bodySpacing);
    SetWindowText(GetDlgItem(window, 9557), "12");
    driver.ClickDialogItem(window, IDOK);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDCANCEL); });
  setup.DoModal();
  EXPECT_EQ(caption, "Generella inställningar årsredovisning");
  EXPECT_EQ(shownSize, "10");
  EXPECT_FALSE(bodySpacingShown) << "the body's line spacing is kept, hidden and disabled";
  EXPECT_EQ(GetReportFontSettings().tableSize, 12) << "the report prints with the new size at once";
  EXPECT_EQ(GetPrivateProfileIntA(kProgramSection, "ARSizeTabell", 0, kHooksIni), 12u);
  // Without forgetting the settings, the next read could be answered from memory and would say
  // nothing about the file.
  ForgetReportFontSettings();
  EXPECT_EQ(GetReportFontSettings().tableSize, 12) << "read back from the ini file";
}

TEST_F(ArFormatHooksTest, AK2ReportFiledElectronicallyKeepsItsFixedSettings) {
  closing.k2 = 1;
  closing.electronicFiling = 1;
  // The size is taken with both flags already set, so the comparison at the end is against the
  // fixed value and no number has to be written here.
  const int fixedSize = GetReportFontSettings().tableSize;
  bool enabled = true;
  script.Then([&](HWND window) {
    enabled = IsWindowEnabled(GetDlgItem(window, IDC_APPSETUP_ANNUAL_REPORT)) != FALSE;
    driver.ClickDialogItem(window, IDC_APPSETUP_ANNUAL_REPORT);  // no dialog comes
    driver.ClickDialogItem(window, IDCANCEL);
  });
  CAppSetup setup;
  setup.DoModal();
  EXPECT_FALSE(enabled);
  // The command is also called directly, past the disabled button, to show that it refuses by
  // itself.
  EditGlobalReportFormat(nullptr);  // nothing opens, so the script has no step for it
  EXPECT_EQ(GetReportFontSettings().tableSize, fixedSize);
  // The 0 is the default passed to the call; getting it back means that no size was written to the
  // ini file.
  EXPECT_EQ(GetPrivateProfileIntA(kProgramSection, "ARSizeTabell", 0, kHooksIni), 0u);
}

}  // namespace
