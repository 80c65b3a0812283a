// "@" markup as HTML: each kind of input of the conversion table.

#include "framework/print/markuphtml.h"

#include <gtest/gtest.h>

#include "framework/values/xmlwriter.h"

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

}  // namespace
