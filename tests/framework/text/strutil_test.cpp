/*
 * Checks the text functions mostly with tables of inputs and expected results: comparison in
 * Swedish order, search, prefixes and suffixes, the nth occurrence and replacement. Positions
 * count from 0, and the integer searches FindText and FindNth answer -1 when nothing is found.
 * Offsets and character codes assume one byte per letter, so the literals must be compiled in a
 * single-byte code page. The functions keep no state between calls that the tests depend on.
 */
#include "framework/text/strutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Neighbours are compared in both directions, so a comparison that answers "less" either way round
// fails too.
TEST(CompareNoCase, SwedishCollationOrder) {
  // Each row sorts strictly before the next.
  const std::vector<const char*> ascending = {
      "A B", "A-B", "AB", "Ab", "Abc", "Ecole", "Fisk", "Myller", "Zeta", "Åsa", "Äpple", "Öre", "Örn",
  };
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    if (StrEqualNoCase(ascending[i], ascending[i + 1])) continue;  // "AB" and "Ab" share a place
    EXPECT_LT(CompareNoCase(ascending[i], ascending[i + 1]), 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(CompareNoCase(ascending[i + 1], ascending[i]), 0) << ascending[i + 1] << " > " << ascending[i];
  }
}

// Some different letters share one place: v with w, é with e, ü with y, ø with ö. Such pairs must
// give exactly 0, not merely sort close together.
TEST(CompareNoCase, EqualClasses) {
  const std::vector<std::pair<const char*, const char*>> equal = {
      {"vin", "Win"}, {"Ecole", "École"}, {"Müller", "Myller"}, {"Øre", "Öre"}, {"AB", "ab"},
      {"Ærø", "æRÖ"}, {"ÅSA", "åsa"},     {"Straße", "STRAßE"}, {"", ""},
  };
  for (const auto& [a, b] : equal) EXPECT_EQ(CompareNoCase(a, b), 0) << a << " = " << b;
}

// Some codes sort away from their numeric value: \xBD falls between the digits 0 and 1, \xC6
// between a and b, and \xDF between s and t.
TEST(CompareNoCase, DigitsSymbolsAndLettersKeepTheirBlocks) {
  // One character of each block, in the table's order: space, dash, tab, punctuation, symbol, digit, letter.
  const char order[] = {' ', '-', '\t', '!', '+', '0', '\xBD', '1', '9', 'a', '\xC6', 'b', 's', '\xDF', 't', 'y',
                        'z', '\xE5', '\xE4', '\xF6'};
  for (size_t i = 0; i + 1 < sizeof order; ++i) {
    const char a[] = {order[i], 0};
    const char b[] = {order[i + 1], 0};
    // The cast keeps codes above 127 from being printed as negative numbers where char is signed.
    EXPECT_LT(CompareNoCase(a, b), 0) << int(static_cast<unsigned char>(order[i]));
  }
}

// Null is a value of its own that sorts before the empty text and equals nothing but null. A text
// sorts before a longer one that begins with it, whatever the case.
TEST(CompareNoCase, NullTextsAndPrefixes) {
  EXPECT_EQ(CompareNoCase(nullptr, nullptr), 0);
  EXPECT_LT(CompareNoCase(nullptr, ""), 0);
  EXPECT_GT(CompareNoCase("a", nullptr), 0);
  EXPECT_LT(CompareNoCase("Ab", "Abc"), 0);
  EXPECT_GT(CompareNoCase("Abc", "AB"), 0);
  EXPECT_TRUE(StrEqualNoCase(nullptr, nullptr));
  EXPECT_FALSE(StrEqualNoCase(nullptr, ""));
}

TEST(StrUtil, SortsNamesWithCompareNoCase) {
  std::vector<const char*> names = {"Örn", "Äpple", "Zeta", "Åsa", "apa", "Winter", "vatten"};
  // std::sort needs a strict order, so the test is "< 0"; with "<= 0" equal names would break its
  // precondition.
  std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return CompareNoCase(a, b) < 0; });
  // "vatten" comes before "Winter" because v and w tie and the second letters, a and i, decide.
  const std::vector<const char*> expected = {"apa", "vatten", "Winter", "Zeta", "Åsa", "Äpple", "Örn"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(names[i], expected[i]);
}

TEST(StrUtil, SystemComparisonAndEquality) {
  EXPECT_EQ(CompareNoCaseSystem("abc", "ABC"), 0);
  EXPECT_EQ(CompareNoCaseSystem("a", "b"), -1);
  EXPECT_EQ(CompareNoCaseSystem(nullptr, "b"), -1);
  EXPECT_EQ(CompareNoCaseSystem("a", nullptr), 1);
  EXPECT_EQ(CompareNoCaseSystem(nullptr, nullptr), 0);
  EXPECT_TRUE(StrEqual(nullptr, nullptr));
  EXPECT_FALSE(StrEqual("a", nullptr));
  EXPECT_FALSE(StrEqual("a", "A"));
  EXPECT_TRUE(StrEqual("å", "å"));
}

