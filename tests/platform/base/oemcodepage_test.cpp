#include "platform/base/oemcodepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ToOem(std::string text) {
  CharToOemBuffA(text.data(), text.data(), DWORD(text.size()));
  return text;
}

std::string ToAnsi(std::string text) {
  OemToCharBuffA(text.data(), text.data(), DWORD(text.size()));
  return text;
}

TEST(OemCodePage, ConvertsSwedishLettersBothWays) {
  struct Case {
    const char* ansi;
    const char* oem;
  };
  const Case cases[] = {
      {"åäöÅÄÖ", "\x86\x84\x94\x8F\x8E\x99"},
      {"éüÉÜ", "\x82\x81\x90\x9A"},
      {"½°±µß", "\xAB\xF8\xF1\xE6\xE1"},
      {"Kassa 1910 \"x\" {y} \\z", "Kassa 1910 \"x\" {y} \\z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToOem(c.ansi), c.oem) << c.ansi;
    EXPECT_EQ(ToAnsi(c.oem), c.ansi) << c.ansi;
  }
}

TEST(OemCodePage, FitsWhatTheOtherCodePageLacks) {
  EXPECT_EQ(ToAnsi("\xC9\xCD\xBB\xBA\xB3\xC4\xB0\xE0\xE3\x9E"), "+=+||-?apP");
  EXPECT_EQ(ToOem("ÀÃõøŠ\x80\x93\x94\x96"), "AAooS?''-");
}

TEST(OemCodePage, EveryByteKeepsItsPlaceAndNoSyntaxCharacterAppears) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += char(c);
  const std::string oem = ToOem(all);
  const std::string ansi = ToAnsi(all);
  ASSERT_EQ(oem.size(), 256u);
  ASSERT_EQ(ansi.size(), 256u);
  EXPECT_EQ(oem.substr(0, 128), all.substr(0, 128));
  for (int c = 0x80; c < 256; ++c) {
    for (char special : {'"', '\\', '{', '}', ' ', '\t', '#', '\0'}) {
      EXPECT_NE(oem[c], special) << c;
      EXPECT_NE(ansi[c], special) << c;
    }
    // What the OEM code page holds comes back unchanged.
    const unsigned char back = static_cast<unsigned char>(ToAnsi(std::string(1, oem[c]))[0]);
    if (static_cast<unsigned char>(oem[c]) >= 0x80) {
      EXPECT_EQ(back, c);
    }
  }
}

TEST(OemCodePage, ZeroTerminatedFormsStopAtTheZero) {
  char text[] = "\x86r\0\x86";
  EXPECT_TRUE(OemToCharA(text, text));
  EXPECT_EQ(std::string(text, 4), std::string("år\0\x86", 4));
  char out[4] = {};
  EXPECT_TRUE(CharToOemA("ö", out));
  EXPECT_EQ(std::string(out), "\x94");
  EXPECT_FALSE(CharToOemA(nullptr, out));
}

}  // namespace
