/*
 * Checks how decimal numbers are turned into text and read back. SetText reads what a person
 * types, GetText and the Format hook write the display styles, GetFileText writes the form for
 * files, and ParseDigits accepts only a strict layout. Most of these depend on shared separators
 * that are read from the locale on first use and then kept, and on a shared default style, which
 * is why the fixture resets all three around each test. Tables write the no-break space as an
 * underscore, translated by Typed for input and by Shown for output.
 */
#include "framework/values/numtext.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/values/num.h"
#include "platform/base/locale.h"

namespace {

// The tables that use this parse mostly into a CNum2, where a valid result is a multiple of 10000,
// so -1 cannot be mistaken for a real raw value.
constexpr int64_t kNone = -1;  // marks an invalid result in the tables

// Every test starts with the separators unread, so that they come from the (Swedish default) locale.
class NumTextTest : public ::testing::Test {
 protected:
  // The reset runs on both sides of a test: before it, to ignore what earlier code has set, and
  // after it, so that replaced separators and styles do not reach tests outside this fixture.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    SetDecimalSeparator(kSeparatorUnread);
    SetThousandSeparator(kSeparatorUnread);
    SetDefaultNumberStyle(kStylePlain);
  }
};

template <class T>
T NumtextRaw(int64_t raw) {
  T n;
  n.SetRaw(raw, true, 6);
  return n;
}

// Writes the no-break space as '_' so that failures are readable.
std::string Shown(const CString& text) {
  std::string s = text.str();
  for (char& c : s) {
    if (c == kNoBreakSpace) c = '_';
  }
  return s;
}

// The reverse: '_' in a table stands for the no-break space.
std::string Typed(const char* text) {
  std::string s = text;
  for (char& c : s) {
    if (c == '_') c = kNoBreakSpace;
  }
  return s;
}

TEST_F(NumTextTest, SeparatorsFromTheLocale) {
  struct Case {
    const char* decimal;  // nullptr: the locale call fails
    const char* thousand;
    char wantDecimal;
    char wantThousand;
  };
  // The thousand separator is judged against the decimal character finally chosen, not against the
  // locale's text. In the row with ".." the decimal falls back to ',', which leaves '.' free for
  // grouping. A text that cannot be used for grouping gives the no-break space, while an empty or
  // failing one turns grouping off.
  const Case cases[] = {
      {",", "\xA0", ',', kNoBreakSpace},
      {".", ",", '.', ','},
      {",", ".", ',', '.'},
      {",", " ", ',', kNoBreakSpace},   // a blank becomes the no-break space
      {",", ",", ',', kNoBreakSpace},   // equal to the decimal character
      {",", "'", ',', '\''},
      {",", "\xB4", ',', '\xB4'},
      {",", "`", ',', '`'},
      {",", "", ',', 0},                // empty: no grouping
      {",", nullptr, ',', 0},           // failing: no grouping
      {",", "ab", ',', kNoBreakSpace},  // several characters
      {",", "x", ',', kNoBreakSpace},   // not a grouping candidate
      {"..", ".", ',', '.'},  // several characters give ','
      {"x", " ", ',', kNoBreakSpace},
      {nullptr, "", ',', 0},
  };
  for (const Case& c : cases) {
    CLocaleOverride decimal(LOCALE_SDECIMAL, c.decimal);
    CLocaleOverride thousand(LOCALE_STHOUSAND, c.thousand);
    // Marking both separators as unread makes the getters below ask the locale again, now with
    // this row's overrides in place. Without it they would return the characters kept from the
    // previous row.
    SetDecimalSeparator(kSeparatorUnread);
    SetThousandSeparator(kSeparatorUnread);
    EXPECT_EQ(GetDecimalSeparator(), c.wantDecimal) << (c.decimal ? c.decimal : "(fails)");
    EXPECT_EQ(GetThousandSeparator(), c.wantThousand) << (c.thousand ? c.thousand : "(fails)");
  }
}

TEST_F(NumTextTest, SeparatorsAreReadOnceAndCanBeReplaced) {
  EXPECT_EQ(GetDecimalSeparator(), ',');
  {
    CLocaleOverride decimal(LOCALE_SDECIMAL, ".");
    EXPECT_EQ(GetDecimalSeparator(), ',');  // already read
  }
  SetDecimalSeparator('.');
  SetThousandSeparator(',');
  // The value 1 for a separator argument stands for the program's own, so this text follows the
  // characters set just above.
  EXPECT_EQ(NumtextRaw<CNum2>(1234500000).GetText(kStyleGrouped, 1, 1), "1,234.50");
  CNum2 n;
  EXPECT_TRUE(n.SetText("1,234.5", 1, 1));
  EXPECT_EQ(n.GetRaw(), 1234500000);
}

