/*
 * Exercises the free text helpers: trimming and recasing, digit checks, bounded copies, splitting
 * of postal addresses and names, and shortening to a width. Most tests run a table of inputs and
 * expected outputs through one function. Output strings are often filled with a marker first, so
 * that a row shows whether the function appends, replaces or clears.
 */
#include "framework/values/textutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

TEST(TextUtil, ShapingSmallTexts) {
  EXPECT_TRUE(IsBlank(" \t\r\n"));
  EXPECT_TRUE(IsBlank(""));
  EXPECT_FALSE(IsBlank(" x "));
  // A doubled ampersand stands for a literal one; a single one is removed, even at the end of the
  // text.
  EXPECT_EQ(StripMnemonics("&Spara && avsluta"), "Spara & avsluta");
  EXPECT_EQ(StripMnemonics("Avbryt&"), "Avbryt");
  EXPECT_EQ(DropLeft("abc", 5), "");
  EXPECT_EQ(DropLeft("abc", 1), "bc");
  EXPECT_EQ(DropRight("abc", 1), "ab");
  EXPECT_EQ(DropRight("abc", 3), "");
  CString text = "årsredovisning";
  EXPECT_TRUE(CapitalizeFirst(text));
  EXPECT_EQ(text, "Årsredovisning");
  EXPECT_TRUE(LowercaseFirst(text));
  EXPECT_EQ(text, "årsredovisning");
  CString empty;
  EXPECT_FALSE(CapitalizeFirst(empty));
  EXPECT_FALSE(LowercaseFirst(empty));
}

