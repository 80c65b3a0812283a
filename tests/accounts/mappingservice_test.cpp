// The program's offline mapping service through the client: base accounts and chart templates from its data
// files, proposals by its rule, and mapping tables stored in the shared folder and nowhere else.

#include <filesystem>
#include <fstream>

#include "accounts/mappingdocuments.h"
#include "accounts/mappingregistration.h"
#include "accounts/mappingstartup.h"
#include "framework/filesystem/appprofile.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"
#include "framework/values/date.h"
#include "tests/accounts/mappingtestkit.h"
#include "testpaths.h"

namespace {

constexpr const char* kSharedFolder = "C:\\Delad\\Kopplingstabell\\";

class OfflineServiceTest : public MappingTest {
 protected:
  OfflineServiceTest() {
    tree.MakeFolder("Delad/Kopplingstabell");
    EXPECT_EQ(RegisterMappingService(HostPathToWindows(FJOLMAR_MAPPING_SERVICE), kSharedFolder), S_OK);
  }

  // A miss fails the test but does not stop it: the caller goes on with an empty record, so the
  // other checks of a case still run.
  CKopplingsKontoInfo BaseAccount(const CKopplingsTabell& table, int32_t number) {
    CKopplingsKontoInfo record;
    EXPECT_TRUE(table.FindBaseAccount(number, &record)) << number;
    return record;
  }
};

TEST_F(OfflineServiceTest, RegistrationRecordsTheSharedFolder) {
  EXPECT_EQ(std::string(GetRegisteredMappingFolder().c_str()), kSharedFolder);
}

// Runs on the plain MappingTest, since OfflineServiceTest would already have registered a folder
// and hidden whether start-up did. The folder comes from the ini file and gains the trailing
// backslash it lacks there.
TEST_F(MappingTest, StartUpRegistersTheServiceBesideTheProgramWithItsMappingFolder) {
  tree.Write("fjolmar.ini", "[KAXO Fjolmar]\r\nKopplingsTabellFiler=C:\\Delad\\Tabeller\r\n");
  CApplicationProfile profile;
  profile.iniPath = "C:\\fjolmar.ini";
  SetApplicationProfile(profile);
  const std::string programFolder = std::filesystem::path(FJOLMAR_MAPPING_SERVICE).parent_path().string();
  // Places the program in the service library's own folder, where start-up looks for the service.
  SetModuleFileNameOverride(GetProgramModule(), HostPathToWindows(programFolder + "/fjolmar") + "");

  EXPECT_EQ(RegisterProgramMappingService(), S_OK);
  EXPECT_EQ(std::string(GetRegisteredMappingFolder().c_str()), "C:\\Delad\\Tabeller\\");
  const CTestClosing closing(kChartTypeEuBas);
  CKopplingsTabell table;
  const int32_t accounts[] = {1930};
  EXPECT_TRUE(table.LoadKopplaKonto(accounts));
  int32_t code1 = 0;
  int32_t code2 = 0;
  CString name;
  EXPECT_EQ(table.FindProposedMapping(1930, code1, code2, name), 1930);
  EXPECT_EQ(code1, 7281);
  EXPECT_TRUE(boxes.Boxes().empty());

  // The module name and the profile outlive this test and would mislead later ones. The checks
  // above are EXPECTs, so a failed one does not skip this.
  SetModuleFileNameOverride(GetProgramModule(), "");
  SetApplicationProfile(CApplicationProfile());
}

// The same account number can carry other codes in another company form. Account 8999 shows it
// best: form 1 has a code in both fields, forms 2 to 4 leave the second 0, while the second code
// of 2611 is 6050 throughout.
TEST_F(OfflineServiceTest, BaseChartCarriesTheCodesOfEachCompanyForm) {
  const struct {
    int32_t companyType;
    int32_t bank1;
    int32_t result1;
    int32_t result2;
    int32_t vat2;
  } cases[] = {{1, 7281, 74507550, 76507750, 6050}, {2, 8729, 8665, 0, 6050}, {3, 7281, 74507550, 0, 6050},
               {4, 7280, 7440, 0, 6050}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.companyType);
    // Set before the table is made and loaded, as the codes read in follow the company form.
    state.live.customerType = c.companyType;
    CKopplingsTabell table(true);
    ASSERT_TRUE(table.LoadBaseAccounts());
    CKopplingsKontoInfo record;
    // Indexes start at 0, so an answer at 120 means at least 121 accounts.
    EXPECT_TRUE(table.GetBaseAccountAt(120, &record)) << "a chart of some size";
    EXPECT_EQ(BaseAccount(table, 1930).fieldCode1, c.bank1);
    EXPECT_EQ(BaseAccount(table, 8999).fieldCode1, c.result1);
    EXPECT_EQ(BaseAccount(table, 8999).fieldCode2, c.result2);
    EXPECT_EQ(BaseAccount(table, 2611).fieldCode2, c.vat2);
    EXPECT_EQ(std::string(BaseAccount(table, 2440).name.c_str()), "Leverantörsskulder");
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Each chart type is recognised by one account of its template, which must be there exactly once
// and under the expected name.
TEST_F(OfflineServiceTest, EachChartTypeHasItsTemplate) {
  const struct {
    int32_t chartType;
    int32_t account;
    const char* name;
  } cases[] = {{kChartTypeBas95, 2610, "Utgående moms"},
               {kChartTypeEuBas, 1920, "Postgiro"},
               {kChartTypeNe2007, 2013, "Egna uttag"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chartType);
    const CTestClosing closing(c.chartType);
    const CKopplingsTabell table;
    CKopplingsKontoInfo record;
    ASSERT_TRUE(table.GetChartTemplateAccountAt(0, &record));
    EXPECT_TRUE(table.GetBaseAccountAt(0, &record));
    int found = 0;
    for (int i = 0; table.GetChartTemplateAccountAt(i, &record); ++i) {
      if (record.number == c.account) {
        EXPECT_EQ(std::string(record.name.c_str()), c.name);
        ++found;
      }
      EXPECT_NE(record.fieldCode1, 0) << record.number << " takes the codes of its base account";
    }
    EXPECT_EQ(found, 1);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// No CTestClosing is made, so no chart type is set. The template is then empty without a message
// box, while the base chart is still there.
TEST_F(OfflineServiceTest, ClosingWithoutChartTypeHasAnEmptyTemplate) {
  const CKopplingsTabell table;
  CKopplingsKontoInfo record;
  EXPECT_FALSE(table.GetChartTemplateAccountAt(0, &record));
  EXPECT_TRUE(table.GetBaseAccountAt(0, &record));
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Proposals go from exact to loose: 19301 falls back to 1930, 1931 to 1930 as the first of its
// ten-block, 1599 to 1510 as the first of its group. Numbers with no match, 999 and 9950, give -1.
// The expected rows are alike, so the chart type must not change the result.
TEST_F(OfflineServiceTest, ProposalsForAChartFollowTheRule) {
  const int32_t chart[] = {1930, 19301, 1931, 1599, 3010, 2610, 999, 9950};
  const struct {
    int32_t chartType;
    int32_t expected[std::size(chart)];
  } cases[] = {
      // same account; sub-account; first of its ten-block; first of its group; template or group; none; none
      {kChartTypeEuBas, {1930, 1930, 1930, 1510, 3001, 2611, -1, -1}},
      {kChartTypeBas95, {1930, 1930, 1930, 1510, 3001, 2611, -1, -1}},
      {kChartTypeNone, {1930, 1930, 1930, 1510, 3001, 2611, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chartType);
    const CTestClosing closing(c.chartType);
    CKopplingsTabell table(true);
    ASSERT_TRUE(table.LoadBaseAccounts());
    ASSERT_TRUE(table.LoadKopplaKonto(chart));
    for (size_t i = 0; i < std::size(chart); ++i) {
      int32_t code1 = 0;
      int32_t code2 = 0;
      CString name;
      EXPECT_EQ(table.FindProposedMapping(chart[i], code1, code2, name), c.expected[i]) << chart[i];
    }
  }
  // A chart of 3010 alone gets the same proposal as the longer chart did, and here the codes and
  // the name that come with it are checked too.
  CKopplingsTabell table(true);
  table.LoadBaseAccounts();
  const int32_t one[] = {3010};
  ASSERT_TRUE(table.LoadKopplaKonto(one));
  int32_t code1 = 0;
  int32_t code2 = 0;
  CString name;
  EXPECT_EQ(table.FindProposedMapping(3010, code1, code2, name), 3001);
  EXPECT_EQ(code1, 7410);
  EXPECT_EQ(code2, 6021);
  EXPECT_EQ(std::string(name.c_str()), "Försäljning inom Sverige, 25 % moms");
}

// Saves a table, compares the file byte for byte with the document, then loads it and asks for the
// split account. The file name is put together from the number and period given to SaveIKT, not
// from the document, whose number has a hyphen.
TEST_F(OfflineServiceTest, SavedTableLoadsBackWithItsSplitAccount) {
  CKontoplanKontoInfo rows[3];
  rows[0] = {1930, "Företagskonto", 1930};
  rows[1] = {2640, "Ingående moms", 2641};
  rows[1].split = true;
  rows[1].creditBaseAccount = 2645;
  // A split account takes two rows: the copy differs only in creditRow, and 2640 must come back as
  // 2641 for debit and 2645 for credit.
  rows[2] = rows[1];
  rows[2].creditRow = true;
  const CString document =
      BuildMappingTableDocument({"EUBAS", "Exempel AB", "556036-0793", CPDate(2012, 12, 31)}, rows);
  CKopplingsTabell table(true);
  ASSERT_TRUE(table.SaveIKT("C:\\Delad\\Kopplingstabell", "5560360793", "20120101-20121231", document));
  const CString path = CString(kSharedFolder) + "Kopplingstabell_5560360793_20120101-20121231.IKT";
  EXPECT_TRUE(tree.Exists("Delad/Kopplingstabell/Kopplingstabell_5560360793_20120101-20121231.IKT"));

  std::ifstream file(tree.Host("Delad/Kopplingstabell/Kopplingstabell_5560360793_20120101-20121231.IKT"),
                     std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, std::string(document.c_str())) << "the file holds the document as the program wrote it";

  CString loaded;
  ASSERT_TRUE(table.LoadIKT(path, loaded));
  // LoadIKT hands over the text, and this parse must come before the table is asked for proposals.
  ASSERT_TRUE(table.ParseKopplaKonto(loaded));
  int32_t debit = 0;
  int32_t credit = 0;
  EXPECT_TRUE(table.GetProposedBaseAccounts(2640, debit, credit));
  EXPECT_EQ(debit, 2641);
  EXPECT_EQ(credit, 2645);
  CString savedBy;
  CPDate savedOn;
  EXPECT_TRUE(CKopplingsTabell::ReadMappingFileSaveInfo(path, savedBy, savedOn));
  EXPECT_EQ(std::string(savedBy.c_str()), "Zelko Fjolmar");
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The path is expected as the caller wrote it, with dots and links unresolved.
std::string Refusal(const std::string& path) {
  return "Kopplingstabeller sparas och hämtas bara i den gemensamma mappen\n(" + path + ")";
}

// Refused are a path outside, one that leads out through "..", a link whose target lies outside
// and a file of another extension. A missing table inside the folder gets its own message instead.
TEST_F(OfflineServiceTest, TablesOutsideTheSharedFolderAreNotLoaded) {
  tree.Write("Annan/x.IKT", "<Accounting><Accounts/></Accounting>");
  std::filesystem::create_symlink(tree.Host("Annan/x.IKT"), tree.Host("Delad/Kopplingstabell/lank.IKT"));
  const struct {
    const char* path;
    std::string shown;
  } cases[] = {
      {"C:\\Annan\\x.IKT", Refusal("C:\\Annan\\x.IKT")},
      {"C:\\Delad\\Kopplingstabell\\..\\..\\Annan\\x.IKT", Refusal("C:\\Delad\\Kopplingstabell\\..\\..\\Annan\\x.IKT")},
      {"C:\\Delad\\Kopplingstabell\\lank.IKT", Refusal("C:\\Delad\\Kopplingstabell\\lank.IKT")},
      {"C:\\Delad\\Kopplingstabell\\x.txt", Refusal("C:\\Delad\\Kopplingstabell\\x.txt")},
      {"C:\\Delad\\Kopplingstabell\\saknas.IKT", "Kopplingstabellen finns inte\n(C:\\Delad\\Kopplingstabell\\saknas.IKT)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CKopplingsTabell table(true);
    CString data;
    EXPECT_FALSE(table.LoadIKT(c.path, data));
    // Boxes pile up over the cases, so the last one belongs to this path.
    EXPECT_EQ(BoxTexts().back(), c.shown);
  }
}

// The last folder is the shared one itself, yet the save is refused because the name there is a
// link to a file outside. That file's text must stay as written, and no refused save may create
// the folder inre.
TEST_F(OfflineServiceTest, TablesOutsideTheSharedFolderAreNotWritten) {
  tree.Write("Annan/Kopplingstabell_5560360793_p.IKT", "orörd");
  std::filesystem::create_symlink(tree.Host("Annan/Kopplingstabell_5560360793_p.IKT"),
                                  tree.Host("Delad/Kopplingstabell/Kopplingstabell_5560360793_p.IKT"));
  const char* const folders[] = {"C:\\Annan", "C:\\Delad\\Kopplingstabell\\..\\..\\Annan", "C:\\Delad\\Kopplingstabell\\inre",
                                 "C:\\Delad\\Kopplingstabell"};
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    CKopplingsTabell table(true);
    EXPECT_FALSE(table.SaveIKT(folder, "5560360793", "p", "<Accounting><Accounts/></Accounting>"));
    EXPECT_EQ(BoxTexts().back(), Refusal(std::string(folder) + "\\Kopplingstabell_5560360793_p.IKT"));
  }
  std::ifstream outside(tree.Host("Annan/Kopplingstabell_5560360793_p.IKT"));
  std::string text((std::istreambuf_iterator<char>(outside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "orörd");
  EXPECT_FALSE(tree.Exists("Delad/Kopplingstabell/inre"));
}

// Folder and names are right here, so only the content can be refused. The folder's trailing
// backslash is not doubled in the path shown.
TEST_F(OfflineServiceTest, OnlyAMappingTableIsStored) {
  CKopplingsTabell table(true);
  EXPECT_FALSE(table.SaveIKT(kSharedFolder, "5560360793", "20120101-20121231", "inte en tabell"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(std::string(boxes.Boxes()[0].text.c_str()),
            "Data är ingen kopplingstabell\n(C:\\Delad\\Kopplingstabell\\Kopplingstabell_5560360793_20120101-20121231.IKT)");
}

TEST_F(OfflineServiceTest, DataFilesNameTheirSources) {
  const std::filesystem::path folder = std::filesystem::path(FJOLMAR_MAPPING_SERVICE).parent_path() / "data" / "mapping";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::string first;
    std::getline(in, first);
    // A result of 0 from rfind with position 0 means the line starts with the text. The cast is
    // needed where u8 literals are char8_t, as in C++20.
    EXPECT_EQ(first.rfind(reinterpret_cast<const char*>(u8"# Källor: "), 0), 0u) << entry.path();
    ++files;
  }
  // An exact count, so adding or losing a data file means changing this number.
  EXPECT_EQ(files, 5);
}

}  // namespace
