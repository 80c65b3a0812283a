#include "framework/trees/treenodeptrlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>
#include <iterator>
#include <string>

#include "framework/files/cachefile.h"
#include "tests/support/scratchtree.h"

namespace {

constexpr const char* kPath = "C:\\tree.bin";

std::string Bytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FromHex(const char* hex) {
  std::string bytes;
  for (const char* c = hex; *c;) {
    if (*c == ' ') {
      ++c;
      continue;
    }
    bytes += char(std::stoi(std::string(c, 2), nullptr, 16));
    c += 2;
  }
  return bytes;
}

// Written by hand: "SBT" as length 3, the bytes and a zero; version 7; count.
constexpr const char* kEmptyHex = "0300 534254 00  07000000  00000000";
constexpr const char* kThreeHex =
    "0300 534254 00  07000000  03000000"
    // "A": root, level 0, shown 0, expanded, id 3
    "0100 41 00  00000000 00000000 00000000 01000000 03000000"
    // "B": folder, level 1, shown written as 0, collapsed, id 4
    "0100 42 00  01000000 01000000 00000000 00000000 04000000"
    // "Ö": document, level 2, expanded, id 0xFFFFFFFF
    "0100 D6 00  02000000 02000000 00000000 01000000 FFFFFFFF";

void FillThree(CTreeNodePtrList& list) {
  list.Append(std::make_unique<CNodeInfo>(0, "A", kNodeRot, true, 3));
  list.Append(std::make_unique<CNodeInfo>(1, "B", kNodeMap, false, 4))->shown = 1;
  list.Append(std::make_unique<CNodeInfo>(2, "Ö", kNodeDok, true, 0xFFFFFFFFu));
}

class NodeListFile : public testing::Test {
 protected:
  std::string Written() const { return Bytes(scratch_.Host("tree.bin")); }
  void Put(const std::string& bytes) const {
    std::ofstream out(scratch_.Host("tree.bin"), std::ios::binary);
    out << bytes;
  }
  CScratchTree scratch_;
};

TEST_F(NodeListFile, EmptyAndThreeNodeListsWriteTheirBytesAndReadBack) {
  struct Case {
    const char* hex;
    int nodes;
  };
  for (const Case& c : {Case{kEmptyHex, 0}, Case{kThreeHex, 3}}) {
    CTreeNodePtrList list;
    if (c.nodes) FillThree(list);
    ASSERT_TRUE(list.WriteToFile(kPath, 7));
    EXPECT_EQ(FromHex(c.hex), Written()) << c.hex;

    CTreeNodePtrList back;
    back.Append(std::make_unique<CNodeInfo>(0, "old", kNodeRot, true, 9));
    ASSERT_TRUE(back.ReadFromFile(kPath, nullptr));
    ASSERT_EQ(c.nodes, back.GetCount());
    for (int i = 0; i < c.nodes; ++i) {
      const CNodeInfo* node = back.GetAt(i);
      const CNodeInfo* want = list.GetAt(i);
      EXPECT_EQ(want->text, node->text);
      EXPECT_EQ(want->kind, node->kind);
      EXPECT_EQ(want->level, node->level);
      EXPECT_EQ(want->expanded, node->expanded);
      EXPECT_EQ(want->id, node->id);
      EXPECT_EQ(0, node->shown);
    }
  }
}

TEST_F(NodeListFile, TheVersionReadGoesIntoTheFile) {
  Put(FromHex(kEmptyHex));
  CPCacheFile file;
  ASSERT_TRUE(file.Open(kPath, CFile::modeRead | CFile::typeBinary));
  CTreeNodePtrList list;
  EXPECT_TRUE(list.ReadFromCache(file, nullptr));
  EXPECT_EQ(7, file.m_nFileVersion);
}

TEST_F(NodeListFile, DamagedFormsAreRefusedKeepingWhatWasRead) {
  const std::string three = FromHex(kThreeHex);
  struct Case {
    std::string bytes;
    int keptNodes;
    const char* what;
  };
  std::string lower = three;
  lower[2] = 's';
  std::string hugeCount = three;
  hugeCount[10] = char(0x7F);  // count 0x7F000003 with three records behind it
  const Case cases[] = {
      {"", 0, "empty file"},
      {lower, 0, "signature in lower case"},
      {three.substr(0, 8), 0, "version cut"},
      {three.substr(0, 12), 0, "count cut"},
      {three.substr(0, 12 + 22 + 5), 1, "second record cut"},
      {three.substr(0, three.size() - 1), 2, "last id cut"},
      {hugeCount, 3, "count beyond the records"},
      {FromHex("FFFF 534254"), 0, "text length beyond the end"},
  };
  for (const Case& c : cases) {
    Put(c.bytes);
    CTreeNodePtrList list;
    EXPECT_FALSE(list.ReadFromFile(kPath, nullptr)) << c.what;
    EXPECT_EQ(c.keptNodes, list.GetCount()) << c.what;
  }
}

// A six-node file cut anywhere short of its end is refused, at a record's edge as inside one; so is a count of -1.
TEST_F(NodeListFile, EveryCutOfAFileAndANegativeCountAreRefused) {
  CTreeNodePtrList six;
  FillThree(six);
  six.Append(std::make_unique<CNodeInfo>(1, "Kassa", kNodeMap, true, 5));
  six.Append(std::make_unique<CNodeInfo>(2, "", kNodeDok, false, 6));
  six.Append(std::make_unique<CNodeInfo>(1, "Summa", kNodeSum, false, 7));
  ASSERT_TRUE(six.WriteToFile(kPath, 7));
  const std::string whole = Written();
  ASSERT_GT(whole.size(), 100u);
  int accepted = 0;
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    Put(whole.substr(0, cut));
    CTreeNodePtrList list;
    if (list.ReadFromFile(kPath, nullptr)) {
      ++accepted;
      ADD_FAILURE() << "a file cut to " << cut << " of " << whole.size() << " bytes was read as whole";
    }
  }
  EXPECT_EQ(accepted, 0);
  Put(whole);
  CTreeNodePtrList back;
  EXPECT_TRUE(back.ReadFromFile(kPath, nullptr));
  EXPECT_EQ(back.GetCount(), 6);
  std::string negative = FromHex(kEmptyHex);
  negative.replace(negative.size() - 4, 4, std::string(4, char(0xFF)));
  Put(negative);
  EXPECT_FALSE(back.ReadFromFile(kPath, nullptr)) << "a count of -1";
  EXPECT_EQ(back.GetCount(), 0);
}

