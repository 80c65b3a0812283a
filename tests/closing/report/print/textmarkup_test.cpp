// The report texts' markup to RTF and back: each code and escaped character both ways, attributes that stay on
// over a reset, tabs, line breaks, groups and words a reader drops, and damaged RTF.
#include "closing/report/print/textmarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextMarkupTest, MarkupBecomesRtf) {
  struct Case {
    const char* markup;
    const char* rtf;
  };
  const Case cases[] = {
      // A blank after a word of the markup stays text: two blanks after "\b0", one ending the word.
      {"@fFet@n och @kkursiv@n.", "{\\rtf1 \\b Fet\\b0  och \\i kursiv\\i0 .}"},
      {"a@@b", "{\\rtf1 a@b}"},
      {"@x och @", "{\\rtf1 @x och @}"},
      {"\\ {x}", "{\\rtf1 \\\\ \\{x\\}}"},
      {"@f@k@U@ubas@nrest", "{\\rtf1 \\b \\i \\ul \\super bas\\b0 \\i0 \\ul0 \\nosupersub rest}"},
      {"@nredan normal", "{\\rtf1 redan normal}"},
      {"A@v12B@v", "{\\rtf1 A\\tab B\\tab }"},
      {"Rad 1\r\nRad 2\r\n", "{\\rtf1 Rad 1\\r\\n\\par Rad 2\\r\\n\\par }"},
      {"Smörgås", "{\\rtf1 Smörgås}"},
      {"", "{\\rtf1 }"},
  };
  for (const Case& c : cases) EXPECT_STREQ(MarkupToRtf(c.markup), c.rtf) << c.markup;
  EXPECT_STREQ(MarkupToRtfBody("@fA@n"), "\\b A\\b0 ");
}

TEST(TextMarkupTest, RtfBecomesMarkup) {
  struct Case {
    const char* rtf;
    const char* markup;
  };
  const Case cases[] = {
      {"{\\rtf1 \\b Fet\\b0  och \\i kursiv\\i0 .}", "@fFet@n och @kkursiv@n."},
      // Bold and italic on, then bold off: the reset turns italic on again.
      {"{\\rtf1 \\b \\i x\\b0 y\\i0 z}", "@f@kx@n@ky@nz"},
      {"{\\rtf1 \\ul a\\ulnone b\\super c\\nosupersub d}", "@Ua@nb@uc@nd"},
      {"{\\rtf1 a@b}", "a@@b"},
      {"{\\rtf1 \\\\ \\{x\\}}", "\\ {x}"},
      {"{\\rtf1 A\\tab B}", "A     B"},
      {"{\\rtf1 Sm\\'f6rg\\'e5s}", "Smörgås"},
      // The paragraph mark is dropped; the line break the control writes after it is kept.
      {"{\\rtf1 Rad 1\\par\r\nRad 2\\par\r\n}", "Rad 1\r\nRad 2\r\n"},
      // Font and colour tables and other groups are dropped with the line break after them; unknown words too.
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
       "\\viewkind4\\uc1\\pard\\f0\\fs18 Text\\par\r\n}",
       "Text\r\n"},
      {"{\\rtf1 \\fs-20 x\\r\\n\\par y}", "xy"},
      {"{\\rtf1 a{\\*\\generator Msftedit;}b}", "ab"},
  };
  for (const Case& c : cases) EXPECT_STREQ(RtfToMarkup(c.rtf), c.markup) << c.rtf;
}

// What the markup writes comes back as it was, whenever a reader's line breaks stand after the paragraph marks.
TEST(TextMarkupTest, MarkupSurvivesTheWayThrough) {
  const char* const markups[] = {"@fFet@n och @kkursiv@n", "a@@b", "\\{}", "@f@k@U@ux@n", "@f@kx@n@ky@n",
                                 "@UUnder@n streck", "Noter@u1@n", "Rad 1\r\n@fRad 2@n\r\n"};
  for (const char* markup : markups) {
    std::string rtf = static_cast<const char*>(MarkupToRtf(markup));
    for (size_t at; (at = rtf.find("\\r\\n\\par ")) != std::string::npos;) rtf.replace(at, 9, "\\par\r\n");
    EXPECT_STREQ(RtfToMarkup(rtf.c_str()), markup) << rtf;
  }
}

TEST(TextMarkupTest, ScanningCutsTextsAndCodes) {
  const char* markup = "ab@fc@v12@@d@";
  struct Step {
    const char* text;
    bool bold, tab;
    size_t next;
  };
  const Step steps[] = {{"ab", false, false, 2}, {"", true, false, 4}, {"c", false, false, 5},
                        {"", false, true, 9}, {"@d@", false, false, 13}};
  size_t pos = 0;
  MarkupRun run;
  for (const Step& step : steps) {
    pos = ScanMarkupRun(markup, pos, run);
    EXPECT_STREQ(run.text, step.text);
    EXPECT_EQ(run.bold, step.bold);
    EXPECT_EQ(run.tab, step.tab);
    EXPECT_EQ(pos, step.next);
  }
  EXPECT_EQ(ScanMarkupRun("x@v1", 1, run), 4u) << "a tab at the end takes what is left";
}

// Damaged RTF ends without a fault: unclosed groups, a lone backslash, a broken hex escape, NUL escapes.
TEST(TextMarkupTest, DamagedRtfGivesWhatCanBeRead) {
  struct Case {
    const char* rtf;
    const char* markup;
  };
  const Case cases[] = {
      {"{\\rtf1 text", "text"}, {"{\\rtf1 {\\fonttbl", ""}, {"{\\rtf1 a\\", "a"}, {"{\\rtf1 \\'4", "'4"},
      {"{\\rtf1 x\\'00y}", "xy"}, {"}}}a", "a"}, {"", ""}, {"{\\rtf1 \\b", "@f"},
  };
  for (const Case& c : cases) EXPECT_STREQ(RtfToMarkup(c.rtf), c.markup) << c.rtf;
  EXPECT_STREQ(RtfToMarkup(nullptr), "");
  EXPECT_STREQ(MarkupToRtf(nullptr), "{\\rtf1 }");
}

}  // namespace
