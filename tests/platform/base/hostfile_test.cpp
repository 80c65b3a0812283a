// A temporary file beside a target: a new empty file in the target's folder, named after it, with the permissions
// the umask leaves a file made in the usual way; none where the folder is missing.

#include "platform/base/hostfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/scratchtree.h"

TEST(HostFile, ATemporaryBesideIsANewEmptyFileWithTheUsualPermissions) {
  CScratchTree tree;
  tree.Write("out/report.pdf", "old contents");
  const std::string target = tree.Host("out/report.pdf");
  const mode_t mask = ::umask(027);

  const std::string first = CreateTemporaryBeside(target);
  const std::string second = CreateTemporaryBeside(target);
  ::umask(mask);

  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.rfind(target + ".", 0), 0u) << first;
  EXPECT_NE(first, second) << "each call makes a file of its own";
  EXPECT_EQ(std::filesystem::file_size(first), 0u);
  struct stat info{};
  ASSERT_EQ(::stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "0666 less the umask, not the private mode of a temporary";
  EXPECT_EQ(std::filesystem::file_size(target), 12u) << "the target is untouched";

  EXPECT_EQ(CreateTemporaryBeside(tree.Host("missing/report.pdf")), "");
}