// Searching "abcabc" for "bc" from 2 skips the match at 1 and finds the one at 4. An empty
// searched text is never found here, not even at the start.
TEST(StrUtil, SearchWithAndWithoutCase) {
  struct Case {
    const char* text;
    const char* searched;
    int start;
    bool withCase;
    int expected;
  };
  const Case cases[] = {
      {"räkenskapsår", "ÅR", 0, false, 10}, {"räkenskapsår", "ÅR", 0, true, -1}, {"abcabc", "bc", 2, true, 4},
      {"abc", "", 0, true, -1},             {"abc", "abcd", 0, false, -1},      {"aXa", "x", 0, false, 1},
      {"", "a", 0, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindText(c.text, c.searched, c.start, c.withCase), c.expected) << c.text << " / " << c.searched;
  const char* text = "Bokslut 2012";
  // FindTextNoCase answers with a pointer into the text itself, or null, instead of an offset.
  EXPECT_EQ(FindTextNoCase(text, "SLUT"), text + 3);
  EXPECT_EQ(FindTextNoCase(text, "x"), nullptr);
  EXPECT_TRUE(ContainsText(text, "SLUT", false));
  EXPECT_FALSE(ContainsText(text, "SLUT", true));
  EXPECT_EQ(FindFirstOf("abc;d", ";,"), 3);
  // Without a hit FindFirstOf gives the length of the text, not -1; both calls therefore answer 3,
  // the first for the semicolon's position.
  EXPECT_EQ(FindFirstOf("abc", ";,"), 3);
  EXPECT_EQ(ToUpperChar('\xE5'), '\xC5');
  EXPECT_TRUE(CharsEqual('\xF6', '\xD6', false));
  EXPECT_FALSE(CharsEqual('\xF6', '\xD6', true));
}

// The empty text counts as prefix and suffix of "abc", unlike in the searches above, where it is
// not found.
TEST(StrUtil, PrefixesAndSuffixes) {
  EXPECT_TRUE(StartsWith("abc", "", true));
  EXPECT_TRUE(StartsWith("Årsredovisning", "åRS", false));
  EXPECT_FALSE(StartsWith("Årsredovisning", "åRS", true));
  EXPECT_FALSE(StartsWith("ab", "abc", false));
  EXPECT_FALSE(EndsWith("abc", "abcd", false));
  EXPECT_TRUE(EndsWith("abc", "", true));
  EXPECT_TRUE(EndsWith("Rapport.MAL", ".mal", false));
  EXPECT_FALSE(EndsWith("Rapport.MAL", ".mal", true));
}

// Occurrences are numbered from 1.
TEST(StrUtil, NthOccurrence) {
  EXPECT_EQ(FindNth("a,b,c", ",", 1, true), 1);
  EXPECT_EQ(FindNth("a,b,c", ",", 2, true), 3);
  EXPECT_EQ(FindNth("a,b,c", ",", 3, true), -1);
  EXPECT_EQ(FindNth("aaaa", "aa", 2, true), 2);  // occurrences do not overlap
  EXPECT_EQ(FindNth("aaaa", "aa", 3, true), -1);
  EXPECT_EQ(FindNth("abc", "", 1, true), -1);
  EXPECT_EQ(FindNth("xAx", "a", 1, false), 1);
}

// n picks what is replaced: -1 all, 0 none, a positive number just that occurrence, and a number
// past the last one changes nothing. Inserted text is not searched again, so "aaa" with "a" made
// "aa" ends at six letters.
TEST(StrUtil, ReplaceAllAndTheNth) {
  struct Case {
    const char* text;
    const char* searched;
    const char* replacement;
    bool withCase;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"1,2,3", ",", ".", true, 1, "1.2,3"},  {"1,2,3", ",", ".", true, 2, "1,2.3"},
      {"1,2,3", ",", ".", true, -1, "1.2.3"}, {"1,2,3", ",", ".", true, 0, "1,2,3"},
      {"1,2,3", ",", ".", true, 3, "1,2,3"},  {"aaa", "a", "aa", true, -1, "aaaaaa"},
      {"abc", "", "x", true, -1, "abc"},      {"A/b/a", "a", "-", false, -1, "-/b/-"},
      {"A/b/a", "a", "-", true, -1, "A/b/-"}, {"aaa", "a", "", true, 2, "aa"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceAll(c.text, c.searched, c.replacement, c.withCase, c.n), c.expected)
        << c.text << " n=" << c.n;
}

// The numbers are start and length. A length of -1 removes nothing, so "-" is inserted at 2; a
// length of 10 from 4 stops at the end of the text; a start equal to the length appends.
TEST(StrUtil, ReplaceRange) {
  EXPECT_EQ(ReplaceRange("abcdef", 1, 2, "XY"), "aXYdef");
  EXPECT_EQ(ReplaceRange("abcdef", 2, -1, "-"), "ab-cdef");
  EXPECT_EQ(ReplaceRange("abcdef", 4, 10, "!"), "abcd!");
  EXPECT_EQ(ReplaceRange("abc", 3, 0, "d"), "abcd");
}
