/*
 * Checks wildcard patterns, where a star stands for any run of characters and a question mark for
 * exactly one. CompileWildcard turns a pattern into an inner form that SearchWildcard takes; the
 * other functions are given the written pattern.
 */
#include "framework/text/wildcard.h"

#include <gtest/gtest.h>

// In the compiled form \x01 is a star and \x02 a question mark. Stars in a run merge and move
// behind the question marks, so "*?*" becomes \x02\x01. A lone backslash at the end is dropped.
TEST(Wildcard, CompilesRunsOfStarsAndQuestionMarks) {
  EXPECT_EQ(CompileWildcard("*?*"), "\x02\x01");
  EXPECT_EQ(CompileWildcard("a**b"), "a\x01" "b");
  EXPECT_EQ(CompileWildcard("??"), "\x02\x02");
  EXPECT_EQ(CompileWildcard("a\\*b\\\\"), "a*b\\");
  EXPECT_EQ(CompileWildcard("ab\\"), "ab");
}

// "a*bd" on "abcbd" needs a second try: the b at 1 is followed by c, so the star must grow to
// reach the b at 3.
TEST(Wildcard, MatchesTheWholeText) {
  struct Case {
    const char* text;
    const char* pattern;
    bool withCase;
    bool matches;
  };
  const Case cases[] = {
      {"Rapport.mal", "*.mal", true, true}, {"Rapport.mal", "*.ma", true, false},
      {"rad1", "rad?", true, true},         {"rad", "rad?", true, false},
      {"rad12", "rad?", true, false},       {"a*", "a\\*", true, true},
      {"ab", "a\\*", true, false},          {"", "", true, true},
      {"", "**", true, true},               {"", "?", true, false},
      {"x", "", true, false},               {"RAPPORT.MAL", "*.mal", false, true},
      {"RAPPORT.MAL", "*.mal", true, false}, {"abcbd", "a*bd", true, true},
      {"abcbe", "a*bd", true, false},       {"mississippi", "m*iss*ppi", true, true},
      {"aXbXc", "a*X*c", true, true},       {"år.txt", "ÅR*", false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchWildcard(c.text, c.pattern, c.withCase), c.matches) << c.text << " ~ " << c.pattern;
}

TEST(Wildcard, FindsTheLeftmostShortestMatch) {
  EXPECT_EQ(FindWildcard("abcbed", "b?d", 0, true), 3);
  EXPECT_EQ(FindWildcard("abcbed", "b?d", 4, true), -1);
  EXPECT_EQ(FindWildcard("abcbed", "", 0, true), -1);
  EXPECT_EQ(FindWildcard("abc", "*", 1, true), 1);
  int first = 0;
  int last = 0;
  // first and last are both inclusive: the match ends at the y at 3, not at the later one at 6.
  ASSERT_TRUE(SearchWildcard("axbyczy", CompileWildcard("x*y"), true, first, last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  ASSERT_TRUE(SearchWildcard("Xab", CompileWildcard("ab*"), true, first, last));
  EXPECT_EQ(last, 2);
  // An empty text has no position to report, so even a star finds nothing.
  EXPECT_FALSE(SearchWildcard("", CompileWildcard("*"), true, first, last));
}

TEST(Wildcard, Replaces) {
  EXPECT_EQ(ReplaceWildcard("axbyczy", "x*y", "-", true, -1), "a-czy");
  EXPECT_EQ(ReplaceWildcard("a1b2c3", "?", "", true, -1), "");
  EXPECT_EQ(ReplaceWildcard("a1b2c3", "b?", "<>", true, 1), "a1<>c3");
  EXPECT_EQ(ReplaceWildcard("r1 r2 r3", "r?", "x", true, 2), "r1 x r3");
  // The replacement is taken literally and not searched again.
  EXPECT_EQ(ReplaceWildcard("r1 r2", "r?", "r?r?", true, -1), "r?r? r?r?");
  EXPECT_EQ(ReplaceWildcard("R1 r2", "r?", "-", false, 0), "R1 r2");
}

TEST(Wildcard, EscapesAndNotations) {
  EXPECT_EQ(EscapeWildcards("a*b?c\\"), "a\\*b\\?c\\\\");
  EXPECT_TRUE(MatchWildcard("a*b?c\\", EscapeWildcards("a*b?c\\"), true));
  EXPECT_FALSE(MatchWildcard("aXb?c\\", EscapeWildcards("a*b?c\\"), true));
  // The position counts an escaped character as one: in "ab\*c*d" the free star is at 4, although
  // it stands at 5 in the written pattern.
  EXPECT_EQ(FindFirstWildcard("ab\\*c*d"), 4);
  EXPECT_EQ(FindFirstWildcard("abc"), -1);
  EXPECT_EQ(FindFirstWildcard("?"), 0);
  // Characters special to LIKE are put in brackets to stay literal.
  EXPECT_EQ(WildcardToSqlLike("A*_1?"), "A%[_]1_");
  EXPECT_EQ(WildcardToSqlLike("50\\*%"), "50*[%]");
  EXPECT_EQ(WildcardToSqlLike("[x]\\\\"), "[[]x]\\");
}
