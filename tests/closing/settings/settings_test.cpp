// The program's settings and folders: the data, mapping-table, rate-file and document folders on the desktop's
// folders, the settings of standalone starts only, and the mark of the old ini file.

#include "closing/settings/settings.h"

#include "closing/settings/appfolders.h"
#include "closing/settings/wholefile.h"
#include "framework/filesystem/paths.h"
#include "platform/base/drives.h"
#include "platform/base/privateprofile.h"
#include "platform/base/registry.h"
#include "platform/base/userfolders.h"
#include "tests/support/closingfixture.h"

namespace {

class SettingsTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetRegistryFolder(tree.Root() + "/registry");
    SetStandaloneStart(true);
  }
  void TearDown() override {
    SetFolderPrompts(nullptr);
    SetRegistryFolder("");
    ClosingTest::TearDown();
  }
  void StartFromClientHandler(const char* dataFolder) {
    SetStandaloneStart(false);
    state.live.dataFolder = dataFolder;
  }
};

TEST_F(SettingsTest, DataAndMappingTableFoldersFollowTheSettings) {
  struct Case {
    const char* dataFiler;
    const char* mappingSetting;
    const char* dataFolder;
    const char* mappingFolder;
  };
  const Case cases[] = {
      {"", "", "C:\\ProgramData\\KAXOData\\Fjolmar\\", "C:\\ProgramData\\KAXOData\\Kopplingstabell\\"},
      {"C:\\Bokslut", "", "C:\\Bokslut\\", "C:\\Bokslut\\Kopplingstabell\\"},
      {"C:\\Data\\FJOLMAR\\", "", "C:\\Data\\FJOLMAR\\", "C:\\Data\\Kopplingstabell\\"},
      {"C:\\Bokslut", "C:\\Tabeller", "C:\\Bokslut\\", "C:\\Tabeller\\"},
  };
  tree.MakeFolder("Bokslut");
  tree.MakeFolder("Data/FJOLMAR");
  for (const Case& c : cases) {
    WriteProgramSetting("DataFiler", *c.dataFiler ? c.dataFiler : nullptr);
    WriteProgramSetting("KopplingsTabellFiler", *c.mappingSetting ? c.mappingSetting : nullptr);
    EXPECT_EQ(GetDataFolderSetting(), c.dataFolder) << c.dataFiler;
    EXPECT_EQ(GetMappingTableFolder(), c.mappingFolder) << c.dataFiler;
    EXPECT_TRUE(PathExists(c.mappingFolder)) << c.mappingFolder;
  }
  // Without a common application-data folder the fixed folder is made.
  WriteProgramSetting("DataFiler", nullptr);
  CSpecialFolderOverride noCommon(CSIDL_COMMON_APPDATA, "");
  EXPECT_EQ(GetDefaultClosingFolder(), "C:\\KAXOData\\Fjolmar\\");
  EXPECT_TRUE(tree.Exists("KAXOData/Fjolmar"));
}

TEST_F(SettingsTest, FixedClosingFolderThatCannotBeMadeIsReported) {
  CSpecialFolderOverride noCommon(CSIDL_COMMON_APPDATA, "");
  tree.Write("KAXOData", "ingen mapp");
  EXPECT_EQ(GetDefaultClosingFolder(), "");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Kan inte skapa katalogen '" + std::string(PathAsUserKnowsIt("C:\\KAXOData\\Fjolmar\\")) + "'.");
}

