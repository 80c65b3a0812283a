// The company-type question: its lists and enabled controls per regime, the kind it opens with, the units forced
// by "kkr", the notice for a typed "KSEK", the answer it gives the closing, cancelling, and its picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/editordata/reportkind.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/arbolagtypdlg.h"

namespace {

class ArBolagTypTest : public ClosingTest {
 protected:
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetReportTypeQuestion(nullptr);
    ClosingTest::TearDown();
  }
  static std::vector<std::string> ComboItems(HWND dialog, int id) {
    const HWND combo = GetDlgItem(dialog, id);
    std::vector<std::string> items;
    const int count = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[32] = {};
      SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(reinterpret_cast<intptr_t>(text)));
      items.push_back(text);
    }
    return items;
  }
  static std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static bool Checked(HWND dialog, int id) { return SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) != 0; }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(ArBolagTypTest, EachRegimeOffersItsUnitsKindsAndControls) {
  struct Case {
    const char* what;
    bool electronicK2, k2;
    int amountUnit, appropriationUnit;
    std::vector<std::string> amounts, appropriations;
    const char* amountShown;
    const char* appropriationShown;
    bool ownTemplate, appropriationEnabled;
  };
  const Case cases[] = {
      {"ordinary", false, false, 2, 1, {"kr", "SEK", "kkr", "Mkr"}, {"kr", "SEK", "kkr", "Mkr"}, "Mkr", "kkr", true,
       true},
      {"K2 without electronic filing", false, true, 0, 3, {"kr", "SEK", "kkr"}, {"kr", "SEK", "kkr"}, "kr", "SEK",
       true, true},
      {"electronic K2", true, false, 0, 0, {"SEK"}, {"kr", "SEK", "kkr", "Mkr"}, "SEK", "SEK", false, false},
  };
  for (const Case& c : cases) {
    CArBolagTypSetup setup;
    setup.electronicK2 = c.electronicK2;
    setup.k2WithoutElectronicFiling = c.k2;
    setup.amountUnit = c.amountUnit;
    setup.appropriationUnit = c.appropriationUnit;
    setup.reportKind = kReportTypeInterimReport;
    CARBolagTypDlg dialog(nullptr, setup.IsK2() ? kReportTypeTemplateK2 : kReportTypeTemplate, setup);
    script.Then([&](HWND window) {
      EXPECT_EQ(ComboItems(window, IDC_ARBT_AMOUNT_UNIT), c.amounts) << c.what;
      EXPECT_EQ(ComboItems(window, IDC_ARBT_APPROPRIATION_UNIT), c.appropriations) << c.what;
      EXPECT_EQ(Text(window, IDC_ARBT_AMOUNT_UNIT), c.amountShown) << c.what;
      EXPECT_EQ(Text(window, IDC_ARBT_APPROPRIATION_UNIT), c.appropriationShown) << c.what;
      EXPECT_EQ(Enabled(window, IDC_ARBT_OWN_TEMPLATE), c.ownTemplate) << c.what;
      EXPECT_EQ(Enabled(window, IDC_ARBT_APPROPRIATION_UNIT), c.appropriationEnabled) << c.what;
      EXPECT_EQ(Enabled(window, IDC_ARBT_AMOUNT_UNIT), !c.electronicK2) << c.what;
      EXPECT_FALSE(Enabled(window, IDC_ARBT_PATH)) << c.what << ": the path waits for the own template";
      EXPECT_EQ(GetDlgItem(window, IDC_ARBT_INTERIM_REPORT) != nullptr, !setup.IsK2()) << c.what;
      // A K2 report is made from the standard template whatever kind the closing holds.
      EXPECT_TRUE(Checked(window, setup.IsK2() ? IDC_ARBT_ANNUAL_REPORT : IDC_ARBT_INTERIM_REPORT)) << c.what;
      driver.ClickDialogItem(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.what;
  }
}

TEST_F(ArBolagTypTest, KkrForcesTheAppropriationUnitAndTheAnswerReadsTheControls) {
  CArBolagTypSetup setup;
  setup.k2WithoutElectronicFiling = true;
  CARBolagTypDlg dialog(nullptr, kReportTypeTemplateK2, setup);
  std::string appropriation;
  bool appropriationEnabled = true;
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARBT_AMOUNT_UNIT); });
  script.Then([&](HWND) {
    for (int i = 0; i < 4; ++i) driver.PressKey(VK_BACK);
    driver.TypeText("kkr");
  });
  script.Then([&](HWND) { driver.PressKey(VK_TAB); });
  script.Then([&](HWND window) {
    appropriation = Text(window, IDC_ARBT_APPROPRIATION_UNIT);
    appropriationEnabled = Enabled(window, IDC_ARBT_APPROPRIATION_UNIT);
    driver.ClickDialogItem(window, IDC_ARBT_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(appropriation, "kkr");
  EXPECT_FALSE(appropriationEnabled);
  const CReportTypeAnswer answer = dialog.GetAnswer();
  EXPECT_EQ(answer.option, IDC_ARBT_ANNUAL_REPORT);
  EXPECT_EQ(answer.amountUnitText, "kkr");
  EXPECT_EQ(answer.appropriationUnitText, "kkr");
  EXPECT_FALSE(answer.largerCompany);
}

// The notice asks for "KSEK" in the list, which never offers it: only a typed "KSEK" shows it, and only while
// the closing stores its amounts as SEK.
TEST_F(ArBolagTypTest, ATypedKsekShowsTheNoticeOnlyForAClosingInSek) {
  for (const int stored : {kAmountUnitSek, kAmountUnitKronor}) {
    CArBolagTypSetup setup;
    setup.amountUnit = stored;
    CARBolagTypDlg dialog(nullptr, kReportTypeTemplate, setup);
    std::vector<std::string> asked;
    script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARBT_AMOUNT_UNIT); });
    script.Then([&](HWND) {
      for (int i = 0; i < 4; ++i) driver.PressKey(VK_BACK);
      driver.TypeText("KSEK");
    });
    script.Then([&](HWND) { driver.PressKey(VK_TAB); });
    if (stored == kAmountUnitSek) QueueBoxAnswer(script, driver, asked, 1);
    script.Then([&](HWND window) { driver.ClickDialogItem(window, IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::string> expected =
        stored == kAmountUnitSek ? std::vector<std::string>{CARBolagTypDlg::kKsekNotice} : std::vector<std::string>{};
    EXPECT_EQ(asked, expected) << stored;
  }
}

TEST_F(ArBolagTypTest, TheReportKindComesFromTheClosingKindAndTheCompanyForm) {
  struct Case {
    int closingKind;
    int companyForm;
    int stored;
    int kind;
    int button;
  };
  const Case cases[] = {
      {kClosingKindAnnual, 1, kReportTypeNotChosen, kReportTypeAnnualReport, IDC_ARBT_ANNUAL_REPORT},
      {kClosingKindNotSet, 4, kReportTypeNotChosen, kReportTypeAnnualAccounts, IDC_ARBT_ANNUAL_ACCOUNTS},
      {kClosingKindInterim, 4, kReportTypeNotChosen, kReportTypeInterimReport, IDC_ARBT_INTERIM_REPORT},
      {kClosingKindInterim, 1, kReportTypeAnnualAccounts, kReportTypeAnnualAccounts, IDC_ARBT_ANNUAL_ACCOUNTS},
  };
  for (const Case& c : cases) {
    CBokfData closing;
    closing.closingKind = c.closingKind;
    closing.reportCompanyType = c.stored;
    EnsureReportKind(closing, c.companyForm);
    EXPECT_EQ(closing.reportCompanyType, c.kind) << c.closingKind << "," << c.companyForm;
    CArBolagTypSetup setup;
    setup.reportKind = closing.reportCompanyType;
    EXPECT_EQ(CARBolagTypDlg::InitialKindButton(setup), c.button);
  }
}

TEST_F(ArBolagTypTest, TheClosingAsksThroughTheDialogAndCancelStoresNothing) {
  CBokfData closing;
  closing.closingKind = kClosingKindInterim;
  InstallReportTypeQuestion();
  bool interimChosen = false;
  bool sizeEnabled = true;
  bool pictureShows = false;
  script.Then([&](HWND window) {
    interimChosen = Checked(window, IDC_ARBT_INTERIM_REPORT);
    sizeEnabled = Enabled(window, IDC_ARBT_LARGER);
    {
      const CWindowPicture picture(window, "fjolmar_ar_company_type.png");
      pictureShows = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_ARBT_INTERIM_REPORT)) &&
                     picture.AnyDark(GetDlgItem(window, IDC_ARBT_AMOUNT_UNIT));
    }
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_FALSE(closing.ChooseReportCompanyType());
  EXPECT_TRUE(interimChosen) << "an interim closing without a kind opens with \"De&lårsrapport\"";
  EXPECT_FALSE(sizeEnabled) << "the size belongs to an annual report";
  EXPECT_TRUE(pictureShows);
  EXPECT_EQ(closing.reportSetup.chosen, 0) << "a cancelled question stores no choice";

  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARBT_ANNUAL_REPORT); });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARBT_LARGER); });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARBT_OK); });
  EXPECT_TRUE(closing.ChooseReportCompanyType());
  EXPECT_EQ(closing.reportCompanyType, kReportTypeAnnualReport);
  EXPECT_EQ(int(closing.reportSetup.largerCompany), 1);
  EXPECT_EQ(closing.reportSetup.chosen, 1);
}

}  // namespace
