/*
 * Checks how version strings and fixed version numbers are read from a module's resources, how a
 * Windows version record becomes readable text, and how a library is asked for its own version.
 * The resource tests share a fixture that registers two made-up modules by path, so lookups run
 * from a path or the program itself to a module, then its string tables, then a value. The Windows
 * tests need no fixture: they feed in version records or ask the running system. Registration must
 * come before any lookup and is undone after each test.
 */
#include "framework/services/versioninfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "testpaths.h"

namespace {

const VersionString kSwedish[] = {{"ProductName", "Zelko Fjolmar"}, {"ProductVersion", "12.1"}};
const VersionString kEnglishUnicode[] = {{"ProductName", "English"}, {"Comments", "en 04b0"}};
const VersionString kEnglishAnsi[] = {{"LegalCopyright", "en 04e4"}, {"Comments", "ignored"}};
const VersionStringTable kTables[] = {
    {"041d04b0", kSwedish}, {"040904b0", kEnglishUnicode}, {"040904e4", kEnglishAnsi}};
// Holds one table only, so a lookup by the Swedish or the English Unicode key finds nothing in
// this module.
const VersionStringTable kAnsiOnly[] = {{"040904e4", kEnglishAnsi}};

VersionResource MakeResource(std::span<const VersionStringTable> tables, bool translation) {
  VersionResource resource;
  resource.fixed.dwSignature = VS_FFI_SIGNATURE;
  // The high word is the major number and the low word the minor: 0x000C and 0x0001 give 12.1,
  // matching the ProductVersion string.
  resource.fixed.dwFileVersionMS = 0x000C0001;
  // Language and code page are filled in even when this is false, so the test without a
  // translation also shows that those two values are then ignored.
  resource.hasTranslation = translation;
  resource.language = 0x041D;
  resource.codePage = 0x04B0;
  resource.tables = tables;
  return resource;
}

class VersionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetModuleFileNameOverride(GetProgramModule(), "C:\\Program\\Fjolmar.exe");
    SetModuleFileNameOverride(other_, "C:\\Program\\Other.dll");
    // The addresses of fixture members are registered here, which is why TearDown passes nullptr
    // before the fixture is destroyed.
    SetModuleVersionResource(GetProgramModule(), &program_);
    SetModuleVersionResource(other_, &other_resource_);
  }
  void TearDown() override {
    SetModuleVersionResource(GetProgramModule(), nullptr);
    SetModuleVersionResource(other_, nullptr);
    SetModuleFileNameOverride(GetProgramModule(), "");
    SetModuleFileNameOverride(other_, "");
  }

  HINSTANCE other_ = GetModuleByName("VersionTestOther");
  VersionResource program_ = MakeResource(kTables, true);
  VersionResource other_resource_ = MakeResource(kAnsiOnly, false);
};

}  // namespace

TEST_F(VersionInfoTest, StringTablesAreSearchedInOrder) {
  EXPECT_EQ(GetOwnVersionString("ProductName"), "Zelko Fjolmar");  // Swedish before English
  // The key is stored as "ProductName" style mixed case, so this lookup also shows that case does
  // not matter in value names.
  EXPECT_EQ(GetOwnVersionString("productversion"), "12.1");
  EXPECT_EQ(GetOwnVersionString("Comments"), "en 04b0");  // English Unicode before English ANSI
  EXPECT_EQ(GetVersionString("c:\\program\\FJOLMAR.EXE", "LegalCopyright"), "en 04e4");
  EXPECT_EQ(GetVersionString("C:\\Program\\Other.dll", "LegalCopyright"), "en 04e4");  // from the fourth table
  // A known file without the value and an unknown file both give an empty string, so a caller
  // cannot tell the two apart by the result.
  EXPECT_EQ(GetVersionString("C:\\Program\\Other.dll", "ProductName"), "");
  EXPECT_EQ(GetVersionString("C:\\Program\\Missing.exe", "ProductName"), "");
}

TEST_F(VersionInfoTest, ModuleVersionUsesItsTranslation) {
  CModuleVersion own;
  // A null path means the running program, here the module registered with the Swedish
  // translation.
  ASSERT_TRUE(own.Load(nullptr));
  EXPECT_EQ(own.GetFixedInfo().dwFileVersionMS, 0x000C0001u);
  EXPECT_EQ(own.GetValue("ProductName"), "Zelko Fjolmar");
  EXPECT_EQ(own.GetValue("Comments"), "");  // only the resource's own translation is asked

  CModuleVersion other;  // no translation: code page 1252 and language 0
  ASSERT_TRUE(other.Load("C:\\Program\\Other.dll"));
  EXPECT_EQ(other.GetCodePage(), 1252);
  // Code page 1252 is 0x04E4, and language 0 puts 0000 before it. The table's key is 040904e4, so
  // the exact lookup fails although GetVersionString finds the same value by trying several
  // tables.
  EXPECT_EQ(other.GetValue("LegalCopyright"), "");  // asks 000004e4, which the file lacks

  CModuleVersion missing;
  EXPECT_FALSE(missing.Load("C:\\Program\\Missing.exe"));
  EXPECT_EQ(missing.GetValue("ProductName"), "");
}

