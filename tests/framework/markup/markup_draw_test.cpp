// The markup drawer: styles of nested segments, action records, mnemonics, measuring and word wrapping.

#include "framework/markup/markupdraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// Measures and paints short marked-up strings and checks them against GDI's own widths for the
// same plain text in the same font. Measure only calculates and answers the height, while the
// rectangle tells the width; Paint whitens the canvas first, so ink found afterwards is from that
// call. Both pass in the same action array, and the records in it belong to the latest call.
// Action segments take up room in the layout but leave no ink, so they are checked through their
// records. The last test covers finding and removing markup without drawing.
class MarkupDrawTest : public ::testing::Test {
 protected:
  // The font stays selected in the canvas's context for the whole test. It is the font that text
  // without tags is drawn in and that Extent measures with.
  MarkupDrawTest() : canvas_(300, 120) {
    font_ = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    old_ = SelectObject(canvas_.dc(), font_);
    SetTextColor(canvas_.dc(), RGB(0, 0, 0));
  }
  // The old font is selected back first, because a font must not be deleted while a context still
  // holds it.
  ~MarkupDrawTest() override {
    SelectObject(canvas_.dc(), old_);
    DeleteObject(font_);
  }

  int Extent(const char* text) {
    SIZE size{};
    GetTextExtentPoint32A(canvas_.dc(), text, int(std::strlen(text)), &size);
    return size.cx;
  }
  // Measures text in a rectangle of the given width; answers the height, the rectangle is narrowed.
  int Measure(const char* text, RECT& rect, UINT format = DT_CALCRECT | DT_WORDBREAK) {
    // A new drawer for each call, so no style is carried from one text to the next.
    CPDrawText drawer;
    return drawer.Draw(nullptr, canvas_.dc(), text, -1, &rect, format, &actions_, false);
  }
  void Paint(const char* text) {
    canvas_.Fill(RGB(255, 255, 255));
    RECT rect{0, 0, canvas_.width(), canvas_.height()};
    CPDrawText drawer;
    drawer.Draw(nullptr, canvas_.dc(), text, -1, &rect, DT_WORDBREAK, &actions_, false);
  }
  // The differences in red, green and blue are added up and must stay below the tolerance. At 60,
  // a grey of 10, 10, 10 counts as black with its 30, while 64, 64, 64 with its 192 does not.
  int CountInk(COLORREF colour, int tolerance = 60) const {
    int count = 0;
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x) {
        const COLORREF c = canvas_.At(x, y);
        if (std::abs(GetRValue(c) - GetRValue(colour)) + std::abs(GetGValue(c) - GetGValue(colour)) +
                std::abs(GetBValue(c) - GetBValue(colour)) <
            tolerance)
          ++count;
      }
    return count;
  }

  Canvas canvas_;
  HFONT font_ = nullptr;
  HFONT old_ = nullptr;
  CTextActionArray actions_;
  // A line is six fifths of the font height of 12, in whole numbers: 72 / 5 = 14 pixels.
  static constexpr int kLine = 12 * 6 / 5;
};

TEST_F(MarkupDrawTest, SegmentsSwitchStyleAndTheEnclosingStyleReturns) {
  // Bold italic, bold, then the context's font: the measured width equals the parts measured alone.
  RECT all{0, 0, 1000, 100};
  Measure("{b:{i:x}y}z", all);
  RECT bold{0, 0, 1000, 100};
  Measure("{b:y}", bold);
  RECT italicBold{0, 0, 1000, 100};
  Measure("{b:{i:x}}", italicBold);
  // x is bold italic, y bold again after the inner segment closes, and z plain. If a closing brace
  // failed to bring back the style around it, the sum would not match.
  EXPECT_EQ(all.right, italicBold.right + bold.right + Extent("z"));
  // Bold may be just as wide as plain but not narrower; the 1 taken off lets equality pass.
  EXPECT_GT(bold.right, Extent("y") - 1);

  Paint("{cR:MMMM}");
  EXPECT_GT(CountInk(RGB(255, 0, 0)), 10);
  Paint("{cZ:MMMM}");  // an unknown colour letter keeps the colour; Z is an ignored tag letter
  EXPECT_EQ(CountInk(RGB(255, 0, 0)), 0);
  EXPECT_GT(CountInk(RGB(0, 0, 0)), 10);
  RECT unknownFont{0, 0, 1000, 100};
  Measure("{fxx12:MMMM}", unknownFont);  // an unknown font code keeps the font
  // The tag itself must not add to the width either.
  EXPECT_EQ(unknownFont.right, Extent("MMMM"));
  RECT bigger{0, 0, 1000, 100};
  Measure("{fss20:MMMM}", bigger);
  EXPECT_GT(bigger.right, Extent("MMMM"));
}

