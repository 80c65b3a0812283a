#include "framework/files/sieline.h"
#include "framework/files/sielinemasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(SieLine, MarksQuotedCharacters) {
  struct Case {
    std::string line;
    std::string marks;
  };
  const Case cases[] = {
      {"a \"b c\" d", "001111100"},
      {"\"a\\\"b\" c", "11111100"},     // an escaped quote does not end the run
      {"\\\"a\" b\"", "0001111"},        // an escaped quote does not start one
      {"\"a\\\\\"b", "111110"},          // an escaped backslash escapes nothing: the quote closes
      {"\"a\\\\\\\"b", "1111111"},       // the third backslash escapes the quote
      {"x \"open", "0011111"},           // an unclosed quote runs to the end
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string marks;
    for (char m : SieMarkQuotedChars(c.line)) marks += char('0' + m);
    EXPECT_EQ(marks, c.marks) << c.line;
  }
}

TEST(SieLine, NormalisesBlanksOutsideQuotes) {
  struct Case {
    std::string line;
    std::string normal;
  };
  const Case cases[] = {
      {"#KONTO  1910\t\"Kassa  och bank\"", "#KONTO 1910 \"Kassa  och bank\""},
      {"  \t #SRU   1910 \t 7281 \t ", "#SRU 1910 7281"},
      {"#X \"a\tb\"", "#X \"a\tb\""},
      {" { ", "{"},
      {"#X \"open  run   ", "#X \"open  run"},
      {" \t ", ""},
      {"", ""},
      // Lines are looked at eight bytes at a time: pairs and tabs across and after those steps.
      {"#ABCDEF  1234567890", "#ABCDEF 1234567890"},
      {"#ABCDEFGHIJKLMNO\tX", "#ABCDEFGHIJKLMNO X"},
      {"#ABCDEFGHIJ  K", "#ABCDEFGHIJ K"},
      {"#ABCDEFGHIJKLMNOPQRSTUVW 1 2 3", "#ABCDEFGHIJKLMNOPQRSTUVW 1 2 3"},
      {"#ABCDEF 1  2", "#ABCDEF 1 2"},
      {"#ABCDEFGH\tI", "#ABCDEFGH I"},
      {"#ABCDEFG  H", "#ABCDEFG H"},
      {"#A  B", "#A B"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    SieNormalizeBlanks(line);
    EXPECT_EQ(line, c.normal) << c.line;
  }
}

// The rule spelled out over the quote marks: tabs outside quotes become blanks, leading blanks go, of two blanks side
// by side the first goes unless it stands inside quotes, trailing white space goes. Random lines of quotes,
// backslashes, tabs and blanks are normalised as the rule says.
TEST(SieLine, NormalisingFollowsTheRuleOverTheQuoteMarks) {
  const auto byTheRule = [](std::string line) {
    const std::vector<char> marks = SieMarkQuotedChars(line);
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '\t' && marks[i] == 0) line[i] = ' ';
    std::string normal;
    size_t i = line.find_first_not_of(' ');
    for (; i < line.size(); ++i)
      if (!(line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ' && marks[i] != 1)) normal += line[i];
    SieTrimTrailingSpace(normal);
    return normal;
  };
  std::mt19937 random(2718);
  constexpr char kAlphabet[] = "\"\\\t  ab{}";
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    for (size_t length = random() % 40; length-- > 0;) line += kAlphabet[random() % (sizeof kAlphabet - 1)];
    std::string normal = line;
    SieNormalizeBlanks(normal);
    ASSERT_EQ(normal, byTheRule(line)) << line;
  }
}

TEST(SieLine, SplitsFieldsWithQuotesAndGroups) {
  struct Case {
    std::string line;
    int n;
    std::string field;
  };
  const Case cases[] = {
      {"#KONTO 1910 \"Kassa  och bank\"", 0, "#KONTO"},
      {"#KONTO 1910 \"Kassa  och bank\"", 1, "1910"},
      {"#KONTO 1910 \"Kassa  och bank\"", 2, "Kassa  och bank"},
      {"#KONTO 1910 \"Kassa  och bank\"", 3, ""},
      {"#KONTO 1910", -4, "#KONTO"},
      {"#TRANS 3010 {1 \"7\"} -1500.00", 2, "1 \"7\""},
      {"#TRANS 3010 {1 \"7\"} -1500.00", 3, "-1500.00"},
      {"#TRANS 3010 {1 \"a}b\"} 5", 2, "1 \"a}b\""},
      {"#TRANS 3010 {1 \"a}b\"} 5", 3, "5"},
      {"#TRANS 3010 {} 5", 2, ""},
      {"#TRANS 3010 {} 5", 3, "5"},
      {"#TRANS 3010 {1 2 5", 2, ""},                  // an unclosed group is empty
      {"#TRANS 3010 {1 2 5", 3, ""},                  // and so is every later field
      {"#X \"a\\\" b\" c", 1, "a\\\" b"},             // the escape stays in the text
      {"#X \"a\\\" c", 1, "\"a\\\" c"},               // a backslash before the closing quote keeps it open
      {"#X \"a\\\\\" c", 1, "a\\\\"},                   // two are an escaped backslash before the quote
      {"#PSALDO 0 202301 3010 {\"1\" \"Nord\" \"7\" \"101\"} 5", 4, "\"1\" \"Nord\" \"7\" \"101\""},  // quoted items
      {"#PSALDO 0 202301 3010 {\"1\" \"Nord\"} 5", 5, "5"},
      {"#PSALDO 0 202301 3010 { } 5", 4, ""},     // a group of blanks is an empty object list
      {"#PSALDO 0 202301 3010 { } 5", 5, "5"},
      {"#X \"1 N { \" y", 2, "y"},                    // a brace inside quotes opens no group
      {"#X \"a {b}\" c", 1, "a {b}"},
      {"#X \"\" 5", 1, ""},
      {"#X \"\" 5", 2, "5"},
      {"#X \" 5", 1, "\" 5"},
      {"#X \"", 1, ""},                               // a single quote is an empty text
      {"#X {a}b c", 2, "b"},                           // text right after a group is the next field
      {"#X {a} b", 2, "b"},
      {"{", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SieGetField(c.line, c.n), c.field) << c.line << " / " << c.n;
  EXPECT_EQ(SieSplitField("a;\"b;c\";d", 2, ';'), "d");

  // Split once, the line gives every field as the one-field calls give it, in any order of asking.
  CSieFields fields;
  for (const Case& c : cases) {
    fields.Split(c.line);
    for (int n = 8; n >= -1; --n) {
      EXPECT_EQ(fields.Field(n), SieGetField(c.line, n)) << c.line << " / " << n;
      EXPECT_EQ(fields.FieldText(n), SieGetFieldText(c.line, n)) << c.line << " / " << n;
      EXPECT_EQ(fields.Raw(n), SieSplitField(c.line, n, ' ')) << c.line << " / " << n;
    }
    EXPECT_EQ(fields.Field(c.n), c.field) << c.line << " / " << c.n;
  }
  fields.Split("a;\"b;c\";d", ';');
  EXPECT_EQ(fields.Count(), 3);
  EXPECT_EQ(fields.Raw(1), "\"b;c\"");
}

// The fields as the quote marks alone give them: a field ends at the first blank marked 0, a group that begins
// with a brace marked 0 at the first "}" marked 0.
std::vector<std::string> SielineFieldsByMarks(const std::string& line) {
  const std::vector<char> marks = SieMarkQuotedChars(line);
  const auto next = [&](size_t from, char target) {
    for (size_t i = from; i < line.size(); ++i)
      if (line[i] == target && marks[i] == 0) return i;
    return line.size();
  };
  std::vector<std::string> fields;
  for (size_t pos = 0;;) {
    if (pos < line.size() && line[pos] == '{' && marks[pos] == 0) {
      const size_t close = next(pos + 1, '}');
      if (close == line.size()) {
        fields.emplace_back();  // a group that is not closed is empty and ends the fields
        return fields;
      }
      fields.push_back(line.substr(pos + 1, close - pos - 1));
      pos = close + 1 < line.size() && line[close + 1] == ' ' ? close + 2 : close + 1;
      if (pos >= line.size()) return fields;
      continue;
    }
    const size_t end = next(pos, ' ');
    fields.push_back(line.substr(pos, end - pos));
    if (end == line.size()) return fields;
    pos = end + 1;
  }
}

TEST(SieLine, SplitsLongLinesAsTheirQuoteMarksSay) {
  const std::string lines[] = {
      "#TRANS 1930 {1 \"Avdelning 10\" 6 \"P001\"} -1500.00 20240105 \"Faktura 18 från \\\"Öst & Väst\\\"\"",
      "#VER A 123 20240105 \"Text med \\\\\" 20240110",
      "#X \"12345678\\\" 9\" y z",
      "#ABCDEFGHIJKLMNOPQRSTUVWXYZ {abcdefgh\"}\" ijklmnop} zz",
      "#X \\ a \\\\ b",
      "#OBJEKT 1 \"10\" \"Avdelning 1\"",
      "#PSALDO 0 202401 1023 {} 357.19",
      "#ABCDEFG {\"1\" \"2\"}{3} \"",
      "#ABCDEFGHIJKL {open \"}\" group",
  };
  CSieFields fields;
  for (const std::string& line : lines) {
    fields.Split(line);
    std::vector<std::string> split;
    for (int n = 0; n < fields.Count(); ++n) split.emplace_back(fields.Raw(n));
    EXPECT_EQ(split, SielineFieldsByMarks(line)) << line;
  }
}

TEST(SieLine, ReadsAmountsAsSieWritesThem) {
  struct Case {
    const char* text;
    SieAmountParse parse;
    int64_t hundredths;  // when not damaged
  };
  const Case cases[] = {
      {"1234.50", SieAmountParse::exact, 123450},
      {"-1234.5", SieAmountParse::exact, -123450},
      {"0", SieAmountParse::exact, 0},
      {"1000", SieAmountParse::exact, 100000},
      {".5", SieAmountParse::exact, 50},
      {"7.", SieAmountParse::exact, 700},
      {"12.340", SieAmountParse::exact, 1234},           // a zero third decimal changes nothing
      {"12.345", SieAmountParse::rounded, 1235},         // half away from zero
      {"-12.345", SieAmountParse::rounded, -1235},
      {"12.3449", SieAmountParse::rounded, 1234},
      {"0.0049999999", SieAmountParse::rounded, 0},
      {"12345678.90", SieAmountParse::exact, 1234567890},     // the most whole digits read in one step
      {"-123456789.5", SieAmountParse::exact, -12345678950},  // and one more
      {"-12345678", SieAmountParse::exact, -1234567800},
      {"-12345678.5", SieAmountParse::exact, -1234567850},
      {"1.2345678901234", SieAmountParse::rounded, 123},
      {"0000000000001.25", SieAmountParse::exact, 125},
      {"-.5", SieAmountParse::exact, -50},
      {"1234,50", SieAmountParse::damaged, 0},           // a comma is no decimal point here
      {"1,234.50", SieAmountParse::damaged, 0},          // nor a thousands separator
      {"1 234.50", SieAmountParse::damaged, 0},
      {"12.34.5", SieAmountParse::damaged, 0},
      {"1..2", SieAmountParse::damaged, 0},
      {"1-2", SieAmountParse::damaged, 0},
      {"--1", SieAmountParse::damaged, 0},
      {"+5", SieAmountParse::damaged, 0},
      {"-", SieAmountParse::damaged, 0},
      {".", SieAmountParse::damaged, 0},
      {"tio", SieAmountParse::damaged, 0},
      {"5e3", SieAmountParse::damaged, 0},
      {"99999999999999999999", SieAmountParse::damaged, 0},  // beyond what an amount holds
      {"999999999999.99", SieAmountParse::exact, 99999999999999},  // twelve whole digits, the most a closing holds
      {"-999999999999.994", SieAmountParse::rounded, -99999999999999},
      {"999999999999.995", SieAmountParse::tooLarge, 0},  // rounds to thirteen
      {"1000000000000", SieAmountParse::tooLarge, 0},
      {"-1000000000000.00", SieAmountParse::tooLarge, 0},
  };
  for (const Case& c : cases) {
    int64_t hundredths = -7;
    EXPECT_EQ(SieParseAmount(c.text, hundredths), c.parse) << c.text;
    if (c.parse == SieAmountParse::exact || c.parse == SieAmountParse::rounded) {
      EXPECT_EQ(hundredths, c.hundredths) << c.text;
    }
  }
}

TEST(SieLine, LooksLabelsUp) {
  struct Case {
    std::string line;
    std::string keywords;
    int index;
  };
  const Case cases[] = {
      {"#KONTO 1910 \"Kassa\"", "KONTO\tSRU\tUB", 0},
      {"#UB 0 1910 5", "KONTO\tSRU\tUB", 2},
      {"#konto 1910", "KONTO\tSRU", 0},
      {"#Sru 1910", "KONTO\tSRU", 1},
      {"#KONTO 1910", "konto\tsru", -1},
      {"#RAR 0", "TAXAR\tRARX", -1},
      {"#RAR 0", "TAXAR\tRAR", 1},
      {"#ÅR 1", "KONTO\tÅR", 1},
      {"#", "KONTO", -1},
      {"KONTO 1910", "KONTO", -1},
      {"{", "KONTO", -2},
      {"}", "KONTO", -3},
      {"{ x", "KONTO", -1},
      {"#\"KON TO\" 1", "\"KON", 0},
      {"", "KONTO", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SieGetLabelIndex(c.line, c.keywords), c.index) << c.line;
  // The list split once answers as the text does, keywords of one first letter and length told apart.
  CSieFields fields;
  for (const Case& c : cases) {
    fields.Split(c.line);
    EXPECT_EQ(fields.LabelIndex(CSieKeywords(c.keywords)), c.index) << c.line;
  }
  const CSieKeywords sameStart("RAR\tRES\tRTRANS\tR\tRES");
  for (const auto& [line, index] : std::vector<std::pair<std::string, int>>{
           {"#RES 0 3010 5", 1}, {"#RAR 0", 0}, {"#R", 3}, {"#RTRANS 1", 2}, {"#RUB 1", -1}}) {
    fields.Split(line);
    EXPECT_EQ(fields.LabelIndex(sameStart), index) << line;
  }
  // Labels of every length up to past a word, with the bytes next to 'a', 'z', 'A' and 'Z' and letters beyond ASCII,
  // answer alike with more of the line behind them (read a word at a time) and without.
  const std::string keywordText = "KONTO\tA{\t@Z[\tPBUDGETS\tPBUDGETSX\t`\tZ\t\xC5R\tK\xD6P\tAB\tABCDEFGH";
  const CSieKeywords letters(keywordText);
  for (const std::string label : {"konto", "a{", "A[", "@z[", "@Z[", "pbudgets", "PBUDGETSX", "pbudgetsx", "`", "@",
                                  "z", "{", "\xE5r", "\xC5R", "k\xF6p", "ab", "aB", "abcdefgh", "ABCDEFGHI", "A\x01"}) {
    for (const std::string tail : {"", " 1", " 1910 \"Kassa och bank\""}) {
      const std::string line = "#" + label + tail;
      fields.Split(line);
      EXPECT_EQ(fields.LabelIndex(letters), SieGetLabelIndex(line, keywordText)) << label << tail;
    }
  }
  // A list longer than the quick look-up holds is looked through whole.
  std::string many;
  for (int i = 0; i < 70; ++i) many += "K" + std::to_string(i) + "\t";
  many += "LAST";
  fields.Split("#LAST 1");
  EXPECT_EQ(fields.LabelIndex(CSieKeywords(many)), 70);
  fields.Split("#K69 1");
  EXPECT_EQ(fields.LabelIndex(CSieKeywords(many)), 69);
}

TEST(SieLine, QuotesFieldsThatNeedIt) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"Exempel AB", "\"Exempel AB\""},
      {"1910", "1910"},
      {"a\tb", "\"a\tb\""},
      {"sa \"hej\"", "\"sa \\\"hej\\\"\""},
      {"\"", "\"\\\"\""},
      {"c:\\x{y}", "c:\\x{y}"},
      {"", "\"\""},
      {"{Kassa", "\"{Kassa\""},                         // would read as a group
      {"x}", "x}"},
      {"C:\\Mina dokument\\", "\"C:\\Mina dokument\\\\\""},  // the last backslash is escaped
      {"a\\\"b c", "\"a\\\\\\\"b c\""},                 // a backslash before a quote, and the quote
      {"a\\\\b c", "\"a\\\\\\b c\""},                   // the first of two backslashes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SieQuoteField(c.text), c.written) << c.text;
    // What is written reads back as the same text.
    EXPECT_EQ(SieGetFieldText("#X " + c.written + " next", 1), c.text) << c.text;
    EXPECT_EQ(SieGetField("#X " + c.written + " next", 2), "next") << c.text;
  }
}