TEST(WinVersion, TextsOfKnownSystems) {
  const struct {
    DWORD platform, major, minor, build;
    BYTE productType;
    // For the 5.x rows the suite bits pick the edition: the two XP rows with build 2600 and
    // product type 1 differ here, 0 giving Professional and 0x200 Home Edition.
    WORD suite;
    WORD architecture;
    DWORD product;
    const char* servicePack;
    const char* text;
    bool win2000OrLater, xpOrLater;
  } cases[] = {
      {2, 6, 1, 7601, 1, 0, PROCESSOR_ARCHITECTURE_AMD64, 1, "Service Pack 1",
       "Windows 7 Ultimate Edition, 64-bit (Build: 7601, Service Pack 1)", true, true},
      {2, 6, 1, 7600, 3, 0, PROCESSOR_ARCHITECTURE_AMD64, 7, "", "Standard Edition, 64-bit (Build: 7600)", true, true},
      {2, 6, 0, 6002, 1, 0, PROCESSOR_ARCHITECTURE_INTEL, 3, "Service Pack 2",
       "Windows Vista Home Premium Edition, 32-bit (Build: 6002, Service Pack 2)", true, true},
      {2, 5, 1, 2600, 1, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, "Service Pack 3",
       "Windows XP Professional (Build: 2600, Service Pack 3)", true, true},
      {2, 5, 1, 2600, 1, 0x200, PROCESSOR_ARCHITECTURE_INTEL, 0, "", "Windows XP Home Edition (Build: 2600)", true,
       true},
      {2, 5, 2, 3790, 3, 0x2, PROCESSOR_ARCHITECTURE_INTEL, 0, "",
       "Windows Server 2003 Enterprise Edition (Build: 3790)", true, true},
      {2, 5, 0, 2195, 3, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, "Service Pack 4",
       "Windows 2000 Server (Build: 2195, Service Pack 4)", true, false},
      {2, 4, 0, 1381, 1, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, "Service Pack 6",
       "Windows NT Workstation 4.0 (Build: 1381, Service Pack 6)", false, false},
      {1, 4, 10, 2222, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, " A", "Windows 98 SE (Build: 2222,  A)", false, false},
      {2, 6, 2, 9200, 1, 0, PROCESSOR_ARCHITECTURE_AMD64, 0x30, "", ", 64-bit (Build: 9200)", true, true},
  };
  for (const auto& c : cases) {
    OSVERSIONINFOEXA info;
    info.dwPlatformId = c.platform;
    info.dwMajorVersion = c.major;
    info.dwMinorVersion = c.minor;
    // Build 7601 is 0x1DB1, so the record carries 0x0A001DB1 and the text must still say 7601.
    info.dwBuildNumber = c.build | 0x0A000000;  // only the low 16 bits are the build
    info.wProductType = c.productType;
    info.wSuiteMask = c.suite;
    std::snprintf(info.szCSDVersion, sizeof info.szCSDVersion, "%s", c.servicePack);
    // A fresh object for each row keeps one system's result from leaking into the next.
    CPWinVersion version;
    version.ApplyVersion(info, c.architecture, c.product);
    char text[256];
    version.GetText(text, sizeof text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(version.IsWin2000OrLater(), c.win2000OrLater) << c.text;
    EXPECT_EQ(version.IsXPOrLater(), c.xpOrLater) << c.text;
  }
}

TEST(WinVersion, TheSystemAnswersAsACurrentWindows) {
  CPWinVersion version;
  version.Detect();
  EXPECT_EQ(version.major, 6u);
  EXPECT_EQ(version.minor, 2u);
  EXPECT_TRUE(version.IsWin2000OrLater());
  EXPECT_TRUE(version.IsXPOrLater());
  char cut[10];
  version.GetText(cut, sizeof cut);
  // Ten bytes hold nine characters and the terminator, so a longer text is cut and still ends
  // inside the buffer.
  EXPECT_EQ(std::strlen(cut), 9u);
}

// A library's own report of its version: the record goes out with its size set; a library without the entry point
// or one that is missing gives false.
TEST(ModuleVersion, ALibraryReportsItsVersionThroughItsEntryPoint) {
  DLLVERSIONINFO version;
  ASSERT_TRUE(CModuleVersion::QueryDllVersion(FJOLMAR_VERSION_STANDIN, version));
  // Five DWORD fields of four bytes make 20.
  EXPECT_EQ(version.cbSize, 20u);
  EXPECT_EQ(version.dwMajorVersion, 6u);
  EXPECT_EQ(version.dwMinorVersion, 1u);
  EXPECT_EQ(version.dwBuildNumber, 7601u);
  DLLVERSIONINFO untouched;
  // A marker value: finding 9 again after the failed query shows that the major version was not
  // overwritten.
  untouched.dwMajorVersion = 9;
  EXPECT_FALSE(CModuleVersion::QueryDllVersion("/saknas/comctl32.dll", untouched));
  EXPECT_EQ(untouched.dwMajorVersion, 9u);
}

