#include "platform/base/collections.h"

#include <gtest/gtest.h>

TEST(CStringArray, GrowsInsertsAndRemoves) {
  CStringArray items;
  EXPECT_TRUE(items.IsEmpty());
  EXPECT_EQ(items.Add("b"), 0);
  EXPECT_EQ(items.Add("d"), 1);
  items.InsertAt(0, "a");
  items.InsertAt(2, "c");
  items.InsertAt(5, "f");  // beyond the end: the gap is filled with empty texts
  ASSERT_EQ(items.GetSize(), 6);
  const char* expected[] = {"a", "b", "c", "d", "", "f"};
  for (int i = 0; i < items.GetSize(); ++i) EXPECT_EQ(items[i], expected[i]) << i;
  items.RemoveAt(3, 2);
  EXPECT_EQ(items.GetUpperBound(), 3);
  EXPECT_EQ(items[3], "f");
  items.SetAtGrow(6, "g");
  EXPECT_EQ(items.GetSize(), 7);
  items.SetSize(2);
  EXPECT_EQ(items.GetCount(), 2);
  CStringArray more;
  more.Add("x");
  EXPECT_EQ(items.Append(more), 2);
  EXPECT_EQ(items.GetAt(2), "x");
  items.RemoveAll();
  EXPECT_TRUE(items.IsEmpty());
}

TEST(CStringArrayDeathTest, IndexOutsideStops) {
  CStringArray items;
  items.Add("a");
  EXPECT_DEATH(items.GetAt(1), "index 1");
  EXPECT_DEATH(items.RemoveAt(0, 2), "index 1");
}