std::vector<std::string> SplitLines(const std::string& data, size_t blockSize) {
  size_t offset = 0;
  CSieLineSplitter splitter([&](char* buffer, size_t count) {
    const size_t n = std::min({count, blockSize, data.size() - offset});
    std::copy_n(data.data() + offset, n, buffer);
    offset += n;
    return std::ptrdiff_t(n);
  });
  std::vector<std::string> lines;
  for (std::string line; splitter.NextLine(line);) lines.push_back(line);
  return lines;
}

TEST(SieLine, SplitsLinesAsTextModeReadingDoes) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string data;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\nb\nc", Lines{"a", "b", "c"}},
      {"a\r\rb\r\n\r\n", Lines{"a\r\rb", ""}},
      {"a\nb\x1A" "c\nd\n", Lines{"a", "b"}},
      {"\x1A" "a\n", Lines{}},
      {"", Lines{}},
      {std::string("a\0b\n", 4), Lines{std::string("a\0b", 3)}},
      {std::string(70000, 'x') + "\ny", Lines{std::string(70000, 'x'), "y"}},
      // Lines ended by CR alone, as old Macintosh programs write them; a lone CR inside LF-ended data stays.
      {"#FLAGGA 0\r#SIETYP 4\r\r#UB 0 1930 5\r", Lines{"#FLAGGA 0", "#SIETYP 4", "", "#UB 0 1930 5"}},
      {"a\rb", Lines{"a", "b"}},
      {"a\r" + std::string(5000, 'x') + "\rb\r", Lines{"a", std::string(5000, 'x'), "b"}},
      {"a\rb\r" + std::string(3000, 'x') + "\nc\n", Lines{"a\rb\r" + std::string(3000, 'x'), "c"}},
      {"a\rb\x1A" "c\rd\r", Lines{"a", "b"}},
  };
  for (const Case& c : cases)
    for (size_t block : {size_t(1), size_t(3), size_t(1) << 20})
      EXPECT_EQ(SplitLines(c.data, block), c.lines) << c.data.substr(0, 20) << " / " << block;
}

