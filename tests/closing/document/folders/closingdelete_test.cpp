// Deleting a closing or a company: by the folder's whole last name, keeping a closing's other folders, refusing a
// closing another program has open, and saying a path that stayed.

#include "closing/document/folders/closingdelete.h"

#include <filesystem>
#include <string>
#include <vector>

#include "closing/document/data/datafilelock.h"
#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "framework/filesystem/fileops.h"
#include "platform/base/drives.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

// The tests lay out a company with two closings in a temporary tree, queue the answers to the
// coming message boxes, and call DeleteClosingOrCompany. They then check its result, the texts
// shown and what is left on disk. Answers must be queued before the call, and TearDown fails a
// test that leaves one unused, so a box that never appears is noticed. The code under test gets
// "C:\\" paths, while the tree is addressed by relative paths with forward slashes, such as this
// one.
constexpr char kDeleteCompany[] = "Data/5560360793/";

class ClosingDeleteTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetStandaloneStart(true);
    state.scratch.dataFolder = "C:\\Data\\";
    state.live.dataFolder = "C:\\Data\\";
    tree.Write(std::string(kDeleteCompany) + "BOLAG.BIN", "#BOLAG Alfa\r\n");
    // One name is the beginning of the other, so a deletion that matched only part of a name or
    // cut it at the dot would show.
    for (const char* closing : {"2011", "2011.2"}) {
      const std::string folder = std::string(kDeleteCompany) + closing + "/";
      tree.Write(folder + "BIN/BlkData.bin");
      tree.Write(folder + "LastFileOpened/BlkData.bin");
      tree.Write(folder + "Anteckning.txt");
    }
  }
  void TearDown() override {
    // A hook set by a test may capture that test's local variables, so it must not outlive the
    // test.
    SetClosingOpenHooks(CClosingOpenHooks());
    EXPECT_FALSE(script.AnswersLeft());
    ClosingTest::TearDown();
  }
  bool Has(const std::string& below) const { return tree.Exists(kDeleteCompany + below); }

  CBokfData doc;
  CBoxScript script;
};

TEST_F(ClosingDeleteTest, AClosingIsDeletedByItsWholeNameWithOrWithoutTheBackslash) {
  // The second argument chooses what the path is taken as: true for a closing, false for a
  // company. It decides the wording of the question and whether a "Kraschad" folder is spared.
  for (const char* path : {"C:\\Data\\5560360793\\2011.2", "C:\\Data\\5560360793\\2011\\"}) {
    SCOPED_TRACE(path);
    script.Answer(1);  // "Ja"
    script.Answer(1);  // "Fjolmaret borttaget."
    EXPECT_TRUE(DeleteClosingOrCompany(path, true));
  }
  // The question quotes the name the deletion worked out from the path. "2011.2" must come out
  // whole, and the trailing backslash of the second path must not give an empty name.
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
  // The result is true although the closing's folder remains, since everything outside "Kraschad"
  // went.
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5560360793\\2011\\", true));
  EXPECT_FALSE(Has("2011/BIN"));
  EXPECT_FALSE(Has("2011/LastFileOpened"));
  EXPECT_FALSE(Has("2011/Anteckning.txt"));
  EXPECT_TRUE(Has("2011/Kraschad/20120101-10-00-00/BlkData.bin"));
}

TEST_F(ClosingDeleteTest, AClosingAnotherProgramHoldsIsRefusedUntouched) {
  // Held by this local object through both rounds, so the lock is still taken when the company is
  // tried.
  CDataFileLock other;
  ASSERT_TRUE(other.Take("C:\\Data\\5560360793\\2011\\FmLock.dat"));
  // The second round asks for the whole company: one held closing is enough to refuse it, and the
  // company's own file stays too.
  for (const bool closing : {true, false}) {
    script.Answer(1);
    script.Answer(1);
    EXPECT_FALSE(DeleteClosingOrCompany(closing ? "C:\\Data\\5560360793\\2011\\" : "C:\\Data\\5560360793\\",
                                        closing));
  }
  // Two boxes a round, the question and then the refusal: entries 0 and 1 belong to the closing, 2
  // and 3 to the company.
  ASSERT_EQ(script.Asked().size(), 4u);
  EXPECT_EQ(script.Asked()[1], "Fjolmaret '" + std::string(PathAsUserKnowsIt("C:\\Data\\5560360793\\2011\\")) +
                                   "' används av ett annat program och kan inte tas bort.");
  EXPECT_EQ(script.Asked()[2], "Ska företaget '5560360793' tas bort?");
  EXPECT_TRUE(Has("2011/BIN/BlkData.bin"));
  EXPECT_TRUE(Has("2011/LastFileOpened/BlkData.bin"));
  EXPECT_TRUE(Has("BOLAG.BIN"));
}

TEST_F(ClosingDeleteTest, TheOpenClosingIsClosedFirstAndAnAnswerOtherThanYesDeletesNothing) {
  int closedWindows = 0;
  CClosingOpenHooks hooks;
  // True on the first call and false on the second: the windows close once, then one stays open.
  hooks.closeWindows = [&] { return ++closedWindows == 1; };
  SetClosingOpenHooks(hooks);
  doc.loadedState = 1;
  script.Answer(2);  // "Avbryt"
  // The open closing is closed before the question is put, so it stays closed even though the
  // answer was no.
  EXPECT_FALSE(DeleteClosingOrCompany("C:\\Data\\5560360793\\", false));
  EXPECT_FALSE(doc.IsClosingLoaded());
  // A window that stays open stops the deletion before anything else.
  doc.loadedState = 1;
  // No answer is queued here, because the refusal must come before any question.
  EXPECT_FALSE(DeleteClosingOrCompany("C:\\Data\\5560360793\\", false));
  EXPECT_TRUE(doc.IsClosingLoaded());
  // A path without a folder name is refused without a question.
  hooks.closeWindows = nullptr;
  SetClosingOpenHooks(hooks);
  // A bare "2011" has no backslash before it, so no last folder name can be taken from it.
  EXPECT_FALSE(DeleteClosingOrCompany("2011", true));
  // One question for three calls: only the first got as far as asking.
  EXPECT_EQ(script.Asked(), std::vector<std::string>{"Ska företaget '5560360793' tas bort?"});
  EXPECT_TRUE(Has("2011.2/BIN/BlkData.bin"));
}

