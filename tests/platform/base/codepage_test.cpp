#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <string>

TEST(Literals, NarrowLiteralsAreWindows1252) {
  const std::string text = "Förstasida";
  ASSERT_EQ(text.size(), 10u);
  EXPECT_EQ(static_cast<unsigned char>(text[1]), 0xF6);
}

TEST(Codepage, RoundTripsEveryAssignedCharacter) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += char(c);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Codepage, ConvertsTheSpecialRow) {
  EXPECT_EQ(Cp1252ToUtf8("\x80"), std::string(reinterpret_cast<const char*>(u8"€")));
  EXPECT_EQ(Cp1252ToUtf8("\x96"), std::string(reinterpret_cast<const char*>(u8"–")));
  EXPECT_EQ(Utf8ToCp1252(reinterpret_cast<const char*>(u8"Åsa €")), "Åsa \x80");
}

TEST(Codepage, UnmappableAndMalformedBecomeQuestionMarks) {
  // Characters outside Windows-1252 must stay out of assertion macros, which quote their arguments as narrow text.
  const char* arrow = reinterpret_cast<const char*>(u8"a\u2192b");
  EXPECT_EQ(Utf8ToCp1252(arrow), "a?b");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToCp1252("\xFFx"), "?x");
  // Overlong forms, surrogates and code points past Unicode are malformed, not the characters they spell.
  EXPECT_EQ(Utf8ToCp1252("a\xC0\xA0"), "a?");
  EXPECT_EQ(Utf8ToCp1252("\xE0\x80\xA0"), "?");
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "?");
  EXPECT_EQ(Utf8ToCp1252("\xF4\x90\x80\x80"), "?");
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");
}

TEST(Codepage, CaseTable) {
  struct Case {
    char lower, upper;
  };
  const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'å', 'Å'}, {'ä', 'Ä'}, {'ö', 'Ö'}, {'é', 'É'},
                        {'ü', 'Ü'}, {'\x9A', '\x8A'}, {'\x9C', '\x8C'}, {'\xFF', '\x9F'}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToUpperAnsi(c.lower), c.upper) << int(static_cast<unsigned char>(c.lower));
    EXPECT_EQ(ToLowerAnsi(c.upper), c.lower) << int(static_cast<unsigned char>(c.upper));
    EXPECT_TRUE(IsLowerAnsi(c.lower));
    EXPECT_TRUE(IsUpperAnsi(c.upper));
  }
  // Neither the multiplication and division signs nor the sharp s change.
  EXPECT_EQ(ToUpperAnsi('\xF7'), '\xF7');
  EXPECT_EQ(ToLowerAnsi('\xD7'), '\xD7');
  EXPECT_EQ(ToUpperAnsi('\xDF'), '\xDF');
  EXPECT_EQ(ToUpperAnsi('1'), '1');
}
