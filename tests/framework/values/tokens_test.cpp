/*
 * Pins down how lists kept in one string are counted, read, split, searched, edited and sorted,
 * with a character or a longer string as separator. Token indexes count from zero, and an empty
 * token between two separators keeps its place. Editing calls change the CString they are given
 * and report whether they did, so the tests check both the result and the text.
 */
#include "framework/values/tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "tests/framework/values/boundfixtures.h"

#include "platform/base/resources.h"

// Without countTrailingEmpty the empty tokens at the end are dropped: "a;b;;" gives 2 instead of
// 4, while the leading one in ";a" still counts. An empty text has no tokens, but a null one
// counts as 1.
TEST(Tokens, Counting) {
  struct Case {
    const char* text;
    bool countTrailingEmpty;
    int expected;
  };
  const Case cases[] = {
      {"a;b;;", true, 4}, {"a;b;;", false, 2}, {";;", false, 0}, {";;", true, 3},
      {"", true, 0},      {"", false, 0},      {nullptr, true, 1}, {";a", false, 2},
      {"abc", false, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountTokens(c.text, ';', c.countTrailingEmpty), c.expected) << (c.text ? c.text : "null");
    EXPECT_EQ(CountTokensStr(c.text, ";", c.countTrailingEmpty), c.expected);
  }
  EXPECT_EQ(CountTokens("a;b", '\0', true), 1);
  EXPECT_EQ(CountTokensStr("a;b", "", true), 1);
  EXPECT_EQ(CountTokensStr("a::b::", "::", true), 3);
  EXPECT_EQ(CountTokensStr("a:::b", "::", true), 2);  // separators are counted left to right without overlap
}

TEST(Tokens, ReadingByIndexFromZero) {
  // Index 2 is a real empty token while 4 and -1 lie outside the list, yet the three give the same
  // "", so the result alone can't tell them apart.
  const std::vector<std::pair<int, const char*>> cases = {{0, "a"}, {1, "b"}, {2, ""}, {3, "d"}, {4, ""}, {-1, ""}};
  for (const auto& [n, expected] : cases) EXPECT_EQ(GetToken("a;b;;d", n, ';'), expected) << n;
  EXPECT_EQ(GetToken(nullptr, 0, ';'), "");
  EXPECT_EQ(GetTokenStr("a::b", 1, "::"), "b");
  // An empty or null separator gives "" even at index 0, although CountTokensStr finds one token
  // with an empty separator.
  EXPECT_EQ(GetTokenStr("a::b", 0, ""), "");
  EXPECT_EQ(GetTokenStr("a::b", 0, nullptr), "");
  static constexpr StringResource kTexts[] = {{60101, "&Ja;&Nej;Avbryt"}};
  AddStringTable(GetProgramModule(), kTexts);
  EXPECT_EQ(GetTokenRes(60101, 2, ';'), "Avbryt");
  EXPECT_EQ(FindTokenRes(60101, "&nej", ';', false), 1);
  CStringArray labels;
  EXPECT_EQ(SplitResToArray(60101, labels, ';', false), 3);
}

TEST(Tokens, TabFields) {
  char buffer[8];
  EXPECT_TRUE(GetTabField("x\ty\tz", 1, buffer, 8));
  EXPECT_STREQ(buffer, "y");
  // The line has fields 0 to 2. Asking for field 3 must also empty the buffer, or the "y" of the
  // call before would pass for its value.
  EXPECT_FALSE(GetTabField("x\ty\tz", 3, buffer, 8));
  EXPECT_STREQ(buffer, "");
}

TEST(Tokens, TabFieldNeverWritesPastTheBuffer) {
  struct Case {
    int length;
    const char* expected;
  };
  // The length includes the terminator: 5 leaves room for "long", and 1 for the terminator alone.
  // A cut field still returns true.
  const Case cases[] = {{5, "long"}, {1, ""}, {12, "longfield"}};
  for (const Case& c : cases) {
    char buffer[16];
    // The filler makes a stray write visible, and 16 bytes keep buffer[c.length] inside the array
    // even for length 12.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_TRUE(GetTabField("x\tlongfield", 1, buffer, c.length));
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.length], '#') << c.length;  // the byte behind the buffer is untouched
  }
  // With length 0 not even a terminator fits, so the call fails and writes nothing.
  char untouched = '#';
  EXPECT_FALSE(GetTabField("x\ty", 1, &untouched, 0));
  EXPECT_EQ(untouched, '#');
}