struct ParseCase {
  const char* text;  // '_' stands for the no-break space
  // The value 1 means the program's decimal character, 0 means that none is accepted, and anything
  // else is the character itself.
  char decimal;
  // The value 1 accepts any of the usual grouping characters that is not the decimal character, 0
  // accepts none, and anything else is accepted as given.
  char grouping;
  int64_t raw;  // kNone: invalid
};

template <class T>
void ExpectParses(const ParseCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const ParseCase& c = cases[i];
    const std::string text = Typed(c.text);
    T n;
    const bool result = n.SetText(text.c_str(), c.decimal, c.grouping);
    EXPECT_EQ(result, c.raw != kNone) << "'" << c.text << "'";
    EXPECT_EQ(n.IsValid(), c.raw != kNone) << "'" << c.text << "'";
    // A refused text must also clear the number, so the raw value is checked on failure too.
    EXPECT_EQ(n.GetRaw(), c.raw == kNone ? 0 : c.raw) << "'" << c.text << "'";
  }
}

TEST_F(NumTextTest, SetTextGroupingCharacters) {
  // The same text can mean different amounts: "1.5" is 1.5 when '.' is the decimal character but
  // 15 when it is ',', because the point then counts as grouping. The literal with \xB4 is split
  // because the hex escape would otherwise take the digits after it.
  const ParseCase cases[] = {
      {"1 234,56", 1, 1, 1234560000},
      {"1_234,56", 1, 1, 1234560000},
      {"1 234_567,5", 1, 1, 1234567500000},  // blank and no-break space stand for each other
      {"1234,56", 1, 1, 1234560000},
      {"1.234,56", 1, 1, 1234560000},
      {"1'234,56", 1, 1, 1234560000},
      {"1\xB4""234,56", 1, 1, 1234560000},
      {"1`234,56", 1, 1, 1234560000},
      {"12.34.5", 1, 1, 12345000000},     // group sizes are not checked
      {"1.234 567", 1, 1, kNone},       // two different grouping characters
      {"1,234,567", 1, 1, kNone},
      {"1,5", '.', 1, 15000000},        // the comma is grouping when '.' is the decimal character
      {"1.5", '.', 1, 1500000},
      {"1.5", 1, 1, 15000000},
      {"1x234", 1, 'x', 1234000000},    // a grouping character given by the caller
      {"1x234", 1, 1, kNone},
      {"12 ", 1, 1, 12000000},
      {" ", 1, 1, 0},
      {" ", 1, 0, kNone},
      {"1 000", 1, 0, kNone},
      {"1 000", 0, 0, kNone},
      {"12,5", 0, 0, kNone},
      {"-12", 0, 0, -12000000},
  };
  ExpectParses<CNum2>(cases, std::size(cases));
}

TEST_F(NumTextTest, SetTextDecimalsSignsAndLimits) {
  // The limit of twelve whole digits applies after rounding: 999999999999,99 is accepted, but
  // 999999999999,995 would round up to a thirteenth digit and is refused. A lone sign reads as
  // zero, while a decimal character with no digit on either side is refused. A trailing blank
  // passes after whole digits, as grouping, but not after decimals.
  const ParseCase cases[] = {
      {"0,125", 1, 1, 130000},
      {"-0,125", 1, 1, -130000},
      {"0,124", 1, 1, 120000},
      {"0,1249", 1, 1, 120000},  // only the first surplus digit counts
      {"0,995", 1, 1, 1000000},
      {",5", 1, 1, 500000},
      {"5,", 1, 1, 5000000},
      {"-,5", 1, 1, -500000},
      {",", 1, 1, kNone},
      {"-,", 1, 1, kNone},
      {"-", 1, 1, 0},
      {"--5", 1, 1, kNone},
      {"+5", 1, 1, kNone},
      {"12,5 ", 1, 1, kNone},
      {"12,5x", 1, 1, kNone},
      {"12x", 1, 1, kNone},
      {"1,2,3", 1, 1, kNone},
      {"999999999999,99", 1, 1, 999999999999990000},
      {"-999999999999,994", 1, 1, -999999999999990000},
      {"-999999999999,999", 1, 1, kNone},  // rounded, a thirteenth whole digit
      {"999999999999,995", 1, 1, kNone},
      {"1000000000000", 1, 1, kNone},
      {"99999999999999999999999", 1, 1, kNone},  // beyond 64 bits
      {"1.5", ',', 0, kNone},
  };
  ExpectParses<CNum2>(cases, std::size(cases));
}

