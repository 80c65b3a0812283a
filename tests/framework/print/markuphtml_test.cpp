// "@" markup as HTML: each kind of input of the conversion table.

#include "framework/print/markuphtml.h"

#include <gtest/gtest.h>

#include "framework/values/xmlwriter.h"
#include "platform/base/cstring.h"

namespace {

std::string Html(const char* text) {
  CPXMLWriter writer("");
  writer.Empty();
  const char* position = text;
  MarkupToHtml(position, writer);
  EXPECT_EQ(*position, '\0');
  return std::string(writer);
}

TEST(MarkupToHtmlTest, ConvertsEachKindOfInput) {
  struct Case {
    const char* markup;
    const char* html;
  };
  const Case cases[] = {
      {"a\r\nb\rc\nd@Re", "a<BR>b<BR>c<BR>d<BR>e"},
      {"R&D <x> 'y'", "R&amp;D &lt;x&gt; &#x27;y&#x27;"},
      {"@10Belopp@@", "Belopp@"},
      {"ett@ftv\xE5@ktre@nfyra", "ett<B>tv\xE5<I>tre</I></B>fyra"},
      {"@Avarning@n ok", "<FONT COLOR=\"#FF0000\">varning<FONT COLOR=\"#000000\"> ok"},
      {"@fbara fet", "<B>bara fet</B>"},
      {"a@nb", "ab"},
      {"@Lhttp://x.se/a@lL\xE4nk@n.", "<A HREF=\"http://x.se/a\" target=\"_blank\">L\xE4nk</A>."},
      {"@Lhttp://x.se@n", "<A HREF=\"http://x.se\" target=\"_blank\">http://x.se</A>"},
      {"@Lm\xE5l utan slut", "m\xE5l utan slut"},
      {"a@hb@v12c@vxd", "a b c@vxd"},
      {"@q och @", "@q och @"},
  };
  for (const Case& c : cases) EXPECT_EQ(Html(c.markup), c.html) << c.markup;
}

TEST(DecodeEntitiesTest, DecodesReferencesAndEntitiesAndCleansAsAsked) {
  struct Case {
    const char* text;
    bool lineFeeds, clean;
    const char* decoded;
  };
  const Case cases[] = {
      {"R&amp;D &LT;x&gt; &quot;", false, true, "R&D <x> &quot;"},
      {"&#65;&#x42;&#X63;&#x2e5;", false, true, "ABc\xE5"},
      {"&#6z5;", false, true, "A"},                        // other characters of a reference are skipped
      {"f\xF6re&#65 efter", false, true, "f\xF6re"},        // a reference without ";" ends the text
      {"a&#0;b", false, true, "a"},
      {"a\tb\r\nc\x01\x7F", false, true, "a b\nc"},       // the callers' way: carriage returns and controls go
      {"a\tb\r\nc", false, false, "a\tb\r\nc"},
      {"a\nb", true, false, "a\r\nb"},
      {"& och &", false, true, "& och &"},
  };
  for (const Case& c : cases) {
    CString text = c.text;
    DecodeEntities(text, c.lineFeeds, c.clean);
    EXPECT_STREQ(text, c.decoded) << c.text;
  }
}

// A marked-up text as HTML inside a CDATA section: the tags stay tags, and a missing text gives an empty section.
TEST(MarkupToHtmlTest, WritesAMarkedUpTextAsACDataElement) {
  CPXMLWriter writer("");
  writer.Empty();
  WriteMarkupCDataText(writer, "Text", "Se @fnot@n 3\r\nR&D");
  WriteMarkupCDataText(writer, "Tom", nullptr);
  EXPECT_EQ(std::string(writer), "<Text><![CDATA[Se <B>not</B> 3<BR>R&amp;D]]></Text><Tom><![CDATA[]]></Tom>");
}

}  // namespace
