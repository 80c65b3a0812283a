#include "framework/controls/appsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../support/scratchtree.h"
#include "tests/framework/controls/appsupport_testkit.h"
#include "framework/controls/papp.h"
#include "framework/controls/screenunits.h"
#include "framework/filesystem/appprofile.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"

namespace {

constexpr StringResource kAppStrings[] = {
    {4, "FJOLMAR.INI"},
    {6, "KAXO Fjolmar"},
    {57344, "Zelko Fjolmar"},
};

// The program's file and texts, set before the application object names itself after them.
struct CProgramModuleSetup {
  CProgramModuleSetup() {
    AddStringTable(GetProgramModule(), kAppStrings);
    SetModuleFileNameOverride(GetProgramModule(), "C:\\Program\\Fjolmar.exe");
  }
  ~CProgramModuleSetup() {
    SetModuleFileNameOverride(GetProgramModule(), "");
    SetApplicationProfile(CApplicationProfile());
  }
};

class AppSupportTest : public ::testing::Test {
 protected:

  static std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  CScratchTree tree_;
  CProgramModuleSetup module_;
  CPApp app_;
  CTestAppSupport support_;
};

TEST(AppSupportCommandLine, OnlyARegistrationSwitchAloneMakesARegistrationRun) {
  const struct {
    const char* commandLine;
    bool registration;
  } cases[] = {
      {"/RegServer", true},  {"  -register  ", true}, {"/REGISTER", true},       {"-RegServer\t", true},
      {"/RegServer x", false}, {"", false},           {"/Automation", false},    {"RegServer", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CAppSupport::IsRegistrationCommandLine(c.commandLine), c.registration) << c.commandLine;
  EXPECT_FALSE(CAppSupport::IsRegistrationCommandLine(nullptr));
}

TEST_F(AppSupportTest, ConstructorMakesTheObjectProgramWideUntilItIsDestroyed) {
  EXPECT_EQ(GetAppSupport(), &support_);
  {
    CTestAppSupport second;
    EXPECT_EQ(GetAppSupport(), &second);
  }
  EXPECT_EQ(GetAppSupport(), nullptr);
}

TEST_F(AppSupportTest, InitSplitsTheProgramPathAndTakesTheProductAsTitle) {
  app_.m_lpCmdLine = " -Register ";
  support_.Init();
  EXPECT_STREQ(support_.GetProgramFolder(), "C:\\Program\\");
  EXPECT_STREQ(support_.GetProgramFileName(), "Fjolmar.exe");
  EXPECT_STREQ(support_.GetTitle(), "KAXO Fjolmar");
  EXPECT_TRUE(support_.IsRegistrationRun());
  EXPECT_STREQ(support_.GetProfilePath(), "C:\\Users\\Eva\\AppData\\KAXO\\KAXO Fjolmar\\FJOLMAR.INI");
  EXPECT_STREQ(app_.m_pszProfileName, support_.GetProfilePath());
  EXPECT_TRUE(tree_.Exists("Users/Eva/AppData/KAXO/KAXO Fjolmar"));
  // The file routines now read the same ini file and the product's section.
  EXPECT_STREQ(GetApplicationProfile().iniPath, support_.GetProfilePath());
  EXPECT_STREQ(GetApplicationProfile().section, "KAXO Fjolmar");
}

TEST_F(AppSupportTest, ProgramWithoutFolderLivesInTheCurrentFolder) {
  SetModuleFileNameOverride(GetProgramModule(), "Fjolmar.exe");
  support_.Init();
  EXPECT_STREQ(support_.GetProgramFolder(), "C:\\");
  EXPECT_STREQ(support_.GetProgramFileName(), "Fjolmar.exe");
}

TEST_F(AppSupportTest, WithoutAProfileNameTheApplicationsDefaultProfileIsKept) {
  support_.profileNameId = 9999;
  const CString before = app_.m_pszProfileName;
  support_.Init();
  EXPECT_STREQ(support_.GetProfilePath(), before);
  EXPECT_STREQ(before, "Fjolmar.INI");
}

TEST_F(AppSupportTest, OldProfileInTheWindowsFolderIsCopiedOnce) {
  tree_.Write("WINDOWS/FJOLMAR.ini", "[KAXO Fjolmar]\r\nLast=1\r\n");
  support_.Init();
  EXPECT_EQ(support_.copies, 1);
  EXPECT_EQ(ReadHost(tree_.Host("Users/Eva/AppData/KAXO/KAXO Fjolmar/FJOLMAR.INI")),
            "[KAXO Fjolmar]\r\nLast=1\r\n");
  EXPECT_EQ(support_.GetSettingInt("KAXO Fjolmar", "Last", 0), 1);
  support_.Init();
  EXPECT_EQ(support_.copies, 1);
}

TEST_F(AppSupportTest, TheComponentLooksForItsOldProfileUnderOld) {
  tree_.Write("WINDOWS/FJOLMAR.ini", "[S]\r\nFrom=ini\r\n");
  tree_.Write("WINDOWS/FJOLMAR.old", "[S]\r\nFrom=old\r\n");
  support_.SetOldProfileExtension(".old");
  support_.Init();
  EXPECT_EQ(support_.copies, 1);
  EXPECT_STREQ(support_.GetSettingString("S", "From", ""), "old");
}

TEST_F(AppSupportTest, ProfileAlreadyInTheDataFolderIsNotReplaced) {
  tree_.Write("WINDOWS/FJOLMAR.ini", "[S]\r\nOld=1\r\n");
  tree_.Write("Users/Eva/AppData/KAXO/KAXO Fjolmar/FJOLMAR.INI", "[S]\r\nNew=1\r\n");
  support_.Init();
  EXPECT_EQ(support_.copies, 0);
  EXPECT_EQ(support_.GetSettingInt("S", "Old", 0), 0);
  EXPECT_EQ(support_.GetSettingInt("S", "New", 0), 1);
}

TEST_F(AppSupportTest, NothingIsMigratedWhenTheDataFolderIsTheWindowsFolder) {
  tree_.Write("WINDOWS/FJOLMAR.ini", "[S]\r\nOld=1\r\n");
  tree_.MakeFolder("Data");
  EXPECT_FALSE(CAppSupport::MigrateProfileFile("c:\\windows\\", "C:\\WINDOWS", "FJOLMAR.INI"));
  EXPECT_FALSE(CAppSupport::MigrateProfileFile("", "C:\\WINDOWS", "FJOLMAR.INI"));
  EXPECT_FALSE(CAppSupport::MigrateProfileFile("C:\\Data", "C:\\WINDOWS", "INI"));
  EXPECT_TRUE(CAppSupport::MigrateProfileFile("C:\\Data", "C:\\WINDOWS", "FJOLMAR.cfg"));
  EXPECT_TRUE(tree_.Exists("Data/FJOLMAR.cfg"));
}

TEST_F(AppSupportTest, SettingsGoToTheProfileFile) {
  support_.Init();
  EXPECT_EQ(support_.GetUserSettingInt("KAXO Fjolmar", "PostBMClick", 7), 7);
  EXPECT_STREQ(support_.GetSettingString("KAXO Fjolmar", "Name", "none"), "none");
  support_.WriteUserSettingInt("KAXO Fjolmar", "PostBMClick", 0);
  EXPECT_TRUE(support_.WriteSettingString("KAXO Fjolmar", "Name", "Testab"));
  const std::string longText(1000, 'x');
  EXPECT_TRUE(support_.WriteUserSettingString("Other", "Long", longText.c_str()));
  EXPECT_EQ(support_.GetSettingInt("KAXO Fjolmar", "PostBMClick", 7), 0);
  EXPECT_STREQ(support_.GetUserSettingString("KAXO Fjolmar", "Name", ""), "Testab");
  EXPECT_EQ(std::string(support_.GetSettingString("Other", "Long", "")), longText);
  const std::string file = ReadHost(tree_.Host("Users/Eva/AppData/KAXO/KAXO Fjolmar/FJOLMAR.INI"));
  EXPECT_NE(file.find("Name=Testab"), std::string::npos);
}

TEST_F(AppSupportTest, CommonDataFolderIsMadeBelowTheSharedFolder) {
  support_.sharedFolder = "C:\\ProgramData\\KAXO\\KAXO Fjolmar";
  EXPECT_STREQ(support_.GetCommonDataFolder(), "C:\\ProgramData\\KAXO\\KAXO Fjolmar\\CommonData\\");
  EXPECT_TRUE(tree_.Exists("ProgramData/KAXO/KAXO Fjolmar/CommonData"));
  // Without a shared folder there is nothing to create below: the empty base comes back.
  support_.sharedFolder = "";
  EXPECT_STREQ(support_.GetCommonDataFolder(), "");
}

TEST_F(AppSupportTest, DefaultsOfTheApplicationsOperations) {
  EXPECT_FALSE(support_.IsSilentMode());
  EXPECT_EQ(support_.GetExtraResourceId(), -1);
  int first = 0;
  int second = 0;
  support_.GetLayoutResource(first, second);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
  EXPECT_FALSE(support_.ShowsLoginOption());
  EXPECT_TRUE(support_.GetLoginCheckDefault());
  CString a = "a";
  CString b = "b";
  EXPECT_FALSE(support_.RunStartPageCheck(a, b));
  EXPECT_STREQ(a, "a");
  app_.m_pszAppName = "Zelko/Fjolmar";
  EXPECT_STREQ(support_.GetProfileSection(), "Zelko_Fjolmar");
}

TEST_F(AppSupportTest, WaitCursorCountBelongsToAFrameworkApplication) {
  app_.BeginWaitCursor();
  app_.BeginWaitCursor();
  EXPECT_EQ(GetWaitCursorCount(), 2);
  ClearWaitCursorCount();
  EXPECT_EQ(app_.m_nWaitCursorCount, 0);
  SetWaitCursorCount(3);
  EXPECT_EQ(GetWaitCursorCount(), 3);
  {
    CWinApp plain("Plain");  // the newest application object, but not a framework one
    plain.m_nWaitCursorCount = 5;
    EXPECT_EQ(GetWaitCursorCount(), 0);
    SetWaitCursorCount(1);
    EXPECT_EQ(plain.m_nWaitCursorCount, 5);
  }
}

TEST_F(AppSupportTest, InitReadsTheScreen) {
  SetScreenDpi(1, 1);
  support_.Init();
  EXPECT_GT(GetScreenDpiX(), 1);
  EXPECT_GT(GetScreenDpiY(), 0);
  EXPECT_GT(GetDisplayFontHeight(), 0);
}

}  // namespace