TEST_F(NumTextTest, SetTextRoundsToTheTypesDecimals) {
  const char* text = "-2,4565449";
  // Each type rounds from the typed digits, not from a result that was already rounded. Five
  // decimals give -2.45654, because the next digit is 4; starting from the six-decimal -2.456545
  // would give -2.45655.
  const int64_t expected[] = {-2000000, -2500000, -2460000, -2457000, -2456500, -2456540, -2456545};
  CNum0 n0;
  CNum1 n1;
  CNum2 n2;
  CNum3 n3;
  CNum4 n4;
  CNum5 n5;
  CNum6 n6;
  CNum* all[] = {&n0, &n1, &n2, &n3, &n4, &n5, &n6};
  for (int digits = 0; digits <= 6; ++digits) {
    EXPECT_TRUE(all[digits]->SetText(text, 1, 1));
    EXPECT_EQ(all[digits]->GetRaw(), expected[digits]) << digits;
  }
  EXPECT_TRUE(n0.SetText("2,5", 1, 1));
  EXPECT_EQ(n0.GetRaw(), 3000000);
}

// Rounding to the type's decimals must not carry an amount past the twelve whole digits that a text may hold; the
// same text fits a type that keeps more decimals.
TEST_F(NumTextTest, SetTextRefusesWhatRoundsPastTwelveWholeDigits) {
  CNum0 whole;
  EXPECT_FALSE(whole.SetText("999999999999,5", ',', 0));
  EXPECT_TRUE(whole.SetText("999999999999,4", ',', 0));
  EXPECT_EQ(whole.GetRaw(), 999999999999000000);
  CNum6 exact;
  EXPECT_TRUE(exact.SetText("999999999999.995", '.', 0));
  EXPECT_EQ(exact.GetRaw(), 999999999999995000);
}

// What the files are given: an amount a reader takes back, "#" for an invalid one and for one past the bound.
TEST_F(NumTextTest, TheFileTextIsWhatTheReaderTakesBack) {
  struct Case {
    int64_t raw;
    const char* text;
  };
  const Case cases[] = {
      {999999999999990000, "999999999999.99"}, {-999999999999990000, "-999999999999.99"},
      {1000000000000000000, "#"},              {-1000000000000000000, "#"},
      {5000000000000000000, "#"},              {1250000, "1.25"},
  };
  for (const Case& c : cases) {
    CNum2 amount;
    amount.SetRaw(c.raw, false, 2);
    EXPECT_EQ(amount.GetFileText(), c.text) << c.raw;
    CNum2 back;
    // The file text uses '.' without grouping whatever the program's separators are, so it is read
    // with exactly those arguments. The "#" rows start at 1000000000000, the first amount with
    // thirteen whole digits, and the reader must refuse the mark so that such an amount comes back
    // invalid and not as another number.
    EXPECT_EQ(back.SetText(amount.GetFileText(), '.', 0), std::string(c.text) != "#") << c.raw;
    if (back.IsValid()) {
      EXPECT_EQ(back.GetRaw(), c.raw);
    }
  }
  CNum2 invalid;
  invalid.SetInvalid();
  EXPECT_EQ(invalid.GetFileText(), "#");
  CNum2 empty;
  empty.SetNull();
  EXPECT_EQ(empty.GetFileText(), "");
}

TEST_F(NumTextTest, SetTextMissingAndEmptyTexts) {
  struct CCounting : CNum2 {
    void OnChanged() override { ++changes; }
    int changes = 0;
  } n;
  // SetRaw does not notify, so the count below covers the four calls of SetText alone.
  n.SetRaw(5000000, false, 2);
  EXPECT_TRUE(n.SetText("", 1, 1));
  EXPECT_TRUE(n.IsNull());
  EXPECT_EQ(n.GetRaw(), 0);
  EXPECT_FALSE(n.SetText(nullptr, 1, 1));
  EXPECT_FALSE(n.IsValid());
  EXPECT_FALSE(n.SetText("x", 1, 1));
  EXPECT_TRUE(n.SetText("1", 1, 1));
  EXPECT_TRUE(n.HasValue());
  EXPECT_EQ(n.changes, 4);  // every parse notifies, failed or not
}

