/*
 * Runs the debug log against a scratch folder mapped as drive C, with a fixed clock and a version
 * resource that supplies the product name and version. Each test writes lines through the log and
 * then reads the file back by its real path, split into the header line and what follows it. The
 * log keeps state for the whole process, so the fixture restarts it before and after each test.
 * The section of the application profile gives the log file its name.
 */
#include "framework/services/debuglog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/filesystem/appprofile.h"
#include "framework/values/format.h"
#include "framework/messages/logsink.h"
#include "platform/base/clock.h"
#include "platform/base/drives.h"
#include "platform/base/specialfolders.h"
#include "platform/base/versionres.h"

namespace {

const VersionString kStrings[] = {{"ProductName", "Zelko Fjolmar"}, {"ProductVersion", "12.1"}};
const VersionStringTable kLogVersionTables[] = {{"041d04b0", kStrings}};

class DebugLogTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration: root_ first, then the comma
  // expression that creates the folders before the path is mapped as C:.
  DebugLogTest()
      : root_(std::filesystem::temp_directory_path() / ("debuglog-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_ / "AppData"), root_.string())}),
        appData_(CSIDL_APPDATA, (root_ / "AppData").string()),
        clock_(1328797805) {  // 2012-02-09 14:30:05 UTC
    resource_.fixed.dwSignature = VS_FFI_SIGNATURE;
    resource_.tables = kLogVersionTables;
    SetModuleFileNameOverride(GetProgramModule(), "C:\\Fjolmar.exe");
    SetModuleVersionResource(GetProgramModule(), &resource_);
    SetProfileSection("Zelko Fjolmar");
    RestartDebugLog();
  }
  // The overrides held as members are still in force here, since members are destroyed after this
  // body. The module was given the address of resource_, so it is detached before that member goes
  // away.
  ~DebugLogTest() override {
    RestartDebugLog();
    SetApplicationProfile(CApplicationProfile());
    SetModuleVersionResource(GetProgramModule(), nullptr);
    SetModuleFileNameOverride(GetProgramModule(), "");
    std::filesystem::remove_all(root_);
  }

  static void SetProfileSection(const char* section) {
    CApplicationProfile profile;
    profile.section = section;
    SetApplicationProfile(profile);
  }

  // Binary mode keeps "\r\n" as written. A file that does not exist gives an empty text.
  std::string LogText(const char* name = "Zelko Fjolmar.log") const {
    std::ifstream in(root_ / "AppData" / "KAXO" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The header up to its tick count, which runs on its own.
  static std::string HeaderStart() {
    // Local time is computed from the same fixed clock that the log sees, so the expected stamp
    // follows the machine's time zone.
    std::tm local{};
    LocalTime64(GetCurrentTime64(), local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    return std::string("File created by Zelko Fjolmar 12.1: ") + stamp + " (TickCount = ";
  }

  // Drops the header line; the 2 steps past its "\r\n". The text must contain a line break.
  static std::string Lines(const std::string& text) { return text.substr(text.find("\r\n") + 2); }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CSpecialFolderOverride appData_;
  CClockOverride clock_;
  VersionResource resource_;
};

}  // namespace

TEST_F(DebugLogTest, FirstWriteCreatesTheFileWithItsHeader) {
  EXPECT_EQ(GetDebugLogPath(), "C:\\AppData\\KAXO\\Zelko Fjolmar.log");
  WriteDebugLog(nullptr);
  const std::string created = LogText();
  EXPECT_EQ(created.rfind(HeaderStart(), 0), 0u) << created;
  EXPECT_EQ(Lines(created), "");
  // The first null only created the file; once it exists, a null writes an empty line.
  WriteDebugLog(nullptr);
  WriteDebugLog("abc");
  WriteDebugLog("abc\n");
  WriteDebugLog("abc\r\n");
  WriteDebugLog("CPClass::Method: done");
  // A line end is added only where the text has none: "abc" gains "\r\n", while "abc\n" and
  // "abc\r\n" stay as they are.
  EXPECT_EQ(Lines(LogText()), "\r\nabc\r\nabc\nabc\r\nCPClass::Method: done\r\n");
}

TEST_F(DebugLogTest, EachRunBeginsANewFile) {
  WriteDebugLog("first run");
  RestartDebugLog();
  WriteDebugLog("second run");
  const std::string text = LogText();
  EXPECT_EQ(text.rfind(HeaderStart(), 0), 0u);
  EXPECT_EQ(Lines(text), "second run\r\n");
}

TEST_F(DebugLogTest, SlashesInTheNameAndTheFormattersWarnings) {
  // The slash becomes an underscore, giving "A_B.log"; left alone it would name a subfolder.
  SetProfileSection("A/B");
  // The writer is fetched by setting an empty one, so that it can be put back after the debug log
  // has taken its place.
  const LogSinkWriter previous = SetLogSinkWriter({});
  InstallDebugLogSink();
  WriteDebugLog("x");
  Format("%I64d", 5);  // a mismatch that the formatter reports
  SetLogSinkWriter(previous);
  const std::string text = LogText("A_B.log");
  EXPECT_EQ(Lines(text).rfind("x\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("I64"), std::string::npos) << text;  // the formatter's warning names the prefix
}

TEST_F(DebugLogTest, WithoutAnApplicationDataFolderTheLogGoesToTheRoot) {
  // Takes precedence over the fixture's folder until the test ends.
  CSpecialFolderOverride unknown(CSIDL_APPDATA, "");
  EXPECT_EQ(GetDebugLogPath(), "C:\\Zelko Fjolmar.log");
  WriteDebugLog("root");
  EXPECT_TRUE(std::filesystem::exists(root_ / "Zelko Fjolmar.log"));
}

TEST_F(DebugLogTest, AFileThatCannotBeCreatedIsTriedAgain) {
  std::filesystem::create_directories(root_ / "AppData" / "KAXO" / "Zelko Fjolmar.log");  // a folder in the way
  WriteDebugLog("lost 1");
  WriteDebugLog("lost 2");
  std::filesystem::remove(root_ / "AppData" / "KAXO" / "Zelko Fjolmar.log");
  // The failed writes are not kept for later: the first one that succeeds starts the file with its
  // header and its own line.
  WriteDebugLog("kept");
  EXPECT_EQ(Lines(LogText()), "kept\r\n");
}

TEST(TickTimer, ElapsedRestarts) {
  CPTickTimer timer;
  ::usleep(20000);
  // True restarts the timer, so the next reading counts from here and is smaller than the 20 ms or
  // more just slept.
  const DWORD elapsed = timer.GetElapsed(true);
  EXPECT_GE(elapsed, 15u);
  EXPECT_LT(timer.GetElapsed(false), elapsed);
}
