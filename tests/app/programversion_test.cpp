// The program's own version resource: the version and build date in the file version, which the status bar, the
// About box and the rate file read.

#include "app/programversion.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "forms/kit/ratefile.h"
#include "framework/types/versioninfo.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"

TEST(ProgramVersion, TheFileVersionIsTheVersionTwoBlanksAndTheBuildDate) {
  SetModuleVersionResource(GetProgramModule(), nullptr);
  EXPECT_EQ(GetOwnVersionString("FileVersion"), "");
  InstallProgramVersion();
  const std::string fileVersion = std::string(GetOwnVersionString("FileVersion").c_str());
  EXPECT_TRUE(std::regex_match(fileVersion, std::regex(R"(2012\.\d+  \d{4}-\d{2}-\d{2})"))) << fileVersion;
  EXPECT_EQ(ProgramYearOfVersion(fileVersion), 2012) << "the rate file takes the year from the version";
  EXPECT_EQ(GetOwnVersionString("ProductName"), "Zelko Fjolmar");
  const std::string productVersion(GetOwnVersionString("ProductVersion").c_str());
  EXPECT_EQ(fileVersion.substr(0, fileVersion.find(' ')), productVersion);
  SetModuleVersionResource(GetProgramModule(), nullptr);
}
