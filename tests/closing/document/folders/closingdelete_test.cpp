// Deleting a closing or a company: by the folder's whole last name, keeping a closing's other folders, refusing a
// closing another program has open, and saying a path that stayed.

#include "closing/document/folders/closingdelete.h"

#include "closing/document/data/datafilelock.h"
#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kDeleteCompany[] = "Data/5560360793/";

class ClosingDeleteTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetStandaloneStart(true);
    state.scratch.dataFolder = "C:\\Data\\";
    state.live.dataFolder = "C:\\Data\\";
    tree.Write(std::string(kDeleteCompany) + "BOLAG.BIN", "#BOLAG Alfa\r\n");
    for (const char* closing : {"2011", "2011.2"}) {
      const std::string folder = std::string(kDeleteCompany) + closing + "/";
      tree.Write(folder + "BIN/BlkData.bin");
      tree.Write(folder + "LastFileOpened/BlkData.bin");
      tree.Write(folder + "Anteckning.txt");
    }
  }
  void TearDown() override {
    SetClosingOpenHooks(CClosingOpenHooks());
    EXPECT_FALSE(script.AnswersLeft());
    ClosingTest::TearDown();
  }
  bool Has(const std::string& below) const { return tree.Exists(kDeleteCompany + below); }

  CBokfData doc;
  CBoxScript script;
};

TEST_F(ClosingDeleteTest, AClosingIsDeletedByItsWholeNameWithOrWithoutTheBackslash) {
  for (const char* path : {"C:\\Data\\5560360793\\2011.2", "C:\\Data\\5560360793\\2011\\"}) {
    SCOPED_TRACE(path);
    script.Answer(1);  // "Ja"
    script.Answer(1);  // "Fjolmaret borttaget."
    EXPECT_TRUE(DeleteClosingOrCompany(path, true));
  }
  EXPECT_EQ(script.Asked(), (std::vector<std::string>{"Ska fjolmaret '2011.2' tas bort?", "Fjolmaret borttaget.",
                                                      "Ska fjolmaret '2011' tas bort?", "Fjolmaret borttaget."}));
  EXPECT_FALSE(Has("2011.2"));
  EXPECT_FALSE(Has("2011"));
  EXPECT_TRUE(Has("BOLAG.BIN"));
}

TEST_F(ClosingDeleteTest, ACrashFolderStaysWithItsClosingFolder) {
  tree.Write(std::string(kDeleteCompany) + "2011/Kraschad/20120101-10-00-00/BlkData.bin");
  script.Answer(1);
  script.Answer(1);
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5560360793\\2011\\", true));
  EXPECT_FALSE(Has("2011/BIN"));
  EXPECT_FALSE(Has("2011/LastFileOpened"));
  EXPECT_FALSE(Has("2011/Anteckning.txt"));
  EXPECT_TRUE(Has("2011/Kraschad/20120101-10-00-00/BlkData.bin"));
}

TEST_F(ClosingDeleteTest, AClosingAnotherProgramHoldsIsRefusedUntouched) {
  CDataFileLock other;
  ASSERT_TRUE(other.Take("C:\\Data\\5560360793\\2011\\FmLock.dat"));
  for (const bool closing : {true, false}) {
    script.Answer(1);
    script.Answer(1);
    EXPECT_FALSE(DeleteClosingOrCompany(closing ? "C:\\Data\\5560360793\\2011\\" : "C:\\Data\\5560360793\\",
                                        closing));
  }
  ASSERT_EQ(script.Asked().size(), 4u);
  EXPECT_EQ(script.Asked()[1], "Fjolmaret 'C:\\Data\\5560360793\\2011\\' används av ett annat program och kan inte "
                               "tas bort.");
  EXPECT_EQ(script.Asked()[2], "Ska företaget '5560360793' tas bort?");
  EXPECT_TRUE(Has("2011/BIN/BlkData.bin"));
  EXPECT_TRUE(Has("2011/LastFileOpened/BlkData.bin"));
  EXPECT_TRUE(Has("BOLAG.BIN"));
}

TEST_F(ClosingDeleteTest, TheOpenClosingIsClosedFirstAndAnAnswerOtherThanYesDeletesNothing) {
  int closedWindows = 0;
  CClosingOpenHooks hooks;
  hooks.closeWindows = [&] { return ++closedWindows == 1; };
  SetClosingOpenHooks(hooks);
  doc.loadedState = 1;
  script.Answer(2);  // "Avbryt"
  EXPECT_FALSE(DeleteClosingOrCompany("C:\\Data\\5560360793\\", false));
  EXPECT_FALSE(doc.IsClosingLoaded());
  // A window that stays open stops the deletion before anything else.
  doc.loadedState = 1;
  EXPECT_FALSE(DeleteClosingOrCompany("C:\\Data\\5560360793\\", false));
  EXPECT_TRUE(doc.IsClosingLoaded());
  // A path without a folder name is refused without a question.
  hooks.closeWindows = nullptr;
  SetClosingOpenHooks(hooks);
  EXPECT_FALSE(DeleteClosingOrCompany("2011", true));
  EXPECT_EQ(script.Asked(), std::vector<std::string>{"Ska företaget '5560360793' tas bort?"});
  EXPECT_TRUE(Has("2011.2/BIN/BlkData.bin"));
}

TEST_F(ClosingDeleteTest, ACompanyGoesWithAllItsClosings) {
  script.Answer(1);
  script.Answer(1);
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5560360793", false));
  EXPECT_EQ(script.Asked().back(), "Företaget borttaget.");
  EXPECT_FALSE(tree.Exists("Data/5560360793"));
  EXPECT_TRUE(tree.Exists("Data"));
}

}  // namespace