struct TextCase {
  int64_t raw;
  int style;
  char decimal;
  // The value 0 leaves grouping to the style: style 0 then writes none and style 1 uses the
  // program's character. The value 1 asks for the program's character even in style 0, and other
  // characters are used as given.
  char grouping;
  const char* text;  // '_' stands for the no-break space
};

template <class T>
void ExpectTexts(const TextCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const TextCase& c = cases[i];
    EXPECT_EQ(Shown(NumtextRaw<T>(c.raw).GetText(c.style, c.decimal, c.grouping)), c.text)
        << c.raw << " style " << c.style << " decimals " << T::kDecimals;
  }
}

TEST_F(NumTextTest, GetTextEveryStyle) {
  // Styles 2 and 3 drop trailing zeros, style 3 with grouping. Style 5 groups and shows at least
  // two decimals, so it adds ",00" even to a CNum0. Style 9 writes digits only, ignoring both
  // separators, but keeps at least one whole digit: 0.05 becomes "005". The unlisted numbers 6, 7,
  // 8 and 42 behave as style 0.
  const TextCase num2[] = {
      {-1234567800000, 0, 1, 0, "-1234567,80"},
      {-1234567800000, 0, 1, 1, "-1_234_567,80"},
      {-1234567800000, 1, 1, 0, "-1_234_567,80"},
      {-1234567800000, 1, 1, ' ', "-1 234 567,80"},
      {-1234567800000, 2, 1, 0, "-1234567,8"},
      {-1234567800000, 3, 1, 0, "-1_234_567,8"},
      {-1234567800000, 5, 1, 0, "-1_234_567,80"},
      {-1234567800000, 6, 1, 0, "-1234567,80"},
      {-1234567800000, 7, 1, 0, "-1234567,80"},
      {-1234567800000, 8, 1, 0, "-1234567,80"},
      {-1234567800000, 42, 1, 0, "-1234567,80"},
      {-1234567800000, 9, 1, 1, "-123456780"},
      {-1234567800000, 0, '.', ',', "-1,234,567.80"},
      {5000000, 2, 1, 0, "5"},
      {5000000, 3, 1, 0, "5"},
      {5000000, 5, 1, 0, "5,00"},
      {5100000, 5, 1, 0, "5,10"},
      {123000000, 3, 1, 0, "123"},
      {1234000000, 3, 1, 0, "1_234"},
      {123456000000, 1, 1, 0, "123_456,00"},
      {12340000, 9, 1, 0, "1234"},
      {50000, 9, 1, 0, "005"},
      {50000, 1, 1, 0, "0,05"},
      {1239000, 0, 1, 0, "1,23"},   // digits beyond the type's decimals are cut, not rounded
      {-1000, 0, 1, 0, "-0,00"},    // the sign follows the raw value
      {-1000, 2, 1, 0, "-0"},
      {0, 2, 1, 0, "0"},
      {0, 5, 1, 0, "0,00"},
      {9223372036854775807, 1, 1, 0, "9_223_372_036_854,77"},
      {-9223372036854775807, 0, 0, 0, "-922337203685477"},  // no decimal character: no grouping either
  };
  ExpectTexts<CNum2>(num2, std::size(num2));
  const TextCase num0[] = {
      {5000000, 0, 1, 0, "5"},
      {5000000, 5, 1, 0, "5,00"},
      {5900000, 1, 1, 0, "5"},
      {-1234000000, 1, 1, 0, "-1_234"},
      {1234000000, 9, 1, 0, "1234"},
  };
  ExpectTexts<CNum0>(num0, std::size(num0));
  const TextCase num6[] = {
      {1, 0, 1, 0, "0,000001"},
      {1, 9, 1, 0, "0000001"},
      {1500000, 2, '.', 0, "1.5"},
      {-10000, 2, '.', 0, "-0.01"},
      {1234567890123, 5, 1, 1, "1_234_567,890123"},
  };
  ExpectTexts<CNum6>(num6, std::size(num6));
}