TEST(SieLine, ReportsAFailedRead) {
  int calls = 0;
  CSieLineSplitter splitter([&](char* buffer, size_t) -> std::ptrdiff_t {
    if (calls++ > 0) return -1;
    buffer[0] = 'a';
    return 1;
  });
  std::string line;
  EXPECT_FALSE(splitter.NextLine(line));
  EXPECT_TRUE(splitter.Failed());
}

// A file without line ends (a dump under an SIE name) of any size: the splitter reads no further than a line's
// bound past the line it refuses, names that line, and holds no more than that bound's buffer, by every way in.
TEST(SieLine, ALineLongerThanTheBoundEndsTheDataAndIsNamed) {
  constexpr size_t kDumpBytes = size_t(400) << 20;
  const std::string head = "#FLAGGA 0\r\n#SIETYP 4\r\n";
  enum Way { kNextLine, kRecordLine, kRecordFields };
  for (const Way way : {kNextLine, kRecordLine, kRecordFields}) {
    SCOPED_TRACE(int(way));
    size_t offered = 0;
    CSieLineSplitter splitter([&](char* buffer, size_t count) {
      const size_t n = std::min(count, head.size() + kDumpBytes - offered);
      for (size_t i = 0; i < n; ++i, ++offered) buffer[i] = offered < head.size() ? head[offered] : char('a' + offered % 7);
      return std::ptrdiff_t(n);
    });
    std::vector<std::string> lines;
    std::string line;
    CSieFields fields;
    const auto next = [&] {
      if (way == kNextLine) return splitter.NextLine(line);
      if (way == kRecordLine) return SieReadRecordLine(splitter, SieTextEncoding::oem, line);
      const bool read = SieReadRecordLine(splitter, SieTextEncoding::oem, line, fields);
      line.assign(fields.Line());
      return read;
    };
    while (next()) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"#FLAGGA 0", "#SIETYP 4"}));
    EXPECT_TRUE(splitter.LineTooLong());
    EXPECT_FALSE(splitter.Failed());
    EXPECT_EQ(splitter.LineNumber(), 3);
    EXPECT_LE(offered, 2 * CSieLineSplitter::kLongestLine + head.size());
    EXPECT_FALSE(next()) << "the data stays ended";
  }
  // Up to the bound a line is read whole.
  const std::string longest(CSieLineSplitter::kLongestLine, 'x');
  EXPECT_EQ(SplitLines(longest + "\n#UB 0 1930 5\n", size_t(1) << 16),
            (std::vector<std::string>{longest, "#UB 0 1930 5"}));
}

