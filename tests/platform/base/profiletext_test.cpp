#include "platform/base/profiletext.h"

#include <gtest/gtest.h>

namespace {

const char kSample[] =
    "; settings\r\n"
    "[KAXO Fjolmar]\r\n"
    "  CacheFile = 1 \r\n"
    "Quoted=\" two words \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "\r\n"
    "[Log]\n"
    "LogFile=C:\\trace.txt\n"
    "[kaxo fjolmar]\r\n"
    "CacheFile=2\r\n";

}  // namespace

TEST(ProfileText, ReadsValuesAsThePlatformDoes) {
  const CProfileText text(kSample);
  struct Case {
    const char* section;
    const char* key;
    bool found;
    const char* value;
  } const cases[] = {
      {"KAXO Fjolmar", "CacheFile", true, "1"},  // blanks around name and value go
      {"kaxo FJOLMAR", "cachefile", true, "1"},  // names without case; the first duplicate section wins
      {"KAXO Fjolmar", "Quoted", true, " two words "},
      {"KAXO Fjolmar", "Single", true, "x"},
      {"KAXO Fjolmar", "Half", true, "\"open"},  // an unmatched quote stays
      {"KAXO Fjolmar", "Empty", true, ""},
      {"Log", "LogFile", true, "C:\\trace.txt"},  // bare LF line ends
      {"Log", "CacheFile", false, ""},
      {"Missing", "CacheFile", false, ""},
      {"KAXO Fjolmar", "; settings", false, ""},
  };
  for (const Case& c : cases) {
    std::string value;
    EXPECT_EQ(text.GetValue(c.section, c.key, value), c.found) << c.section << "/" << c.key;
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.section << "/" << c.key;
    }
  }
}

TEST(ProfileText, ListsSectionsAndKeys) {
  const CProfileText text(kSample);
  EXPECT_EQ(text.GetSectionNames(), (std::vector<std::string>{"KAXO Fjolmar", "Log", "kaxo fjolmar"}));
  EXPECT_EQ(text.GetKeyNames("kaxo fjolmar"),
            (std::vector<std::string>{"CacheFile", "Quoted", "Single", "Half", "Empty"}));
}

TEST(ProfileText, WritesKeepTheRestOfTheFile) {
  CProfileText text("; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  text.SetValue("a", "z", "3");          // new key behind the last key, before the blank line
  text.SetValue("A", "X", "10");         // replaced in place, with the caller's spelling of the key
  text.SetValue("C", "w", " padded ");   // new section at the end, after a blank line
  EXPECT_EQ(text.GetBytes(), "; top\r\n[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw= padded \r\n");
  EXPECT_TRUE(text.DeleteKey("b", "Y"));
  EXPECT_FALSE(text.DeleteKey("b", "Y"));
  EXPECT_TRUE(text.DeleteSection("a"));
  EXPECT_FALSE(text.DeleteSection("a"));
  EXPECT_EQ(text.GetBytes(), "; top\r\n[B]\r\n\r\n[C]\r\nw= padded \r\n");
}

TEST(ProfileText, EmptyTextTakesFirstSection) {
  CProfileText text;
  text.SetValue("S", "k", "v");
  EXPECT_EQ(text.GetBytes(), "[S]\r\nk=v\r\n");
}
