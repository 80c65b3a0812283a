// Coded buttons: the parts of the window text, and what the painter draws for flat, framed, opaque and transparent
// buttons, a bold caption, and a bitmap that does not exist.

#include "framework/shell/codedbutton.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/resources.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/pictures.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "tests/support/windowpicture.h"

namespace {

constexpr COLORREF kInside = RGB(0, 120, 0), kMask = RGB(255, 0, 255);
constexpr int kPictureSize = 16;

// A COLORREF keeps red in its lowest byte while the picture's pixels keep blue there, so the
// channels change places and full alpha is added. kInside, RGB(0, 120, 0), becomes 0xFF007800.
uint32_t Argb(COLORREF color) {
  return 0xFF000000u | (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | GetBValue(color);
}

// A green square on the transparent colour.
void AddButtonPicture() {
  // Built on the first call and kept until the program ends, so the pixels and the entry that uses
  // them are still there when a button is painted later.
  static const std::vector<uint32_t> pixels = [] {
    std::vector<uint32_t> p(kPictureSize * kPictureSize, Argb(kMask));
    // The square covers pixels 4 to 11 in both directions, which leaves a border of four mask
    // pixels on every side. The position checks in the drawing test depend on this layout.
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x) p[size_t(y * kPictureSize + x)] = Argb(kInside);
    return p;
  }();
  static const PictureResource pictures[] = {{PictureKind::Bitmap, 0, "BTN_TEST", kPictureSize, kPictureSize, pixels}};
  AddPictureResources(GetResourceModule(), pictures);
}

// An owner-drawn button sends WM_DRAWITEM to its parent with its control id in wParam, so the host
// window needs this procedure for the painter to be called at all.
LRESULT ButtonHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    return DrawCodedButton(int(wParam), draw) ? TRUE : FALSE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The limit of 100 lies below the 120 of kInside's green, so neither the picture nor its mask
// colour can be taken for caption text.
bool IsDark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

}  // namespace

TEST(CodedButtonTest, TextPartsAreReadByPosition) {
  struct Case {
    const char* text;
    bool flat, transparent, left, bold;
    const char* bitmap;
    const char* caption;
  };
  // Position and letter case both count. In "S_LC_SPARA:&Spara" the S gives a flat button, its
  // capital an opaque bitmap, the L puts the bitmap at the left and the C makes the caption bold.
  // The name runs to the colon, and the caption after it loses its ampersand. Without a colon the
  // rest is all name, and an empty text turns everything off.
  const Case cases[] = {
      {"b_CC_ENTERARROW:", false, true, false, true, "ENTERARROW", ""},
      {"S_LC_SPARA:&Spara", true, false, true, true, "SPARA", "Spara"},
      {"s_Lx_NY:Ny &rad", true, true, true, false, "NY", "Ny rad"},
      {"B_TT_UTAN", false, false, false, false, "UTAN", ""},
      {"", false, false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CodedButtonText parts = ParseCodedButtonText(c.text);
    EXPECT_EQ(parts.flat, c.flat);
    EXPECT_EQ(parts.transparent, c.transparent);
    EXPECT_EQ(parts.bitmapLeft, c.left);
    EXPECT_EQ(parts.boldCaption, c.bold);
    EXPECT_EQ(parts.bitmap, CString(c.bitmap));
    EXPECT_EQ(parts.caption, CString(c.caption));
  }
}

TEST(CodedButtonTest, ButtonsAreDrawnAsTheirTextSays) {
  // The picture has to be registered before the buttons are painted, since their texts refer to it
  // by the name BTN_TEST.
  AddButtonPicture();
  WNDCLASS wc{};
  wc.lpfnWndProc = ButtonHostProc;
  wc.lpszClassName = "CodedButtonHost";
  // The host is filled with the button face colour, the same colour that the flat button's corner
  // is compared with below.
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClass(&wc);
  const HWND host = CreateWindow("CodedButtonHost", "Knappar", WS_POPUP | WS_VISIBLE, 0, 0, 360, 60, nullptr,
                                 nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
  const HWND flat = CreateWindow("Button", "S_LC_BTN_TEST:&Spara", style, 10, 10, 110, 40, host, HMENU(101), nullptr, nullptr);
  const HWND framed = CreateWindow("Button", "b_CC_BTN_TEST:", style, 130, 10, 40, 40, host, HMENU(102), nullptr, nullptr);
  // No picture is registered under this name. The button has a caption all the same, so that the
  // last check can show it is left out.
  const HWND missing = CreateWindow("Button", "b_CC_SAKNAS:Saknas", style, 180, 10, 80, 40, host, HMENU(103), nullptr, nullptr);

  const CWindowPicture picture(host, "codedbuttons.png");
  ASSERT_TRUE(picture.Written());
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Flat: no edge; the bitmap opaque at the left, its transparent colour shown; the caption dark to its right.
  EXPECT_EQ(picture.At(flat, 0, 0), face);
  bool maskShown = false, captionDark = false;
  for (int x = 0; x < 110; ++x)
    for (int y = 0; y < 40; ++y) {
      maskShown = maskShown || picture.At(flat, x, y) == kMask;
      // Columns up to 50 are skipped because the 16-pixel bitmap lies there. One dark pixel is
      // enough, as the exact shape of the letters depends on the font.
      captionDark = captionDark || (x > 50 && IsDark(picture.At(flat, x, y)));
    }
  EXPECT_TRUE(maskShown);
  EXPECT_TRUE(captionDark);
  // Framed and transparent: a raised edge, the picture's middle in the middle, no transparent colour.
  EXPECT_EQ(picture.At(framed, 1, 1), GetSysColor(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(picture.At(framed, 39, 39), GetSysColor(COLOR_3DDKSHADOW));
  // A 16-pixel picture centred in 40 pixels starts at 12, so point 20 is its pixel 8, inside the
  // green square.
  EXPECT_EQ(picture.At(framed, 20, 20), kInside);
  // Point 14 is pixel 2 of the picture, in the mask border, so the mask colour would show here if
  // the bitmap were drawn opaque.
  EXPECT_NE(picture.At(framed, 20 - 6, 20 - 6), kMask);
  // A bitmap that does not exist: only the frame, no caption.
  EXPECT_FALSE(IsDark(picture.At(missing, 40, 20)));
  bool anyInside = false;
  // The two outermost pixels on each side are left out, because the frame's own shadow is dark and
  // would count as text.
  for (int x = 2; x < 78; ++x)
    for (int y = 2; y < 38; ++y) anyInside = anyInside || IsDark(picture.At(missing, x, y));
  EXPECT_FALSE(anyInside);
  DestroyWindow(host);
}