TEST_F(SettingsTest, ProgramFoldersLieInTheDesktopFolders) {
  EXPECT_EQ(GetAppDataFolder(), "C:\\Users\\eva\\AppData\\KAXO\\KAXO Fjolmar\\");
  EXPECT_EQ(GetAppDefaultFolder(), "C:\\Users\\eva\\Dokument\\KAXO\\KAXO Fjolmar\\2012\\");
  EXPECT_TRUE(tree.Exists("Users/eva/Dokument/KAXO/KAXO Fjolmar/2012"));
  EXPECT_EQ(GetSharedVersionFolder(), "C:\\ProgramData\\KAXO\\KAXO Fjolmar\\2012\\");
  EXPECT_EQ(GetDefaultDataFolder(), "C:\\Users\\eva\\Dokument\\KAXO\\KAXO Fjolmar\\2012\\");
  EXPECT_EQ(GetMallFilePath("ArDok.mal"), "C:\\Program\\Fjolmar\\mall\\ArDok.mal");
  {
    CSpecialFolderOverride noDocuments(CSIDL_PERSONAL, "");
    CSpecialFolderOverride noCommon(CSIDL_COMMON_APPDATA, "");
    EXPECT_EQ(GetAppDefaultFolder(), "C:\\KAXOData\\Fjolmar\\");
    EXPECT_EQ(GetDefaultDataFolder(), "");
    EXPECT_EQ(GetSharedVersionFolder(), "C:\\Program\\Fjolmar\\");
  }
  tree.MakeFolder("Klienter/Bygg-Konsult AB");
  StartFromClientHandler("C:\\Klienter\\Bygg-Konsult AB\\");
  EXPECT_EQ(GetDataParentFolder(), "C:\\Klienter\\");
  EXPECT_EQ(GetDefaultDataFolder(), "C:\\Klienter\\Dokument\\");
  EXPECT_TRUE(tree.Exists("Klienter/Dokument"));
  EXPECT_EQ(GetMappingTableFolder(), "C:\\Klienter\\SIE-Lager\\");
  EXPECT_TRUE(tree.Exists("Klienter/SIE-Lager"));
}

TEST_F(SettingsTest, UserSettingsBelongToStandaloneStarts) {
  SetRecentClosing("5560360793", "2012");
  SetSignature("EVL");
  SetTidvyEmail("eva@byra.example");
  SetTidvyCompanyGuid("{A1}");
  CString company, closing;
  GetRecentClosing(company, closing);
  EXPECT_EQ(company, "5560360793");
  EXPECT_EQ(closing, "2012");
  EXPECT_EQ(GetSignature(), "EVL");
  EXPECT_EQ(GetTidvyEmail(), "eva@byra.example");
  EXPECT_EQ(GetTidvyCompanyGuid(), "{A1}");

  StartFromClientHandler("C:\\Klienter\\Bygg-Konsult AB\\");
  SetRecentClosing("1111111111", "2013");
  SetSignature("XYZ");
  SetTidvyEmail("annan@example");
  CString otherCompany, otherClosing;
  GetRecentClosing(otherCompany, otherClosing);
  EXPECT_EQ(otherCompany, "");
  EXPECT_EQ(GetSignature(), "");
  EXPECT_EQ(GetTidvyEmail(), "");
  SetStandaloneStart(true);
  EXPECT_EQ(GetProgramSetting("SenastOpenedBolag"), "5560360793");
  EXPECT_EQ(GetSignature(), "EVL");
  EXPECT_EQ(GetTidvyEmail(), "eva@byra.example");
}

// Answers the rate-folder questions from a script and counts them.
class ScriptedFolderPrompts : public CFolderPrompts {
 public:
  bool AskForAnotherFolder(const CString& path) override {
    asked.push_back(path);
    return !folders.empty();
  }
  CString ChooseFolder(const CString&) override {
    const CString folder = folders.front();
    folders.erase(folders.begin());
    return folder;
  }
  std::vector<CString> asked;
  std::vector<CString> folders;
};

TEST_F(SettingsTest, RateFileFolderIsProvenWritableAndRemembered) {
  ScriptedFolderPrompts prompts;
  SetFolderPrompts(&prompts);
  EXPECT_EQ(GetProcentSatsPath("PROCENT.MAL", false), "C:\\Program\\Fjolmar\\mall\\PROCENT.MAL");
  EXPECT_TRUE(tree.Exists("Program/Fjolmar/mall"));

  tree.Write("Satser/PROCENT.MAL", "satser");
  WriteProgramSetting("ProcentSatsPath", "C:\\Satser");
  EXPECT_EQ(GetProcentSatsPath("PROCENT.MAL", true), "C:\\Satser\\PROCENT.MAL");
  EXPECT_EQ(GetProgramSetting("ProcentSatsPath"), "C:\\Satser\\");
  EXPECT_EQ(ReadHost("Satser/PROCENT.MAL"), "satser");

  // A folder without the file falls back to the templates, whose name is not kept, and the proof leaves no file.
  WriteProgramSetting("ProcentSatsPath", "C:\\Tom");
  EXPECT_EQ(GetProcentSatsPath("PROCENT.MAL", true), "C:\\Program\\Fjolmar\\mall\\PROCENT.MAL");
  EXPECT_EQ(GetProgramSetting("ProcentSatsPath"), "");
  EXPECT_FALSE(tree.Exists("Program/Fjolmar/mall/PROCENT.MAL"));
  EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(SettingsTest, UnwritableRateFolderAsksForAnother) {
  ScriptedFolderPrompts prompts;
  SetFolderPrompts(&prompts);
  tree.Write("Program/Fjolmar/mall", "ingen mapp");
  EXPECT_EQ(GetProcentSatsPath("PROCENT.MAL", true), "");
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0], "C:\\Program\\Fjolmar\\mall\\PROCENT.MAL");

  tree.MakeFolder("Egna");
  prompts.folders = {"C:\\Egna"};
  EXPECT_EQ(GetProcentSatsPath("PROCENT.MAL", true), "C:\\Egna\\PROCENT.MAL");
  EXPECT_EQ(GetProgramSetting("ProcentSatsPath"), "C:\\Egna\\");
}