// A write that fails leaves the previous file whole and no half-written file beside it.
TEST_F(NodeListFile, AFailedWriteKeepsThePreviousFile) {
  CTreeNodePtrList good;
  FillThree(good);
  ASSERT_TRUE(good.WriteToFile(kPath, 7));
  const std::string before = Written();
  CTreeNodePtrList bad;
  FillThree(bad);
  bad.Append(std::make_unique<CNodeInfo>(1, CString(std::string(70000, 'x').c_str()), kNodeDok, false, 8));
  EXPECT_FALSE(bad.WriteToFile(kPath, 7)) << "a text too long for its length field fails the write";
  EXPECT_EQ(Written(), before);
  EXPECT_FALSE(std::ifstream(scratch_.Host("tree.bin~")).good()) << "the temporary file is gone";
  CTreeNodePtrList back;
  EXPECT_TRUE(back.ReadFromFile(kPath, nullptr));
  EXPECT_EQ(back.GetCount(), 3);
}

TEST_F(NodeListFile, ReadOnlyDataAndMissingFilesGiveFalseWithoutTouchingTheList) {
  CTreeNodePtrList list;
  FillThree(list);
  CTreeNodePtrList::SetReadOnlyQuery([] { return true; });
  EXPECT_FALSE(list.WriteToFile(kPath, 7));
  CTreeNodePtrList::SetReadOnlyQuery(nullptr);
  EXPECT_TRUE(Written().empty());
  EXPECT_FALSE(list.ReadFromFile("C:\\saknas\\tree.bin", nullptr));
  EXPECT_EQ(3, list.GetCount());
}

