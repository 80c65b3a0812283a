// The page "Grunduppgifter årsredovisning" in the program: its look, the employee sums, the company fields handed
// to the report when the page is left, the unit choices by filing situation, the report-type lock of a report with
// documents and the transfer button's presence.

#include "windows/company/foretagsuppgar.h"

#include <gtest/gtest.h>

#include "tests/app/pagefixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/company/fakereport.h"
#include "windows/pages/pageservices.h"

namespace {

std::vector<std::string> ComboItems(HWND page, int id) {
  std::vector<std::string> items;
  const HWND combo = GetDlgItem(page, id);
  const int count = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
    items.emplace_back(text);
  }
  return items;
}

class CompanyReportPageTest : public CompanyPageTest {
 protected:
  void StartWithFiling(bool k2, bool electronic) {
    Start();
    app.bokfData.k2 = CInt(k2 ? 1 : 0);
    app.bokfData.electronicFiling = CInt(electronic ? 1 : 0);
  }
  CFakeReport report;
};

}  // namespace

TEST_F(CompanyReportPageTest, SnapshotShowsTheCompanyDataAndTheReportChoices) {
  Start();
  GetCurrentCompanyData().address = "Storgatan 1";
  GetCurrentCompanyData().freeFields = {{"Revisor", "Eva Ek"}};
  report.fields = {{"Revisor", "Eva Ek"}, {"Adress", "Storgatan 1"}};
  const HWND page = ShowPage(11003);
  ASSERT_NE(page, nullptr);
  CWindowPicture picture(page, SnapshotPath("foretagsuppgar.png"));
  ASSERT_TRUE(picture.Written());
  EXPECT_EQ(Text(page, IDC_FA_ADDRESS), "Storgatan 1");
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(page, IDC_FA_ADDRESS)));
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(page, IDC_FA_FREE_FIELDS))) << "the free fields' grid draws its rows";
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(page, IDC_FA_ANNUAL_REPORT)));
  EXPECT_EQ(ComboItems(page, IDC_FA_REPORT_UNIT), (std::vector<std::string>{"kr", "SEK", "kkr", "Mkr"}));
  EXPECT_EQ(Text(page, IDC_FA_REPORT_UNIT), "kr");
  EXPECT_FALSE(Shown(page, IDC_FA_TRANSFER)) << "a standalone start has nothing to transfer from";
  EXPECT_FALSE(Enabled(page, IDC_FA_ELECTRONIC_FILING));
}

TEST_F(CompanyReportPageTest, EmployeeSumsShowAtOnceAndReachTheReportWhenThePageIsLeft) {
  Start();
  const HWND page = ShowPage(11003);
  ASSERT_NE(page, nullptr);
  TypeInto(page, IDC_FA_WOMEN_NOW, "3");
  TypeInto(page, IDC_FA_MEN_NOW, "4");
  EXPECT_EQ(Text(page, IDC_FA_EMPLOYEES_SUM), "7");
  EXPECT_NE(std::find(report.invalidated.begin(), report.invalidated.end(), "Antal anst"), report.invalidated.end());
  TypeInto(page, IDC_FA_BOARD_SEAT, "Umeå");
  EXPECT_EQ(report.Value("Antal anst"), "<none>") << "handed over when the page is left";
  ASSERT_TRUE(NavigateToPage(11001, true));
  EXPECT_EQ(report.Value("Antal anst"), "7");
  EXPECT_EQ(report.Value("Antal kvinnor"), "3");
  EXPECT_EQ(report.Value("Styrelsens säte"), "Umeå");
  EXPECT_EQ(report.stored, 1);
  EXPECT_EQ(app.bokfData.reportCompanyType, kReportTypeAnnualReport);
}