// A line of many fields is split whole, its spans growing with its fields; a field of a megabyte is one span.
TEST(SieLine, SplitsLinesOfManyFieldsAndOfOneLongField) {
  std::string many = "#X";
  for (int i = 0; i < 100000; ++i) many += " " + std::to_string(i);
  const std::string grouped = "#X {" + std::string(1000, ' ') + "a} " + std::string(900000, 'y') + " \"q\"";
  for (const bool oneWalk : {false, true}) {
    SCOPED_TRACE(oneWalk);
    CSieFields fields;
    std::string line = many;
    oneWalk ? fields.SplitInOneWalk(line) : fields.Split(line);
    ASSERT_EQ(fields.Count(), 100001);
    EXPECT_EQ(fields.Field(1), "0");
    EXPECT_EQ(fields.Field(100000), "99999");
    line = grouped;
    oneWalk ? fields.SplitInOneWalk(line) : fields.Split(line);
    ASSERT_EQ(fields.Count(), 4);
    EXPECT_EQ(fields.Field(2).size(), size_t(900000));
    EXPECT_EQ(fields.Field(3), "q");
  }
}

// Whether the data ended inside its last line: a last line without a line end may have been cut.
TEST(SieLine, TellsADataThatEndsInsideItsLastLine) {
  const std::pair<std::string, bool> cases[] = {
      {"#RES 0 7010 600000\r\n", false}, {"#RES 0 7010 600", true},     {"#UB 0 1930 5\n#RES 0 7010 600", true},
      {"#RES 0 7010 600\x1A", false},      {"#RES 0 7010 600\r", false}, {"", false},
      {"#UB 0 1930 5\r#RES 0 7010 600", true},
      {"#RES 0 7010 600\n   ", true},
  };
  for (const auto& [data, inside] : cases) {
    for (const size_t block : {size_t(1), size_t(5), size_t(1) << 20}) {
      size_t offset = 0;
      CSieLineSplitter splitter([&](char* buffer, size_t count) {
        const size_t n = std::min({count, block, data.size() - offset});
        std::copy_n(data.data() + offset, n, buffer);
        offset += n;
        return std::ptrdiff_t(n);
      });
      std::string line;
      while (splitter.NextLine(line)) {
      }
      EXPECT_EQ(splitter.EndedInsideLine(), inside) << data << " / " << block;
    }
  }
}