TEST(NodeList, NextFreeIdStartsAtThreeAndSkipsTheAllOnesId) {
  CTreeNodePtrList list;
  EXPECT_EQ(3u, list.NextFreeId());
  list.Append(std::make_unique<CNodeInfo>(0, "a", kNodeRot, true, 0));
  list.Append(std::make_unique<CNodeInfo>(0, "b", kNodeRot, true, 0xFFFFFFFFu));
  EXPECT_EQ(3u, list.NextFreeId());
  list.Append(std::make_unique<CNodeInfo>(0, "c", kNodeRot, true, 0x80000000u));
  EXPECT_EQ(0x80000001u, list.NextFreeId());
}

// ROT(0) MAP(1) DOK(2) SUM(2) LINJE(2) ROT(0)
class NodeListWalks : public testing::Test {
 protected:
  void SetUp() override {
    const struct {
      int level;
      int kind;
    } rows[] = {{0, kNodeRot}, {1, kNodeMap}, {2, kNodeDok}, {2, kNodeSum}, {2, kNodeLinje}, {0, kNodeRot}};
    uint32_t id = 3;
    for (const auto& row : rows) n.push_back(list.Append(std::make_unique<CNodeInfo>(row.level, "", row.kind, true, id++)));
  }
  CTreeNodePtrList list;
  std::vector<CNodeInfo*> n;
};

TEST_F(NodeListWalks, ParentsSubtreesAndDocuments) {
  EXPECT_EQ(n[0], list.FindParent(n[5])) << "a later top-level node answers the first node";
  EXPECT_EQ(nullptr, list.FindParent(n[0]));
  EXPECT_EQ(n[1], list.FindParent(n[3]));
  EXPECT_EQ(4, list.CountSubtree(n[1]));
  EXPECT_EQ(n[4], list.GetLastOfSubtree(n[1]));
  EXPECT_TRUE(list.HasAncestor(n[2], n[1]));
  EXPECT_FALSE(list.HasAncestor(n[5], n[1]));
  EXPECT_EQ(n[2], list.FindNextDocument(nullptr, false));
  EXPECT_EQ(nullptr, list.FindNextDocument(n[2], false));
  EXPECT_EQ(n[4], list.FindNode(7));
  EXPECT_EQ(nullptr, list.FindNode(0));
}

TEST_F(NodeListWalks, ANewRowOfAFolderGoesBeforeItsSumAndLineRows) {
  ASSERT_TRUE(list.AppendToSubtree(std::make_unique<CNodeInfo>(2, "ny", kNodeDok, true, 20), n[1]));
  EXPECT_EQ(3, list.IndexOf(list.FindNode(20)));
  EXPECT_EQ(4, list.IndexOf(n[3]));
}

TEST_F(NodeListWalks, RemovingReportsItsCodes) {
  EXPECT_EQ(-1, list.RemoveNode(CNodeInfo::GetEndNode(), true));
  CNodeInfo stranger;
  EXPECT_EQ(0, list.RemoveNode(&stranger, true));
  EXPECT_EQ(4, list.RemoveSubtree(n[1]));
  EXPECT_EQ(2, list.GetCount());
}

// Random outlines of folders, documents and closing rows (sums, lines, blank rows, page breaks), each row's level at
// most one below the row before it, with a few gaps and an end node; the same seed gives the same outline.
class CRandomOutline {
 public:
  explicit CRandomOutline(uint32_t seed) : state_(seed) {}
  void Fill(CTreeNodePtrList& list, int rows) {
    static const int kinds[] = {kNodeMap, kNodeMap, kNodeDok, kNodeSum, kNodeLinje, kNodeTomrad, kNodeSidbryt};
    int level = 0;
    for (int i = 0; i < rows; ++i) {
      const int kind = i == 0 ? kNodeRot : kinds[Next() % 7];
      list.Append(std::make_unique<CNodeInfo>(level, "", kind, true, uint32_t(i + 3)));
      level = kind == kNodeMap ? level + 1 + int(Next() % 4 == 0) : std::max(0, level - int(Next() % 3));
    }
    list.Append(std::make_unique<CNodeInfo>(-1, "", kNodeSlut, false, 0));
  }
  uint32_t Next() { return state_ = state_ * 1103515245u + 12345u, state_ >> 8; }

