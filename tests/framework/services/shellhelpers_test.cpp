/*
 * Checks the helpers that start programs, open addresses and look up program paths and open
 * commands in the registry. The fixture maps drive C to a scratch folder and keeps the registry in
 * a folder below it, so the helpers find just the entries that a test has written with SetDefault.
 * The application profile, the error mode and PATH belong to the whole process, so they are put
 * back after use. Fake openers or an empty PATH stand for the programs that the helpers would
 * start.
 */
#include "framework/services/shellhelpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/filesystem/appprofile.h"
#include "framework/filesystem/inifile.h"
#include "framework/messages/messageboxservice.h"
#include "platform/base/drives.h"
#include "platform/base/registry.h"
#include "platform/base/shellexec.h"
#include "platform/ui/styles.h"
#include "tests/support/fakeprogram.h"

namespace {

class ShellHelpersTest : public ::testing::Test {
 protected:
  ShellHelpersTest()
      : root_(std::filesystem::temp_directory_path() / ("shellhelpers-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_), root_.string())}) {
    SetRegistryFolder((root_ / "Registry").string());
  }
  // The registry is turned away from the scratch folder before that folder is deleted.
  ~ShellHelpersTest() override {
    SetApplicationProfile(CApplicationProfile());
    SetRegistryFolder("");
    std::filesystem::remove_all(root_);
  }

  // A null name writes the key's default value. The stored length includes the zero byte, as
  // REG_SZ data should. A failed ASSERT here leaves only this helper; the calling test records the
  // failure but runs on.
  static void SetDefault(HKEY root, const char* path, const char* name, const char* text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), LONG(ERROR_SUCCESS));
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1)),
              LONG(ERROR_SUCCESS));
    RegCloseKey(key);
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
};

}  // namespace