// Each line of the data with its fields as (field as it stands, field as read), from a splitter over the data.
using SielineFieldList = std::vector<std::pair<std::string, std::string>>;
using SielineReadLines = std::vector<std::pair<std::string, SielineFieldList>>;

// The fields, and the label as a list split once finds it.
SielineFieldList SielineFieldsOf(const CSieFields& fields) {
  static const CSieKeywords keywords("X\tTRANS\tVER\tLEADING\tK\x8e\tA");
  SielineFieldList list;
  for (int n = 0; n < fields.Count(); ++n) list.emplace_back(fields.Raw(n), fields.Field(n));
  list.emplace_back("label", std::to_string(fields.LabelIndex(keywords)));
  return list;
}

// oneWalk: the read that splits as it goes; otherwise each line read, then split on its own. Each read hands over
// block bytes at most.
SielineReadLines SielineReadAll(const std::string& data, SieTextEncoding encoding, bool oneWalk, size_t block = 7) {
  size_t offset = 0;
  CSieLineSplitter splitter([&](char* buffer, size_t count) {
    const size_t n = std::min({count, block, data.size() - offset});
    std::copy_n(data.data() + offset, n, buffer);
    offset += n;
    return std::ptrdiff_t(n);
  });
  SielineReadLines lines;
  std::string line;
  CSieFields fields;
  while (oneWalk ? SieReadRecordLine(splitter, encoding, line, fields) : SieReadRecordLine(splitter, encoding, line)) {
    if (!oneWalk) fields.Split(line);
    lines.emplace_back(oneWalk ? std::string(fields.Line()) : line, SielineFieldsOf(fields));
  }
  return lines;
}

