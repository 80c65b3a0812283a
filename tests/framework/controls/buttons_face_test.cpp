// The picture button's caption syntax, the placement of picture and text, and the painted face probed pixel by
// pixel on a memory canvas.

#include <gtest/gtest.h>

#include <memory>

#include "framework/controls/pbuttonface.h"
#include "framework/controls/pbuttonpaint.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/controls.h"
#include "tests/framework/controls/buttons_pictures.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using pbuttontest::AddTestPictures;

struct CaptionCase {
  const char* caption;
  bool framed;
  bool transparent;
  CPButtonLayout layout;
  bool centred;
  const char* picture;
  const char* disabledPicture;
  const char* text;
  const char* toolTip;  // null: no second line
};

TEST(PButtonCaption, FaceLineAndToolTipAreRead) {
  using enum CPButtonLayout;
  const CaptionCase cases[] = {
      {"f_lC_TEST_SPARA:&Spara", true, true, LeftTight, true, "TEST_SPARA", "", "&Spara", nullptr},
      {"S_Lx_NORMAL|GRA:Text", false, false, LeftSpaced, false, "NORMAL", "GRA", "Text", nullptr},
      {"s_T__IKON", false, true, Above, false, "IKON", "", "", nullptr},
      {"X_Lc_BILD:Skriv ut\nSkriver listan", true, false, LeftSpaced, true, "BILD", "", "Skriv ut", "Skriver listan"},
      {"OK", true, false, Above, false, "", "", "OK", nullptr},
      {"a_b_", true, false, Above, false, "", "", "a_b_", nullptr},   // four characters are not a picture face
      {"ab_cd_e", true, false, Above, false, "", "", "ab_cd_e", nullptr},  // '_' in the wrong places
      {"Spara\nSparar allt\nnu", true, false, Above, false, "", "", "Spara", "Sparar allt\nnu"},
      {"Avbryt\n", true, false, Above, false, "", "", "Avbryt", ""},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.caption);
    const CPButtonFace face = ParseButtonCaption(c.caption);
    EXPECT_EQ(face.framed, c.framed);
    EXPECT_EQ(face.transparent, c.transparent);
    EXPECT_EQ(face.layout, c.layout);
    EXPECT_EQ(face.centred, c.centred);
    EXPECT_EQ(face.picture, c.picture);
    EXPECT_EQ(face.disabledPicture, c.disabledPicture);
    EXPECT_EQ(face.text, c.text);
    EXPECT_EQ(face.hasToolTip, c.toolTip != nullptr);
    if (c.toolTip) {
      EXPECT_EQ(face.toolTip, c.toolTip);
    }
  }
}

TEST(PButtonCaption, NamesAndTextStopAt99Characters) {
  const CString longName('N', 150);
  const CString longText('T', 120);
  const CPButtonFace face = ParseButtonCaption("F_L__" + longName + ":" + longText);
  EXPECT_EQ(face.picture.GetLength(), 99);
  EXPECT_EQ(face.text.GetLength(), 99);
  EXPECT_EQ(TextWithoutAccessMark("&Spara && st\xE4ng"), "Spara && st\xE4ng");
}

struct PlacementCase {
  const char* caption;
  int width;
  SIZE picture;
  SIZE text;
  POINT expectedPicture;
  POINT expectedText;  // left, top
};

