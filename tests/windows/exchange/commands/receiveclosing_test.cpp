// A closing received through a stand-in of the data-exchange component: a component that is not there ends the
// command silently, the received company's keyword file is created, left alone or changed as the user answers,
// the received closing is opened, and names that are not one plain folder name are refused.

#include "windows/exchange/commands/receiveclosing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingbytes.h"
#include "tests/windows/exchange/commands/standinexchange.h"

namespace {

class ReceiveClosingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetStandaloneStart(true);
    GetStartParameterData().dataFolder = "C:\\Data\\";
    // The received closing as a bureau start saved it last: its start-mode mark is 0.
    std::string bytes = ClosingBytes(ClosingFixture());
    CBytes head;
    head.Str("SBD").Int(119);
    markAt = head.Data().size();
    bytes[markAt] = 0;
    tree.Write("Data/5566778899/2011/BIN/BlkData.bin", bytes);
    stand.answer = {"", "Fjällbo AB", "5566778899", "3", "2011", ""};
    stand.Install(present);
  }
  void TearDown() override {
    SetClosingExchangeFactory(nullptr);
    AppTest::TearDown();
  }
  char StartModeMark() const { return ReadHost("Data/5566778899/2011/BIN/BlkData.bin").at(markAt); }

  size_t markAt = 0;
  CBokfData closing;
  CStandInExchange stand;
  bool present = true;
  CBoxScript boxes;
};

TEST_F(ReceiveClosingTest, AMissingComponentEndsTheCommandAndSaysWhy) {
  present = false;
  closing.loadedState = 1;
  boxes.Answer(1);
  OnReceiveClosing(nullptr);
  ASSERT_EQ(boxes.Asked().size(), 1u) << "the command ended without a word";
  EXPECT_EQ(boxes.Asked()[0].rfind("Fjolmaret kan inte tas emot: komponenten för datautbyte", 0), 0u)
      << boxes.Asked()[0];
  EXPECT_TRUE(closing.IsClosingLoaded()) << "nothing was closed";
}

TEST_F(ReceiveClosingTest, ANewCompanyGetsItsKeywordFile) {
  closing.loadedState = 1;
  bool loadedDuringExchange = true;
  stand.onReceive = [&] { loadedDuringExchange = closing.IsClosingLoaded(); };
  OnReceiveClosing(nullptr);
  EXPECT_FALSE(loadedDuringExchange) << "the open closing is closed before the exchange";
  EXPECT_EQ(stand.headers, std::vector<std::string>{"Zelko Fjolmar"});
  EXPECT_EQ(stand.givenDataDir, "C:\\Data\\");
  EXPECT_TRUE(stand.givenFtgVersion);
  const std::string file = ReadHost("Data/5566778899/BOLAG.BIN");
  EXPECT_NE(file.find("BOLAG"), std::string::npos) << file;
  EXPECT_NE(file.find("COMPANYTYPE 3"), std::string::npos) << file;
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(StartModeMark(), 1) << "the received closing is marked as saved by a standalone start";
  EXPECT_TRUE(closing.IsClosingLoaded()) << "the received closing is open";
  EXPECT_EQ(GetCurrentCompanyData().dataFolder.GetString(), "C:\\Data\\5566778899\\2011\\");
}

// A package naming the number with its hyphen holds a closing of the company whose folder, made by the start
// guide, carries the digits alone: the received closing is taken there, and no second company appears.
TEST_F(ReceiveClosingTest, AClosingSentAndReceivedBackIsTakenInItsOwnCompanysFolder) {
  stand.answer.orgNr = "556677-8899";
  OnReceiveClosing(nullptr);
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(StartModeMark(), 1) << "the received closing in the company's folder was not taken";
  EXPECT_TRUE(tree.Exists("Data/5566778899/BOLAG.BIN"));
  EXPECT_FALSE(tree.Exists("Data/556677-8899")) << "a second company";
}

