// The RTF writer: escaping, fonts, tab stops, the page header and a whole file read back by unrtf.
#include "framework/print/rtffile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/drives.h"
#include "tests/support/rtftools.h"

namespace {

// Gives each test a scratch folder named after the process id, so test programs running side by
// side don't write over each other's out.rtf. The folder lasts for one test only, and whatever a
// test leaves in it goes with it.
class RtfFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // What the operations write into a fresh file.
  std::string Written(const std::function<void(CPRTFFile&)>& operations) {
    const std::string path = (folder_ / "out.rtf").string();
    {
      // The writer lives in a scope of its own: it is closed and gone before the file is read, so
      // no text it still holds can be missing from the result.
      CPRTFFile file;
      // modeCreate empties an existing file, which lets one test call this helper several times on
      // the same path and get only the latest output each time.
      EXPECT_TRUE(file.Open(HostPathToWindows(path), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
      operations(file);
      file.Close();
    }
    return rtftools::ReadFile(path);
  }

  std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("rtffile-" + std::to_string(::getpid()));
};

TEST_F(RtfFileTest, TextKeepsPlainLettersAndEscapesEverythingElse) {
  struct Case {
    const char* text;
    const char* written;
  };
  // An escape is the byte's value in Windows-1252 as two lower-case hex digits: å is E5 and
  // becomes \'e5. A line break inside the text becomes \par, the one that ends the text is
  // dropped, and a carriage return without its line feed is escaped as an ordinary byte. The tilde
  // is escaped too, although it is printable.
  const Case cases[] = {
      {"Az 09,.!Z", "Az 09,.!Z"},
      {"{", "\\'7b"},
      {"}\\", "\\'7d\\'5c"},
      {"å", "\\'e5"},
      {"Års äöÖ", "\\'c5rs \\'e4\\'f6\\'d6"},
      {"a\tb~", "a\\'09b\\'7e"},
      {"one\r\ntwo\r\n", "one\\par \r\ntwo"},
      {"lone\rcr", "lone\\'0dcr"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The inner check wants the answer 1 for every case, the empty text included: writing nothing
    // counts as success.
    EXPECT_EQ(Written([&](CPRTFFile& f) { EXPECT_EQ(f.WriteText(c.text), 1); }), c.written) << c.text;
  }
}

TEST_F(RtfFileTest, RawTextPassesUnchangedAndLongTextLosesNothing) {
  EXPECT_EQ(Written([](CPRTFFile& f) {
              f.rawText = true;
              f.WriteText("{\\b fet} å\r\n");
            }),
            "{\\b fet} å\r\n");
  // Longer than the writer's buffer, with escapes straddling its limit.
  std::string text, expected;
  // Each round adds two characters that come out as five bytes, x and the four of \'f6, so 300
  // characters grow to 750 bytes. A limit counted in input characters would be overrun or would
  // cut an escape in two.
  for (int i = 0; i < 150; ++i) {
    text += "xö";
    expected += "x\\'f6";
  }
  EXPECT_EQ(Written([&](CPRTFFile& f) { f.WriteText(text.c_str()); }), expected);
}

TEST_F(RtfFileTest, FormattingWrapsTheTextInOneGroup) {
  // Sizes go in as points and come out as half-points, so 10 gives \fs20. The styles get an inner
  // group that closes after the text, while the outer font group stays open, since neither a new
  // font nor a paragraph end has followed.
  EXPECT_EQ(Written([](CPRTFFile& f) {
              f.WriteFont(2, 10, true, false, true, false);
              f.WriteText("Summa");
            }),
            "{\\f2\\fs20 {\\b\\ul Summa}");
  // Index -1 and size 0 keep the face and size in force and add only styles, hence no second \f or
  // \fs. The next real font closes the group of the first before opening its own, and the
  // paragraph's end closes that one.
  EXPECT_EQ(Written([](CPRTFFile& f) {
              f.WriteFont(0, 12, false, false, false, false);
              f.WriteFont(-1, 0, false, true, false, true);
              f.WriteText("x");
              f.WriteFont(1, 9, false, false, false, false);
              f.WriteText("y");
              f.EndParagraph();
            }),
            "{\\f0\\fs24 {\\i\\strike x}}{\\f1\\fs18 y\\par }\r\n");
}

TEST_F(RtfFileTest, FontTableFamiliesGoByNameThenByCode) {
  // A known name outweighs the code: arial is swiss and Courier New modern with the same 0x30, and
  // Times New Roman is roman with the 0x20 that makes Sans swiss. Only names that aren't
  // recognised go by the code, and an unknown code gives \fnil. Entries are numbered in the order
  // they are added, which is the index WriteFont takes later.
  EXPECT_EQ(Written([](CPRTFFile& f) {
              f.AddFont("arial", 0x30);
              f.AddFont("Times New Roman", 0x20);
              f.AddFont("Courier New", 0x30);
              f.AddFont("Liberation Serif", 0x10);
              f.AddFont("Comic", 0x40);
              f.AddFont("Deco", 0x50);
              f.AddFont("Sans", 0x20);
              f.AddFont("Odd", 0x70);
            }),
            "{\\f0\\fswiss arial;}\r\n{\\f1\\froman Times New Roman;}\r\n{\\f2\\fmodern Courier New;}\r\n"
            "{\\f3\\froman Liberation Serif;}\r\n{\\f4\\fscript Comic;}\r\n{\\f5\\fdecor Deco;}\r\n"
            "{\\f6\\fswiss Sans;}\r\n{\\f7\\fnil Odd;}\r\n");
}

TEST_F(RtfFileTest, TabStopsShareOneGroupClosedWithTheParagraph) {
  EXPECT_EQ(Written([](CPRTFFile& f) {
              // The second argument picks the alignment: 1 centred (\tqc), 2 right (\tqr), 0 left
              // with no prefix. The last argument marks the final stop, which gets the space that
              // ends the control word. The second paragraph sets no stops, so it opens no group
              // and has no brace to close.
              f.WriteTabStop(4513, 1, false);
              f.WriteTabStop(9025, 2, false);
              f.WriteTabStop(900, 0, true);
              f.WriteTab();
              f.WriteText("a");
              f.EndParagraph();
              f.WriteText("b");
              f.EndParagraph();
            }),
            "{\\tqc\\tx4513\\tqr\\tx9025\\tx900 \\tab a\\par }\r\nb\\par \r\n");
}

// A break on a page that holds nothing yet (right after the header or another break) writes nothing: no empty page.
TEST_F(RtfFileTest, FirstPageBreakWritesTheHeaderSectionLaterOnesAPageBreak) {
  // Of the four breaks, the first writes the header section and the third, after the text, a
  // \page. The second and fourth meet an empty page and add nothing.
  const std::string written = Written([](CPRTFFile& f) {
    f.headerName = "Åkeri AB";
    f.headerOrgNo = "556000-1234";
    f.NewPage();
    f.NewPage();
    f.WriteText("a");
    f.NewPage();
    f.NewPage();
  });
  EXPECT_EQ(written,
            "\\sect\\sectd \\pgnrestart\\pgnstarts1{\\header\\pard\\fs22 "
            "\\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0 \\b \\'c5keri AB \\b0 \\tab\\tab "
            "{\\field{\\*\\fldinst PAGE}}\\par \r\n556000-1234\\par}\r\na\r\n\\page \r\n");
  // Without a first text there is no new section and no page number; header texts are escaped like body text.
  EXPECT_EQ(Written([](CPRTFFile& f) { f.WriteHeader("", "{x}"); }),
            "{\\header\\pard\\fs22 \\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0 \\b  \\b0 \\tab\\tab "
            "\\par \r\n\\'7bx\\'7d\\par}\r\n");
}

// The page header as a reader shows it: the company on the first line (each of its own lines kept a line), the
// organisation number on the next, and nothing in the group that is not a control word of RTF's vocabulary.
TEST_F(RtfFileTest, ThePageHeaderReadsAsItsLines) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {"Fjällbo Åkeri AB", {"Fjällbo Åkeri AB", "556677-8899"}},
      {"Fjällbo Åkeri AB\r\nFilial Umeå\r\n", {"Fjällbo Åkeri AB", "Filial Umeå", "556677-8899"}},
  };
  for (const Case& c : cases) {
    // The header texts are set before NewPage because the first page break is what writes them;
    // set later, they would miss the header.
    const std::string written = Written([&](CPRTFFile& f) {
      f.StartDocument();
      f.WritePageSetup(11906, 16838, RECT{1440, 1440, 1440, 1440});
      f.headerName = c.name;
      f.headerOrgNo = "556677-8899";
      f.NewPage();
      f.EndDocument();
    });
    EXPECT_TRUE(rtftools::BracesBalance(written));
    const size_t header = written.find("{\\header");
    ASSERT_NE(header, std::string::npos);
    // Walks every control word from the header to the end of the document. A word is its letters
    // alone, so \fs22 is looked up as fs. Escapes such as \'e4 and the \* mark have no letters and
    // give an empty word, which is why the set holds an empty text.
    for (size_t at = written.find('\\', header); at != std::string::npos; at = written.find('\\', at + 1)) {
      size_t end = at + 1;
      while (end < written.size() && std::isalpha(static_cast<unsigned char>(written[end]))) ++end;
      const std::string word = written.substr(at + 1, end - at - 1);
      static const std::set<std::string> kKnown = {"header", "pard", "fs", "ql", "ri", "tqc", "tx", "tqr",
                                                    "adjustright", "rin", "b", "tab", "field", "fldinst", "par",
                                                    "line", "sect", "sectd", "pgnrestart", "pgnstarts", ""};
      EXPECT_TRUE(kKnown.count(word)) << "\\" << word << " in " << written.substr(header);
      // Steps to the word's last letter, so the next search starts right behind it; for an empty
      // word this is the backslash itself and the search still moves on by one.
      at = end - 1;
    }
    EXPECT_EQ(written.find("\\'0d", header), std::string::npos) << "a line break went in as a control character";
    // unrtf gives the header's lines, padded by the tab stops; the page field is left out.
    std::vector<std::string> lines;
    std::istringstream text(rtftools::HeaderText(written));
    for (std::string line; std::getline(text, line);) {
      // On a line of nothing but spaces the search finds no position, and adding one wraps that to
      // 0, so the whole line is erased and then skipped below.
      line.erase(line.find_last_not_of(" \r") + 1);
      line.erase(0, line.find_first_not_of(' '));
      if (!line.empty() && line.find("###") != 0 && line.find("---") != 0) lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines) << rtftools::HeaderText(written);
  }
}

TEST_F(RtfFileTest, AWriteErrorIsAnsweredNotThrown) {
  CPRTFFile file;
  // Linux lets this device be opened but answers each write with a full-disk error, so the failure
  // comes from writing and not from Open.
  ASSERT_TRUE(file.Open(HostPathToWindows("/dev/full"), CFile::modeWrite | CFile::typeBinary));
  // The small writes may sit in no buffer at all, so every operation must answer 0 rather than throw.
  std::string big(5000, 'x');
  // The text is long enough that it has to be handed to the device during the call; a short one
  // could wait in a buffer and seem to succeed.
  EXPECT_EQ(file.WriteText(big.c_str()), 0);
  EXPECT_EQ(file.EndDocument(), 0);
  EXPECT_TRUE(file.WriteFailed()) << "the failure is kept for the caller who closes the file";
  // Abort gives up the file without reporting errors, whereas Close could throw when it tries to
  // write what is left.
  file.Abort();
}

TEST_F(RtfFileTest, AWholeDocumentReadsBackInAWordProcessorReader) {
  const std::string written = Written([](CPRTFFile& f) {
    f.StartDocument();
    // Font entries belong inside the font table that the document's start opens, so they are added
    // before the page setup. Their order makes Arial 0 and Times New Roman 1 in the WriteFont
    // calls below.
    f.AddFont("Arial", 0x20);
    f.AddFont("Times New Roman", 0x10);
    f.WritePageSetup(11906, 16838, RECT{1440, 1440, 1440, 1440});
    f.headerName = "Fjällbo AB";
    f.headerOrgNo = "556677-8899";
    f.WriteHeader("", "");
    f.NewPage();
    f.WriteFont(1, 14, true, false, false, false);
    f.WriteText("Årsredovisning {2026}");
    f.EndParagraph();
    // Measures are twips, 1440 to the inch. An A4 width of 11906 less two margins of 1440 leaves
    // 9026, so this right-aligned stop puts the amount at the right edge of the text.
    f.WriteTabStop(9025, 2, true);
    f.WriteFont(0, 10, false, false, false, false);
    f.WriteText("Kassa och bank");
    f.WriteTab();
    f.WriteText("1 234");
    f.EndParagraph();
    f.EndDocument();
  });
  EXPECT_TRUE(rtftools::BracesBalance(written));
  // Searching backwards from position 0 can match only at the very start. The code page named
  // there is what lets a reader turn \'c5 back into Å.
  EXPECT_EQ(written.rfind("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl", 0), 0u);
  EXPECT_NE(written.find("\\paperw11906\\paperh16838\\margl1440"), std::string::npos);
  const std::string text = rtftools::PlainText(written);
  EXPECT_NE(text.find("Årsredovisning {2026}"), std::string::npos) << text;
  EXPECT_NE(text.find("Kassa och bank"), std::string::npos) << text;
  const std::string header = rtftools::HeaderText(written);
  EXPECT_NE(header.find("Fjällbo AB"), std::string::npos) << header;
  EXPECT_NE(header.find("556677-8899"), std::string::npos) << header;
}

}  // namespace