TEST_F(MarkupDrawTest, ColourTagsPresetFontsAndRedSymbols) {
  struct Case {
    const char* text;
    bool redSymbols;
    COLORREF ink;
  };
  // The cases with an outer red show what wins: a font tag inside sets the window-text colour and
  // the red is lost, unless red symbols are asked for and the font is the symbol one. The first
  // case gets its grey from a preset without any colour tag.
  const Case cases[] = {
      {"{qh:MMMM}", false, RGB(64, 64, 64)},
      {"{cE:MMMM}", false, RGB(0, 128, 0)},
      {"{cR:{fH:MMMM}}", false, GetSysColor(COLOR_WINDOWTEXT)},
      {"{cR:{fm11:4}}", true, RGB(255, 0, 0)},
      {"{cR:{fm11:4}}", false, GetSysColor(COLOR_WINDOWTEXT)},  // the font code sets the window-text colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    canvas_.Fill(RGB(255, 255, 255));
    RECT rect{0, 0, canvas_.width(), canvas_.height()};
    CPDrawText drawer;
    drawer.Draw(nullptr, canvas_.dc(), c.text, -1, &rect, DT_WORDBREAK, &actions_, c.redSymbols);
    // The tolerance is halved here, so that pixels close to the full colour count and mixed edge
    // pixels do not.
    EXPECT_GT(CountInk(c.ink, 30), 3);
  }
  // The presets: large Arial and tiny Courier.
  RECT large{0, 0, 1000, 100}, tiny{0, 0, 1000, 100};
  Measure("{fH:MMMM}", large);
  Measure("{fh:MMMM}", tiny);
  EXPECT_GT(large.right, Extent("MMMM"));
  EXPECT_LT(tiny.right, Extent("MMMM"));
}

