// The Internet library on libcurl, on local file addresses only (no network): a fetch stores the file under its
// local name and leaves nothing behind when it fails, the probe answers for an existing file and refuses what is
// not a web or file address.

#include "framework/shell/curlinet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratchtree.h"

namespace {

std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(CurlInetTest, FetchesIntoTheLocalFileOrSaysWhyNot) {
  CScratchTree tree;
  tree.Write("web/uppdat/Version.ini", "[1]\r\nModuler=Program\r\n");
  CCurlInetLibrary inet;
  uint32_t flags = 0;
  CString name = "x";
  EXPECT_EQ(inet.GetState(flags, name), 1);
  EXPECT_EQ(flags, kInetConfigured) << "never a modem";
  EXPECT_TRUE(name.IsEmpty());

  const std::string web = "file://" + tree.Host("web/uppdat/");
  CString error;
  ASSERT_TRUE(inet.GetWebPage((web + "Version.ini").c_str(), "C:\\Version.ini", error)) << error.c_str();
  EXPECT_EQ(ReadHost(tree.Host("Version.ini")), "[1]\r\nModuler=Program\r\n");

  EXPECT_FALSE(inet.GetWebFile((web + "saknas.exe").c_str(), "C:\\saknas.exe", error));
  EXPECT_EQ(std::string(error), "Filen finns inte på servern.") << "the reason in the program's language";
  EXPECT_FALSE(std::filesystem::exists(tree.Host("saknas.exe")));
  EXPECT_FALSE(std::filesystem::exists(tree.Host("saknas.exe.part")));

  EXPECT_EQ(inet.GetUrlState((web + "Version.ini").c_str()), 1);
  EXPECT_EQ(inet.GetUrlState((web + "saknas.exe").c_str()), 0);
  EXPECT_EQ(inet.GetUrlState(("gopher://" + tree.Host("web")).c_str()), 0) << "only web and file addresses";
}

}  // namespace
