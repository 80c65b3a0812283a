// The update from the bureau product's store: the fiscal year's SIE file imported through the changed-accounts
// dialog and recorded as the closing's source with the product's name, the year's mapping table taken into the
// chart only when it was saved for the closing's chart, the list when two files fit, and the warning when the
// store holds nothing of the year.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/accounts/chart/mappingregistration.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/dialogs/pmessageboxservice.h"
#include "framework/messages/messageboxservice.h"
#include "platform/automation/cocreate.h"
#include "platform/base/drives.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "testpaths.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "windows/accounts/dialogs/updatechangedkontodlg.h"
#include "windows/programlinks/newclosingmapping.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/sie/siedialogs.h"
#include "windows/sie/siefilelistdlg.h"

namespace {

constexpr char kStoreBelow[] = "Byra/1042/SIE-Lager/";
constexpr char kUpdateSie[] =
    "#FLAGGA 0\r\n#KPTYP EUBAS2010\r\n#RAR 0 20100101 20101231\r\n#KONTO 1930 Bank\r\n#UB 0 1930 250\r\n";

std::string StoreMappingFile(const char* chartType) {
  return std::string("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='") +
         chartType +
         "' savedBy='Zelko Ombudsnav' savedOn='2011-01-20' companyName='Fjällgården AB' "
         "organizationalNumber='556677-8899'>\r\n<Account>\r\n<Id>1930</Id>\r\n<Name>Bank</Name>\r\n"
         "<BaseId>1510</BaseId>\r\n</Account>\r\n</Accounts>\r\n</Accounting>\r\n";
}

class NorvangUpdateTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    ASSERT_EQ(RegisterMappingService(HostPathToWindows(FJOLMAR_MAPPING_SERVICE), "C:\\Byra\\1042\\SIE-Lager"), S_OK);
    previousService = SetMessageBoxService(&programBoxes);
    state.standaloneStart = false;
    state.live.productName = "Zelko Ombudsnav";
    state.live.dataFolder = "C:\\Byra\\1042\\Fjolmar\\";
    tree.MakeFolder("Byra/1042/Fjolmar");
    tree.MakeFolder(kStoreBelow);
    closing.loadedState = 1;
    closing.chartMode = 2;
    closing.fiscalYearStart = CPDate(2010, 1, 1);
    closing.fiscalYearEnd = CPDate(2010, 12, 31);
    closing.periodEnd = CPDate(2010, 12, 31);
    closing.extraText3 = "Imp. från Zelko Vnd.";
    previousClosing = SetMappingClosing(&closing);
    InstallSieDialogs();
    CKonto* bank = GetKontoHanterare().FindOrAddAccount(1930);
    bank->name = "Bank";
    bank->bookedBalance.SetText("100", '.', 0);
    bank->baseAccount = 1930;
  }
  void TearDown() override {
    RemoveSieDialogs();
    GetKontoHanterare().DeleteAllAccounts();
    SetMappingClosing(previousClosing);
    SetMessageBoxService(previousService);
    CoFreeUnusedLibraries();
    ClosingTest::TearDown();
  }
  // The next waiting loop answers a box with its button of that number, keeping its text.
  void Answer(int button) { QueueBoxAnswer(script, driver, asked, button); }
  void ApproveAll() {
    script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_UC_APPROVE_ALL); });
  }
  void Update() { OnUpdateFromOmbudsnav(nullptr); }
  const CKonto& Bank() const { return *GetKontoHanterare().FindAccount(1930); }

  CPMessageBoxService programBoxes;
  IMessageBoxService* previousService = nullptr;
  IMappingClosing* previousClosing = nullptr;
  CBokfData closing;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};

TEST_F(NorvangUpdateTest, AStoreWithoutTheYearsFilesIsToldAndChangesNothing) {
  tree.Write(std::string(kStoreBelow) + "saldon.se", kUpdateSie);  // no mapping table of the year
  Answer(1);
  Update();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Ingen data till räkenskapsår 2010-01-01 - 2010-12-31 hittades i Zelko Ombudsnav.");
  EXPECT_EQ(std::string(closing.extraText3), "Imp. från Zelko Vnd.");
  EXPECT_EQ(Bank().bookedBalance.GetText(kStyleTrimmed, '.', 0), "100");
}

