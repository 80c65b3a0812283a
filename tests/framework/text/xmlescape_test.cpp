/*
 * Checks which characters become XML references, which are dropped and which pass unchanged.
 */
#include "framework/text/xmlescape.h"

#include <gtest/gtest.h>

TEST(EscapeXmlText, MarkupAndControls) {
  EXPECT_EQ(EscapeXmlText("a&b'c<d>e\"f", -1, true, false), "a&amp;b&#x27;c&lt;d&gt;e\"f");
  // Tab, line feed and carriage return become references; other controls vanish.
  EXPECT_EQ(EscapeXmlText("1\t2\n3\r4\x01\x1F" "5", -1, true, false), "1&#x9;2&#xA;3&#xD;45");
  EXPECT_EQ(EscapeXmlText("abcdef", 3, true, false), "abc");
  EXPECT_EQ(EscapeXmlText(nullptr, -1, true, false), "");
}

TEST(EscapeXmlText, ApostropheWrap) {
  // With the first flag false, an enclosing pair of apostrophes stays; a lone one is still
  // escaped.
  EXPECT_EQ(EscapeXmlText("'a<b'", -1, false, false), "'a&lt;b'");
  EXPECT_EQ(EscapeXmlText("'a<b'", -1, true, false), "&#x27;a&lt;b&#x27;");
  EXPECT_EQ(EscapeXmlText("'", -1, false, false), "&#x27;");
}

TEST(EscapeXmlText, CharactersAbove127) {
  const char* text = "\x80\x85\x93\x81\xA0\xE5\xFF";
  EXPECT_EQ(EscapeXmlText(text, -1, true, false), text);
  // 0x81 is undefined in the code page: no character, so no reference either.
  EXPECT_EQ(EscapeXmlText(text, -1, true, true), "&#x20AC;&#x2026;&#x201C; &#229;&#255;");
}