 private:
  uint32_t state_;
};

std::vector<uint32_t> Ids(const CTreeNodePtrList& list) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i)->id);
  return ids;
}

// Appending in one pass leaves each outline as appending node by node does, whatever order the parents come in,
// nested folders and closing rows among them, a parent outside the list dropping its node.
TEST(NodeList, AppendingToManySubtreesAtOnceEqualsAppendingOneByOne) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    CTreeNodePtrList one, batch;
    CRandomOutline(seed).Fill(one, 60);
    CRandomOutline(seed).Fill(batch, 60);
    std::vector<CNodeInfo*> oneParents, batchParents;  // the outline's own nodes, before anything is appended
    for (int i = 0; i < one.GetCount(); ++i) {
      oneParents.push_back(one.GetAt(i));
      batchParents.push_back(batch.GetAt(i));
    }
    CRandomOutline pick(seed * 7);
    CNodeInfo stranger;
    std::vector<CTreeNodePtrList::CSubtreeAppend> appends;
    for (uint32_t id = 1000; id < 1200; ++id) {
      const size_t at = pick.Next() % oneParents.size();
      const bool outside = pick.Next() % 50 == 0;
      // Mostly documents one level down; now and then a sum row, and with odd seeds a node no deeper than its parent.
      const int level = oneParents[at]->level + (seed % 2 == 1 && pick.Next() % 10 == 0 ? 0 : 1);
      const int kind = pick.Next() % 8 == 0 ? kNodeSum : kNodeDok;
      if (!outside) one.AppendToSubtree(std::make_unique<CNodeInfo>(level, "", kind, true, id), oneParents[at]);
      appends.push_back({outside ? &stranger : batchParents[at], std::make_unique<CNodeInfo>(level, "", kind, true, id)});
    }
    batch.AppendToSubtrees(std::move(appends));
    ASSERT_EQ(Ids(one), Ids(batch)) << "seed " << seed;
    for (int i = 0; i < batch.GetCount(); ++i) ASSERT_EQ(i, batch.IndexOf(batch.GetAt(i))) << "seed " << seed;
  }
}

TEST(NodeList, FrozenParentsAnswerAsTheWalkAndNestUntilTheOutermostEnds) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    CTreeNodePtrList list;
    CRandomOutline(seed).Fill(list, 80);
    std::vector<const CNodeInfo*> walked;
    for (int i = 0; i < list.GetCount(); ++i) walked.push_back(list.FindParent(list.GetAt(i)));
    {
      const CFrozenTreeParents frozen(list);
      {
        const CFrozenTreeParents inner(list);
      }
      for (int i = 0; i < list.GetCount(); ++i) ASSERT_EQ(walked[size_t(i)], list.FindParent(list.GetAt(i))) << seed;
      CNodeInfo stranger;
      EXPECT_EQ(nullptr, list.FindParent(&stranger));
    }
    // Unfrozen, a level changed shows at once.
    list.GetAt(2)->level = 0;
    EXPECT_EQ(list.GetAt(0), list.FindParent(list.GetAt(2)));
  }
}

TEST_F(NodeListWalks, RemovingByAPredicateKeepsTheRestInOrder) {
  EXPECT_EQ(2, list.RemoveNodesIf([](const CNodeInfo& node) { return node.IsKind(kNodeSum) || node.IsKind(kNodeLinje); }));
  ASSERT_EQ(4, list.GetCount());
  EXPECT_EQ((std::vector<uint32_t>{3, 4, 5, 8}), Ids(list));
  EXPECT_EQ(3, list.IndexOf(list.FindNode(8)));
  EXPECT_EQ(0, list.RemoveNodesIf([](const CNodeInfo&) { return false; }));
}

}  // namespace