// One file of the year is taken at once; the year's mapping table reaches the chart only when it was saved for
// the closing's chart.
TEST_F(NorvangUpdateTest, TheYearsFileIsImportedAndItsMappingTakenForTheSameChart) {
  struct Case {
    const char* chartType;
    int32_t base;
  };
  const Case cases[] = {{"EUBAS", 1510}, {"BAS95", 1930}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartType);
    GetKontoHanterare().FindAccount(1930)->bookedBalance.SetText("100", '.', 0);
    GetKontoHanterare().FindAccount(1930)->baseAccount = 1930;
    tree.Write(std::string(kStoreBelow) + "saldon.se", kUpdateSie);
    tree.Write(std::string(kStoreBelow) + "Kopplingstabell_20100101_20101231.IKT", StoreMappingFile(c.chartType));
    tree.Write(std::string(kStoreBelow) + "Kopplingstabell_20090101_20091231.IKT", StoreMappingFile("EUBAS"));
    Answer(2);  // no previous-year values
    ApproveAll();
    Answer(1);  // the reminder about unmapped accounts
    Update();
    EXPECT_FALSE(script.StepsLeft());
    EXPECT_EQ(Bank().bookedBalance.GetText(kStyleTrimmed, '.', 0), "250");
    EXPECT_EQ(std::string(closing.extraText3), "C:\\Byra\\1042\\SIE-Lager\\saldon.se. Zelko Ombudsnav");
    EXPECT_EQ(Bank().baseAccount, c.base);
  }
}

// Two files of the year: the list asks for one; leaving it ends the command without a change.
TEST_F(NorvangUpdateTest, TwoFilesOfTheYearAreChosenFrom) {
  tree.Write(std::string(kStoreBelow) + "a.se", kUpdateSie);
  tree.Write(std::string(kStoreBelow) + "b.SE", kUpdateSie);
  tree.Write(std::string(kStoreBelow) + "Kopplingstabell_20100101_20101231.IKT", StoreMappingFile("EUBAS"));
  LRESULT listed = 0;
  script.Then([&](HWND dialog) {
    listed = SendMessage(GetDlgItem(dialog, IDC_SIELIST_LIST), LB_GETCOUNT, 0, 0);
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  Update();
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(std::string(closing.extraText3), "Imp. från Zelko Vnd.");
  EXPECT_EQ(Bank().baseAccount, 1930);
}

// A new closing starts from the mapping table of its year, else of the previous year or the nearest earlier one
// down to 1996, and takes it into the chart only when it was saved for the same chart.
TEST_F(NorvangUpdateTest, ANewClosingFindsTheNearestEarlierMappingTable) {
  struct Case {
    const char* what;
    const char* file;  // below the store, null for none
    const char* chartType;
    bool quiet;
    bool found;
    int32_t base;
  };
  const Case cases[] = {
      {"the new year's", "Kopplingstabell_20110101-20111231.IKT", "EUBAS", false, true, 1510},
      {"three years back", "Kopplingstabell_20080101-20081231.IKT", "EUBAS", false, true, 1510},
      {"quiet", "Kopplingstabell_20080101-20081231.IKT", "EUBAS", true, true, 1930},
      {"another chart", "Kopplingstabell_20100101-20101231.IKT", "BAS95", false, true, 1930},
      {"before 1996", "Kopplingstabell_19950101-19951231.IKT", "EUBAS", false, false, 1930},
      {"none", nullptr, "", false, false, 1930},
  };
  CNewClosingMappingSource source;
  source.orgNo = "556677-8899";
  source.closingName = "Bokslut 2011";
  source.yearStart = CPDate(2011, 1, 1);
  source.yearEnd = CPDate(2011, 12, 31);
  source.previousYearStart = CPDate(2010, 1, 1);
  source.previousYearEnd = CPDate(2010, 12, 31);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(tree.Host(kStoreBelow));
    tree.MakeFolder(kStoreBelow);
    GetKontoHanterare().FindAccount(1930)->baseAccount = 1930;
    closing.GetMappingTable().ParseKontoplan("");
    if (c.file) tree.Write(std::string(kStoreBelow) + c.file, StoreMappingFile(c.chartType));
    const std::string found = LoadMappingTableForNewClosing(source, c.quiet).c_str();
    EXPECT_EQ(found, c.found ? std::string("C:\\Byra\\1042\\SIE-Lager\\") + c.file : std::string());
    EXPECT_EQ(Bank().baseAccount, c.base);
    CKopplingsKontoInfo read;
    const bool chartRead = closing.GetMappingTable().GetChartTemplateAccountAt(0, &read);
    EXPECT_EQ(chartRead, (c.found && c.base == 1510) || c.quiet) << "the file's chart is read";
  }
  EXPECT_TRUE(asked.empty());
}

}  // namespace
