// The page of "Min sida" in the program: a standalone start looks the company's customer id up once and keeps
// it, the page is given the program's parameters (its address asks for a single-use link with them), the day it
// was shown is recorded, and a client-handler start never looks the id up.

#include "windows/pages/mypage.h"

#include <gtest/gtest.h>

#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/shell/tidvydlg.h"
#include "framework/values/date.h"
#include "tests/support/closingfixture.h"
#include "tests/support/scriptedwebservice.h"
#include "windows/pages/pageviews.h"

namespace {

class MyPageTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    InstallMyPage();
    g_strWebBaseUrl = "https://www.kaxo.example/";
    SetStandaloneStart(true);  // the user's own settings are written only then
    SetTidvyEmail("eva@byra.example");
    SetTidvyCompanyGuid("");
    service.customers = {{"{C7}", "Alfa AB", "556677-8899"}};
  }
  void TearDown() override {
    SetPageMaker(nullptr);
    SetMyPageServices(nullptr);
    SetWebServiceDialogs(nullptr);
    g_strWebBaseUrl = "";
    ClosingTest::TearDown();
  }
  static CTidvyDlg& Page(std::unique_ptr<CBaseDialog2>& page) { return dynamic_cast<CTidvyDlg&>(*page); }

  CScriptedWebService service;
};

TEST_F(MyPageTest, AStandaloneStartLooksTheCustomerIdUpOnceAndKeepsIt) {
  SetStandaloneStart(true);
  std::unique_ptr<CBaseDialog2> page = MakeTidvyPage();
  ASSERT_EQ(service.logins.size(), 1u) << "the look-up";
  EXPECT_EQ(std::string(GetTidvyCompanyGuid()), "{C7}");
  EXPECT_EQ(std::string(Page(page).BuildMyPageUrl()), "https://www.kaxo.example/login?token={C7}");
  EXPECT_EQ(std::string(GetProgramSetting("LastTidvyDate")), std::string(CPDate::Today().GetText(2, '-')));
  std::unique_ptr<CBaseDialog2> again = MakeTidvyPage();
  EXPECT_EQ(service.logins.size(), 2u) << "no second look-up; only the first page's link";
}

TEST_F(MyPageTest, AClientHandlerStartNeverLooksTheIdUp) {
  SetStandaloneStart(false);
  std::unique_ptr<CBaseDialog2> page = MakeTidvyPage();
  EXPECT_TRUE(service.logins.empty());
  EXPECT_EQ(std::string(Page(page).BuildMyPageUrl()),
            "https://www.kaxo.example/min-sida?prod=ZUNK&ver=&ccat=0&flag=0&coun=SE&lang=sv&bur=1");
}

}  // namespace