TEST_F(CompanyReportPageTest, UnitChoicesFollowTheFilingSituation) {
  struct Case {
    bool k2;
    bool electronic;
    int storedUnit;
    std::vector<std::string> items;
    const char* shown;
    bool dispositionEnabled;
    std::vector<std::string> warnings;
  } const cases[] = {
      {false, false, kAmountUnitMillions, {"kr", "SEK", "kkr", "Mkr"}, "Mkr", true, {}},
      {true, false, kAmountUnitThousands, {"kr", "SEK", "kkr"}, "kkr", false, {}},
      {true, true, kAmountUnitSek, {"SEK"}, "SEK", false, {}},
      {true, true, kAmountUnitKronor, {"SEK"}, "SEK", false,
       {"Enheten kr kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället."}},
      {true, true, kAmountUnitMillions, {"SEK"}, "SEK", false,
       {"Enheten Mkr kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället."}},
  };
  for (const Case& c : cases) {
    const size_t boxesBefore = boxes.Boxes().size();
    StartWithFiling(c.k2, c.electronic);
    app.bokfData.amountUnit = c.storedUnit;
    const HWND page = ShowPage(11003);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ComboItems(page, IDC_FA_REPORT_UNIT), c.items) << c.storedUnit;
    EXPECT_EQ(Text(page, IDC_FA_REPORT_UNIT), c.shown) << c.storedUnit;
    EXPECT_EQ(Enabled(page, IDC_FA_DISPOSITION_UNIT), c.dispositionEnabled) << c.storedUnit;
    const std::vector<std::string> shown = Warnings();
    EXPECT_EQ(std::vector<std::string>(shown.begin() + long(boxesBefore), shown.end()), c.warnings) << c.storedUnit;
    if (c.electronic) {
      EXPECT_EQ(app.bokfData.amountUnit, kAmountUnitSek);
      EXPECT_EQ(Text(page, IDC_FA_DISPOSITION_UNIT), "SEK");
    }
    if (c.k2 && !c.electronic) {
      EXPECT_EQ(Text(page, IDC_FA_DISPOSITION_UNIT), "kkr");
      EXPECT_EQ(app.bokfData.amountUnit2, kAmountUnitThousands);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(CompanyReportPageTest, ReportWithDocumentsLocksTheReportType) {
  report.documents = 2;
  Start();
  app.bokfData.reportCompanyType = kReportTypeAnnualAccounts;
  const HWND page = ShowPage(11003);
  ASSERT_NE(page, nullptr);
  for (int id : {IDC_FA_ANNUAL_REPORT, IDC_FA_ANNUAL_ACCOUNTS, IDC_FA_INTERIM_REPORT, IDC_FA_LARGER, IDC_FA_SMALLER})
    EXPECT_FALSE(Enabled(page, id)) << id;
  EXPECT_EQ(SendMessage(GetDlgItem(page, IDC_FA_ANNUAL_ACCOUNTS), BM_GETCHECK, 0, 0), BST_CHECKED);
  ASSERT_TRUE(NavigateToPage(11001, true));
  EXPECT_EQ(app.bokfData.reportCompanyType, kReportTypeAnnualAccounts);
}

TEST_F(CompanyReportPageTest, TransferButtonShowsOnlyForAnotherProductsStart) {
  struct Case {
    const char* product;
    bool shown;
  } const cases[] = {{"Zelko Norvang", false}, {"kaxo norvang", false}, {"Zelko Byrå", true}};
  for (const Case& c : cases) {
    Start(kClosingKindAnnual, false);
    GetCurrentCompanyData().productName = c.product;
    const HWND page = ShowPage(11003);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page, IDC_FA_TRANSFER), c.shown) << c.product;
    TearDown();
    SetUp();
  }
}

TEST_F(CompanyReportPageTest, LeavingK2AsksClosesTheOtherWindowsAndOpensThePageAnew) {
  StartWithFiling(true, false);
  const HWND page = ShowPage(11003);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Enabled(page, IDC_FA_K2));
  CBoxScript answers;
  answers.Answer(2);  // "&Avbryt"
  driver.ClickWindow(GetDlgItem(page, IDC_FA_K2));
  PumpWaitingMessages();
  EXPECT_EQ(int(app.bokfData.k2), 1) << "cancelled: K2 stays";
  answers.Answer(1);  // "&Fortsätt ändå"
  answers.Answer(1);  // "OK"
  driver.ClickWindow(GetDlgItem(page, IDC_FA_K2));
  PumpWaitingMessages();
  EXPECT_EQ(answers.Asked(), (std::vector<std::string>{kLeaveK2, kLeaveK2, kOtherWindowsClose}));
  EXPECT_EQ(int(app.bokfData.k2), 0);
  EXPECT_EQ(int(app.bokfData.k2Chosen), 1);
  const HWND shown = PageObject<CForetagsUppgAR>() ? PageObject<CForetagsUppgAR>()->m_hWnd : nullptr;
  ASSERT_NE(shown, nullptr) << "the page is shown again";
  EXPECT_FALSE(Enabled(shown, IDC_FA_K2)) << "K2 is taken by K2 without electronic filing only";
}

TEST_F(CompanyReportPageTest, TransferWithoutAnAnswerChangesNothingAndSaysSo) {
  struct Case {
    const char* bureauVersion;
    const char* warning;
    size_t requests;
  } const cases[] = {
      {"5.10",
       "Knappen Överför uppgifter från Zelko Ombudsnav fungerar inte tillsammans med version 5.1 av Zelko Ombudsnav. "
       "Det kommer att åtgärdas till nästa version av Zelko Ombudsnav.",
       0},
      {"5.20", "Gick ej att uppdatera från Zelko Byrå", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<CString>> requests;
    CPageServices services;
    services.invokeClientHandler = [&](int kind, const std::vector<CString>& fields) {
      EXPECT_EQ(kind, 4);
      requests.push_back(fields);
      return CString();
    };
    const CPageServices previous = SetPageServices(services);
    const size_t boxesBefore = boxes.Boxes().size();
    Start(kClosingKindAnnual, false);
    CNVAppData& company = GetCurrentCompanyData();
    company.productName = "Zelko Byrå";
    company.bureauVersion = c.bureauVersion;
    company.customerNumber = "K-17";
    company.address = "Storgatan 1";
    const HWND page = ShowPage(11003);
    ASSERT_NE(page, nullptr);
    driver.ClickWindow(GetDlgItem(page, IDC_FA_TRANSFER));
    PumpWaitingMessages();
    const std::vector<std::string> shown = Warnings();
    EXPECT_EQ(std::vector<std::string>(shown.begin() + long(boxesBefore), shown.end()),
              std::vector<std::string>{c.warning});
    ASSERT_EQ(requests.size(), c.requests);
    if (!requests.empty()) {
      EXPECT_EQ(std::string(requests[0][0].c_str()), "K-17");
      EXPECT_EQ(std::string(requests[0][4].c_str()), "FM");
    }
    EXPECT_EQ(std::string(company.address.GetString().c_str()), "Storgatan 1");
    SetPageServices(previous);
    TearDown();
    SetUp();
  }
}
