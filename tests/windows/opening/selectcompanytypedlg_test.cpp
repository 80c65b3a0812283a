// The company-type question: it writes the company's keyword file with the chosen type, keeps the guide's look in
// guide mode and swaps OK and help otherwise.

#include "windows/opening/selectcompanytypedlg.h"

#include "tests/support/windowpicture.h"
#include "tests/windows/opening/openingfixture.h"

namespace {

TEST_F(OpeningTest, TheChosenCompanyTypeIsWrittenToTheKeywordFile) {
  for (const bool guide : {true, false}) {
    SCOPED_TRACE(guide);
    std::string caption, next;
    RECT nextPlace{}, helpPlace{};
    // Runs inside DoModal, while the controls exist; what it reads is copied out and compared
    // after the dialog has ended.
    script.Then([&](HWND dialog) {
      caption = Text(dialog);
      next = ItemText(dialog, IDC_TYPE_NEXT);
      GetWindowRect(GetDlgItem(dialog, IDC_TYPE_NEXT), &nextPlace);
      GetWindowRect(GetDlgItem(dialog, IDC_TYPE_HELP), &helpPlace);
      // The picture is taken before the clicks, and only in the round without the guide.
      if (!guide) {
        const CWindowPicture picture(dialog, "fjolmar_company_type.png");
        EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_TYPE_LIMITED)));
      }
      driver.ClickDialogItem(dialog, IDC_TYPE_PARTNERSHIP);
      driver.ClickDialogItem(dialog, IDC_TYPE_NEXT);
    });
    CSelectCompanyTypeDlg dialog(guide);
    dialog.orgNumber = "5566778899";
    dialog.companyName = "Beta HB";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(int(dialog.companyType), 3);
    EXPECT_EQ(ReadHost("Data/5566778899/BOLAG.BIN"), "#BOLAG \"Beta HB\"\r\n#COMPANYTYPE 3\r\n");
    EXPECT_EQ(caption, guide ? "Nytt Fjolmar - Välj företagsform" : "Välj företagsform");
    EXPECT_EQ(next, guide ? "&Nästa >>" : "&OK");
    // Both places are in screen coordinates, so their left edges compare directly: next lies left
    // of help in the guide and not otherwise.
    EXPECT_EQ(nextPlace.left < helpPlace.left, guide);
    // Puts type 0 in the file, so the 3 found in the second round can only have come from the
    // dialog.
    tree.Write("Data/5566778899/BOLAG.BIN", "#BOLAG \"Beta HB\"\r\n#COMPANYTYPE 0\r\n");
  }
}

TEST_F(OpeningTest, CancellingTheCompanyTypeWritesNothing) {
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  CSelectCompanyTypeDlg dialog(false);
  dialog.orgNumber = "5566778899";
  dialog.companyName = "Beta HB";
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // SetUp wrote this same text, so a write of another type or name would show.
  EXPECT_EQ(ReadHost("Data/5566778899/BOLAG.BIN"), "#BOLAG \"Beta HB\"\r\n#COMPANYTYPE 3\r\n");
}

}  // namespace
