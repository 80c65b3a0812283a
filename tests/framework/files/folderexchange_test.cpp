// Whole folders on the host: the exchange of two names, a rename that replaces nothing, the removal of a tree that
// holds links, the ways that pass a link, node identities and runs.

#include "framework/files/folderexchange.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratchtree.h"

namespace {

TEST(FolderExchange, TwoFoldersTradeNamesWholeAndARefusingFileSystemLeavesBoth) {
  CScratchTree tree;
  tree.Write("ny/a.txt", "ny");
  tree.Write("gammal/a.txt", "gammal");
  const CHostNodeId fresh = GetHostNodeId(tree.Host("ny")), old = GetHostNodeId(tree.Host("gammal"));
  ASSERT_TRUE(fresh.IsSet() && old.IsSet() && !(fresh == old));
  ASSERT_EQ(ExchangeHostPaths(tree.Host("ny"), tree.Host("gammal")), EHostExchange::kExchanged);
  EXPECT_EQ(ReadHostText(tree.Host("gammal/a.txt")), "ny");
  EXPECT_EQ(ReadHostText(tree.Host("ny/a.txt")), "gammal");
  EXPECT_TRUE(GetHostNodeId(tree.Host("gammal")) == fresh) << "the identity goes with the folder, not the name";

  SetHostExchangeRefused(true);
  EXPECT_EQ(ExchangeHostPaths(tree.Host("ny"), tree.Host("gammal")), EHostExchange::kRefused);
  SetHostExchangeRefused(false);
  EXPECT_EQ(ReadHostText(tree.Host("gammal/a.txt")), "ny");
  EXPECT_EQ(ExchangeHostPaths(tree.Host("saknas"), tree.Host("gammal")), EHostExchange::kFailed);
}

TEST(FolderExchange, ARenameNeverReplacesAName) {
  CScratchTree tree;
  tree.Write("a/x.txt", "a");
  tree.Write("b/x.txt", "b");
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    SetHostExchangeRefused(refused);
    EXPECT_FALSE(RenameHostPathNoReplace(tree.Host("a"), tree.Host("b")));
    EXPECT_EQ(ReadHostText(tree.Host("b/x.txt")), "b");
    ASSERT_TRUE(RenameHostPathNoReplace(tree.Host("a"), tree.Host("c")));
    ASSERT_TRUE(RenameHostPathNoReplace(tree.Host("c"), tree.Host("a")));
  }
  SetHostExchangeRefused(false);
}

TEST(FolderExchange, ATreeGoesWithItsLinksAndNothingWhereTheyPointIsTouched) {
  CScratchTree tree;
  tree.Write("utanfor/kvar.txt", "kvar");
  tree.Write("tradet/BIN/BlkData.bin", "data");
  tree.Write("tradet/a.txt", "a");
  std::filesystem::create_directory_symlink(tree.Host("utanfor"), tree.Host("tradet/BIN/lank"));
  std::filesystem::create_symlink(tree.Host("utanfor/kvar.txt"), tree.Host("tradet/fil"));
  EXPECT_TRUE(FlushHostTree(tree.Host("tradet")));
  EXPECT_TRUE(RemoveHostTree(tree.Host("tradet")));
  EXPECT_FALSE(tree.Exists("tradet"));
  EXPECT_EQ(ReadHostText(tree.Host("utanfor/kvar.txt")), "kvar");
  EXPECT_TRUE(RemoveHostTree(tree.Host("tradet"))) << "a tree that is gone is removed";
}

TEST(FolderExchange, AWayPassingALinkOrLeadingToATreeWithOneIsTold) {
  CScratchTree tree;
  tree.Write("bolag/Fjolmar/2011/BIN/BlkData.bin", "data");
  tree.Write("utanfor/BIN/BlkData.bin", "data");
  const std::string base = tree.Host("bolag");
  EXPECT_FALSE(HostWayHasLink(base, "Fjolmar/2011"));
  EXPECT_FALSE(HostWayHasLink(base, "Fjolmar/2012")) << "a way to a folder not yet there";
  std::filesystem::create_directory_symlink(tree.Host("utanfor"), tree.Host("bolag/Fjolmar/2012"));
  EXPECT_TRUE(HostWayHasLink(base, "Fjolmar/2012"));
  EXPECT_TRUE(HostWayHasLink(base, "Fjolmar/2012/BIN"));
  std::filesystem::create_symlink(tree.Host("utanfor/BIN/BlkData.bin"), tree.Host("bolag/Fjolmar/2011/fil"));
  EXPECT_FALSE(HostWayHasLink(base, "Fjolmar/2011")) << "a link to a file leads no folder out of the tree";
  std::filesystem::create_directory_symlink(tree.Host("utanfor"), tree.Host("bolag/Fjolmar/2011/BIN/lank"));
  EXPECT_TRUE(HostWayHasLink(base, "Fjolmar/2011")) << "a link to a folder inside the folder at the way's end";
  tree.Write("bolag/fil", "x");
  EXPECT_TRUE(HostWayHasLink(base, "fil/2011")) << "a file on the way";
}

TEST(FolderExchange, ARunLivesAsLongAsItsProcessAndNoLaterOneOfItsNumber) {
  const CHostRunId own = GetCurrentHostRun();
  EXPECT_TRUE(IsHostRunAlive(own));
  EXPECT_FALSE(IsHostRunAlive({own.process, own.start + 1})) << "another process that got the same number";
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_FALSE(IsHostRunAlive({int32_t(child), own.start}));
  EXPECT_FALSE(IsHostRunAlive({}));
}

}  // namespace
