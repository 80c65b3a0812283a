// The choice of statements for the template export and import: its look, OK open only while a box is ticked, the
// import's label and ticked boxes, and the choice the caller reads after OK.

#include "windows/dialogs/brrrvaldlg.h"

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"

namespace {

class BrRrValDlgTest : public ClosingTest {
 protected:
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

std::string BrRrValText(HWND dialog, int id) {
  char text[128] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

}  // namespace

TEST_F(BrRrValDlgTest, TheExportChoiceOpensOkOnlyWhileABoxIsTicked) {
  bool okAtStart = true;
  bool okAfterTick = false;
  bool okAfterUntick = true;
  std::string label;
  bool dark = false;
  // Each click is handled when the dialog's loop waits again, before the next step.
  script.Then([&](HWND dialog) {
    label = BrRrValText(dialog, IDC_BRRRVAL_LABEL);
    okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDC_BRRRVAL_OK));
    driver.ClickDialogItem(dialog, IDC_BRRRVAL_INCOME);
  });
  script.Then([&](HWND dialog) {
    okAfterTick = IsWindowEnabled(GetDlgItem(dialog, IDC_BRRRVAL_OK));
    driver.ClickDialogItem(dialog, IDC_BRRRVAL_INCOME);
  });
  script.Then([&](HWND dialog) {
    okAfterUntick = IsWindowEnabled(GetDlgItem(dialog, IDC_BRRRVAL_OK));
    driver.ClickDialogItem(dialog, IDC_BRRRVAL_OK);  // closed OK stays shut
  });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_BRRRVAL_BALANCE); });
  script.Then([&](HWND dialog) {
    const CWindowPicture picture(dialog, "brrrvaldlg_export.png");
    EXPECT_TRUE(picture.Written());
    dark = picture.AnyDark(GetDlgItem(dialog, IDC_BRRRVAL_BALANCE));
    driver.ClickDialogItem(dialog, IDC_BRRRVAL_OK);
  });
  CBrRrValDlg dialog(nullptr, CBrRrValDlg::kExport);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(label, "Välj vad som ska exporteras");
  EXPECT_FALSE(okAtStart) << "neither box is ticked at first";
  EXPECT_TRUE(okAfterTick);
  EXPECT_FALSE(okAfterUntick);
  EXPECT_TRUE(dark) << "the box and its text are drawn";
  EXPECT_TRUE(dialog.balanceSheet);
  EXPECT_FALSE(dialog.incomeStatement);
}

TEST_F(BrRrValDlgTest, TheImportChoiceStartsWithTheCallersTicksAndCancelKeepsThem) {
  std::string label;
  UINT balance = 0;
  UINT income = 0;
  script.Then([&](HWND dialog) {
    label = BrRrValText(dialog, IDC_BRRRVAL_LABEL);
    balance = IsDlgButtonChecked(dialog, IDC_BRRRVAL_BALANCE);
    income = IsDlgButtonChecked(dialog, IDC_BRRRVAL_INCOME);
    const CWindowPicture picture(dialog, "brrrvaldlg_import.png");
    EXPECT_TRUE(picture.Written());
    driver.ClickDialogItem(dialog, IDC_BRRRVAL_BALANCE);
  });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  CBrRrValDlg dialog(nullptr, CBrRrValDlg::kImport);
  dialog.balanceSheet = true;
  dialog.incomeStatement = true;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(label, "Välj vad som ska importeras");
  EXPECT_EQ(balance, UINT(BST_CHECKED));
  EXPECT_EQ(income, UINT(BST_CHECKED));
  EXPECT_TRUE(dialog.balanceSheet) << "cancel leaves the caller's choice alone";
}
