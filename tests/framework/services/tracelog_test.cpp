// The trace log: the trace file named by its creator or by the program's ini file in the Windows folder, lines
// appended with the date and time in front, a first write that starts the file anew, and nothing written (and no
// failure) when no file is named.

#include "framework/services/tracelog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/clock.h"
#include "platform/base/drives.h"
#include "platform/base/privateprofile.h"
#include "platform/base/versionres.h"

namespace {

class TraceLogTest : public ::testing::Test {
 protected:
  TraceLogTest()
      : root_(std::filesystem::temp_directory_path() / ("tracelog-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_ / "WINDOWS"), root_.string())}),
        clock_(1328797805) {  // 2012-02-09 14:30:05 UTC
    SetModuleFileNameOverride(GetProgramModule(), "C:\\Program\\Fjolmar2012.exe");
    CPTraceLog::Reset();
  }
  ~TraceLogTest() override {
    CPTraceLog::Reset();
    SetModuleFileNameOverride(GetProgramModule(), "");
    std::filesystem::remove_all(root_);
  }
  std::string Text(const char* below) const {
    std::ifstream in(root_ / below, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // "yymmdd hh:mm:ss, " of the fixed clock in local time.
  static std::string Stamp() {
    std::tm local{};
    LocalTime64(GetCurrentTime64(), local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%y%m%d %H:%M:%S, ", &local);
    return stamp;
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CClockOverride clock_;
};

TEST_F(TraceLogTest, TheIniFileOfTheProgramsNameNamesTheFile) {
  ASSERT_TRUE(WritePrivateProfileStringA("Log", "LogFile", "C:\\trace.txt", "Fjolmar2012.ini"));
  CPTraceLog log;
  EXPECT_TRUE(log.Write("Start"));
  EXPECT_EQ(std::string(CPTraceLog::GetIniPath()), "Fjolmar2012.ini");
  EXPECT_EQ(std::string(CPTraceLog::GetFileName()), "C:\\trace.txt");
  CPTraceLog plain;
  plain.stamp = false;
  EXPECT_TRUE(plain.Write("Utan tid"));
  EXPECT_EQ(Text("trace.txt"), Stamp() + "Start\r\nUtan tid\r\n");
}

TEST_F(TraceLogTest, ACreatorsPathWinsAndAFirstTruncatingWriteStartsAnew) {
  ASSERT_TRUE(WritePrivateProfileStringA("Log", "LogFile", "C:\\other.txt", "Fjolmar2012.ini"));
  {
    std::ofstream old(root_ / "own.txt", std::ios::binary);
    old << "gammalt\r\n";
  }
  CPTraceLog log("C:\\own.txt");
  log.truncateFirst = true;
  log.stamp = false;
  EXPECT_TRUE(log.Write("ett"));
  EXPECT_TRUE(log.Write("två"));  // only the first write starts anew
  EXPECT_EQ(Text("own.txt"), "ett\r\ntvå\r\n");
  EXPECT_FALSE(std::filesystem::exists(root_ / "other.txt")) << "the ini file is not read";
}

TEST_F(TraceLogTest, WithoutANamedFileNothingIsWrittenAndAnUnopenableFileFails) {
  CPTraceLog log;
  EXPECT_TRUE(log.Write("ingenstans"));
  EXPECT_EQ(std::string(CPTraceLog::GetFileName()), "");
  EXPECT_EQ(std::string(CPTraceLog::GetIniPath()), "Fjolmar2012.ini") << "read once";
  ASSERT_TRUE(WritePrivateProfileStringA("Log", "LogFile", "C:\\sent.txt", "Fjolmar2012.ini"));
  EXPECT_TRUE(log.Write("fortfarande ingenstans")) << "the ini file is read only once";
  EXPECT_FALSE(std::filesystem::exists(root_ / "sent.txt"));
  CPTraceLog missing("C:\\saknas\\mapp\\trace.txt");
  EXPECT_FALSE(missing.Write("text"));
}

}  // namespace