TEST_F(ClosingDeleteTest, ACompanyGoesWithAllItsClosings) {
  script.Answer(1);
  script.Answer(1);
  // The company path works without its trailing backslash too. The data folder above it must
  // survive.
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5560360793", false));
  EXPECT_EQ(script.Asked().back(), "Företaget borttaget.");
  EXPECT_FALSE(tree.Exists("Data/5560360793"));
  EXPECT_TRUE(tree.Exists("Data"));
}

// A read-only file among those the deletion would take stops it before anything goes, and is named; one that the
// deletion of a closing leaves (in "Kraschad") does not.
TEST_F(ClosingDeleteTest, AReadOnlyFileStopsTheDeletionAndIsNamed) {
  tree.Write(std::string(kDeleteCompany) + "2011/Kraschad/1/BlkData.bin");
  const struct {
    const char* file;
    const char* folder;
    bool closing;
  } cases[] = {
      {"2011\\BIN\\BlkData.bin", "C:\\Data\\5560360793\\2011\\", true},
      {"2011\\LastFileOpened\\BlkData.bin", "C:\\Data\\5560360793\\2011\\", true},
      {"2011\\Anteckning.txt", "C:\\Data\\5560360793\\2011\\", true},
      {"2011.2\\BIN\\BlkData.bin", "C:\\Data\\5560360793\\", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CString path = CString("C:\\Data\\5560360793\\") + c.file;
    ASSERT_EQ(SetReadOnly(path, true), 0u);
    script.Answer(1);  // "Ja"
    script.Answer(1);  // the file named
    EXPECT_FALSE(DeleteClosingOrCompany(c.folder, c.closing));
    EXPECT_EQ(script.Asked().back(),
              "Filen '" + std::string(PathAsUserKnowsIt(path)) +
                  "' är skrivskyddad och kan inte tas bort. Inget har tagits bort.");
    // All six files are checked, not just the blocked one, since a deletion that stopped halfway
    // would already have taken some of the others.
    for (const char* closing : {"2011", "2011.2"})
      for (const char* file : {"/BIN/BlkData.bin", "/LastFileOpened/BlkData.bin", "/Anteckning.txt"})
        EXPECT_TRUE(Has(std::string(closing) + file)) << closing << file;
    // Lifted again so that the next case is stopped by its own file alone, and the tree can be
    // removed later.
    ASSERT_EQ(SetReadOnly(path, false), 0u);
  }
  // The same mark on a file the deletion spares must not stop it: the closing goes and this file
  // stays.
  ASSERT_EQ(SetReadOnly("C:\\Data\\5560360793\\2011\\Kraschad\\1\\BlkData.bin", true), 0u);
  script.Answer(1);
  script.Answer(1);
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5560360793\\2011\\", true));
  EXPECT_EQ(script.Asked().back(), "Fjolmaret borttaget.");
  EXPECT_FALSE(Has("2011/BIN"));
  EXPECT_TRUE(Has("2011/Kraschad/1/BlkData.bin"));
}

// A closing or company folder that is a link goes as the link: the folder it points to keeps everything, and no
// lock file is left in it.
TEST_F(ClosingDeleteTest, AFolderThatIsALinkGoesAsTheLinkAlone) {
  // The real folders lie outside the data folder, so whatever vanishes from them was reached
  // through a link.
  tree.Write("Annan/2013/BIN/BlkData.bin", "data");
  tree.Write("Annan/Bolag/BOLAG.BIN", "#BOLAG Beta\r\n");
  tree.Write("Annan/Bolag/2014/BIN/BlkData.bin", "data");
  // One link stands in for a closing inside an ordinary company, the other for a whole company
  // with a closing of its own.
  std::filesystem::create_directory_symlink(tree.Host("Annan/2013"), tree.Host(std::string(kDeleteCompany) + "2013"));
  std::filesystem::create_directory_symlink(tree.Host("Annan/Bolag"), tree.Host("Data/Lankat"));
  script.Answer(1);
  script.Answer(1);
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\5560360793\\2013\\", true));
  script.Answer(1);
  script.Answer(1);
  EXPECT_TRUE(DeleteClosingOrCompany("C:\\Data\\Lankat\\", false));
  EXPECT_EQ(script.Asked(), (std::vector<std::string>{"Ska fjolmaret '2013' tas bort?", "Fjolmaret borttaget.",
                                                      "Ska företaget 'Lankat' tas bort?", "Företaget borttaget."}));
  // The targets still exist, so a false answer means the link itself is gone and not that it
  // points nowhere.
  EXPECT_FALSE(Has("2013"));
  EXPECT_FALSE(tree.Exists("Data/Lankat"));
  EXPECT_EQ(ReadHost("Annan/2013/BIN/BlkData.bin"), "data");
  EXPECT_EQ(ReadHost("Annan/Bolag/2014/BIN/BlkData.bin"), "data");
  // A lock taken by way of the link would create its file in the target, where it would remain
  // after the link was removed.
  EXPECT_FALSE(tree.Exists("Annan/2013/FmLock.dat"));
  EXPECT_FALSE(tree.Exists("Annan/Bolag/2014/FmLock.dat"));
}

}  // namespace