TEST(Tokens, Splitting) {
  struct Case {
    const char* text;
    bool countTrailingEmpty;
    int maxCount;
    std::vector<const char*> expected;
  };
  // A maxCount of -1 sets no limit, and 1 stops after "a". Null gives no tokens here, where
  // CountTokens gives 1.
  const std::vector<Case> cases = {
      {"a;b;;", false, -1, {"a", "b"}},
      {"a;b;;", true, -1, {"a", "b", "", ""}},
      {"a;b;;", false, 1, {"a"}},
      {"a;;b", false, -1, {"a", "", "b"}},
      {"", true, -1, {}},
      {nullptr, true, -1, {}},
  };
  for (const Case& c : cases) {
    CStringArray tokens;
    // A leftover entry shows that the array is emptied first, also for an empty or null text.
    tokens.Add("stale");
    EXPECT_EQ(SplitToArray(c.text, tokens, ';', c.countTrailingEmpty, c.maxCount), int(c.expected.size()));
    ASSERT_EQ(tokens.GetSize(), int(c.expected.size()));
    for (int i = 0; i < tokens.GetSize(); ++i) EXPECT_EQ(tokens[i], c.expected[size_t(i)]);
  }
  CStringArray tokens;
  EXPECT_EQ(SplitToArray("a, b, c", tokens, ", ", false), 3);
  EXPECT_EQ(tokens[2], "c");
  EXPECT_EQ(SplitToArray("a, b", tokens, "", false), 0);
}

TEST(Tokens, ChangingAList) {
  struct Case {
    const char* list;
    int n;
    bool changed;
    const char* result;
  };
  // One separator goes with the removed token; for the last token it is the one before, so "a;b;c"
  // becomes "a;b".
  const Case removals[] = {
      {"a;b;c", 1, true, "a;c"}, {"a;b;c", 2, true, "a;b"}, {"a;b;c", 0, true, "b;c"},
      {"a", 0, true, ""},        {"a;b;c", 3, false, "a;b;c"}, {"a;b;c", -1, false, "a;b;c"},
  };
  for (const Case& c : removals) {
    CString list = c.list;
    EXPECT_EQ(RemoveToken(list, c.n, ';'), c.changed) << c.list << " remove " << c.n;
    EXPECT_EQ(list, c.result) << c.list << " remove " << c.n;
  }
  const Case replacements[] = {
      {"a;b;c", 1, true, "a;X;c"}, {"a", 0, true, "X"}, {"a;b", 2, false, "a;b"}, {"a;b", -1, false, "a;b"},
      {"a;;c", 1, true, "a;X;c"},
  };
  for (const Case& c : replacements) {
    CString list = c.list;
    EXPECT_EQ(ReplaceToken(list, c.n, "X", ';'), c.changed) << c.list << " replace " << c.n;
    EXPECT_EQ(list, c.result) << c.list << " replace " << c.n;
  }
  // Here -1 appends, while removing and replacing refuse it. Index 3 of three tokens is refused
  // too, so the end is reached through -1.
  const Case insertions[] = {
      {"a;b;c", 1, true, "a;X;b;c"}, {"a;b;c", -1, true, "a;b;c;X"}, {"", 0, true, "X"},
      {"", -1, true, "X"},           {"a;b;c", 0, true, "X;a;b;c"},  {"a;b;c", 3, false, "a;b;c"},
      {"a;b;c", -2, false, "a;b;c"},
  };
  for (const Case& c : insertions) {
    CString list = c.list;
    EXPECT_EQ(InsertToken(list, c.n, "X", ';'), c.changed) << c.list << " insert " << c.n;
    EXPECT_EQ(list, c.result) << c.list << " insert " << c.n;
  }
  CString list = "a::b::c";
  EXPECT_TRUE(RemoveToken(list, 1, "::"));
  EXPECT_EQ(list, "a::c");
  EXPECT_TRUE(InsertToken(list, 1, "X", "::"));
  EXPECT_EQ(list, "a::X::c");
}

