// What a start guide's journal leads the next start to remove: what the guide made, told by its identity, and only
// that; a guide that still runs is left alone.

#include "windows/startguide/guidejournal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/scratchtree.h"

namespace {

class GuideJournalTest : public ::testing::Test {
 protected:
  // The guide's steps as it takes them, each folder written down before and after it is made.
  void MakeCompany(CGuideJournal& journal) const {
    if (!journal.PlanCompany("C:\\Data\\5560360793\\")) ::_exit(1);
    tree.MakeFolder("Data/5560360793");
    if (!journal.CompanyMade("C:\\Data\\5560360793")) ::_exit(1);
    tree.Write("Data/5560360793/BOLAG.BIN", "#BOLAG \"Alfa AB\"");
  }
  void MakeWork(CGuideJournal& journal) const {
    if (!journal.PlanWork("C:\\Data\\5560360793\\~tmp #1")) ::_exit(1);
    tree.MakeFolder("Data/5560360793/~tmp #1");
    if (!journal.WorkMade()) ::_exit(1);
    tree.Write("Data/5560360793/~tmp #1/BIN/BlkData.bin", "halv");
  }
  void NameClosing(CGuideJournal& journal) const {
    if (!journal.PlanClosingName("C:\\Data\\5560360793\\2011-12-31")) ::_exit(1);
    std::filesystem::rename(tree.Host("Data/5560360793/~tmp #1"), tree.Host("Data/5560360793/2011-12-31"));
  }
  // A guide run in a child that ends as a killed one does: its journal stays.
  void EndedGuide(const std::function<void(CGuideJournal&)>& steps) const {
    const pid_t child = ::fork();
    if (child == 0) {
      CGuideJournal journal("C:\\Data\\");
      steps(journal);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Host("Data")))
      found.push_back(entry.path().lexically_relative(tree.Host("Data")).generic_string());
    std::sort(found.begin(), found.end());
    return found;
  }
  CScratchTree tree;
};

}  // namespace

// Each row: what the ended guide did, what happened beside it before the next start, and what is left after it.
TEST_F(GuideJournalTest, TheNextStartRemovesWhatTheEndedGuideMadeAndNothingElse) {
  struct Row {
    const char* what;
    std::function<void(CGuideJournal&)> guide;
    std::function<void()> beside;
    std::vector<std::string> left;
  };
  const std::vector<Row> rows{
      {"the company and its work folder",
       [this](CGuideJournal& journal) {
         MakeCompany(journal);
         MakeWork(journal);
       },
       [] {},
       {}},
      {"the work folder under the closing's name",
       [this](CGuideJournal& journal) {
         MakeCompany(journal);
         MakeWork(journal);
         NameClosing(journal);
       },
       [] {},
       {}},
      {"a company that holds another's closing beside the guide's",
       [this](CGuideJournal& journal) {
         MakeCompany(journal);
         MakeWork(journal);
       },
       [this] { tree.Write("Data/5560360793/2010/BIN/BlkData.bin", "hel"); },
       {"5560360793", "5560360793/2010", "5560360793/2010/BIN", "5560360793/2010/BIN/BlkData.bin",
        "5560360793/BOLAG.BIN"}},
      {"a work folder's name that another folder took",
       [this](CGuideJournal& journal) {
         MakeCompany(journal);
         MakeWork(journal);
       },
       [this] {
         std::filesystem::remove_all(tree.Host("Data/5560360793/~tmp #1"));
         tree.Write("Data/5560360793/~tmp #1/Annan.txt", "annan");
       },
       {"5560360793", "5560360793/BOLAG.BIN", "5560360793/~tmp #1", "5560360793/~tmp #1/Annan.txt"}},
      {"a company folder's name that another company took",
       [this](CGuideJournal& journal) { MakeCompany(journal); },
       [this] {
         std::filesystem::remove_all(tree.Host("Data/5560360793"));
         tree.Write("Data/5560360793/BOLAG.BIN", "annat");
       },
       {"5560360793", "5560360793/BOLAG.BIN"}},
      {"folders planned whose making was not written down: empty ones go, filled ones are someone else's",
       [this](CGuideJournal& journal) {
         if (!journal.PlanCompany("C:\\Data\\Tom") || !journal.PlanWork("C:\\Data\\5560360793\\~tmp #1")) ::_exit(1);
         tree.MakeFolder("Data/Tom");
         tree.Write("Data/5560360793/~tmp #1/Annan.txt", "annan");
       },
       [] {},
       {"5560360793", "5560360793/~tmp #1", "5560360793/~tmp #1/Annan.txt"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove_all(tree.Host("Data"));
    tree.MakeFolder("Data");
    EndedGuide(row.guide);
    row.beside();
    FinishInterruptedGuides("C:\\Data");
    EXPECT_EQ(Entries(), row.left);
  }
}

// A guide that still runs, in this process, keeps what it made through another program's start; its journal goes
// when it finishes, and what it made stays then, as the guide's own cancel or closing decides.
TEST_F(GuideJournalTest, AGuideThatStillRunsIsLeftAloneAndItsFinishLeavesNoJournal) {
  tree.MakeFolder("Data");
  {
    CGuideJournal journal("C:\\Data\\");
    MakeCompany(journal);
    MakeWork(journal);
    FinishInterruptedGuides("C:\\Data");
    const std::vector<std::string> made{"5560360793", "5560360793/BOLAG.BIN", "5560360793/~tmp #1",
                                        "5560360793/~tmp #1/BIN", "5560360793/~tmp #1/BIN/BlkData.bin"};
    std::vector<std::string> withJournal = Entries();
    ASSERT_EQ(withJournal.size(), made.size() + 1);
    EXPECT_EQ(withJournal.back().rfind(kGuideJournalMark, 0), 0u) << withJournal.back();
    withJournal.pop_back();
    EXPECT_EQ(withJournal, made);
    journal.Finish();
    EXPECT_EQ(Entries(), made);
  }
}

// A journal that names a folder outside the data folder is none of a guide's: it is left, and so is the folder,
// though that folder is as empty as one the guide made and did not write down.
TEST_F(GuideJournalTest, AJournalNamingAFolderOutsideIsLeftAndTouchesNothing) {
  tree.MakeFolder("Utanför");
  tree.Write("Data/~PBGUIDE~999999999-1", "run 999999999 1\nwork ..\\Utanför\n");
  FinishInterruptedGuides("C:\\Data");
  EXPECT_TRUE(tree.Exists("Utanför"));
  EXPECT_TRUE(tree.Exists("Data/~PBGUIDE~999999999-1"));
}