TEST_F(ShellHelpersTest, SafeShellExecuteRestoresTheErrorModeAndHonoursTheSetting) {
  // A mode other than 0 is set first, so that a helper which merely reset the mode to 0 would be
  // noticed.
  SetErrorMode(SEM_FAILCRITICALERRORS);
  EXPECT_EQ(SafeShellExecute(nullptr, "open", "C:\\Missing.pdf", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_FNF);
  EXPECT_EQ(GetErrorMode(), SEM_FAILCRITICALERRORS);
  CApplicationProfile profile;
  // The path and section must match the IniWriteInt calls below, since the helper finds its
  // setting through this profile.
  profile.iniPath = "C:\\App.ini";
  profile.oldProductSection = "KAXO Fjolmar";
  SetApplicationProfile(profile);
  // An opener that finds no program: only a start that waits for it can tell.
  const CFakeProgram opener(root_, "xdg-open");
  opener.SetExitStatus(3);
  ASSERT_TRUE(IniWriteInt("KAXO Fjolmar", "SafeShellExecute", 0, "C:\\App.ini"));
  // Setting 0 starts the opener without waiting, so its exit status 3 goes unseen and the result
  // is above 32, the limit for success in ShellExecute.
  EXPECT_GT(SafeShellExecute(nullptr, "open", "C:\\App.ini", nullptr, nullptr, SW_SHOWNORMAL), 32);
  ASSERT_TRUE(IniWriteInt("KAXO Fjolmar", "SafeShellExecute", 1, "C:\\App.ini"));
  // Setting 1 waits for the opener, and status 3 becomes "no associated program".
  EXPECT_EQ(SafeShellExecute(nullptr, "open", "C:\\App.ini", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  EXPECT_EQ(GetErrorMode(), SEM_FAILCRITICALERRORS);
  SetErrorMode(0);
}

TEST_F(ShellHelpersTest, OpenUrlReportsFailureSilently) {
  CScriptedMessageBox box;
  EXPECT_FALSE(OpenUrl("C:\\Missing.htm"));
  EXPECT_TRUE(box.Boxes().empty());  // only a denied access is told
}

TEST_F(ShellHelpersTest, OpenUrlSaysSoWhenNoProgramOpensAddresses) {
  const char* path = std::getenv("PATH");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = path ? path : "";
  std::filesystem::create_directories(root_ / "emptybin");
  setenv("PATH", (root_ / "emptybin").c_str(), 1);
  CScriptedMessageBox box;
  EXPECT_FALSE(OpenUrl("https://support.example/default.asp?applikation=U"));
  // Restored before the checks: a failed ASSERT returns at once and would leave later tests with
  // the empty PATH.
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_EQ(box.Boxes().size(), 1u);
  EXPECT_NE(box.Boxes()[0].text.Find("Sidan du sökte kunde inte öppnas."), -1) << box.Boxes()[0].text;
}

TEST_F(ShellHelpersTest, HtmlHandlerIsAskedOnce) {
  // The answer is remembered for the process and may already come from an earlier test, so either
  // value is possible here. The registry is then changed to suggest the opposite, and the second
  // answer must still equal the first.
  const bool first = HasHtmlHandler();
  if (first) {
    RegDeleteKeyA(HKEY_CLASSES_ROOT, ".htm");
  } else {
    SetDefault(HKEY_CLASSES_ROOT, ".htm", nullptr, "htmlfile");
  }
  EXPECT_EQ(HasHtmlHandler(), first);
}

TEST_F(ShellHelpersTest, AppPathsGiveTheProgramsPath) {
  const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vendra.exe";
  SetDefault(HKEY_LOCAL_MACHINE, key, nullptr, "C:\\Vendra\\Vendra.exe");
  EXPECT_EQ(GetAppPathFromRegistry("Vendra.exe"), "");  // only a default value, no "Path"
  SetDefault(HKEY_LOCAL_MACHINE, key, "Path", "C:\\Vendra\\");
  // The folder comes from "Path" and the file name from the caller, in the caller's spelling. The
  // key itself is found regardless of case.
  EXPECT_EQ(GetAppPathFromRegistry("vendra.exe"), "C:\\Vendra\\vendra.exe");
  EXPECT_EQ(GetAppPathFromRegistry("Other.exe"), "");
}

TEST_F(ShellHelpersTest, OpenCommandIsReducedToTheProgram) {
  SetDefault(HKEY_CLASSES_ROOT, ".htm", nullptr, "htmlfile");
  SetDefault(HKEY_CLASSES_ROOT, ".pdf", nullptr, "pdffile");
  SetDefault(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", nullptr,
             "\"C:\\Program Files\\Browser\\browser.exe\" -nohome \"%1\"");
  SetDefault(HKEY_CLASSES_ROOT, "pdffile\\shell\\open\\command", nullptr, "\"C:\\My Apps\\Read -X\\read.exe\" %1");
  // Accepted with or without its leading dot; an empty one gives false.
  const struct {
    const char* extension;
    // False cuts the command at the first blank followed by a hyphen: the browser's command loses
    // everything from " -nohome" on. True ends it after the program instead. Both give the result
    // in capitals.
    bool cutAfterProgram;
    // Null accepts any program. Otherwise the command must name this one, so OTHER.EXE is refused
    // for BROWSER.EXE.
    const char* programName;
    // True also removes the quotes around the path.
    bool unquote;
    bool result;
    const char* command;
  } cases[] = {
      {"htm", false, nullptr, false, true, "\"C:\\PROGRAM FILES\\BROWSER\\BROWSER.EXE\""},
      {".htm", false, nullptr, true, true, "C:\\PROGRAM FILES\\BROWSER\\BROWSER.EXE"},
      {".htm", true, nullptr, false, true, "\"C:\\PROGRAM FILES\\BROWSER\\BROWSER.EXE\""},
      {".htm", true, "OTHER.EXE", false, false, ""},
      {"pdf", false, nullptr, false, true, "\"C:\\MY APPS\\READ"},  // a hyphen after a blank cuts inside the path
      {"txt", false, nullptr, false, false, ""},
      {"", false, nullptr, false, false, ""},
  };
  for (const auto& c : cases) {
    char out[260] = "x";
    EXPECT_EQ(GetOpenCommand(c.extension, out, sizeof out, c.cutAfterProgram, c.programName, c.unquote), c.result)
        << c.extension;
    // After a false result the buffer's content is left unchecked, so callers should not rely on
    // it.
    if (c.result) {
      EXPECT_STREQ(out, c.command) << c.extension;
    }
  }
}