TEST(Tokens, EmptySeparatorsEnd) {
  CString list = "a;b";
  // An empty separator makes the whole text token 0, so "b" isn't found but "a;b" is.
  EXPECT_EQ(FindToken("a;b", "b", "", true), -1);
  EXPECT_EQ(FindToken("a;b", "a;b", "", true), 0);
  EXPECT_FALSE(RemoveToken(list, 1, ""));
  EXPECT_FALSE(ReplaceToken(list, 1, "x", ""));
  EXPECT_FALSE(InsertToken(list, 1, "x", ""));
  EXPECT_EQ(list, "a;b");
}

// Whole tokens are compared, so "ab" passes over "Abc". The last argument is where the search
// starts, but the result still counts from the start of the list: from 1, "ab" is found at 2.
TEST(Tokens, Finding) {
  EXPECT_EQ(FindToken("ab;Abc;AB", "Ab", ';', false), 0);
  EXPECT_EQ(FindToken("ab;Abc;AB", "Ab", ';', true), -1);
  EXPECT_EQ(FindToken("ab;Abc;AB", "Abc", ';', true, 1), 1);
  EXPECT_EQ(FindToken("ab;Abc;AB", "ab", ';', false, 1), 2);
  EXPECT_EQ(FindToken("ab;Abc;AB", "ab", ';', false, 5), -1);
  EXPECT_EQ(FindToken("a;;b", "", ';', true), 1);
  EXPECT_EQ(FindToken("a;b", nullptr, ';', true), -1);
  EXPECT_EQ(FindToken("x, y, z", "z", ", ", true), 2);
}

TEST(Tokens, SortingByCollation) {
  // Byte order would put "Zeta" before "apa"; collation puts it between "apa" and "äng".
  CString list = "Örn;apa;Zeta;äng";
  EXPECT_TRUE(SortTokens(list, ';', false));
  EXPECT_EQ(list, "apa;Zeta;äng;Örn");
  EXPECT_TRUE(SortTokens(list, ';', true));
  EXPECT_EQ(list, "Örn;äng;Zeta;apa");
  list = "x";
  EXPECT_FALSE(SortTokens(list, ';', false));
  EXPECT_EQ(list, "x");
  list = "b, , a";
  EXPECT_TRUE(SortTokens(list, ", ", false));
  EXPECT_EQ(list, ", a, b");  // the empty token sorts first
}

TEST(Tokens, AppendingWithSeparator) {
  CString text = "a";
  AppendWithSeparator(text, ", ", "b");
  EXPECT_EQ(text, "a, b");
  AppendWithSeparator(text, ", ", "");
  EXPECT_EQ(text, "a, b");
  CString empty;
  AppendWithSeparator(empty, ", ", "b");
  EXPECT_EQ(empty, "b");
  AppendWithSeparatorChar(text, ';', "c");
  EXPECT_EQ(text, "a, b;c");
}

TEST(Tokens, AppendingToABoundFieldShowsTheResult) {
  CStandInEdit edit;
  CDString field;
  field.Attach(&edit);
  AppendWithSeparatorField(field, ", ", "");
  EXPECT_EQ(field.GetString(), "");
  AppendWithSeparatorField(field, ", ", "a");
  EXPECT_EQ(edit.shown, "a");
  AppendWithSeparatorField(field, ", ", "b");
  EXPECT_EQ(field.GetString(), "a, b");
  EXPECT_EQ(edit.shown, "a, b");
  // Plain += adds no separator but reaches the attached edit as well.
  field += "!";
  EXPECT_EQ(edit.shown, "a, b!");
}
