// The markup drawer on a recording device context: every drawn run with the font and colour it was drawn in,
// the underline bars of access keys, and malformed markup that must always end.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/markup/markupdraw.h"
#include "platform/base/codepage.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"

namespace {

// One text record as drawn: its 8-bit text and the font and colour in force.
struct TextRun {
  std::string text;
  std::string face;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int height = 0;
  COLORREF colour = 0;
  int x = 0;
};

struct Recording {
  std::vector<TextRun> runs;
  std::vector<RECT> bars;  // filled rectangles: the underlines of access keys
};

class RecordReader {
 public:
  static int Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    reinterpret_cast<RecordReader*>(data)->Read(reinterpret_cast<const uint8_t*>(record), record->iType);
    return 1;
  }
  Recording recording;

 private:
  template <typename T>
  static T As(const uint8_t* bytes) {
    T value;
    std::memcpy(static_cast<void*>(&value), bytes, sizeof value);
    return value;
  }

  void Read(const uint8_t* bytes, DWORD type) {
    switch (type) {
      case EMR_EXTCREATEFONTINDIRECTW: {
        const auto record = As<EMREXTCREATEFONTINDIRECTW>(bytes);
        fonts_[record.ihFont] = record.elfLogFont;
        break;
      }
      case EMR_SELECTOBJECT: {
        const DWORD index = As<EMRVALUE>(bytes).value;
        if (fonts_.count(index)) font_ = fonts_[index];
        break;
      }
      case EMR_SETTEXTCOLOR: colour_ = As<EMRVALUE>(bytes).value; break;
      case EMR_EXTTEXTOUTW: ReadText(bytes); break;
      case EMR_BITBLT: {
        const auto record = As<EMRBITBLT>(bytes);
        recording.bars.push_back(
            RECT{record.xDest, record.yDest, record.xDest + record.cxDest, record.yDest + record.cyDest});
        break;
      }
      default: break;
    }
  }

  void ReadText(const uint8_t* bytes) {
    const auto record = As<EMREXTTEXTOUTW>(bytes);
    TextRun run;
    for (DWORD i = 0; i < record.emrtext.nChars; ++i) {
      char16_t c;
      std::memcpy(&c, bytes + record.emrtext.offString + i * 2, 2);
      run.text.push_back(char(UnicodeToCp1252(c)));
    }
    for (const char16_t c : font_.lfFaceName)
      if (c) run.face.push_back(char(c));
      else break;
    run.bold = font_.lfWeight >= 700;
    run.italic = font_.lfItalic != 0;
    run.underline = font_.lfUnderline != 0;
    run.height = font_.lfHeight;
    run.colour = colour_;
    run.x = record.emrtext.ptlReference.x;
    recording.runs.push_back(run);
  }

  std::map<DWORD, LOGFONTW> fonts_;
  LOGFONTW font_{};
  COLORREF colour_ = 0;
};

constexpr COLORREF kBaseColour = RGB(10, 20, 30);
constexpr int kBaseHeight = -12;

