// The accounting program's balances for a new closing: the bureau product's version rule, and in a start by the
// client-handler product the program of the start parameters, the bureau's grant asked through its client
// handler (a stand-in registered in this process), and what the user is told when nothing can be fetched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/norvangstandin.h"
#include "windows/programlinks/accountingprograms.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/programlinks/programbalances.h"

namespace {

constexpr DISPID kFetchCheckAccess = 10;
constexpr char kFetchOldBureau[] = "Version 5.2 eller senare av Zelko Ombudsnav krävs.";
constexpr char kFetchNoAccess[] =
    "Kan inte komma åt redovisningsuppgifter. Detta kan bero på något av följande:\r\n"
    "- Inga redovisningsdata finns för kunden i Zelko Ombudsnav\r\n"
    "- Behörighet saknas att köra redovisningsprogrammet i Zelko Ombudsnav\r\n"
    "- Redovisningsdata är inte tillgängliga på grund av in-/utcheckning\r\n";
constexpr char kFetchOtherProgram[] =
    "Kan ej hämta redovisningsuppgifter från det bokföringsprogram som är valt för kunden i Zelko Ombudsnav.";

class NewClosingFetchTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    state.standaloneStart = false;
    for (CNVAppData* data : {&state.live, &state.scratch}) {
      data->productName = "Zelko Ombudsnav";
      data->customerNumber = "1042";
      data->norvangData = "C:\\Ombudsnav\\Data";
      data->signature = "EVA";
    }
    closing.fiscalYearStart = CPDate(2011, 1, 1);
    closing.periodEnd = CPDate(2011, 12, 31);
  }

  CBokfData closing;
  CBoxScript prompts;
};

TEST_F(NewClosingFetchTest, TheBureauVersionRule) {
  const struct {
    const char* version;
    bool sufficient;
  } cases[] = {{"5.20", true}, {"5.2", false},  {"6.0", true},       {"", false},
               {"5.19", false}, {"5.20.3", true}, {"5.21 beta", true}, {"4.99", false}};
  for (const auto& c : cases) EXPECT_EQ(IsBureauVersionSufficient(c.version), c.sufficient) << c.version;
}

// The program comes from the start parameters' accounting folder; an old bureau product lets only Vendra go on
// unasked; a sufficient one is asked, and either grant lets the fetch go on by program.
TEST_F(NewClosingFetchTest, AClientHandlerStartAsksTheBureauBeforeItFetches) {
  struct Case {
    const char* what;
    const char* version;
    const char* accountingFolder;
    LONG accessFirst, accessSecond;
    int program;
    bool asked;         // the access request was sent
    const char* told;   // null: nothing
  };
  const Case cases[] = {
      {"old bureau, Mivox", "5.2", "C:\\Program\\Mivox", 1, 0, kProgramMivox, false, kFetchOldBureau},
      {"old bureau, Vendra fetches unasked", "5.10", "C:\\Program\\Vendro", 1, 0, kProgramVendra, false, nullptr},
      {"no access", "5.20", "C:\\Program\\Mivox", 0, 0, kProgramMivox, true, kFetchNoAccess},
      {"full access, a program not installed here", "6.0", "C:\\Program\\Mivox\\", 1, 1, kProgramMivox, true, nullptr},
      {"no program the bureau names", "5.20", "C:\\Program\\Annat", 1, 0, kProgramNone, true, kFetchOtherProgram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNorvangStandIn server;
    CNorvangHandler& handler = server.Handler();
    handler.accessFirst = c.accessFirst;
    handler.accessSecond = c.accessSecond;
    state.scratch.bureauVersion = c.version;
    state.live.accountingFolder = c.accountingFolder;
    const size_t before = prompts.Asked().size();
    if (c.told) prompts.Answer(1);
    CString path = "C:\\Data\\~tmp #1\\";
    EXPECT_FALSE(FetchBalancesForNewClosing(nullptr, path, "2011-01-01", "556036-0793"));
    EXPECT_EQ(int(closing.accountingProgram), c.program);
    const CNorvangCall* request = handler.Last(kFetchCheckAccess);
    ASSERT_EQ(request != nullptr, c.asked);
    if (request) {
      EXPECT_EQ(request->texts.at(2), "BF");
      EXPECT_EQ(request->texts.at(3), c.program == kProgramMivox ? "Mivox" : "");
    }
    ASSERT_EQ(prompts.Asked().size(), before + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(prompts.Asked().back(), c.told);
    }
    EXPECT_EQ(std::string(path.c_str()), "C:\\Data\\~tmp #1\\") << "nothing fetched names no file";
  }
}

TEST_F(NewClosingFetchTest, AStandaloneStartWithoutOtherProgramsTakesVendraAndAsksNoBureau) {
  CNorvangStandIn server;
  state.standaloneStart = true;
  state.scratch.bureauVersion = "5.2";
  CString path = "C:\\Data\\~tmp #1\\";
  // The desktop program's link lets the user choose the company first; a cancel there ends the fetch untold.
  CModalScript chooser([](const std::string& problem) { ADD_FAILURE() << problem; });
  CUiDriver driver;
  chooser.Then([&driver](HWND window) { driver.ClickDialogItem(window, IDCANCEL); });
  EXPECT_FALSE(FetchBalancesForNewClosing(nullptr, path, "2011-01-01", "556036-0793"));
  EXPECT_EQ(int(closing.accountingProgram), kProgramVendra);
  EXPECT_TRUE(server.Handler().calls.empty());
  EXPECT_FALSE(chooser.StepsLeft()) << "the company chooser did not open";
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