TEST(TextUtil, DigitStrings) {
  struct Case {
    const char* text;
    // -1 switches a limit off, here and in minValue and maxValue.
    int maxDigits;
    // When false, a text starting with 0 is refused, and that includes "0" itself.
    bool leadingZero;
    int minValue;
    int maxValue;
    bool valid;
  };
  // Empty and null texts pass whatever the limits, so a caller that needs a value must test for
  // one separately. The twenty-digit row is far beyond an int and must fail against the largest
  // int instead of wrapping round to a small number.
  const Case cases[] = {
      {"0123", -1, false, -1, -1, false}, {"0123", -1, true, -1, -1, true},  {"0", -1, false, -1, -1, false},
      {"12a", -1, true, -1, -1, false},   {"", 2, false, 5, 6, true},        {nullptr, 2, false, 5, 6, true},
      {"500", -1, false, -1, 499, false}, {"499", -1, false, -1, 499, true}, {"12345", 4, false, -1, -1, false},
      {"1234", 4, false, -1, -1, true},   {"4", -1, false, 5, -1, false},    {"-1", -1, true, -1, -1, false},
      {"99999999999999999999", -1, false, -1, 2147483647, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsDigitString(c.text, c.maxDigits, c.leadingZero, c.minValue, c.maxValue), c.valid)
        << (c.text ? c.text : "null");
}

// The size counts the terminator, so 4 leaves room for three characters. For StrCatN it is the
// size of the whole buffer, not of the space left: "ab" in 6 bytes takes "cde" and the terminator.
TEST(TextUtil, BoundedCopies) {
  char target[8] = "zzzzzzz";
  EXPECT_EQ(StrCopyN(target, "abcdef", 4), target);
  EXPECT_STREQ(target, "abc");
  StrCopyN(target, nullptr, 4);
  EXPECT_STREQ(target, "");
  // The previous call left a terminator here; the new mark shows that size 0 writes nothing at
  // all, not even a terminator.
  target[0] = 'q';
  StrCopyN(target, "abc", 0);
  EXPECT_EQ(target[0], 'q');

  char buffer[6] = "ab";
  // The result points at the start of the appended part, behind the two characters already there.
  EXPECT_EQ(StrCatN(buffer, "cdefg", 6), buffer + 2);
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(StrCatN(buffer, "x", 6), nullptr);  // already full
  EXPECT_STREQ(buffer, "abcde");
}

TEST(TextUtil, PostalCodes) {
  struct Case {
    const char* text;
    const char* code;
    const char* rest;
  };
  // Exactly five digits make a code. Digits are skipped even when they make none, but no more than
  // six: "1112233 Ort" therefore leaves "3 Ort".
  const Case cases[] = {
      {"11122 Stockholm", "111 22", "Stockholm"}, {"111 22 Stockholm", "111 22", "Stockholm"},
      {"1234 Ort", "", "Ort"},                    {"1112233 Ort", "", "3 Ort"},
      {"111223 Ort", "", "Ort"},                  {"Ort", "", "Ort"},
  };
  for (const Case& c : cases) {
    CString code = "kvar";
    const char* rest = FormatPostalCode(c.text, code);
    // The code is appended to what the target held, or the whole target is emptied.
    EXPECT_EQ(code, *c.code ? CString("kvar") + c.code : CString()) << c.text;
    EXPECT_STREQ(rest, c.rest) << c.text;
  }
}

TEST(TextUtil, PostalAddresses) {
  struct Case {
    const char* text;
    const char* code;
    const char* town;
  };
  // A letter prefix stays with the code, and a space after it is dropped. If no code is found at
  // the start, the whole text becomes the town, so "S-1234 Ort" is not cut.
  const Case cases[] = {
      {"SE-111 22 Stockholm", "SE-111 22", "Stockholm"},
      {"111 22  Stockholm ", "111 22", "Stockholm"},
      {"Stockholm", "", "Stockholm"},
      {"Box 123 45 Ort", "", "Box 123 45 Ort"},
      {"s 41101 Göteborg", "s411 01", "Göteborg"},
      {"S-1234 Ort", "", "S-1234 Ort"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Unlike FormatPostalCode, this function replaces what the targets held.
    CString code = "x";
    CString town = "y";
    SplitPostalAddress(c.text, code, town);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(town, c.town) << c.text;
  }
}

TEST(TextUtil, SplittingInTwo) {
  struct Case {
    const char* text;
    char separator;
    bool swap;
    const char* front;
    const char* back;
  };
  // With several spaces the last one divides, so "alfa beta gamma" keeps two words in front.
  // Without a separator, or with nothing after it, the whole text goes to the back, comma
  // included. Swap exchanges the halves after the split.
  const Case cases[] = {
      {"alfa beta gamma", ' ', false, "alfa beta", "gamma"},
      {"gamma, alfa", ',', true, "alfa", "gamma"},
      {"gamma", ' ', false, "", "gamma"},
      {"  alfa   beta ", ' ', false, "alfa", "beta"},
      {"Andersson, Anna", ',', false, "Andersson", "Anna"},
      {"Andersson,", ',', false, "", "Andersson,"},
      {"utan komma", ',', false, "", "utan komma"},
      {"Anna Andersson", ' ', true, "Andersson", "Anna"},
      {"", ' ', false, "", ""},
  };
  for (const Case& c : cases) {
    CString front = "x";
    CString back = "y";
    SplitInTwo(c.text, front, back, c.swap, c.separator);
    EXPECT_EQ(front, c.front) << c.text;
    EXPECT_EQ(back, c.back) << c.text;
  }
}

// A line must be narrower than the rectangle, whose width is right minus left: 10 to 40 gives 30,
// too little for "abc" or "...", while 41 lets "abc" through. Lines are measured one by one.
TEST(TextUtil, FittingWithEllipsis) {
  // Every character is 10 units wide.
  const TextWidthFn measure = [](std::string_view line) { return int(line.size()) * 10; };
  const RECT wide{0, 0, 100, 20};
  EXPECT_EQ(FitTextWithEllipsis(measure, "Bokslut", wide), "Bokslut");
  EXPECT_EQ(FitTextWithEllipsis(measure, "Årsredovisning", wide), "Årsred...");
  EXPECT_EQ(FitTextWithEllipsis(measure, "abcdefghij", wide), "abcdef...");  // 100 is not smaller than 100
  EXPECT_EQ(FitTextWithEllipsis(measure, "kort\r\nen mycket lång rad", wide), "kort\r\nen myc...");
  EXPECT_EQ(FitTextWithEllipsis(measure, "", RECT{0, 0, 0, 0}), "");
  EXPECT_EQ(FitTextWithEllipsis(measure, "abc", RECT{10, 0, 40, 10}), "");  // not even "..." fits
  EXPECT_EQ(FitTextWithEllipsis(measure, "abc", RECT{10, 0, 41, 10}), "abc");
}