class MarkupRecordTest : public ::testing::Test {
 protected:
  MarkupRecordTest() { font_ = CreateFontA(kBaseHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"); }
  ~MarkupRecordTest() override { DeleteObject(font_); }

  // Draws the markup on a recording context in the base font and colour and reads the records back.
  Recording Record(const char* markup, bool redSymbols = false, RECT rect = RECT{0, 0, 400, 200},
                   UINT format = DT_WORDBREAK) {
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    SelectObject(recorder, font_);
    SetTextColor(recorder, kBaseColour);
    CPDrawText drawer;
    drawer.Draw(nullptr, recorder, markup, -1, &rect, format, &actions_, redSymbols);
    logPixelsY_ = GetDeviceCaps(recorder, LOGPIXELSY);
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    RecordReader reader;
    EnumEnhMetaFile(nullptr, metafile, &RecordReader::Collect, reinterpret_cast<LPARAM>(&reader), nullptr);
    DeleteEnhMetaFile(metafile);
    return reader.recording;
  }
  int PointsToHeight(int points) const { return -MulDiv(points, logPixelsY_, 72); }
  int Extent(const char* text) {
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    SelectObject(recorder, font_);
    SIZE size{};
    GetTextExtentPoint32A(recorder, text, int(std::strlen(text)), &size);
    DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
    return size.cx;
  }

  HFONT font_ = nullptr;
  int logPixelsY_ = 96;
  CTextActionArray actions_;
};

struct Expected {
  const char* text;
  const char* face;
  bool bold, italic, underline;
  COLORREF colour;
};

void ExpectRuns(const Recording& recording, std::initializer_list<Expected> expected) {
  ASSERT_EQ(recording.runs.size(), expected.size());
  size_t i = 0;
  for (const Expected& e : expected) {
    const auto& run = recording.runs[i++];
    SCOPED_TRACE(run.text);
    EXPECT_EQ(run.text, e.text);
    EXPECT_EQ(run.face, e.face);
    EXPECT_EQ(run.bold, e.bold);
    EXPECT_EQ(run.italic, e.italic);
    EXPECT_EQ(run.underline, e.underline);
    EXPECT_EQ(run.colour, e.colour);
  }
}

TEST_F(MarkupRecordTest, NestedSegmentsAddToTheEnclosingStyleWhichReturnsAfterThem) {
  ExpectRuns(Record("{b:{i:x}y}z"), {{"x", "Arial", true, true, false, kBaseColour},
                                     {"y", "Arial", true, false, false, kBaseColour},
                                     {"z", "Arial", false, false, false, kBaseColour}});
  ExpectRuns(Record("{u:{cR:a{b:b}}c}d"), {{"a", "Arial", false, false, true, 0x0000FF},
                                           {"b", "Arial", true, false, true, 0x0000FF},
                                           {"c", "Arial", false, false, true, kBaseColour},
                                           {"d", "Arial", false, false, false, kBaseColour}});
}

TEST_F(MarkupRecordTest, ColourLettersAndTheUnknownLetter) {
  ExpectRuns(Record("{cA:a}{cE:e}{cY:y}{qh:q}{cZ:z}{qx:w}"),
             {{"a", "Arial", false, false, false, 0xC00000},
              {"e", "Arial", false, false, false, 0x008000},
              {"y", "Arial", false, false, false, 0x80FFFF},
              {"q", "Arial", false, false, false, 0x404040},
              {"z", "Arial", false, false, false, kBaseColour},  // Z is read as an ignored tag letter
              {"w", "Arial", false, false, false, kBaseColour}});
  // The looks of actions: the letter after "P" is read again and makes the action.
  EXPECT_TRUE(Record("{PB:b}{PH:h}{PL:l}{PX:x}").runs.size() == 1);
  struct Look {
    char kind;
    bool underline;
    COLORREF colour;
  };
  const Look looks[] = {{'B', true, 0xC00000}, {'H', false, 0x00A400}, {'L', true, 0xFF0000}};
  ASSERT_EQ(actions_.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(actions_[i].kind, looks[i].kind);
    EXPECT_EQ(actions_[i].font.lfUnderline != 0, looks[i].underline);
    EXPECT_EQ(actions_[i].colour, looks[i].colour);
  }
}

TEST_F(MarkupRecordTest, FontCodesSetFaceAndSizeAndAnUnknownCodeKeepsTheFont) {
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  const Recording fonts = Record("{b:{fss14:a}}{fc:c}{fVD10:v}{fs:t}{fxx12:k}");
  ExpectRuns(fonts, {{"a", "Arial", true, false, false, windowText},
                     {"c", "Courier", false, false, false, windowText},
                     {"v", "Verdana", false, false, false, windowText},
                     {"t", "Times", false, false, false, windowText},
                     {"k", "Arial", false, false, false, kBaseColour}});
  EXPECT_EQ(fonts.runs[0].height, PointsToHeight(14));
  EXPECT_EQ(fonts.runs[1].height, PointsToHeight(8));  // no size: 8 points
  EXPECT_EQ(fonts.runs[2].height, PointsToHeight(10));
  EXPECT_EQ(fonts.runs[4].height, kBaseHeight);

  const Recording presets = Record("{fH:stor}{fh:liten}");
  ExpectRuns(presets, {{"stor", "Arial", false, false, false, windowText},
                       {"liten", "Courier", false, false, false, 0xFF0000}});
  EXPECT_EQ(presets.runs[0].height, PointsToHeight(20));
  EXPECT_EQ(presets.runs[1].height, PointsToHeight(5));
}

TEST_F(MarkupRecordTest, MarlettGlyphsInTheWindowTextColourOrRedAndNeverUnderlined) {
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  ExpectRuns(Record("{u:{fm11:4}} Rubrik"), {{"4", "Marlett", false, false, false, windowText},
                                            {" Rubrik", "Arial", false, false, false, kBaseColour}});
  EXPECT_EQ(Record("{fm11:6}").runs.at(0).height, PointsToHeight(11));
  ExpectRuns(Record("{fm11:6}", true), {{"6", "Marlett", false, false, false, 0x0000FF}});
  // Red symbols are for Marlett only.
  ExpectRuns(Record("{fss:a}", true), {{"a", "Arial", false, false, false, windowText}});
}

TEST_F(MarkupRecordTest, ActionSegmentsAreNotDrawnAndATwoLineLinkIsOneAction) {
  const Recording recording =
      Record("Se {L<https>exempel.se/a\x01" "b:rad ett\nrad tv\xE5} och {B17:{b:Ok}} {H(hj\xE4lp.hlp)42:Hj\xE4lp}");
  std::string drawn;
  for (const auto& run : recording.runs) drawn += run.text;
  EXPECT_EQ(drawn, "Se  och  ");
  ASSERT_EQ(actions_.size(), 3u);
  EXPECT_EQ(actions_[0].kind, 'L');
  EXPECT_EQ(actions_[0].argument, "<https>exempel.se/a\x01" "b");
  EXPECT_EQ(actions_[0].text, "rad ett\nrad tv\xE5");
  EXPECT_EQ(actions_[0].rect.left, Extent("Se "));
  EXPECT_EQ(actions_[0].rect.right - actions_[0].rect.left, Extent("rad ett"));
  EXPECT_EQ(actions_[1].kind, 'B');
  EXPECT_EQ(actions_[1].argument, "17");
  EXPECT_EQ(actions_[1].text, "{b:Ok}");
  EXPECT_EQ(actions_[2].kind, 'H');
  EXPECT_EQ(actions_[2].helpFile, "hj\xE4lp.hlp");
  EXPECT_EQ(actions_[2].argument, "42");
}

TEST_F(MarkupRecordTest, AccessKeysAreUnderlinedUnderTheirLetterAndDoubledAmpersandsAreLiteral) {
  const Recording key = Record("&Spara");
  ExpectRuns(key, {{"Spara", "Arial", false, false, false, kBaseColour}});
  ASSERT_EQ(key.bars.size(), 1u);
  EXPECT_EQ(key.bars[0].left, 0);
  EXPECT_EQ(key.bars[0].right, Extent("S"));

  const Recording inBold = Record("Tryck {b:p\xE5 &Fet}");
  ASSERT_EQ(inBold.runs.size(), 2u);
  EXPECT_EQ(inBold.runs[1].text, "p\xE5 Fet");
  ASSERT_EQ(inBold.bars.size(), 1u);
  EXPECT_GT(inBold.bars[0].left, inBold.runs[1].x);  // under the F of the bold run

  const Recording literal = Record("a&&b");
  ExpectRuns(literal, {{"a&b", "Arial", false, false, false, kBaseColour}});
  EXPECT_TRUE(literal.bars.empty());
  EXPECT_TRUE(Record("&Spara", false, RECT{0, 0, 400, 200}, DT_WORDBREAK | DT_NOPREFIX).bars.empty());
}

// Unbalanced braces and cut-off tags are not repaired; drawing and measuring must still end, within the text,
// in wide and in too narrow rectangles.
TEST_F(MarkupRecordTest, MalformedMarkupAlwaysEnds) {
  const char* const cases[] = {
      "{",          "}",           "{{{{",        "}}}}",          "{b:",         "{b:x}}}}y",     "{:}",
      "{:",         "{L",          "{L:",         "{B:{",          "{H(",         "{H(fil",        "{H(fil:x}",
      "&",          "&{",          "{&",          "x&",            "{fm",         "{fm99999999999:4}", "{f",
      "{c",         "{q",          "{P",          "{PL",           "{b:{i:{u:}",  "{b:{i:{u:x y z}}}{",
      "\n{\r}",     "{L:\n}",      "{L:a\n",      "{B:{b:\n{i:}}", "a {L:b {c",   "{{:}}:}",       "{cR:{fm:",
  };
  const RECT rects[] = {{0, 0, 400, 200}, {0, 0, 1, 200}, {5, 5, 5, 5}};
  const UINT formats[] = {DT_WORDBREAK, DT_CALCRECT | DT_WORDBREAK, DT_SINGLELINE};
  for (const char* text : cases)
    for (const RECT& rect : rects)
      for (UINT format : formats) {
        SCOPED_TRACE(text);
        RECT inOut = rect;
        HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        SelectObject(recorder, font_);
        CPDrawText drawer;
        const int height = drawer.Draw(nullptr, recorder, text, -1, &inOut, format, &actions_, true);
        DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
        EXPECT_GE(height, 0);
        EXPECT_LT(height, 200 * 14);  // at most a line for each character and a few guard breaks
        for (const CTextAction& action : actions_) EXPECT_GE(action.rect.right, action.rect.left);
      }
}

}  // namespace
