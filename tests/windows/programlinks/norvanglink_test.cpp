// The requests to the bureau product's client handler against a stand-in registered in this process: the checks
// before any call, each request kind's call and result text, the status questions, and the user's texts of the
// server's failure codes.

#include "windows/programlinks/norvanglink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/settings/startstate.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/norvangstandin.h"

namespace {

constexpr DISPID kLinkGetStatus = 2;
constexpr DISPID kLinkSetStatus = 3;
constexpr DISPID kLinkShowMonitoring = 4;
constexpr DISPID kLinkWriteParamFile = 9;
constexpr DISPID kLinkCheckAccess = 10;

class NorvangLinkTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // The monitoring command does nothing in a standalone start, so the fixture has to leave that
    // mode before the requests are tried.
    state.standaloneStart = false;
    CNVAppData& data = state.live;
    data.productName = "Zelko Ombudsnav";
    data.customerNumber = "1042";
    data.norvangData = "C:\\Ombudsnav\\Data";
    data.signature = "EVA";
    data.dataFolder = "C:\\Ombudsnav\\Klienter\\1042\\Fjolmar\\2011\\";
    data.accountingFolder = "C:\\Ombudsnav\\Program\\Mivox";
  }
  // Sends one request with the fixture's customer, year and signature. The program code follows
  // from the kind: "BF" for the accounting access question and "FM" for the others. The result is
  // copied into a std::string so that it compares directly with literals.
  std::string Request(int kind, long flags = 0, const char* start = "2011-01-01", const char* end = "2011-12-31",
                      const char* customer = "1042") {
    return InvokeNorvang(customer, start, end, "EVA", kind == kNorvangAccountingAccess ? "BF" : "FM", kind, flags)
        .c_str();
  }

  CBoxScript prompts;
};

// Nothing is called, and the result is empty, when the request cannot be made; the user is told why.
TEST_F(NorvangLinkTest, RequestsThatCannotBeMadeTellWhyAndAnswerNothing) {
  struct Case {
    const char* what;
    const char* customer;
    const char* start;
    const char* comServer;
    bool serverRegistered;
    const char* told;
  };
  // The first two rows register a server, so its empty call list proves that the check came before
  // any call. The last two have none, and the box names the product, not the ProgID set in
  // comServer.
  const Case cases[] = {
      {"no customer", "", "2011-01-01", "", true, "Uppgift om kundnummer i Zelko Ombudsnav saknas."},
      {"a bad date", "1042", "2011-02-30", "", true, "Felaktigt räkenskapsår (2011-02-30 - 2011-12-31)."},
      {"no server", "1042", "2011-01-01", "", false, "Funktionen kräver att Zelko Ombudsnav är installerad."},
      {"another server", "1042", "2011-01-01", "Byra.Klienter", false,
       "Funktionen kräver att Zelko Ombudsnav är installerad."},
  };
  state.live.productName = "Zelko Ombudsnav";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.live.comServer = c.comServer;
    // Declared inside the loop so that a registration ends with its row; otherwise the rows
    // without a server would still find the previous one.
    std::unique_ptr<CNorvangStandIn> server;
    if (c.serverRegistered) server = std::make_unique<CNorvangStandIn>();
    prompts.Answer(1);
    EXPECT_EQ(Request(kNorvangReadStatus, 0, c.start, "2011-12-31", c.customer), "");
    // Must stop the test when no box was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(prompts.Asked().empty());
    EXPECT_EQ(prompts.Asked().back(), c.told);
    if (server) {
      EXPECT_TRUE(server->Handler().calls.empty());
    }
  }
  // Another product's own server is named by the product's name when it is missing.
  state.live.productName = "Byråstöd";
  state.live.comServer = "Byra.Klienter";
  prompts.Answer(1);
  EXPECT_EQ(Request(kNorvangReadStatus), "");
  EXPECT_EQ(prompts.Asked().back(), "Funktionen kräver att Byråstöd är installerad.");
  // and reached under its ProgID when it is there.
  CNorvangStandIn own("Byra.Klienter");
  EXPECT_EQ(Request(kNorvangReadStatus), "1\tPåbörjad");
  // Each queued answer has been used up, so the successful request at the end opened no box and
  // each failing one did.
  EXPECT_FALSE(prompts.AnswersLeft());
}

