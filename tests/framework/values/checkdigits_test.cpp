#include "framework/values/checkdigits.h"

#include <gtest/gtest.h>

TEST(CheckDigits, Mod10Check) {
  struct Case {
    const char* text;
    int minDigits;
    bool passes;
  };
  const Case cases[] = {
      {"5560123456", 10, true},  {"5560123457", 10, false}, {"556012-3456", 10, true},
      {"18", 10, false},         {"18", 2, true},           {"79927398713", 1, true},
      {"79927398710", 1, false}, {"", 0, true},             {"121212-1212", 10, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Mod10Check(c.text, c.minDigits, 32767), c.passes) << c.text;
  EXPECT_FALSE(Mod10Check("5560123456", 1, 9));  // more digits than the maximum
}

TEST(CheckDigits, Mod10CheckDigit) {
  const std::pair<const char*, char> cases[] = {
      {"556012345", '6'}, {"121212121", '2'}, {"", '0'}, {"7992739871", '3'}, {"55-60 12 345", '6'}};
  for (const auto& [text, digit] : cases) {
    EXPECT_EQ(Mod10CheckDigit(text), digit) << text;
    EXPECT_TRUE(Mod10Check(CString(text) + digit, 0, 32767)) << text;
  }
  EXPECT_EQ(DigitsOnly("556012-3456 x"), "5560123456");
}

TEST(CheckDigits, Mod10String) {
  CPMod10String number;
  EXPECT_FALSE(number.IsValid());
  EXPECT_EQ(number.GetText(true), "");

  EXPECT_TRUE(number.SetText("79927398713"));
  EXPECT_TRUE(number.IsValid());
  EXPECT_EQ(number.GetText(true), "79927398713");
  EXPECT_EQ(number.GetText(false), "79927398713");

  EXPECT_FALSE(number.SetText("79927398710"));
  EXPECT_FALSE(number.IsValid());
  EXPECT_EQ(number.GetText(true), "");

  EXPECT_FALSE(number.SetText("7992-7398713"));
  EXPECT_EQ(number.GetText(false), "");

  EXPECT_TRUE(number.SetText(""));
  EXPECT_TRUE(number.IsValid());
  EXPECT_EQ(number.GetText(true), "");
}

TEST(CheckDigits, Mod10StringComparison) {
  CPMod10String a;
  CPMod10String b;
  EXPECT_FALSE(a == b);  // neither is valid
  a.SetText("79927398713");
  b.SetText("79927398713");
  EXPECT_TRUE(a == b);
  b.SetText("5560123456");
  EXPECT_TRUE(a != b);
  b.SetText("79927398710");
  a.SetText("79927398710");
  EXPECT_FALSE(a == b);  // equal texts, but not valid
}

// A derived class punctuates the digits; GetText without raw shows its form.
TEST(CheckDigits, DerivedFormattedText) {
  class CGrouped : public CPMod10String {
   public:
    CString GetFormattedText() const override { return text_.Left(6) + "-" + text_.Mid(6); }
  };
  CGrouped number;
  ASSERT_TRUE(number.SetText("5560123456"));
  EXPECT_EQ(number.GetText(false), "556012-3456");
  EXPECT_EQ(number.GetText(true), "5560123456");
}