TEST(SieLine, SplitsInTheReadingWalkAsTheGeneralSplitDoes) {
  // Borders of the sixteen-byte steps fall inside quotes, groups and blank pairs; lines of every kind follow each
  // other, so that nothing of one line's walk reaches the next.
  std::string data =
      "#TRANS 4001 {1 \"30\" 6 \"P004\"} 15609.70 20240202 \"F\x94rs\x84kringspremier\" 1\r\n"
      "#VER A 1 20240202 \"Leverant\x94rsfaktura 1 \\\"Str\x94m & Co\\\"\" 20250110 \"Karin\"\n"
      "{\n}\n#TRANS 1930 {} -8345.77\n"
      "#X {a}{b} {c} {open\n#X \"0123456789abcde\" {0123456789abcd \"}\" x} y\n"
      "   #LEADING  blanks\there \"kept  inside\"   \n"
      "#X \"unclosed {quote\n#X a{b} }c {} \n#K\x8e \"\x86\x84\x94 \x8f\x8e\x99\"\n"
      "#X 0123456789abcd \"e\"\n#X 0123456789abcde {f}\n#X 0123456789abcdef\" g\"\n";
  // A backslash as the last byte of a sixteen-byte step escapes the quote that begins the next.
  data += "#X 0123456789ab\\\" c\" d\n#X 0123456789abc\\\\\" c\" d\n";
  // Runs of one to four backslashes before a quote, the run's start and the quote on either side of the 32nd,
  // 64th and 96th byte, inside and outside quotes.
  for (const size_t border : {32, 64, 96}) {
    for (size_t run = 1; run <= 4; ++run) {
      for (size_t before = border - 5; before <= border + 1; ++before) {
        for (const bool quoted : {false, true}) {
          std::string line = "#X " + std::string(before - 3, 'a');
          if (quoted) line[before - 2] = '"';
          data += line + std::string(run, '\\') + "\" b \"c d\" e\n";
        }
      }
    }
  }
  // Short lines and line ends whose last sixteen bytes reach back over blanks that were dropped or tabs made blanks.
  data += "\t{a\t\"b\t c\"}\t\"d\"\n#X  a   \"b\"\t{c  d}  e\n#TRANS\t1930\t{}\t-8345.77\t\"x\\\\\"\n";
  // Short random lines over the characters that steer the split, with letters beyond ASCII among them: two lines
  // of three as files are written (single blanks, no tab), one of them with backslashes, and one with tabs and runs
  // of blanks, which the walk normalises as it splits.
  std::mt19937 random(4711);
  constexpr char kAlphabet[] = "\"\"{}}a#\x94\xC3\xA5xyz\\\\  \t";
  constexpr size_t kLetterCounts[] = {sizeof kAlphabet - 6, sizeof kAlphabet - 4, sizeof kAlphabet - 1};
  for (int line = 0; line < 6000; ++line) {
    // Every seventh line runs past 64 bytes, some past 128.
    const size_t length = line % 7 == 6 ? 40 + random() % 120 : random() % 48;
    const size_t letters = kLetterCounts[line % 3];
    for (size_t i = 0; i < length; ++i) {
      const bool written = line % 3 != 2;
      const bool blank = written && i > 0 && data.back() != ' ' && random() % 5 == 0;
      data += blank ? ' ' : kAlphabet[random() % letters];
    }
    data += '\n';
  }
  // Lines as other programs write them: the fields of real lines between tabs and runs of blanks and tabs, in front
  // of them and behind them, so that the runs cross the sixteen-byte steps at every place.
  const char* const kFields[] = {"#TRANS", "1930", "{1 \"30\"}", "{}", "-8345.77", "\"Str\x94m  & \\\"Co\\\"\"",
                                 "\"a\tb\"", "{open", "x}", "\\", "\"\"", "0123456789abcdef"};
  constexpr const char* kRuns[] = {" ", "\t", "  ", " \t ", "\t\t", "    ", "\t   \t"};
  for (int line = 0; line < 3000; ++line) {
    if (random() % 2) data += kRuns[random() % std::size(kRuns)];
    const size_t fields = 1 + random() % 9;
    for (size_t f = 0; f < fields; ++f) {
      if (f > 0) data += kRuns[random() % std::size(kRuns)];
      data += kFields[random() % std::size(kFields)];
    }
    if (random() % 3 == 0) data += kRuns[random() % std::size(kRuns)];
    data += line % 2 ? "\r\n" : "\n";
  }
  // Each walk that this processor runs, the one for every processor among them.
  const std::vector<const SieMaskWalk*> walks = SieMaskWalksHere();
  const SieMaskWalk* const chosen = SieChosenMaskWalk();
  for (size_t walk = 0; walk < std::max<size_t>(walks.size(), 1); ++walk) {
    if (!walks.empty()) SieUseMaskWalk(walks[walk]);
    for (const SieTextEncoding encoding : {SieTextEncoding::oem, SieTextEncoding::raw, SieTextEncoding::utf8}) {
      const SielineReadLines general = SielineReadAll(data, encoding, false);
      ASSERT_GT(general.size(), size_t(8000));
      EXPECT_EQ(SielineReadAll(data, encoding, true), general) << int(encoding) << " walk " << walk;
      // Read in large blocks, most lines are found in the read buffer with their line ends.
      EXPECT_EQ(SielineReadAll(data, encoding, true, size_t(1) << 20), general) << int(encoding) << " walk " << walk;
    }
  }
  SieUseMaskWalk(chosen);
}

}  // namespace
