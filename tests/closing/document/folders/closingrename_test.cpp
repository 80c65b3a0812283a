// Giving the work folder its name: at once when the folder is free, after the one notice and the long wait when
// the first attempt fails, and through the try-again question after that, until the user gives up.

#include "closing/document/folders/closingrename.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

class ClosingRenameTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    previousSleep = SetClosingRenameSleep([this](uint32_t milliseconds) {
      waits.push_back(milliseconds);
      if (onWait) onWait();
    });
    tree.Write("Data/Testab/tmp123/BIN/BlkData.bin", "x");
  }
  void TearDown() override {
    SetClosingRenameSleep(previousSleep);
    ClosingTest::TearDown();
  }
  bool Exists(const char* below) const { return std::filesystem::exists(tree.Host(below)); }

  ClosingRenameSleep previousSleep;
  std::vector<uint32_t> waits;
  std::function<void()> onWait;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};

TEST_F(ClosingRenameTest, AFreeFolderIsRenamedAfterTheShortWait) {
  EXPECT_TRUE(RenameClosingFolder("C:\\Data\\Testab\\tmp123\\\\", "C:\\Data\\Testab\\2011"));
  EXPECT_TRUE(Exists("Data/Testab/2011/BIN/BlkData.bin"));
  EXPECT_FALSE(Exists("Data/Testab/tmp123"));
  EXPECT_EQ(waits, (std::vector<uint32_t>{1000}));
}

// The target is taken by a file until the long wait frees it.
TEST_F(ClosingRenameTest, TheFirstFailureIsToldAndTriedAgainAfterTheLongWait) {
  tree.Write("Data/Testab/2011", "upptagen");
  onWait = [this] {
    if (waits.back() == 10000) std::filesystem::remove(tree.Host("Data/Testab/2011"));
  };
  QueueBoxAnswer(script, driver, asked, 1);
  EXPECT_TRUE(RenameClosingFolder("C:\\Data\\Testab\\tmp123\\", "C:\\Data\\Testab\\2011"));
  EXPECT_EQ(asked, (std::vector<std::string>{"Skapar fjolmaret i katalogen C:\\Data\\Testab\\2011."}));
  EXPECT_EQ(waits, (std::vector<uint32_t>{1000, 10000, 1000}));
  EXPECT_TRUE(Exists("Data/Testab/2011/BIN/BlkData.bin"));
}

TEST_F(ClosingRenameTest, LaterFailuresAskUntilTheUserGivesUp) {
  tree.Write("Data/Testab/2011", "upptagen");
  QueueBoxAnswer(script, driver, asked, 1);  // the notice
  QueueBoxAnswer(script, driver, asked, 1);  // "Pröva igen"
  QueueBoxAnswer(script, driver, asked, 2);  // "Avbryt"
  EXPECT_FALSE(RenameClosingFolder("C:\\Data\\Testab\\tmp123\\", "C:\\Data\\Testab\\2011"));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1].rfind("Kan inte döpa om katalog till angivet namn (felkod ", 0), 0u) << asked[1];
  EXPECT_NE(asked[1].find("). Namnet måste vara ett tillåtet katalognamn. Försök igen?"), std::string::npos);
  EXPECT_EQ(asked[2], asked[1]);
  EXPECT_EQ(waits, (std::vector<uint32_t>{1000, 10000, 1000, 1000}));
  EXPECT_TRUE(Exists("Data/Testab/tmp123/BIN/BlkData.bin")) << "the work folder stays";
}

}  // namespace
