// The audit package through the real driver and a stand-in component registered in the automation layer: what it
// is given in a standalone and a client-handler start, the folder it answers, a missing component and a component
// that fails or is cancelled.

#include "windows/exchange/audit/xalpackage.h"

#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/values/date.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/windows/exchange/audit/xalstandin.h"
#include "windows/backups/backup.h"

namespace {

class XalPackageTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetStandaloneStart(true);
    state.scratch.dataFolder = "C:\\Data";
    state.scratch.companyName = "Alfa AB";
    state.scratch.customerNumber = "K-77";
    state.scratch.norvangData = "C:\\Norvang\\Data\\";
    state.live.orgNumber.SetText("556036-0793", false);
    state.live.dataFolder = "C:\\Data\\5560360793\\2012\\";
    doc.fiscalYearStart = CPDate(2012, 5, 1);
    doc.fiscalYearEnd = CPDate(2013, 4, 30);
    SetLastDiskPath("C:\\Ut\\");
  }
  void TearDown() override {
    EXPECT_FALSE(boxScript.AnswersLeft());
    SetStandaloneStart(false);
    ClosingTest::TearDown();
  }
  const std::vector<std::string>& Messages() const { return boxScript.Asked(); }

  CBoxScript boxScript;

  CBokfData doc;
};

TEST_F(XalPackageTest, TheComponentGetsTheProgramNameThenTheAuditMaterialAndAnswersItsFolder) {
  CXalStandIn standIn;
  standIn.Component().savePathOut = "C:\\Paket\\";
  CString path;
  ASSERT_TRUE(CreateXalExchangeObject(path));
  EXPECT_EQ(std::string(path), "C:\\Paket\\");
  EXPECT_EQ(std::string(GetLastDiskPath()), "C:\\Paket\\");
  const auto& calls = standIn.Component().calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].member, 3);
  EXPECT_EQ(calls[0].texts, std::vector<std::string>{"Zelko Fjolmar"});
  EXPECT_EQ(calls[1].member, 9);
  // KundNr, Namn, OrgNr, RakAr, Path, SavePathIn; bSendEmail, bFtgVersion, bEmbedded; one out text. The
  // component packs the export folder below Path + KundNr: in a standalone start the closing's own folder.
  EXPECT_EQ(calls[1].texts, (std::vector<std::string>{"2012", "Alfa AB", "556036-0793", "20120501-20130430",
                                                      "C:\\Data\\5560360793\\", "C:\\Ut\\"}));
  EXPECT_EQ(calls[1].flags, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(calls[1].outTexts, 1);
  EXPECT_EQ(standIn.Created(), 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(XalPackageTest, AClientHandlerStartPassesItsCustomerNumberAndDataFolder) {
  SetStandaloneStart(false);
  const CAuditPackage package = MakeAuditPackage(false, "C:\\Anropare\\x.ktr");
  EXPECT_EQ(std::string(package.kundNr), "K-77");
  EXPECT_EQ(std::string(package.path), "C:\\Norvang\\Data\\");
  EXPECT_EQ(std::string(package.savePathIn), "C:\\Ut\\");
  EXPECT_FALSE(package.ftgVersion);
  EXPECT_FALSE(package.embedded);
  // Run for automation, the caller's path is where the package goes, and the component shows no window of its own.
  const CAuditPackage silent = MakeAuditPackage(true, "C:\\Anropare\\x.ktr");
  EXPECT_EQ(std::string(silent.savePathIn), "C:\\Anropare\\x.ktr");
  EXPECT_TRUE(silent.embedded);
}

TEST_F(XalPackageTest, AMissingComponentFailsWithTheReasonItCouldNotBeCreated) {
  CScratchRegistry emptyRegistry;
  boxScript.Answer(1);
  CString path = "C:\\Före\\";
  EXPECT_FALSE(CreateXalExchangeObject(path));
  EXPECT_EQ(std::string(path), "C:\\Före\\");
  EXPECT_EQ(std::string(GetLastDiskPath()), "C:\\Ut\\");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(Messages()[0].empty());
}

TEST_F(XalPackageTest, AFailingOrCancelledComponentShowsItsTextAndKeepsTheLastFolder) {
  CXalStandIn standIn;
  standIn.Component().raise = E_ABORT;
  standIn.Component().raiseText = "Avbrutet av användaren";
  standIn.Component().savePathOut = "C:\\Paket\\";
  boxScript.Answer(1);
  CString path;
  EXPECT_FALSE(CreateXalExchangeObject(path));
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(std::string(GetLastDiskPath()), "C:\\Ut\\");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Avbrutet av användaren"});
}

}  // namespace
