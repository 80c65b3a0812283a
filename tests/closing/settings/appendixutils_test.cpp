// The shared utilities beside the appendix deletion: stepping through a separated text, and whether the data
// folder already holds a closing.

#include <gtest/gtest.h>

#include <vector>

#include "closing/settings/existingclosing.h"
#include "closing/settings/nexttoken.h"
#include "tests/support/closingfixture.h"

TEST(GetNextTokenAt, StepsThroughTokensAndStopsAtTheEnd) {
  struct Step {
    const char* token;
    int position;
  };
  struct Case {
    const char* text;
    int start;
    std::vector<Step> steps;
  } const cases[] = {
      {"a,b", 0, {{"a", 2}, {"b", 3}, {"", 3}, {"", 3}}},
      {"a,,b", 0, {{"a", 2}, {"", 3}, {"b", 4}}},  // two separators in a row: an empty token between
      {",x", 0, {{"", 1}, {"x", 2}}},
      {"hela", 0, {{"hela", 4}, {"", 4}}},
      {"ab,cd", 3, {{"cd", 5}}},
      {"a,b", -1, {{"", -1}, {"", -1}}},
      {"", 0, {{"", 0}}},
  };
  for (const Case& c : cases) {
    int position = c.start;
    for (const Step& step : c.steps) {
      EXPECT_EQ(GetNextTokenAt(c.text, position, ','), step.token) << c.text;
      EXPECT_EQ(position, step.position) << c.text << " after " << step.token;
    }
  }
  int position = 0;
  EXPECT_EQ(GetNextTokenAt(nullptr, position, ','), "");
  EXPECT_EQ(position, -1);
}

class ExistingClosingTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    tree.MakeFolder("Data");
    state.live.dataFolder = "C:\\Data\\";
  }
  void Put(const char* below) { tree.Write(below); }
};

TEST_F(ExistingClosingTest, OnlyAClosingFileInACompanyFoldersBinCounts) {
  struct Case {
    const char* file;  // below the data folder; null: nothing
    bool found;
  } const cases[] = {
      {nullptr, false},
      {"556677-8899/Bokslut 2012/BIN/BLKDATA.BIN", false},  // a closing folder, not a company's BIN
      {"556677-8899/BLKDATA.BIN", false},                   // not under BIN
      {"556677-8899/BIN/annan.bin", false},
      {"556677-8899/BIN/BlkData.bin", true},                // names are found whatever their case
  };
  for (const Case& c : cases) {
    if (c.file) Put((std::string("Data/") + c.file).c_str());
    EXPECT_EQ(HasExistingClosing(), c.found) << (c.file ? c.file : "empty");
  }
}

TEST_F(ExistingClosingTest, MissingDataFolderIsNoClosing) {
  state.live.dataFolder = "C:\\Finns inte\\";
  EXPECT_FALSE(HasExistingClosing());
}