TEST(PButtonCaption, PictureAndTextArePlacedByLayoutAndAlignment) {
  // A 30 pixels high item, a 16 x 12 picture, a 40 x 13 text, spaces 3 pixels wide.
  const PlacementCase cases[] = {
      {"f_lC_P:Text", 100, {16, 12}, {40, 13}, {2, 9}, {20, 8}},    // 2 pixels apart, 2 from the edge
      {"f_LC_P:Text", 100, {16, 12}, {40, 13}, {19, 9}, {41, 8}},   // two spaces apart, centred together
      {"f_Lx_P:Text", 100, {16, 12}, {40, 13}, {9, 9}, {31, 8}},    // starts at 1.5 separations
      {"f_lx_P:Text", 100, {16, 12}, {40, 13}, {3, 9}, {21, 8}},
      {"f_LC_P:Text", 60, {16, 12}, {40, 13}, {0, 9}, {19, 8}},     // too narrow: the separation is halved
      {"f_LC_P", 100, {16, 12}, {0, 0}, {42, 9}, {58, 15}},         // no text, no separation
      {"f_T__P:Text", 100, {16, 12}, {40, 13}, {42, 1}, {30, 15}},  // above: a centred block, 2 pixels apart
      {"f_T__P", 100, {16, 12}, {0, 0}, {42, 9}, {50, 21}},
      {"Text", 100, {0, 0}, {40, 13}, {0, 0}, {30, 8}},             // no picture: centred text
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.caption);
    const RECT item{10, 20, 10 + c.width, 50};
    const CPButtonFacePlacement placement =
        PlaceButtonFace(ParseButtonCaption(c.caption), item, CPButtonFaceMetrics{c.picture, c.text, 3});
    if (c.picture.cx > 0) {
      EXPECT_EQ(placement.picture.x - item.left, c.expectedPicture.x);
      EXPECT_EQ(placement.picture.y - item.top, c.expectedPicture.y);
    }
    EXPECT_EQ(placement.text.left - item.left, c.expectedText.x);
    EXPECT_EQ(placement.text.top - item.top, c.expectedText.y);
    EXPECT_EQ(placement.text.right - placement.text.left, c.text.cx);
    EXPECT_EQ(placement.text.bottom - placement.text.top, c.text.cy);
  }
}

// A 100 x 30 button face painted on a white canvas with a pale blue background brush.
class PButtonPaint : public ::testing::Test {
 protected:
  static constexpr COLORREF kBack = RGB(200, 220, 240);
  static constexpr COLORREF kBlue = RGB(0, 0, 255);
  static constexpr COLORREF kMagenta = RGB(255, 0, 255);
  static constexpr COLORREF kWhite = RGB(255, 255, 255);

  void SetUp() override { AddTestPictures(); }
  void TearDown() override { DeleteObject(brush_); }

  CPButtonPaintState State() const {
    CPButtonPaintState state;
    state.action = ODA_DRAWENTIRE;
    state.background = brush_;
    return state;
  }
  std::unique_ptr<Canvas> Paint(const char* caption, const CPButtonPaintState& state, bool* painted = nullptr) {
    auto canvas = std::make_unique<Canvas>(100, 30);
    const bool result = PaintButtonFace(canvas->dc(), RECT{0, 0, 100, 30}, ParseButtonCaption(caption), state);
    if (painted) *painted = result;
    return canvas;
  }

  HBRUSH brush_ = CreateSolidBrush(kBack);
};