TEST_F(NumTextTest, GetTextStatesAndDefaultStyle) {
  CNum2 n;
  n.SetInvalid();
  EXPECT_EQ(n.GetText(0, 1, 1), "#");
  n.SetNull();
  EXPECT_EQ(n.GetText(5, 1, 1), "");
  const CNum2 value = NumtextRaw<CNum2>(1234500000);
  // kStyleDefault stands for whatever style is the current default, so the same call gives a
  // different text after the default is changed below.
  EXPECT_EQ(Shown(value.GetText(kStyleDefault, 1, 0)), "1234,50");
  SetDefaultNumberStyle(kStyleGroupedTrimmed);
  SetDefaultNumberStyle(kStyleDefault);  // ignored
  EXPECT_EQ(GetDefaultNumberStyle(), kStyleGroupedTrimmed);
  EXPECT_EQ(Shown(value.GetText(kStyleDefault, 1, 0)), "1_234,5");
}

TEST_F(NumTextTest, TextsReadBackToTheSameValue) {
  const int64_t values[] = {0, 1230000, -1230000, 999999999999990000, -999999999999990000, 10000};
  // Style 9 is left out because it writes no decimal character: 1.23 becomes "123", which SetText
  // would read as 123. The values stay within twelve whole digits and two decimals, the most that
  // SetText and a CNum2 text can carry.
  const int styles[] = {0, 1, 2, 3, 5};
  for (int64_t raw : values) {
    for (int style : styles) {
      const CString text = NumtextRaw<CNum2>(raw).GetText(style, 1, 1);
      CNum2 back;
      EXPECT_TRUE(back.SetText(text, 1, 1)) << Shown(text);
      EXPECT_EQ(back.GetRaw(), raw) << Shown(text);
    }
  }
}

TEST_F(NumTextTest, FormatHook) {
  struct Case {
    const char* spec;
    char prefix;
    int64_t raw;  // in a CNum2
    const char* text;
  };
  // With 'N' a point right after the percent sign selects '.' as the decimal character. With 'E' a
  // single such character changes nothing; two are needed, first the decimal and then the grouping
  // character, as in "%.,hE". The prefix h drops trailing zeros, and a 2 before it keeps at least
  // two decimals, so 5 prints as "5,00" instead of "5". The prefix m with 'N' gives a trimmed
  // number with '.' and no grouping, whatever the program's separators are.
  const Case cases[] = {
      {"%N", ' ', 1234567800000, "1234567,80"},
      {"%.N", ' ', 1234567800000, "1234567.80"},
      {"%,N", ' ', 1234567800000, "1234567,80"},
      {"%lN", 'l', 1234567800000, "1234567,80"},
      {"%hN", 'h', 1234567800000, "1234567,8"},
      {"%.hN", 'h', 1234567800000, "1234567.8"},
      {"%8.hN", 'h', 1234567800000, "1234567,8"},  // flags and widths select nothing
      {"%E", ' ', 1234567800000, "1_234_567,80"},
      {"%.E", ' ', 1234567800000, "1_234_567,80"},
      {"%lE", 'l', 1234567800000, "1_234_567,80"},
      {"%hE", 'h', 1234567800000, "1_234_567,8"},
      {"%2hE", 'h', 1234567800000, "1_234_567,80"},
      {"%2hE", 'h', 5000000, "5,00"},
      {"%hE", 'h', 5000000, "5"},
      {"%.hE", 'h', 1234567800000, "1_234_567,8"},
      {"%.2hE", 'h', 1234567800000, "1_234_567,80"},
      {"%.,hE", 'h', 1234567800000, "1,234,567.8"},
      {"%, hE", 'h', 1234567800000, "1 234 567,8"},
      {"%.,2hE", 'h', 1234567800000, "1,234,567.80"},
      {"%,'2hE", 'h', 1234567800000, "1'234'567,80"},
      {"%.x2hE", 'h', 1234567800000, "1_234_567.80"},  // not a grouping candidate: the program's
      {"%mN", 'm', 1234500000, "1234.5"},
      {"%mN", 'm', -10000, "-0.01"},
      {"%mN", 'm', 12000000, "12"},
      {"%mE", 'm', 12000000, "###"},
      {"%d", ' ', 12000000, "###"},
      {"%D", ' ', 12000000, "###"},
  };
  for (const Case& c : cases) {
    const int length = int(strlen(c.spec));
    const CString text = NumtextRaw<CNum2>(c.raw).Format(c.spec, length, c.spec[length - 1], c.prefix);
    EXPECT_EQ(Shown(text), c.text) << c.spec;
  }
}