TEST_F(NorvangLinkTest, TheStatusIsReadAsTextOrAsItsNumber) {
  CNorvangStandIn server;
  CNorvangHandler& handler = server.Handler();
  // 0x11 is 16 + 1, which is the 17 expected below once the server no longer offers the text.
  handler.status = 0x11;
  EXPECT_EQ(Request(kNorvangReadStatusAtStart), "1\tPåbörjad");
  const CNorvangCall* read = handler.Last(kLinkGetStatus);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->texts, (std::vector<std::string>{"C:\\Ombudsnav\\Data", "1042", "20110101-20111231", "FM"}));
  // When database information is set it takes the place of the data folder as the first text of
  // the call; the read above, without it, sent C:\Ombudsnav\Data.
  state.live.comDatabaseInfo = "SQL:byra";
  handler.offersStatusText = false;
  EXPECT_EQ(Request(kNorvangReadStatus), "17") << "a server without the text gives the number";
  EXPECT_EQ(handler.Last(kLinkGetStatus)->texts.front(), "SQL:byra");
  EXPECT_EQ(handler.Last(kLinkSetStatus), nullptr);
  EXPECT_TRUE(prompts.Asked().empty());
}

// Adding statuses writes only a change; an exported client is asked about before its mark goes.
TEST_F(NorvangLinkTest, AddingAStatusWritesOnlyAChange) {
  CNorvangStandIn server;
  CNorvangHandler& handler = server.Handler();
  struct Case {
    LONG before;
    long flags;
    int answer;  // 0: no question
    LONG after;
  };
  // Worked through: 0x21 with the export-ready flag and answer 1 loses 0x20 and gains 0x10, giving
  // 0x11; answer 2 leaves 0x21 unwritten. When the exported flag is itself among those added,
  // nothing is taken away, so there is no question and 0x21 becomes 0x31.
  const Case cases[] = {
      {0x0, kNorvangStatusStarted, 0, 0x1},
      {0x3, kNorvangStatusCompleted, 0, 0x3},
      {0x21, kNorvangStatusReadyForExport, 2, 0x21},
      {0x21, kNorvangStatusReadyForExport, 1, 0x11},
      {0x21, kNorvangStatusReadyForExport | kNorvangStatusExported, 0, 0x31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.flags);
    handler.status = c.before;
    // Cleared for each row, since Last would otherwise find the write of an earlier row where this
    // one expects none.
    handler.calls.clear();
    // The boxes pile up over the rows, so the count before the request is kept and the difference
    // compared.
    const size_t asked = prompts.Asked().size();
    if (c.answer) prompts.Answer(c.answer);
    EXPECT_EQ(Request(kNorvangAddStatus, c.flags), "1\tPåbörjad") << "the text read before the change";
    EXPECT_EQ(handler.status, c.after);
    const CNorvangCall* write = handler.Last(kLinkSetStatus);
    // A write is expected exactly when the status differs afterwards: 0x3 with the completed flag
    // stays 0x3 and must not reach the server.
    EXPECT_EQ(write != nullptr, c.after != c.before);
    if (write) {
      EXPECT_EQ(write->texts.back(), "EVA");
    }
    ASSERT_EQ(prompts.Asked().size(), asked + (c.answer ? 1 : 0));
    if (c.answer) {
      EXPECT_EQ(prompts.Asked().back(), "Klienten hade tidigare status 'Exporterad diskett/ELDA'.\n\nVill du ta bort "
                                        "statusmarkeringen 'Exporterad diskett/ELDA'?");
    }
  }
}

TEST_F(NorvangLinkTest, TheMonitoringActivityIsShownWithTheSignature) {
  CNorvangStandIn server;
  Request(kNorvangShowMonitoring);
  const CNorvangCall* shown = server.Handler().Last(kLinkShowMonitoring);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->texts, (std::vector<std::string>{"C:\\Ombudsnav\\Data", "1042", "20110101-20111231", "FM", "EVA"}));
}

TEST_F(NorvangLinkTest, TheParamFileAnswersItsNumberOrNineElevenOnAFailure) {
  CNorvangStandIn server;
  CNorvangHandler& handler = server.Handler();
  EXPECT_EQ(Request(kNorvangWriteParamFile), "7");
  // This call carries no fiscal year; the closing's data folder stands between the program code
  // and the signature.
  EXPECT_EQ(handler.Last(kLinkWriteParamFile)->texts,
            (std::vector<std::string>{"C:\\Ombudsnav\\Data", "1042", "FM", "C:\\Ombudsnav\\Klienter\\1042\\Fjolmar\\2011\\",
                                      "EVA"}));
  handler.paramFileRaises = true;
  prompts.Answer(1);
  EXPECT_EQ(Request(kNorvangWriteParamFile), "911");
  EXPECT_EQ(prompts.Asked().size(), 1u) << "the server's exception is shown";
}

