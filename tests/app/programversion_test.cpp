// The program's own version resource: the version and build date in the file version, which the status bar, the
// About box and the rate file read.

#include "app/programversion.h"

#include <gtest/gtest.h>

#include <string>

#include "closing/forms/kit/ratefile.h"
#include "framework/services/versioninfo.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"

TEST(ProgramVersion, TheFileVersionIsTheVersionTwoBlanksAndTheBuildDate) {
  SetModuleVersionResource(GetProgramModule(), nullptr);
  EXPECT_EQ(GetOwnVersionString("FileVersion"), "");
  InstallProgramVersion();
  const std::string fileVersion = std::string(GetOwnVersionString("FileVersion").c_str());
  // "2012.1  2026-12-15": the version, two blanks, the date (the last ten characters).
  ASSERT_GT(fileVersion.size(), 12u) << fileVersion;
  const std::string date = fileVersion.substr(fileVersion.size() - 10);
  EXPECT_EQ(fileVersion.substr(0, 5), "2012.") << fileVersion;
  EXPECT_EQ(fileVersion.substr(fileVersion.size() - 12, 2), "  ") << fileVersion;
  EXPECT_TRUE(date[4] == '-' && date[7] == '-' && date.find_first_not_of("0123456789-") == std::string::npos)
      << fileVersion;
  EXPECT_EQ(ProgramYearOfVersion(fileVersion), 2012) << "the rate file takes the year from the version";
  EXPECT_EQ(GetOwnVersionString("ProductName"), "Zelko Fjolmar");
  const std::string productVersion(GetOwnVersionString("ProductVersion").c_str());
  EXPECT_EQ(fileVersion.substr(0, fileVersion.find(' ')), productVersion);
  SetModuleVersionResource(GetProgramModule(), nullptr);
}
