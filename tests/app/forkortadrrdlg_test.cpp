// The abbreviated income statement's settings reached from the income-statement template page of the running
// program: "Utskriftsegenskaper ...." opens the row properties dialog for the gross-result row, and what it sets is
// the closing's (its picture looked at).

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls.h"
#include "tests/app/pagefixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/arformatdlg.h"
#include "windows/statements/brrrmalldlg.h"
#include "windows/statements/forkortadrrdlg.h"

namespace {

constexpr int kIncomeTemplatePage = 11006;

class AbbreviatedIncomeSettingsTest : public CompanyPageTest {
 protected:
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
};

TEST_F(AbbreviatedIncomeSettingsTest, ThePrintPropertiesOfTheGrossResultRowAreReachedFromTheTemplatePage) {
  Start();
  app.bokfData.incomeStatementKind = CInt(2);  // the abbreviated income statement
  ASSERT_TRUE(NavigateToPage(kIncomeTemplatePage, true));
  CDialogView* view = GetPageViewTable().GetView(kViewMall);
  ASSERT_TRUE(view && view->GetPage());
  const HWND page = view->GetPage()->m_hWnd;
  ASSERT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_BRRRMALL_ABBREVIATED)));
  app.bokfData.grossProfitRow.boldSum = 0;
  std::string caption;
  bool buttonEnabled = false;
  script.Then([&](HWND settings) {
    buttonEnabled = IsWindowEnabled(GetDlgItem(settings, IDC_FORKRR_PRINT_PROPERTIES)) != FALSE;
    driver.ClickDialogItem(settings, IDC_FORKRR_PRINT_PROPERTIES);
    driver.Pump();  // the properties dialog runs its own step
    SendMessage(settings, WM_COMMAND, IDCANCEL, 0);
  });
  script.Then([&](HWND properties) {
    char text[128] = {};
    GetWindowText(properties, text, sizeof text);
    caption = text;
    CheckDlgButton(properties, IDC_ARFMT_BOLD_AMOUNT, BST_CHECKED);
    const CWindowPicture picture(properties, SnapshotPath("egenskap_bruttoresultat.png"));
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(properties, IDC_ARFMT_BOLD_AMOUNT)));
    SendMessage(properties, WM_COMMAND, IDOK, 0);
  });
  SendMessage(page, WM_COMMAND, IDC_BRRRMALL_ABBREVIATED, 0);
  EXPECT_TRUE(buttonEnabled) << "the program has the row properties dialog";
  EXPECT_EQ(caption, "Egenskaper rad i resultaträkningen");
  EXPECT_EQ(app.bokfData.grossProfitRow.boldSum, 1);
  EXPECT_TRUE(app.bokfData.IsModified());
  EXPECT_FALSE(script.StepsLeft());
}

}  // namespace