TEST_F(PButtonPaint, TransparentPictureBesideTheTextInARaisedFrame) {
  const auto canvas = Paint("f_lC_TEST_SPARA:Spara", State());
  EXPECT_EQ(canvas->At(2 + 5, 9 + 5), kBlue);   // the square, 2 pixels from the edge, centred vertically
  EXPECT_EQ(canvas->At(2 + 1, 9 + 1), kBack);   // magenta lets the background through
  EXPECT_TRUE(canvas->HasInk(RECT{20, 6, 60, 24}, kBack));  // the text starts 2 pixels after the picture
  EXPECT_FALSE(canvas->HasInk(RECT{18, 6, 20, 24}, kBack));
  EXPECT_EQ(canvas->At(50, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(canvas->At(50, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(canvas->At(50, 29), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(canvas->At(0, 0), GetSysColor(COLOR_BTNFACE));  // rounded corner
}

TEST_F(PButtonPaint, StyleLetterDecidesFrameAndTransparency) {
  const auto opaque = Paint("F_lC_TEST_SPARA:Spara", State());
  EXPECT_EQ(opaque->At(3, 10), kMagenta);
  const auto unframed = Paint("s_lC_TEST_SPARA:Spara", State());
  EXPECT_EQ(unframed->At(50, 0), kWhite);  // neither frame nor background
  EXPECT_EQ(unframed->At(3, 10), kWhite);
  EXPECT_EQ(unframed->At(7, 14), kBlue);
}

TEST_F(PButtonPaint, PressedButtonIsSunkenAndMovesItsContent) {
  CPButtonPaintState state = State();
  state.pressed = state.hot = true;
  const auto canvas = Paint("f_lC_TEST_SPARA:Spara", state);
  EXPECT_EQ(canvas->At(3 + 4, 10 + 2), kBlue);   // one pixel right and down
  EXPECT_EQ(canvas->At(2 + 4, 9 + 2), kBack);
  EXPECT_EQ(canvas->At(50, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas->At(50, 28), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(canvas->At(50, 29), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(PButtonPaint, FrameStyles) {
  struct Case {
    const char* name;
    int frameStyle;
    bool hot;
    bool isDefault;
    COLORREF top;  // pixel (50, 0)
  };
  const Case cases[] = {
      {"hot-tracked, not hot", 0, false, false, GetSysColor(COLOR_BTNSHADOW)},
      {"default button", 0, false, true, GetSysColor(COLOR_3DDKSHADOW)},
      {"system push button", 1, false, false, GetSysColor(COLOR_3DLIGHT)},
      {"flat, not hot", 2, false, false, kBack},
      {"flat, hot", 2, true, false, RGB(192, 192, 192)},
      {"no frame", 7, true, false, kBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPButtonPaintState state = State();
    state.frameStyle = c.frameStyle;
    state.hot = c.hot;
    state.isDefault = c.isDefault;
    EXPECT_EQ(Paint("Spara", state)->At(50, 0), c.top);
  }
}

TEST_F(PButtonPaint, DisabledLooks) {
  CPButtonPaintState state = State();
  state.enabled = false;
  const auto embossed = Paint("f_lC_TEST_SPARA:Spara", state);
  EXPECT_EQ(embossed->At(2 + 5, 9 + 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(embossed->At(2 + 12, 9 + 10), GetSysColor(COLOR_BTNHIGHLIGHT));  // the highlight one pixel further
  EXPECT_EQ(embossed->At(3, 10), kBack);  // the transparent colour leaves no ink
  const auto ownPicture = Paint("F_lC_TEST_SPARA|TEST_SPARA_GRA:Spara", state);
  EXPECT_EQ(ownPicture->At(2 + 5, 9 + 5), RGB(0x60, 0x60, 0x60));
  bool greyText = false;
  for (int x = 20; x < 70; ++x)
    for (int y = 5; y < 25; ++y) greyText = greyText || embossed->At(x, y) == RGB(128, 128, 128);
  EXPECT_TRUE(greyText);
}

TEST_F(PButtonPaint, MissingPictureLeavesOnlyFrameAndBackground) {
  bool painted = true;
  const auto canvas = Paint("F_lC_SAKNAS:Spara", State(), &painted);
  EXPECT_FALSE(painted);
  EXPECT_EQ(canvas->At(50, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_FALSE(canvas->HasInk(RECT{3, 3, 97, 27}, kBack));
}

TEST_F(PButtonPaint, FocusRectangleUnlessSwitchedOff) {
  CPButtonPaintState state = State();
  state.hasFocus = true;
  const auto focused = Paint("Spara", state);
  const auto plain = Paint("Spara", State());
  EXPECT_GT(focused->CountDifferences(*plain, 0), 20);
  state.noFocusRect = true;
  EXPECT_EQ(Paint("Spara", state)->CountDifferences(*plain, 0), 0);
}

}  // namespace