TEST_F(SettingsTest, OldIniCommentIsAddedOnceAndRemovedFromTheOwnCopy) {
  tree.Write("ini/FJOLMAR.INI", "[KAXO Fjolmar]\r\nDataFiler=C:\\Data\r\n");
  const char* path = "C:\\ini\\FJOLMAR.INI";
  EXPECT_TRUE(AddOldIniComment(path));
  const std::string marked = ReadHost("ini/FJOLMAR.INI");
  EXPECT_EQ(marked, std::string(kOldIniComment) + "[KAXO Fjolmar]\r\nDataFiler=C:\\Data\r\n");
  EXPECT_FALSE(AddOldIniComment(path));
  EXPECT_EQ(ReadHost("ini/FJOLMAR.INI"), marked);

  EXPECT_TRUE(RemoveOldIniComment(path));
  EXPECT_EQ(ReadHost("ini/FJOLMAR.INI"), "[KAXO Fjolmar]\r\nDataFiler=C:\\Data\r\n");
  EXPECT_FALSE(RemoveOldIniComment(path));
  EXPECT_FALSE(RemoveOldIniComment("C:\\ini\\SAKNAS.INI"));
}

TEST_F(SettingsTest, WholeFilesReportWhatCannotBeOpened) {
  tree.MakeFolder("Ut");
  EXPECT_TRUE(WriteWholeFile("C:\\Ut\\", "a.txt", CString("rad 1\r\nrad 2", 12)));
  CString text;
  EXPECT_TRUE(ReadWholeFile("C:\\Ut\\", "a.txt", text, true));
  EXPECT_EQ(text, CString("rad 1\r\nrad 2", 12));
  EXPECT_FALSE(ReadWholeFile("C:\\Ut\\", "b.txt", text, false));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_FALSE(ReadWholeFile("C:\\Ut\\", "b.txt", text, true));
  EXPECT_FALSE(WriteWholeFile("C:\\Saknas\\", "a.txt", "x"));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Hittar ej filen '" + std::string(PathAsUserKnowsIt("C:\\Ut\\b.txt")) + "'.");
  EXPECT_EQ(boxes.Boxes()[1].text, "Kan ej spara '" + std::string(PathAsUserKnowsIt("C:\\Saknas\\a.txt")) + "'.");
}

}  // namespace

// A fresh account has no ~/.local/share yet: the application-data drive's own folder is missing, and the settings
// written on the first run must still be there on the next.
TEST_F(SettingsTest, AFirstRunWithoutTheDesktopsDataFolderKeepsItsSettings) {
  struct CUserDrivesBack {
    ~CUserDrivesBack() { MapUserFolderDrives(); }
  } drivesBack;
  const std::string missingShare = tree.Host("fresh/.local/share");
  SetDriveMapping(kUserDataDrive, CDriveMapping{missingShare});
  CSpecialFolderOverride freshAppData(CSIDL_APPDATA, missingShare);
  const CString folder = GetAppDataFolder();
  EXPECT_EQ(folder, "W:\\KAXO\\KAXO Fjolmar\\");
  EXPECT_TRUE(tree.Exists("fresh/.local/share/KAXO/KAXO Fjolmar"));
  const CString ini = folder + "FJOLMAR.INI";
  ASSERT_TRUE(WritePrivateProfileStringA("Fjolmar", "StartLastPos", "2", ini));
  char value[16] = {};
  GetPrivateProfileStringA("Fjolmar", "StartLastPos", "", value, sizeof value, ini);
  EXPECT_STREQ(value, "2");
}
