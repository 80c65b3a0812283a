// Texts cut into pieces: at a separator with empty pieces kept in their places, and into lines at each CR with one
// line feed at a line's start dropped, as captions written on Windows and on older systems hold them.

#include "closing/document/data/splittext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void ExpectPieces(const std::vector<CString>& pieces, const std::vector<const char*>& expected, const char* text) {
  ASSERT_EQ(pieces.size(), expected.size()) << text;
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_STREQ(pieces[i].c_str(), expected[i]) << text << ", piece " << i;
}

}  // namespace

TEST(SplitText, SeparatorsKeepEmptyPiecesInTheirPlaces) {
  struct Case {
    const char* text;
    char separator;
    std::vector<const char*> pieces;
  };
  const Case cases[] = {
      {"", ',', {""}},
      {"a", ',', {"a"}},
      {"a,,b", ',', {"a", "", "b"}},
      {",", ',', {"", ""}},
      {"1010 1020", ' ', {"1010", "1020"}},
  };
  for (const Case& c : cases) ExpectPieces(SplitAtSeparator(c.text, c.separator), c.pieces, c.text);
}

TEST(SplitText, LinesEndAtEachCarriageReturnAndLoseOneLeadingLineFeed) {
  struct Case {
    const char* text;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"Tillgångar", {"Tillgångar"}},
      {"Avsättningar för pensioner\r\nförpliktelser", {"Avsättningar för pensioner", "förpliktelser"}},
      {"a\rb", {"a", "b"}},
      {"a\r\n", {"a", ""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\nfirst", {"first"}},
      {"a\r\n\nb", {"a", "\nb"}},
      {"a\nb", {"a\nb"}},
  };
  for (const Case& c : cases) ExpectPieces(SplitTextLines(c.text), c.lines, c.text);
}
