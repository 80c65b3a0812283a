#include "platform/gdi/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/codepage.h"

#include "tests/platform/gdi/canvas.h"

namespace {

class SelectedFont {
 public:
  SelectedFont(HDC hdc, const char* face, int height, int weight = FW_NORMAL) : hdc_(hdc) {
    font_ = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    old_ = SelectObject(hdc, font_);
  }
  ~SelectedFont() {
    SelectObject(hdc_, old_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC hdc_;
  HFONT font_ = nullptr;
  HFONT old_ = nullptr;
};

TEXTMETRICA MetricsOf(HDC hdc) {
  TEXTMETRICA tm;
  GetTextMetricsA(hdc, &tm);
  return tm;
}

// The width DT_CALCRECT gives a line: its advances, widened by any ink that reaches past them.
int MeasuredWidthOf(HDC hdc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(hdc, text.c_str(), int(text.size()), &size);
  RECT ink{};
  GetTextInkBox(hdc, text.c_str(), int(text.size()), &ink);
  return std::max<int>(size.cx, ink.right) + std::max<int>(0, -ink.left);
}

int WidthOf(HDC hdc, const std::string& text) {
  SIZE size;
  GetTextExtentPoint32A(hdc, text.c_str(), int(text.size()), &size);
  return size.cx;
}

TEST(Text, MetricsFollowTheFontTables) {
  struct Case {
    const char* face;
    int height;
    LONG tmHeight, ascent, descent, internalLeading, averageWidth;
  };
  // The values the installed metric-compatible fonts give, the cell rounded out to whole pixels so that it holds all
  // ink; a change here changes every layout of the program.
  const Case cases[] = {
      {"Arial", -11, 13, 10, 3, 2, 6},         {"Arial", -13, 15, 12, 3, 2, 8},
      {"MS Sans Serif", -11, 13, 10, 3, 2, 6}, {"Times New Roman", -16, 19, 15, 4, 3, 9},
      {"Courier New", -13, 15, 11, 4, 2, 8},   {"Verdana", -11, 14, 11, 3, 3, 6},
      {"Arial", 16, 16, 13, 3, 2, 8},
  };
  Canvas canvas(1, 1);
  for (const Case& c : cases) {
    SelectedFont font(canvas.dc(), c.face, c.height);
    const TEXTMETRICA tm = MetricsOf(canvas.dc());
    EXPECT_EQ(tm.tmHeight, c.tmHeight) << c.face << " " << c.height;
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.face << " " << c.height;
    EXPECT_EQ(tm.tmDescent, c.descent) << c.face << " " << c.height;
    EXPECT_EQ(tm.tmInternalLeading, c.internalLeading) << c.face << " " << c.height;
    EXPECT_EQ(tm.tmAveCharWidth, c.averageWidth) << c.face << " " << c.height;
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    if (c.height < 0) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << "the em is the asked height";
    }
  }
}

TEST(Text, FaceNameAndPitchAreReportedAsAsked) {
  Canvas canvas(1, 1);
  {
    SelectedFont font(canvas.dc(), "MS Sans Serif", -11);
    char face[LF_FACESIZE];
    EXPECT_EQ(GetTextFaceA(canvas.dc(), LF_FACESIZE, face), 13);
    EXPECT_STREQ(face, "MS Sans Serif");
    EXPECT_TRUE(MetricsOf(canvas.dc()).tmPitchAndFamily & TMPF_FIXED_PITCH);  // set for variable pitch
    EXPECT_LT(WidthOf(canvas.dc(), "i"), WidthOf(canvas.dc(), "W"));
  }
  SelectedFont font(canvas.dc(), "Courier New", -13);
  EXPECT_FALSE(MetricsOf(canvas.dc()).tmPitchAndFamily & TMPF_FIXED_PITCH);
  EXPECT_EQ(WidthOf(canvas.dc(), "iiii"), WidthOf(canvas.dc(), "WWWW"));
}

TEST(Text, ExtentsAddUpWholePixelAdvances) {
  Canvas canvas(1, 1);
  SelectedFont font(canvas.dc(), "Arial", -13);
  const std::string text = "Summa kr";
  int sum = 0;
  for (char c : text) sum += WidthOf(canvas.dc(), std::string(1, c));
  EXPECT_EQ(WidthOf(canvas.dc(), text), sum);
  int widths[3] = {};
  EXPECT_TRUE(GetCharWidth32A(canvas.dc(), 'S', 'U', widths));
  EXPECT_EQ(widths[0], WidthOf(canvas.dc(), "S"));
  int fit = 0;
  int extents[8] = {};
  SIZE size;
  GetTextExtentExPointA(canvas.dc(), text.c_str(), int(text.size()), WidthOf(canvas.dc(), "Summ"), &fit, extents, &size);
  EXPECT_EQ(fit, 4);
  EXPECT_EQ(extents[3], WidthOf(canvas.dc(), "Summ"));
  EXPECT_EQ(size.cx, sum);
}

TEST(Text, MetricsInTwipsAreTheDeviceMetricsScaled) {
  Canvas canvas(1, 1);
  SelectedFont pixels(canvas.dc(), "Arial", -13);
  const TEXTMETRICA device = MetricsOf(canvas.dc());
  const int width = WidthOf(canvas.dc(), "Bokslut");
  SetMapMode(canvas.dc(), MM_TWIPS);
  SelectedFont twips(canvas.dc(), "Arial", -195);  // 13 pixels at 96 dots per inch
  const TEXTMETRICA logical = MetricsOf(canvas.dc());
  EXPECT_EQ(logical.tmHeight, device.tmHeight * 15);
  EXPECT_EQ(logical.tmAscent, device.tmAscent * 15);
  EXPECT_EQ(WidthOf(canvas.dc(), "Bokslut"), width * 15);
}

TEST(Text, AccentedLettersDrawTheirOwnGlyphs) {
  // The accented letter is its base letter with a mark above the x-height: the same ink below it, more above.
  struct Case {
    const char* base;
    const char8_t* accentedUtf8;
  };
  const Case cases[] = {{"a", u8"å"}, {"a", u8"ä"}, {"o", u8"ö"}, {"A", u8"Å"}, {"A", u8"Ä"}, {"O", u8"Ö"}};
  for (const Case& c : cases) {
    const std::string accented = Utf8ToCp1252(reinterpret_cast<const char*>(c.accentedUtf8));
    ASSERT_EQ(accented.size(), 1u);
    Canvas plain(60, 60), marked(60, 60);
    for (Canvas* canvas : {&plain, &marked}) {
      SelectedFont font(canvas->dc(), "Arial", -40);
      const std::string& text = canvas == &plain ? std::string(c.base) : accented;
      TextOutA(canvas->dc(), 10, 10, text.c_str(), 1);
    }
    SelectedFont font(plain.dc(), "Arial", -40);
    const TEXTMETRICA tm = MetricsOf(plain.dc());
    const int baseline = 10 + tm.tmAscent;
    const bool capital = c.base[0] >= 'A' && c.base[0] <= 'Z';
    const int bodyTop = baseline - (capital ? 24 : 19);  // below the cap height or the x-height
    int bodyDifferences = 0;
    for (int y = bodyTop; y < baseline + 2; ++y)
      for (int x = 0; x < 60; ++x) bodyDifferences += plain.At(x, y) != marked.At(x, y);
    EXPECT_EQ(bodyDifferences, 0) << c.base;
    const RECT above{0, 0, 60, baseline - (capital ? 29 : 23)};  // over the letter itself
    EXPECT_FALSE(plain.HasInk(above)) << c.base;
    EXPECT_TRUE(marked.HasInk(above)) << c.base;
  }
}

TEST(Text, AlignmentPlacesTheTextAroundItsReferencePoint) {
  Canvas canvas(120, 60);
  SelectedFont font(canvas.dc(), "Arial", -20);
  SetBkMode(canvas.dc(), TRANSPARENT);
  const int width = WidthOf(canvas.dc(), "HH");
  SetTextAlign(canvas.dc(), TA_RIGHT | TA_BASELINE);
  TextOutA(canvas.dc(), 100, 40, "HH", 2);
  EXPECT_TRUE(canvas.HasInk(RECT{100 - width, 25, 100, 40}));
  EXPECT_FALSE(canvas.HasInk(RECT{100, 0, 120, 60}));
  EXPECT_FALSE(canvas.HasInk(RECT{0, 41, 120, 60}));
  EXPECT_FALSE(canvas.HasInk(RECT{0, 0, 100 - width - 1, 60}));
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
  Canvas canvas(60, 30);
  SelectedFont font(canvas.dc(), "Arial", -13);
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  TextOutA(canvas.dc(), 5, 5, "x", 1);
  const TEXTMETRICA tm = MetricsOf(canvas.dc());
  EXPECT_EQ(canvas.At(5, 5), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(5, 5 + tm.tmHeight - 1), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(5, 5 + tm.tmHeight), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(5 + WidthOf(canvas.dc(), "x"), 5), RGB(255, 255, 255));
}

// ---- DrawText ----

struct DrawTextCase {
  const char* text;
  int width;
  UINT format;
  int lines;
};

TEST(DrawText, WordBreakGivesTheSameHeightEveryRun) {
  const DrawTextCase cases[] = {
      {"Kontrollera att alla konton har en koppling till balans- eller resultatrakningen.", 160, DT_WORDBREAK, 3},
      {"Kontrollera att alla konton har en koppling till balans- eller resultatrakningen.", 1000, DT_WORDBREAK, 1},
      {"Rad ett\r\nRad tva\nRad tre", 1000, DT_WORDBREAK, 3},
      {"Rad ett\r\nRad tva", 1000, DT_SINGLELINE, 1},
      {"", 100, DT_WORDBREAK, 1},
      {"Ett_mycket_langt_ord_som_inte_ryms kort", 40, DT_WORDBREAK, 2},
  };
  Canvas canvas(400, 200);
  SelectedFont font(canvas.dc(), "MS Sans Serif", -11);
  const int lineHeight = MetricsOf(canvas.dc()).tmHeight;
  for (const DrawTextCase& c : cases) {
    int heights[2] = {};
    for (int& height : heights) {
      RECT rect{0, 0, c.width, 200};
      height = DrawTextA(canvas.dc(), c.text, -1, &rect, c.format | DT_CALCRECT);
      EXPECT_EQ(rect.bottom, height) << c.text;
    }
    EXPECT_EQ(heights[0], heights[1]) << c.text;
    EXPECT_EQ(heights[0], c.lines * lineHeight) << c.text;
    RECT drawn{0, 0, c.width, 200};
    EXPECT_EQ(DrawTextA(canvas.dc(), c.text, -1, &drawn, c.format), heights[0]) << c.text;
  }
}

TEST(DrawText, BreaksExactlyWhereTheWordsNoLongerFit) {
  Canvas canvas(400, 100);
  SelectedFont font(canvas.dc(), "Arial", -13);
  const int lineHeight = MetricsOf(canvas.dc()).tmHeight;
  const int fits = WidthOf(canvas.dc(), "Konto 1930");
  // "1930 Konto" has the same letters as "Konto 1930" and so the same width.
  RECT rect{0, 0, fits, 100};
  EXPECT_EQ(DrawTextA(canvas.dc(), "Konto 1930 Konto 1930", -1, &rect, DT_WORDBREAK | DT_CALCRECT), 2 * lineHeight);
  EXPECT_EQ(rect.right, fits);
  rect = RECT{0, 0, fits - 1, 100};
  EXPECT_EQ(DrawTextA(canvas.dc(), "Konto 1930 Konto 1930", -1, &rect, DT_WORDBREAK | DT_CALCRECT), 4 * lineHeight);
  EXPECT_EQ(rect.right, std::max(WidthOf(canvas.dc(), "Konto"), WidthOf(canvas.dc(), "1930")));
  // A single line measures its own width.
  rect = RECT{10, 10, 11, 11};
  DrawTextA(canvas.dc(), "Konto 1930", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(rect.right - rect.left, fits);
}

TEST(DrawText, PrefixesEllipsesAndAlignment) {
  Canvas canvas(300, 60);
  SelectedFont font(canvas.dc(), "Arial", -13);
  RECT rect{0, 0, 300, 60};
  DrawTextA(canvas.dc(), "&Spara && st\xE4ng", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(rect.right, MeasuredWidthOf(canvas.dc(), "Spara & st\xE4ng"));
  rect = RECT{0, 0, 300, 60};
  DrawTextA(canvas.dc(), "&Spara", -1, &rect, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(rect.right, MeasuredWidthOf(canvas.dc(), "&Spara"));

  rect = RECT{0, 0, 60, 60};
  DrawTextA(canvas.dc(), "C:\\Bokslut\\Foretaget AB\\BIN\\BlkData.bin", -1, &rect,
            DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS);
  EXPECT_LE(rect.right, 60);
  EXPECT_GT(rect.right, 0);

  // Centred on one line in the rectangle: ink on both sides of the middle, none near the edges.
  canvas.Fill(RGB(255, 255, 255));
  RECT box{0, 0, 300, 60};
  const int height = DrawTextA(canvas.dc(), "Mitt", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  const int lineHeight = MetricsOf(canvas.dc()).tmHeight;
  EXPECT_EQ(height, (60 - lineHeight) / 2 + lineHeight);
  EXPECT_TRUE(canvas.HasInk(RECT{130, 20, 150, 40}));
  EXPECT_TRUE(canvas.HasInk(RECT{150, 20, 170, 40}));
  EXPECT_FALSE(canvas.HasInk(RECT{0, 0, 100, 60}));
  EXPECT_FALSE(canvas.HasInk(RECT{0, 0, 300, (60 - lineHeight) / 2}));
}

// Text drawn into the rectangle DT_CALCRECT measured for it loses no ink: it looks the same as when drawn there
// without clipping, for descenders, the ring of an "Å", a "j" that reaches left and an ellipsis, in every face the
// program's fonts map to, upright and slanted.
TEST(DrawText, TextDrawnIntoItsMeasuredBoxKeepsAllItsInk) {
  const char* const faces[] = {"Arial", "MS Sans Serif", "Times New Roman", "Courier New", "Verdana", "Tahoma"};
  const char* const texts[] = {"\xC5g", "j\xC5g", "\x85kr"};
  for (const char* face : faces)
    for (const int height : {-11, -13, -16})
      for (const BOOL italic : {FALSE, TRUE})
        for (const char* text : texts) {
          Canvas clipped(80, 40), free(80, 40);
          HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, italic, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
          HFONT oldClipped = SelectObject(clipped.dc(), font), oldFree = SelectObject(free.dc(), font);
          RECT box{10, 10, 10, 10};
          DrawTextA(clipped.dc(), text, -1, &box, DT_SINGLELINE | DT_CALCRECT);
          RECT noClip = box;
          DrawTextA(clipped.dc(), text, -1, &box, DT_SINGLELINE);
          DrawTextA(free.dc(), text, -1, &noClip, DT_SINGLELINE | DT_NOCLIP);
          EXPECT_EQ(clipped.CountDifferences(free, 0), 0) << face << " " << height << (italic ? " italic " : " ") << text;
          SelectObject(clipped.dc(), oldClipped);
          SelectObject(free.dc(), oldFree);
          DeleteObject(font);
        }
}

TEST(DrawText, ClipsToTheRectangleUnlessTold) {
  Canvas canvas(200, 40);
  SelectedFont font(canvas.dc(), "Arial", -20);
  RECT rect{0, 0, 30, 40};
  DrawTextA(canvas.dc(), "WWWWWW", -1, &rect, DT_SINGLELINE);
  EXPECT_FALSE(canvas.HasInk(RECT{30, 0, 200, 40}));
  DrawTextA(canvas.dc(), "WWWWWW", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_TRUE(canvas.HasInk(RECT{30, 0, 200, 40}));
}

}  // namespace

namespace {

TEST(Text, EscapementTurnsTheTextAboutItsReferencePoint) {
  Canvas canvas(80, 120);
  HFONT font = CreateFontA(-20, 0, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT old = SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SIZE size;
  GetTextExtentPoint32A(canvas.dc(), "HHHH", 4, &size);
  TextOutA(canvas.dc(), 20, 100, "HHHH", 4);  // upwards from (20, 100), the tops of the letters to the left
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
  EXPECT_TRUE(canvas.HasInk(RECT{20, 100 - size.cx, 40, 100}));
  EXPECT_FALSE(canvas.HasInk(RECT{0, 0, 80, 100 - size.cx - 2}));
  EXPECT_FALSE(canvas.HasInk(RECT{0, 101, 80, 120}));
  EXPECT_FALSE(canvas.HasInk(RECT{45, 0, 80, 120}));
}

}  // namespace

namespace {

int CollectFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM lParam) {
  auto* faces = reinterpret_cast<std::vector<std::string>*>(lParam);
  faces->push_back(font->lfFaceName);
  return type == TRUETYPE_FONTTYPE && faces->size() < 100 ? 1 : 0;
}

int StopAtOnce(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM lParam) {
  ++*reinterpret_cast<int*>(lParam);
  return 0;
}

TEST(Text, FontFamiliesAreTheFacesTheSystemOffers) {
  std::vector<std::string> all, named;
  EXPECT_EQ(1, EnumFontFamiliesA(nullptr, nullptr, CollectFace, LPARAM(&all)));
  EXPECT_NE(std::find(all.begin(), all.end(), "Arial"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "Times New Roman"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "Garamond Ingen"), all.end());
  EnumFontFamiliesA(nullptr, "courier new", CollectFace, LPARAM(&named));
  EXPECT_EQ(named, std::vector<std::string>{"Courier New"});
  int calls = 0;
  EXPECT_EQ(0, EnumFontFamiliesA(nullptr, nullptr, StopAtOnce, LPARAM(&calls)));
  EXPECT_EQ(1, calls) << "an answer of 0 ends the enumeration";
}

}  // namespace
