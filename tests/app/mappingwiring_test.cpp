// The started program's mapping: start-up registers the offline mapping service beside the program and makes the
// closing document the mapping client's open closing, so that a new chart's accounts get base accounts and field
// codes from the service; a closing that opens has its own company type, and the client loads for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/fjolmarapp.h"
#include "app/programservices.h"
#include "closing/accounts/chart/chartmapping.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "platform/base/drives.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"
#include "testpaths.h"
#include "tests/support/appfixture.h"

namespace {

class MappingWiringTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    PrepareProgramStart();
    // The program's folder is the one the offline service was built into.
    const std::string programFolder = std::filesystem::path(FJOLMAR_MAPPING_SERVICE).parent_path().string();
    SetModuleFileNameOverride(GetProgramModule(), HostPathToWindows(programFolder + "/fjolmar"));
    app.m_lpCmdLine = "-sim C:\\Prov";
    app.SetInstanceChannelFolder(tree.Host("run").c_str());
    ASSERT_TRUE(app.InitInstance());
    PumpWaitingMessages();
    GetKontoHanterare().DeleteAllAccounts();
  }
  void TearDown() override {
    RemoveProgramServices();
    GetKontoHanterare().DeleteAllAccounts();
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetModuleFileNameOverride(GetProgramModule(), "");
    AppTest::TearDown();
  }

  static CKonto& Add(int32_t number, const char* name) {
    CKonto& account = *GetKontoHanterare().FindOrAddAccount(number);
    account.name = name;
    account.bookedBalance = CNum2(CNum(100));
    return account;
  }

  CFjolmarApp app;
};

TEST_F(MappingWiringTest, TheStartedProgramProposesMappingsForANewChart) {
  ASSERT_EQ(GetMappingClosing(), static_cast<IMappingClosing*>(&app.bokfData));
  GetStartState()->live.customerType = 1;  // a limited company
  Add(1930, "Bank");
  Add(13511, "Aktier i Exempel AB");
  Add(2650, "Momsredovisning");
  Add(3010, "Försäljning");
  Add(8820, "Mottagna koncernbidrag");
  Add(8999, "Årets resultat");
  CKontoHanterare& chart = GetKontoHanterare();
  EXPECT_FALSE(DetectChartMode(chart)) << "no cash account of the old chart: the guide asks for the base chart";
  app.bokfData.SetChartType(kChartTypeEuBas);  // as the guide does with the user's answer

  ASSERT_TRUE(ProposeMissingMappings(chart));
  const struct {
    int32_t account;
    int32_t base;
    int32_t code1;
    int32_t code2;
  } expected[] = {{1930, 1930, 7281, 0},       {13511, 1350, 7233, 0}, {2650, 2650, 72617369, 0},
                  {3010, 3001, 7410, 6021},    {8820, 8820, 7419, 0},  {8999, 8999, 74507550, 76507750}};
  for (const auto& e : expected) {
    const CKonto* account = chart.FindAccount(e.account);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->baseAccount, e.base) << e.account;
    EXPECT_EQ(account->fieldCode1, e.code1) << e.account;
    EXPECT_EQ(account->fieldCode2, e.code2) << e.account;
  }
  EXPECT_FALSE(HasUnmappedAccountsWithBalance(chart));

  // Another closing, of a sole trader: the client loads the base accounts with that company form's codes.
  app.bokfData.Clear();
  GetStartState()->live.customerType = 4;
  app.bokfData.SetChartType(kChartTypeNe2007);
  CKopplingsKontoInfo bank;
  ASSERT_TRUE(app.bokfData.GetMappingTable().FindBaseAccount(1930, &bank));
  EXPECT_EQ(bank.fieldCode1, 7280);

  RemoveProgramServices();
  EXPECT_EQ(GetMappingClosing(), nullptr);
}

}  // namespace