TEST_F(ReceiveClosingTest, AnExistingCompanysTypeChangesOnlyWhenTheUserSaysSo) {
  const std::string original = "#BOLAG \"Fjällbo AB\"\r\n#COMPANYTYPE 1\r\n";
  struct Case {
    const char* what;
    const char* receivedType;
    int answer;  // 0: no question
    const char* typeAfter;
  } cases[] = {
      {"the same type", "1", 0, "COMPANYTYPE 1"},
      {"another type, Nej", "3", 2, "COMPANYTYPE 1"},
      {"another type, Ja", "3", 1, "COMPANYTYPE 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tree.Write("Data/5566778899/BOLAG.BIN", original);
    stand.answer.companyType = c.receivedType;
    const size_t before = boxes.Asked().size();
    if (c.answer) boxes.Answer(c.answer);
    OnReceiveClosing(nullptr);
    ASSERT_EQ(boxes.Asked().size(), before + (c.answer ? 1 : 0));
    if (c.answer) {
      EXPECT_EQ(boxes.Asked().back(),
                "Aktuell företagsform (Aktiebolag, ekonomisk förening) för Fjällbo AB skiljer sig från företagsform "
                "från emottaget fjolmar (Handels-/kommanditbolag). Vill du byta till Handels-/kommanditbolag?");
    }
    const std::string after = ReadHost("Data/5566778899/BOLAG.BIN");
    EXPECT_NE(after.find(c.typeAfter), std::string::npos) << after;
    if (c.answer != 1) {
      EXPECT_EQ(after, original) << "the file is left untouched";
    }
  }
}

TEST_F(ReceiveClosingTest, ABureauStartLeavesTheUnpackingToTheComponent) {
  SetStandaloneStart(false);
  GetStartParameterData().norvangData = "C:\\Byra\\Kund7\\";
  GetStartParameterData().customerNumber = "7";
  OnReceiveClosing(nullptr);
  EXPECT_EQ(stand.givenDataDir, "C:\\Byra\\Kund7\\");
  EXPECT_FALSE(stand.givenFtgVersion);
  EXPECT_FALSE(tree.Exists("Data/5566778899/BOLAG.BIN"));
  EXPECT_EQ(StartModeMark(), 0);
}

TEST_F(ReceiveClosingTest, NamesThatAreNotOnePlainFolderAreRefused) {
  tree.MakeFolder("Data/x");
  const char* orgNumbers[] = {"..\\x", "..", "a\\b", "C:x", ""};
  for (const char* orgNr : orgNumbers) {
    CReceivedClosing received = stand.answer;
    received.orgNr = orgNr;
    boxes.Answer(1);
    EXPECT_FALSE(TakeReceivedClosing("C:\\Data\\5566778899\\", received)) << orgNr;
  }
  CReceivedClosing received = stand.answer;
  received.fjolmar = "..\\..\\2011";
  boxes.Answer(1);
  EXPECT_FALSE(TakeReceivedClosing("C:\\Data\\", received));
  EXPECT_FALSE(tree.Exists("Data/x/BOLAG.BIN"));
  EXPECT_FALSE(tree.Exists("Data/5566778899/BOLAG.BIN"));
  EXPECT_EQ(boxes.Asked().size(), 6u);
}

TEST_F(ReceiveClosingTest, AFailedCallShowsOnlyTheAutomationsOwnFailure) {
  stand.fail = {"Åtgärden avbröts.", false};  // the component's own (a cancel): not shown
  OnReceiveClosing(nullptr);
  EXPECT_TRUE(boxes.Asked().empty());
  stand.fail = {"Klassen är inte registrerad.", true};
  boxes.Answer(1);
  OnReceiveClosing(nullptr);
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Klassen är inte registrerad."});
  EXPECT_FALSE(tree.Exists("Data/5566778899/BOLAG.BIN"));
  EXPECT_EQ(StartModeMark(), 0);
}

}  // namespace
