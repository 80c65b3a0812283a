// The channel between starts: a later start hands its command line to the first, and the channel stays closed
// where the folder is open to others or the socket's place holds something else.

#include "platform/base/instancechannel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class InstanceChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fjolmar-channel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    chmod(folder.c_str(), 0700);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string folder;
};

TEST_F(InstanceChannelTest, LaterStartHandsItsCommandLineToTheFirst) {
  CInstanceChannel first("_Fjolmar2012", folder.c_str());
  CInstanceChannel later("_Fjolmar2012", folder.c_str());
  EXPECT_FALSE(later.HandToRunning("-k")) << "nobody listens yet";
  ASSERT_TRUE(first.Listen());
  EXPECT_FALSE(later.Listen()) << "one start listens";
  EXPECT_TRUE(later.HandToRunning("C:\\Data\\AB 2012"));
  const std::vector<CString> lines = first.TakeHandedCommandLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], CString("C:\\Data\\AB 2012"));
  EXPECT_TRUE(first.TakeHandedCommandLines().empty());
  struct stat info{};
  ASSERT_EQ(stat(first.GetPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is the user's only";
}

TEST_F(InstanceChannelTest, AFolderOpenToOthersKeepsTheChannelClosed) {
  chmod(folder.c_str(), 0755);
  CInstanceChannel channel("_Fjolmar2012", folder.c_str());
  EXPECT_FALSE(channel.Listen());
  EXPECT_FALSE(channel.HandToRunning("x"));
}

TEST_F(InstanceChannelTest, AStaleSocketIsReplacedAndAnotherFileIsLeftAlone) {
  CInstanceChannel channel("_Fjolmar2012", folder.c_str());
  {
    // A socket left by a start that ended without cleaning up.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", channel.GetPath().c_str());
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(socket);
  }
  EXPECT_TRUE(channel.Listen());
  CInstanceChannel other("_Other", folder.c_str());
  std::ofstream(other.GetPath()) << "not a socket";
  EXPECT_FALSE(other.Listen());
  EXPECT_TRUE(std::filesystem::exists(other.GetPath()));
}

TEST_F(InstanceChannelTest, AnOverlongCommandLineIsNotSent) {
  CInstanceChannel first("_Fjolmar2012", folder.c_str());
  ASSERT_TRUE(first.Listen());
  CInstanceChannel later("_Fjolmar2012", folder.c_str());
  EXPECT_FALSE(later.HandToRunning(CString(std::string(CInstanceChannel::kMaxCommandLine + 1, 'x').c_str())));
  EXPECT_TRUE(first.TakeHandedCommandLines().empty());
}

}  // namespace
