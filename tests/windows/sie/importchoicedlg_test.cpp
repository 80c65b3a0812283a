// The question how an import is to be made, as the accounts page's "Uppdatera saldo" asks it (picture looked at):
// the program's way open only for a closing that names a program, each button's answer, Escape as "Avbryt", and
// the fixed-asset form's texts with its second way closed on the caller's word.

#include "windows/sie/importchoicedlg.h"

#include <gtest/gtest.h>

#include <string>

#include "closing/document/file/bokfdata.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"

namespace {

std::string ChoiceItemText(HWND dialog, int id) {
  char text[256] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

class ImportChoiceTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    closing.loadedState = 1;
  }
  // Runs the dialog, hands it to look and answers what it ended with.
  int Run(UINT templateId, std::function<void(HWND)> look, bool secondUnavailable = false) {
    CImportTavixComVilkenDlg dialog(templateId);
    dialog.secondChoiceUnavailable = secondUnavailable;
    script.Then([look](HWND window) { look(window); });
    return int(dialog.DoModal());
  }

  CBokfData closing;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(ImportChoiceTest, TheBalanceQuestionOffersTheProgramOnlyWhenTheClosingHasOne) {
  const int withoutProgram = Run(IDD_IMPORT_CHOICE_BALANCES, [this](HWND dialog) {
    EXPECT_EQ(ChoiceItemText(dialog, IDC_IMPORT_CHOICE_TEXT),
              "Hur ska importen ske? Från en SIE-fil eller direkt ifrån Zelko Vendra/Pellor/Mivox?");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_CHOICE_SECOND)));
    const CWindowPicture picture(dialog, "import_choice_no_program.png");
    EXPECT_TRUE(picture.Written());
    driver.ClickDialogItem(dialog, IDC_IMPORT_CHOICE_FIRST);
  });
  EXPECT_EQ(withoutProgram, kImportChoiceFirst);

  closing.accountingProgram = 1;
  const int withProgram = Run(IDD_IMPORT_CHOICE_BALANCES, [this](HWND dialog) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_CHOICE_SECOND)));
    const CWindowPicture picture(dialog, "import_choice_balances.png");
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_IMPORT_CHOICE_TEXT))) << "the question shows";
    // The question icon is a blue disc drawn into the owner-drawn button.
    const COLORREF centre = picture.At(GetDlgItem(dialog, IDC_IMPORT_CHOICE_ICON), 6, 16);
    const COLORREF face = picture.At(dialog, 2, 2);
    EXPECT_NE(centre, face) << "no icon drawn";
    driver.ClickDialogItem(dialog, IDC_IMPORT_CHOICE_SECOND);
  });
  EXPECT_EQ(withProgram, IDC_IMPORT_CHOICE_SECOND);

  EXPECT_EQ(Run(IDD_IMPORT_CHOICE_BALANCES, [this](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); }),
            kImportChoiceCancel);
  EXPECT_EQ(Run(IDD_IMPORT_CHOICE_BALANCES, [this](HWND) { driver.PressKey(VK_ESCAPE); }),
            kImportChoiceCancel);
}

TEST_F(ImportChoiceTest, TheFixedAssetQuestionClosesTheRegisterOnTheCallersWord) {
  const int answer = Run(
      IDD_IMPORT_CHOICE_FIXED_ASSETS,
      [this](HWND dialog) {
        EXPECT_EQ(ChoiceItemText(dialog, IDC_IMPORT_CHOICE_TEXT),
                  "Hur ska importen ske? Från en exporterad fil eller direkt ifrån\nZelko Tessmo?");
        EXPECT_EQ(ChoiceItemText(dialog, IDC_IMPORT_CHOICE_FIRST), "Exporterad fil");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_CHOICE_SECOND)));
        driver.ClickDialogItem(dialog, IDC_IMPORT_CHOICE_FIRST);
      },
      true);
  EXPECT_EQ(answer, kImportChoiceFirst);
}

}  // namespace
