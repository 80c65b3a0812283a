// The company scan of a data folder, a company's closings newest first by their whole folder names, the last name
// of a path, and where browsing to a folder leads.

#include "closing/document/folders/closinglist.h"

#include "closing/settings/companyfiles.h"
#include "tests/support/closingfixture.h"

namespace {

class ClosingListTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetStandaloneStart(true);
    state.scratch.dataFolder = "C:\\Data\\";
    state.live.dataFolder = "C:\\Data\\";
    tree.Write("Data/5560360793/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 1\r\n");
    tree.Write("Data/5566778899/BOLAG.BIN", "#COMPANYTYPE 2\r\n");
    tree.MakeFolder("Data/Ingetbolag");
    for (const char* closing : {"2010", "2011", "2011.2", "b2009"})
      tree.Write(std::string("Data/5560360793/") + closing + "/BIN/BlkData.bin");
    tree.Write("Data/5560360793/Tom/BIN/Annat.bin");
    tree.Write("Data/5560360793/Gammal/BLKDATA.BIN");
  }
};

TEST_F(ClosingListTest, TheScanListsCompaniesWithAKeywordFileInFolderOrder) {
  const CCompanyScan scan = ScanCompanies("C:\\Data\\", ' ');
  EXPECT_EQ(scan.folders, (std::vector<CString>{"5560360793", "5566778899"}));
  EXPECT_EQ(scan.names, (std::vector<CString>{"Alfa AB", ""}));
  EXPECT_EQ(scan.display, (std::vector<CString>{"Alfa AB 5560360793", "5566778899"}));
  EXPECT_TRUE(ScanCompanies("C:\\Saknas\\", ' ').folders.empty());
}

TEST_F(ClosingListTest, ClosingsAreListedNewestFirstByTheirWholeNames) {
  // Without case the search finds 2010, 2011, 2011.2, b2009; the list shows them the other way round.
  EXPECT_EQ(ListClosings("C:\\Data\\5560360793\\"), (std::vector<CString>{"b2009", "2011.2", "2011", "2010"}));
  EXPECT_EQ(std::string(GetClosingsFolder("C:\\Data", "5560360793")), "C:\\Data\\5560360793\\");
  SetStandaloneStart(false);
  EXPECT_EQ(std::string(GetClosingsFolder("C:\\Data\\5560360793\\", "")), "C:\\Data\\5560360793\\");
  EXPECT_TRUE(ListClosings("C:\\Data\\5566778899\\").empty());
}

// A closing being received or restored, the old one set aside, and the start guide's new closing hold a closing
// file while they are built: none of them is a closing any list shows, nor one a backup or the guide takes.
TEST_F(ClosingListTest, WorkFoldersAreNoClosingsWhateverTheyHold) {
  for (const char* work : {"~PBNEW~2012", "~PBOLD~2012", "~tmp #1", "~TMP #12"}) {
    SCOPED_TRACE(work);
    tree.Write(std::string("Data/5566778899/") + work + "/BIN/BlkData.bin");
    const CString folder = CString("C:\\Data\\5566778899\\") + work;
    EXPECT_FALSE(HasClosingDataInBin(folder));
    EXPECT_FALSE(HasClosingData(folder + "\\"));
    EXPECT_TRUE(IsWorkFolder(folder));
  }
  tree.Write("Data/5566778899/2012/BIN/BlkData.bin");
  EXPECT_EQ(ListClosings("C:\\Data\\5566778899\\"), (std::vector<CString>{"2012"}));
  EXPECT_FALSE(IsWorkFolder("C:\\Data\\5566778899\\2012\\"));
}

TEST_F(ClosingListTest, TheLastNameIsTakenWithOrWithoutTheTrailingBackslash) {
  const std::pair<const char*, const char*> cases[] = {{"C:\\Data\\5560360793\\2011.2\\", "2011.2"},
                                                       {"C:\\Data\\5560360793\\2011.2", "2011.2"},
                                                       {"C:\\", ""},
                                                       {"2011", ""},
                                                       {"", ""}};
  for (const auto& [path, name] : cases) EXPECT_EQ(std::string(LastFolderName(path)), name) << path;
}

TEST_F(ClosingListTest, BrowsingIntoACompanyOrAClosingClimbsToItsDataFolder) {
  tree.Write("Data/5560360793/Gammal/KONTO.DBF");
  struct Case {
    const char* chosen;
    const char* dataFolder;
    const char* company;
    const char* closing;
  };
  const Case cases[] = {
      {"C:\\Data", "C:\\Data\\", "", ""},
      {"C:\\Data\\5560360793", "C:\\Data\\", "5560360793", ""},
      {"C:\\Data\\5560360793\\Gammal\\", "C:\\Data\\", "5560360793", "Gammal"},
      {"C:\\Data\\5560360793\\2011.2", "C:\\Data\\", "5560360793", "2011.2"},
      {"C:\\Data\\5560360793\\Tom", "C:\\Data\\5560360793\\Tom\\", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const CClimbedFolder climbed = ClimbToDataFolder(c.chosen);
    EXPECT_EQ(std::string(climbed.dataFolder), c.dataFolder);
    EXPECT_EQ(std::string(climbed.company), c.company);
    EXPECT_EQ(std::string(climbed.closing), c.closing);
  }
  // A company file at a drive's root climbs no further than the root.
  tree.Write("BOLAG.BIN");
  EXPECT_EQ(std::string(ClimbToDataFolder("C:\\").dataFolder), "C:\\");
}

}  // namespace