// The access question is asked without dates and answers from its two flags only when the call succeeded.
TEST_F(NorvangLinkTest, TheAccountingAccessAnswersFromItsFlags) {
  CNorvangStandIn server;
  CNorvangHandler& handler = server.Handler();
  struct Case {
    LONG result, first, second;
    const char* answer;
  };
  // A result of 0 with the first flag alone gives "1", and with both flags "2". The second flag
  // without the first gives "911", as does a nonzero result, even the positive 1 with both flags
  // set.
  const Case cases[] = {{0, 1, 0, "1"}, {0, 1, 1, "2"}, {0, 0, 1, "911"}, {1, 1, 1, "911"}, {E_FAIL, 1, 0, "911"}};
  for (const Case& c : cases) {
    handler.accessResult = c.result;
    handler.accessFirst = c.first;
    handler.accessSecond = c.second;
    // Empty dates are accepted for this kind, whereas a status read with an impossible date is
    // refused before the call.
    EXPECT_EQ(Request(kNorvangAccountingAccess, 2, "", ""), c.answer) << c.result << c.first << c.second;
  }
  // "Mivox" is the last folder of accountingFolder, C:\Ombudsnav\Program\Mivox, sent without the
  // path before it.
  EXPECT_EQ(handler.Last(kLinkCheckAccess)->texts,
            (std::vector<std::string>{"C:\\Ombudsnav\\Data", "1042", "BF", "Mivox", "EVA"}));
  EXPECT_TRUE(prompts.Asked().empty()) << "result codes of the access question are not reported";
}

TEST_F(NorvangLinkTest, FailureCodesAreToldByTheirMeaning) {
  CNorvangStandIn server;
  struct Case {
    LONG code;
    const char* told;  // null: nothing told
  };
  const Case cases[] = {
      {E_INVALIDARG,
       "Kan ej läsa/uppdatera status i Zelko Ombudsnav. Detta kan t ex bero på olika räkenskapsår i programmen."},
      {E_ACCESSDENIED,
       "Kan ej uppdatera status i Zelko Ombudsnav.\nMöjliga orsaker: klientdata är låsta eller skrivskyddade."},
      {E_ABORT, nullptr},
      {E_FAIL, "Kan ej läsa eller spara uppdaterad status i Zelko Ombudsnav."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The read is made to fail although the request is to add a status, because adding starts by
    // reading the present one. Each row thus also shows that the write is skipped.
    server.Handler().getStatusResult = c.code;
    server.Handler().calls.clear();
    const size_t asked = prompts.Asked().size();
    // E_ABORT has no text and gets no queued answer; the count below then proves that no box came
    // up.
    if (c.told) prompts.Answer(1);
    Request(kNorvangAddStatus, kNorvangStatusCompleted);
    EXPECT_EQ(server.Handler().Last(kLinkSetStatus), nullptr) << "a failed read changes nothing";
    ASSERT_EQ(prompts.Asked().size(), asked + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(prompts.Asked().back(), c.told);
    }
  }
}

TEST_F(NorvangLinkTest, TheMonitoringCommandDoesNothingInAStandaloneStart) {
  CNorvangStandIn server;
  state.standaloneStart = true;
  OnShowMonitoringActivity(nullptr);
  EXPECT_TRUE(server.Handler().calls.empty());
}

// "Zelko Ombudsnav" on the tool bar, with the product neither installed nor running, says so instead of nothing.
TEST_F(NorvangLinkTest, TheProductsButtonSaysWhenTheProductCannotBeStarted) {
  state.live.norvangExe = "";
  prompts.Answer(1);
  OnStartOmbudsnav(nullptr);
  EXPECT_EQ(prompts.Asked(), std::vector<std::string>{"Funktionen kräver att Zelko Ombudsnav är installerad."});
}

// A folder window named like the product is no product window.
TEST_F(NorvangLinkTest, TheProductWindowIsFoundByThePartOfItsTitle) {
  // Asked before the window exists, so that the hit further down can only come from the window
  // created here.
  EXPECT_EQ(FindOmbudsnavWindow("Zelko Ombudsnav"), nullptr);
  HWND product = CreateWindowEx(0, "STATIC", "Zelko Ombudsnav - Klienter", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50,
                                nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(FindOmbudsnavWindow("Zelko Ombudsnav"), product);
  EXPECT_EQ(FindOmbudsnavWindow("zelko ombudsnav"), nullptr) << "the title part is compared as it stands";
  // The checks above are EXPECTs, so this line is reached even when one fails and the window does
  // not stay behind for later tests in the process.
  DestroyWindow(product);
}

}  // namespace
