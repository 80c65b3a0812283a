// The row table of a listing appendix: where links go, how they are found and how they move with the rows.

#include "closing/forms/kit/blkrowinfo.h"

#include <gtest/gtest.h>

namespace {

const CBlkRowEntry kFree{-1, -1, 1};
const CBlkRowEntry kTaken{-1, -1, 0};

CBlkRowEntry Link(int type, int uid) { return CBlkRowEntry{type, uid, 1}; }

// A table whose entry i is linked to (30, i) when linked, from rows numbered 0 up.
CBlkRowInfo Numbered(int count) {
  CBlkRowInfo rows;
  rows.SetSize(count, false);
  for (int i = 0; i < count; ++i) rows.AddLink(30, i);
  return rows;
}

TEST(BlkRowInfo, AddLinkStartsAfterTheLastLinkedRow) {
  CBlkRowInfo rows;
  EXPECT_FALSE(rows.AddLink(30, 1)) << "no rows";
  rows.SetSize(5, false);
  rows.TakeRow(0);
  EXPECT_TRUE(rows.AddLink(30, 1));
  EXPECT_EQ(*rows.GetEntry(1), Link(30, 1)) << "without a link the first unused row";
  EXPECT_TRUE(rows.AddLink(30, 2));
  rows.TakeRow(3);
  rows.ClearLink(30, 1);
  EXPECT_TRUE(rows.AddLink(12, 3));
  EXPECT_EQ(*rows.GetEntry(4), Link(12, 3)) << "entry 1 is free again, but lies before the last link";
  EXPECT_FALSE(rows.AddLink(12, 4));
  EXPECT_EQ(rows.CountLinks(30), 1);
  EXPECT_EQ(rows.FirstFreeRow(), 1);
}

TEST(BlkRowInfo, FindCountsTheSameTypeOnlyWhenAsked) {
  CBlkRowInfo rows;
  EXPECT_EQ(rows.Find(30, 1, false), -1);
  rows.SetSize(3, false);
  rows.AddLink(30, 1);
  rows.AddLink(12, 2);
  rows.AddLink(30, 3);
  EXPECT_EQ(rows.Find(30, 3, true), 1);
  EXPECT_EQ(rows.Find(30, 3, false), 2);
  EXPECT_EQ(rows.Find(30, 9, false), -1);
  EXPECT_TRUE(rows.HasLink(1));
  EXPECT_EQ(rows.GetUsedRow(5), nullptr);
}

TEST(BlkRowInfo, SetSizeKeepsTheFirstEntriesWhenAsked) {
  CBlkRowInfo rows = Numbered(3);
  rows.SetSize(5, true);
  EXPECT_EQ(*rows.GetEntry(2), Link(30, 2));
  EXPECT_EQ(*rows.GetEntry(4), kFree);
  rows.SetSize(2, false);
  EXPECT_EQ(*rows.GetEntry(0), kFree);
  rows.SetSize(0, true);
  EXPECT_FALSE(rows.HasRows());
}

TEST(BlkRowInfo, RowsMoveAroundThePageTopRows) {
  struct Move {
    int to;
    int from;  // -1: free
  };
  struct Case {
    const char* label;
    bool deleted;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {"delete", true, {{10, 11}, {33, 34}, {34, 36}, {35, 35}, {36, 37}, {68, 69}, {69, -1}, {9, 9}}},
      {"insert", false, {{10, -1}, {11, 10}, {34, 33}, {35, 35}, {36, 34}, {37, 36}, {69, 68}, {9, 9}}},
  };
  for (const Case& c : cases) {
    CBlkRowInfo rows = Numbered(70);
    rows.ShiftRows(10, c.deleted, 35);
    for (const Move& move : c.moves)
      EXPECT_EQ(*rows.GetEntry(move.to), move.from == -1 ? kFree : Link(30, move.from))
          << c.label << " row " << move.to;
  }
}

TEST(BlkRowInfo, WithoutPagesEveryRowMoves) {
  for (int rowsPerPage : {0, -1}) {
    CBlkRowInfo rows = Numbered(4);
    rows.ShiftRows(1, true, rowsPerPage);
    EXPECT_EQ(*rows.GetEntry(1), Link(30, 2));
    EXPECT_EQ(*rows.GetEntry(2), Link(30, 3));
    EXPECT_EQ(*rows.GetEntry(3), kFree);
  }
}

TEST(BlkRowInfo, TakenRowsStayTakenAndUnused) {
  CBlkRowInfo rows;
  rows.SetSize(2, false);
  rows.TakeRow(1);
  rows.TakeRow(7);
  EXPECT_EQ(*rows.GetEntry(1), kTaken);
  EXPECT_TRUE(rows.IsRowUsed(1));
  EXPECT_FALSE(rows.HasLink(1));
  rows.AddLink(30, 1);
  rows.TakeRow(0);
  EXPECT_EQ(*rows.GetEntry(0), Link(30, 1)) << "a linked row is not taken";
}

}  // namespace
