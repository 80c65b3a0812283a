#include "platform/base/shellexec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/drives.h"
#include "platform/ui/styles.h"
#include "tests/support/fakeprogram.h"

namespace {

// C: in a scratch folder and a stand-in for the desktop's opener.
class ShellExecTest : public ::testing::Test {
 protected:
  ShellExecTest()
      : root_(std::filesystem::temp_directory_path() / ("shellexec-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_), root_.string())}),
        opener_(root_, "xdg-open") {}
  ~ShellExecTest() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CFakeProgram opener_;
};

}  // namespace

TEST_F(ShellExecTest, FileNamesReachTheOpenerAsOneArgument) {
  const std::string name = "a; rm -rf x $(id) `id` 'q'.txt";
  std::ofstream(root_ / name) << "x";
  SHELLEXECUTEINFOA info;
  info.fMask = SEE_MASK_NOASYNC;
  info.lpFile = "C:\\a; rm -rf x $(id) `id` 'q'.txt";
  info.lpParameters = "--dangerous";
  ASSERT_TRUE(ShellExecuteExA(&info));
  EXPECT_GT(info.hInstApp, 32);
  EXPECT_EQ(opener_.Arguments(), (root_ / name).string() + "\n");
}

TEST_F(ShellExecTest, TargetsAndResults) {
  std::filesystem::create_directories(root_ / "Mapp");
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "C:\\Missing.pdf", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_FNF);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "C:\\No\\Missing.pdf", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_PNF);
  EXPECT_EQ(ShellExecuteA(nullptr, "print", "C:\\Mapp", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "javascript:alert(1)", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_FNF);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "-x", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_FNF);
  EXPECT_GT(ShellExecuteA(nullptr, nullptr, "mapp", nullptr, "C:\\", SW_SHOWNORMAL), 32);  // relative to the folder
  EXPECT_EQ(opener_.Arguments(true), (root_ / "Mapp").string() + "\n");
  opener_.Forget();
  SHELLEXECUTEINFOA info;
  info.fMask = SEE_MASK_NOASYNC;
  info.lpVerb = "explore";
  info.lpFile = "https://example.se/a?b=c&d=e";
  ASSERT_TRUE(ShellExecuteExA(&info));
  EXPECT_EQ(opener_.Arguments(), "https://example.se/a?b=c&d=e\n");
  const struct {
    const char* address;
    const char* handedOver;
  } mailCases[] = {
      {"mailto:a@e.se?subject=Hej&attach=/etc/passwd&body=x", "mailto:a@e.se?subject=Hej&body=x"},
      {"MAILTO:a@e.se?Attachment=%2Fhome&%61ttach=x", "MAILTO:a@e.se"},
      {"mailto:a@e.se?subject=attach", "mailto:a@e.se?subject=attach"},
  };
  for (const auto& c : mailCases) {
    opener_.Forget();
    info.lpFile = c.address;
    ASSERT_TRUE(ShellExecuteExA(&info));
    EXPECT_EQ(opener_.Arguments(), std::string(c.handedOver) + "\n");
  }
  opener_.SetExitStatus(3);  // the opener finds no program
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(info.hInstApp, SE_ERR_NOASSOC);
}

TEST(ShellExec, ErrorModeAndEnvironmentStrings) {
  const UINT previous = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  EXPECT_EQ(GetErrorMode(), SEM_NOOPENFILEERRORBOX);
  SetErrorMode(previous);
  setenv("FJOLMAR_TEST_FOLDER", "/opt/x", 1);
  char out[64];
  EXPECT_EQ(ExpandEnvironmentStringsA("%FJOLMAR_TEST_FOLDER%\\a %NOT_SET_ANYWHERE% 100%", out, sizeof out), 33u);
  EXPECT_STREQ(out, "/opt/x\\a %NOT_SET_ANYWHERE% 100%");
  char small[4] = "old";
  EXPECT_EQ(ExpandEnvironmentStringsA("%FJOLMAR_TEST_FOLDER%", small, sizeof small), 7u);
  EXPECT_STREQ(small, "old");
}