TEST_F(MarkupDrawTest, ActionSegmentsBecomeRecordsAndAreNotDrawn) {
  struct Case {
    const char* text;
    char kind;
    const char* argument;
    const char* helpFile;
    const char* pieceText;
  };
  // The letter A is recorded as kind B, and a missing number becomes "0". A help tag has its file
  // in parentheses before the number, and a link keeps everything up to the colon, angle brackets
  // included. A style letter ahead of L does not end up in the argument, and the "&" stays in the
  // text.
  const Case cases[] = {
      {"{B:Ok}", 'B', "0", "", "Ok"},
      {"{B17:Ok}", 'B', "17", "", "Ok"},
      {"{A:Ok}", 'B', "0", "", "Ok"},
      {"{H(hj.chm)412:Hj\xE4lp}", 'H', "412", "hj.chm", "Hj\xE4lp"},
      {"{L<https>example.se/a:L\xE4nk}", 'L', "<https>example.se/a", "", "L\xE4nk"},
      {"{UL\x01x:&Spara}", 'L', "\x01x", "", "&Spara"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Paint(c.text);
    // One record per text, although the loop paints several: the array is emptied by the next call
    // and does not grow.
    ASSERT_EQ(actions_.size(), 1u);
    EXPECT_EQ(actions_[0].kind, c.kind);
    EXPECT_EQ(actions_[0].argument, c.argument);
    EXPECT_EQ(actions_[0].helpFile, c.helpFile);
    EXPECT_EQ(actions_[0].text, c.pieceText);
    // The drawer leaves the label to whoever uses the record, so the canvas must stay white.
    EXPECT_FALSE(canvas_.HasInk(RECT{0, 0, canvas_.width(), canvas_.height()}));
  }
  Paint("{UL\x01x:&Spara}");
  EXPECT_EQ(actions_[0].marked, 1);

  // An action lies where the text before it ends, one line high, as wide as its text.
  Paint("ab {PL:{B:Ok}}");
  ASSERT_EQ(actions_.size(), 1u);
  EXPECT_EQ(actions_[0].rect.left, Extent("ab "));
  EXPECT_EQ(actions_[0].rect.right - actions_[0].rect.left, Extent("Ok"));
  EXPECT_EQ(actions_[0].rect.bottom - actions_[0].rect.top, kLine);
  // Blue, as a COLORREF has red in its lowest byte.
  EXPECT_EQ(actions_[0].colour, COLORREF(0xFF0000));  // the link look of "PL"
  EXPECT_EQ(actions_[0].font.lfUnderline, 1);
}

TEST_F(MarkupDrawTest, MnemonicsAreLeftOutOfTheMeasure) {
  RECT spara{0, 0, 1000, 100};
  Measure("&Spara", spara);
  // A single "&" marks the next letter and takes no room, whereas a doubled one is measured as one
  // "&".
  EXPECT_EQ(spara.right, Extent("Spara"));
  RECT ampersand{0, 0, 1000, 100};
  Measure("a&&b", ampersand);
  EXPECT_EQ(ampersand.right, Extent("a&b"));
  Paint("&Spara");
  EXPECT_TRUE(canvas_.HasInk(RECT{0, 0, Extent("Spara"), kLine}));
}

TEST_F(MarkupDrawTest, MeasuringAndWrapping) {
  RECT one{0, 0, 1000, 100};
  EXPECT_EQ(Measure("Ett tv\xE5", one), kLine);
  EXPECT_EQ(one.right, Extent("Ett tv\xE5"));
  RECT trailing{0, 0, 1000, 100};
  EXPECT_EQ(Measure("Rad\n", trailing), kLine);  // the empty last line adds nothing
  RECT two{0, 0, 1000, 100};
  // Carriage return and line feed together make one break; counted separately they would give
  // three lines.
  EXPECT_EQ(Measure("Rad\r\nRad", two), 2 * kLine);

  const int word = Extent("aaaa ");
  // Room for one word, its space and a single letter more. The next word does not fit, and each of
  // the three gets a line of its own.
  RECT wrapped{0, 0, word + Extent("a"), 100};
  EXPECT_EQ(Measure("aaaa bbbb cccc", wrapped), 3 * kLine);
  RECT broken{0, 0, Extent("aa"), 100};
  // Two letters fit on a line, so six letters need three lines.
  EXPECT_EQ(Measure("aaaaaa", broken), 3 * kLine);  // a word wider than the rectangle breaks between characters
  RECT narrow{0, 0, 1, 100};
  // Even when no letter fits, one is placed per line. Without that the wrapping would not get any
  // further.
  EXPECT_EQ(Measure("abc", narrow), 3 * kLine);  // at least one character a line
}

TEST_F(MarkupDrawTest, LinksAtTheEndOfALineAndOverLineFeeds) {
  // Two pixels are left after the text, too few for the link.
  const int room = Extent("xxxx ") + 2;
  RECT rect{0, 0, room, 100};
  Measure("xxxx {L:L\xE4nken}", rect);
  // The link begins at the end of the first line and gives a record of no width there. The second
  // record, at the left of the next line, is the place where the link can be seen.
  ASSERT_EQ(actions_.size(), 2u);
  EXPECT_EQ(actions_[0].rect.right - actions_[0].rect.left, 0);
  EXPECT_EQ(actions_[1].rect.left, 0);
  EXPECT_EQ(actions_[1].rect.top, kLine);

  RECT wide{0, 0, 1000, 100};
  Measure("{L:Se h\xE4r\nTips}", wide);
  // A line feed inside a link does not split it: one record holds the whole text, but its width is
  // that of the first line.
  ASSERT_EQ(actions_.size(), 1u);
  EXPECT_EQ(actions_[0].text, "Se h\xE4r\nTips");
  EXPECT_EQ(actions_[0].rect.right - actions_[0].rect.left, Extent("Se h\xE4r"));
}

TEST_F(MarkupDrawTest, UnbalancedBracesRunToTheEndAndDrawingEnds) {
  RECT open{0, 0, 1000, 100};
  RECT closed{0, 0, 1000, 100};
  Measure("{b:abc", open);
  Measure("{b:abc}", closed);
  // A missing closing brace is taken to stand at the end of the text.
  EXPECT_EQ(open.right, closed.right);
  RECT stray{0, 0, 1000, 100};
  EXPECT_EQ(Measure("a}}b", stray), kLine);
  // Closing braces without an opening one are ordinary characters and take up their width.
  EXPECT_EQ(stray.right, Extent("a}}b"));
  RECT nested{0, 0, 5, 100};
  // Nested segments in 5 pixels with a lone brace at the end: what matters is that the call
  // returns at all, with some height.
  EXPECT_GT(Measure("{b:{i:{u:x y z}}}{", nested), 0);
}

TEST_F(MarkupDrawTest, BracesWithoutTagsAreDrawnAsText) {
  // A "{" whose "}" comes before any ":" is no segment: a quoted file line keeps its braces, measured as plain.
  const char* plain[] = {"#TRANS 1930 {} 100.00", "{}", "a {x} b", "{ 1 2 }", "{utan slut", "}{", "{}:{}"};
  for (const char* text : plain) {
    SCOPED_TRACE(text);
    RECT rect{0, 0, 1000, 100};
    EXPECT_EQ(Measure(text, rect), kLine);
    EXPECT_EQ(rect.right, Extent(text));
    EXPECT_FALSE(ContainsMarkup(text));
  }
  Paint("{}");
  EXPECT_TRUE(canvas_.HasInk(RECT{0, 0, Extent("{}"), kLine}));

  // Beside and inside real segments the plain braces keep their place, and the segments their style.
  RECT bold{0, 0, 1000, 100};
  Measure("{b:x {} y}", bold);
  RECT boldAlone{0, 0, 1000, 100};
  Measure("{b:x }", boldAlone);
  // Everything after "x " is still bold, so it is at least as wide as the same characters in
  // plain. A brace pair that ended the segment early would show as a smaller width.
  EXPECT_GT(bold.right, boldAlone.right + Extent("{} y") - 1);
  RECT mixed{0, 0, 1000, 100};
  Measure("{b:x {} y}{} z", mixed);
  // The pair inside does not close the segment, and the one after it is measured in plain again.
  EXPECT_EQ(mixed.right, bold.right + Extent("{} z"));
  Paint("{} {L:L\xE4nk} {}");
  ASSERT_EQ(actions_.size(), 1u);
  EXPECT_EQ(actions_[0].text, "L\xE4nk");
  // The link starts after the width of the plain braces and space, so they were laid out as text.
  EXPECT_EQ(actions_[0].rect.left, Extent("{} "));
}

TEST(MarkupText, ContainsAndStrip) {
  struct Case {
    const char* text;
    bool markup;
    const char* stripped;
  };
  // An unknown tag alone is not markup and the text comes back whole. Beside a known one the same
  // "{x:inte}" is stripped down to "inte", so the two functions judge the text as a whole and not
  // brace by brace.
  const Case cases[] = {
      {"{b:Fet} text", true, "Fet text"},
      {"{x:inte} {b:men}", true, "inte men"},
      {"{x:inte}", false, "{x:inte}"},
      {"{b utan kolon}", false, "{b utan kolon}"},
      {"a{cR:{b:b}}c", true, "abc"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ContainsMarkup(c.text), c.markup);
    EXPECT_EQ(StripMarkup(c.text), c.stripped);
  }
}

}  // namespace