TEST_F(NumTextTest, FormatHookStates) {
  struct Case {
    const char* spec;
    char prefix;
    const char* empty;
    const char* invalid;
  };
  // Only "%mN" turns a missing amount into a number, writing 0 for both states. Elsewhere an empty
  // number prints as nothing and an invalid one as "###", and a refused specification gives "###"
  // for both.
  const Case cases[] = {
      {"%mN", 'm', "0", "0"},
      {"%N", ' ', "", "###"},
      {"%hN", 'h', "", "###"},
      {"%E", ' ', "", "###"},
      {"%2hE", 'h', "", "###"},
      {"%mE", 'm', "###", "###"},
  };
  CNum2 empty, invalid;
  empty.SetNull();
  invalid.SetInvalid();
  for (const Case& c : cases) {
    const int length = int(strlen(c.spec));
    EXPECT_EQ(empty.Format(c.spec, length, c.spec[length - 1], c.prefix), c.empty) << c.spec;
    EXPECT_EQ(invalid.Format(c.spec, length, c.spec[length - 1], c.prefix), c.invalid) << c.spec;
  }
}

TEST_F(NumTextTest, ParseDigitsAcceptsOnlyTheExactLayout) {
  struct Case {
    const char* text;
    int kind;
    int64_t raw;  // into a CNum2; kNone: invalid
  };
  // Unlike SetText, this parser takes a leading plus sign and both ',' and '.' as decimal
  // character, but wants exactly the type's number of decimals. Kind 1 requires groups of three
  // with one and the same grouping character. Kind 9 has no decimal character and takes the last
  // two digits as decimals, so a CNum2 needs at least three digits: "-005" is -0.05 and "05" is
  // refused.
  const Case cases[] = {
      {"1234,50", 0, 1234500000},
      {"1234.50", 0, 1234500000},
      {"-1234,50", 0, -1234500000},
      {"+1234,50", 0, 1234500000},
      {"0,05", 0, 50000},
      {"1234,5", 0, kNone},
      {"1234,500", 0, kNone},
      {",50", 0, kNone},
      {"12-34,50", 0, kNone},
      {"--1,00", 0, kNone},
      {"1 234,50", 0, kNone},
      {"1_234_567,80", 1, 1234567800000},
      {"1.234.567,80", 1, 1234567800000},
      {"-1_234,80", 1, -1234800000},
      {"234,80", 1, 234800000},
      {"1234,80", 1, kNone},
      {"1_2345,80", 1, kNone},
      {"12_34,80", 1, kNone},
      {"1,234,50", 1, kNone},  // grouping equal to the decimal character
      {"_234,80", 1, kNone},
      {"1_234.567,80", 1, kNone},
      {"123456780", 9, 1234567800000},
      {"-005", 9, -50000},
      {"05", 9, kNone},
      {"1234,50", 9, kNone},
      {"", 0, kNone},
      {"-", 0, kNone},
  };
  for (const Case& c : cases) {
    const std::string text = Typed(c.text);
    CNum2 n;
    EXPECT_EQ(n.ParseDigits(text.c_str(), c.kind), c.raw != kNone) << c.text;
    EXPECT_EQ(n.GetRaw(), c.raw == kNone ? 0 : c.raw) << c.text;
  }
  CNum0 whole;
  // This text does not pass through Typed, so the grouping character here is a real underscore.
  EXPECT_TRUE(whole.ParseDigits("-1_234", 1));
  EXPECT_EQ(whole.GetRaw(), -1234000000);
  EXPECT_FALSE(whole.ParseDigits("1234,0", 0));
  EXPECT_FALSE(whole.ParseDigits(nullptr, 0));
}

TEST_F(NumTextTest, ParseDigitsReadsWhatGetTextWrites) {
  // The last value has thirteen whole digits, which SetText would refuse; ParseDigits reads the
  // full range. A CNum6 is used so that GetText has no decimals to cut.
  const int64_t values[] = {0, 1, -1, 123456789012345678, -9223372036854775807};
  for (int64_t raw : values) {
    const CNum6 number = NumtextRaw<CNum6>(raw);
    for (int kind : {0, 1, 9}) {
      CNum6 back;
      // The kind doubles as the style number for GetText. Grouping is requested for kind 1 alone,
      // because style 0 would also group if it were given 1, and kind 0 accepts no grouping.
      EXPECT_TRUE(back.ParseDigits(number.GetText(kind, 1, kind == 1 ? 1 : 0), kind)) << raw << " kind " << kind;
      EXPECT_EQ(back.GetRaw(), raw) << raw << " kind " << kind;
    }
  }
}

}  // namespace
