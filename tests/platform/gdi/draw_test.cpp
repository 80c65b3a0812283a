/*
 * Draws on small canvases through device-context calls and checks the result pixel by pixel,
 * mostly with probes on both sides of an edge so that an error of one pixel shows. The tests build
 * their own canvases, or get fresh ones from a fixture, so no drawing carries over from one test
 * to the next. Within a test, the pen, brush, clip, origin and colours stay in the device context
 * until they are changed. Brushes, pens and bitmaps are therefore selected out before they are
 * deleted, and clips are lifted before the pixels outside them are read.
 */
#include "platform/gdi/draw.h"

#include <gtest/gtest.h>

#include "platform/base/dynlib.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/gradient.h"
#include "platform/gdi/text.h"
#include "tests/platform/gdi/canvas.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

TEST(Draw, RectangleLeavesOutItsRightAndBottomEdge) {
  Canvas canvas(20, 20);
  HBRUSH brush = CreateSolidBrush(kRed);
  HBRUSH oldBrush = SelectObject(canvas.dc(), brush);
  // No pen is selected, so the outline comes from the device context's default black pen. It runs
  // along columns 2 to 9 and rows 3 to 11.
  Rectangle(canvas.dc(), 2, 3, 10, 12);
  struct Probe {
    int x, y;
    COLORREF expected;
  };
  // (9, 11) is the last corner inside, (10, 11) and (9, 12) lie one past it, and (1, 3) and (2, 2)
  // lie one before the first corner.
  const Probe probes[] = {{2, 3, kBlack},  {9, 11, kBlack}, {10, 11, kWhite}, {9, 12, kWhite},
                          {5, 7, kRed},    {1, 3, kWhite},  {2, 2, kWhite},   {9, 7, kBlack}};
  for (const Probe& p : probes) EXPECT_EQ(canvas.At(p.x, p.y), p.expected) << p.x << "," << p.y;

  // Without a pen the fill stops one pixel short on the right and at the bottom.
  SelectObject(canvas.dc(), reinterpret_cast<HPEN>(GetStockObject(NULL_PEN)));
  // With a pen this would cover columns 12 to 15 and rows 2 to 5. With the null pen only columns
  // 12 to 14 and rows 2 to 4 are filled, so (14, 4) is the last red pixel.
  Rectangle(canvas.dc(), 12, 2, 16, 6);
  EXPECT_EQ(canvas.At(12, 2), kRed);
  EXPECT_EQ(canvas.At(14, 4), kRed);
  EXPECT_EQ(canvas.At(15, 4), kWhite);
  EXPECT_EQ(canvas.At(14, 5), kWhite);
  // A brush must not be deleted while it is selected. The null pen can stay, since stock objects
  // are not deleted.
  SelectObject(canvas.dc(), oldBrush);
  DeleteObject(brush);
}

TEST(Draw, LineLeavesOutItsEndPointAndMovesTheCurrentPosition) {
  Canvas canvas(20, 20);
  MoveToEx(canvas.dc(), 2, 5, nullptr);
  LineTo(canvas.dc(), 12, 5);
  EXPECT_EQ(canvas.At(2, 5), kBlack);
  EXPECT_EQ(canvas.At(11, 5), kBlack);
  EXPECT_EQ(canvas.At(12, 5), kWhite);
  POINT current;
  GetCurrentPositionEx(canvas.dc(), &current);
  EXPECT_EQ(current.x, 12);
  LineTo(canvas.dc(), 12, 15);
  // This pixel was white after the first line. The second line starts at the current position, and
  // a start point is drawn, so joined lines leave no gap and draw no corner twice.
  EXPECT_EQ(canvas.At(12, 5), kBlack);
  EXPECT_EQ(canvas.At(12, 14), kBlack);
  EXPECT_EQ(canvas.At(12, 15), kWhite);
}

// A background fill without text and a solid line across or down set their pixels at once: the same pixels as a
// brush's fill and a line walked point by point, under a clip with a hole in it and a moved origin.
TEST(Draw, SolidFillsAndStraightLinesKeepToTheClipAndTheOrigin) {
  // The order matters: the hole is cut while the origin is still (0, 0), so it covers device
  // columns 8 to 10. A clip region is kept in device units, so moving the origin afterwards does
  // not move the hole.
  const auto clipped = [](Canvas& canvas) {
    ExcludeClipRect(canvas.dc(), 8, 0, 11, 30);
    SetViewportOrgEx(canvas.dc(), 2, 1, nullptr);
  };
  Canvas filled(30, 30);
  Canvas brushed(30, 30);
  clipped(filled);
  clipped(brushed);
  const RECT area{3, 4, 25, 20};
  SetBkColor(filled.dc(), kBlue);
  // The text is empty and its length 0, so ETO_OPAQUE alone does the work, filling the rectangle
  // with the background colour.
  ExtTextOutA(filled.dc(), 0, 0, ETO_OPAQUE, &area, "", 0, nullptr);
  HBRUSH brush = CreateSolidBrush(kBlue);
  FillRect(brushed.dc(), &area, brush);
  DeleteObject(brush);
  // Undoes both settings so that the checks can name pixels, those in the hole included, by device
  // coordinates.
  const auto unclipped = [](Canvas& canvas) {
    SelectClipRgn(canvas.dc(), nullptr);
    SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  };
  unclipped(filled);
  unclipped(brushed);
  // This shows only that the two ways of filling agree. The probes below pin down where the fill
  // must lie, with (9, 10) inside the area but in the hole.
  EXPECT_EQ(filled.CountDifferences(brushed, 0), 0);
  // In device units: the area from (5, 5) to (27, 21), its right and bottom edges left out.
  const std::pair<POINT, COLORREF> probes[] = {{{5, 5}, kBlue},   {{26, 20}, kBlue},  {{27, 20}, kWhite},
                                               {{26, 21}, kWhite}, {{9, 10}, kWhite}, {{4, 10}, kWhite}};
  for (const auto& [at, color] : probes) EXPECT_EQ(filled.At(at.x, at.y), color) << at.x << "," << at.y;

  struct Line {
    POINT from, to;
  };
  // Right, left, down, up, and a line that ends where it starts and so draws nothing. Only the two
  // horizontal lines cross the hole; the vertical ones land on device columns 6 and 14.
  const Line lines[] = {{{1, 2}, {20, 2}}, {{20, 5}, {1, 5}}, {{4, 1}, {4, 20}}, {{12, 20}, {12, 1}}, {{5, 9}, {5, 9}}};
  for (const Line& line : lines) {
    Canvas canvas(30, 30);
    clipped(canvas);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HPEN old = SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), line.from.x, line.from.y, nullptr);
    LineTo(canvas.dc(), line.to.x, line.to.y);
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
    unclipped(canvas);
    // Every point from the start up to the end, the end left out, moved by the origin, none in the hole.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const int lx = x - 2, ly = y - 1;
        // Direction matters because the start is drawn and the end is not: from 20 to 1 inks
        // logical columns 20 down to 2, device columns 22 down to 4, less the hole. For the line
        // from (5, 9) to itself both ranges are empty, so the whole canvas must stay white.
        const bool across = line.from.y == line.to.y && ly == line.from.y &&
                            (line.from.x < line.to.x ? lx >= line.from.x && lx < line.to.x
                                                     : lx <= line.from.x && lx > line.to.x);
        const bool down = line.from.x == line.to.x && lx == line.from.x &&
                          (line.from.y < line.to.y ? ly >= line.from.y && ly < line.to.y
                                                   : ly <= line.from.y && ly > line.to.y);
        const bool inked = (across || down) && !(x >= 8 && x < 11);
        // The assertion ends the test at the first wrong pixel, where an expectation could report
        // up to 900 for each line.
        ASSERT_EQ(canvas.At(x, y), inked ? kRed : kWhite)
            << x << "," << y << " of " << line.from.x << "," << line.from.y << " to " << line.to.x << "," << line.to.y;
      }
  }
}

TEST(Draw, FillRectTakesSystemColourIndexesAndClipping) {
  Canvas canvas(20, 20);
  IntersectClipRect(canvas.dc(), 0, 0, 10, 20);
  const RECT rect{5, 5, 15, 15};
  // A system colour index plus one can stand in for a brush handle; the added one keeps index 0
  // from looking like a null handle. There is no brush to delete.
  FillRect(canvas.dc(), &rect, reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1)));
  EXPECT_EQ(canvas.At(5, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.At(9, 14), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(canvas.dc(), 12, 12), CLR_INVALID);  // outside the clip
  // The clip has to go before (10, 10) can be read. That pixel lies inside the rectangle, so white
  // here proves that the drawing was clipped and not just the reading.
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(canvas.At(10, 10), kWhite);  // was clipped away
  EXPECT_EQ(canvas.At(9, 15), kWhite);
}

TEST(Draw, EllipseAndPieCoverTheirQuarter) {
  Canvas canvas(41, 41);
  HBRUSH brush = CreateSolidBrush(kBlue);
  HBRUSH old = SelectObject(canvas.dc(), brush);
  // From three o'clock counter-clockwise to twelve: the upper-right quarter.
  Pie(canvas.dc(), 0, 0, 41, 41, 40, 20, 20, 0);
  SelectObject(canvas.dc(), old);
  DeleteObject(brush);
  // The probes lie 8 pixels across and 8 down from the centre (20, 20), about 11 away and well
  // inside the radius, one in each quarter. Swapping the two end points of the pie would fill the
  // other three quarters instead.
  EXPECT_EQ(canvas.At(28, 12), kBlue);
  EXPECT_EQ(canvas.At(12, 12), kWhite);
  EXPECT_EQ(canvas.At(28, 28), kWhite);
  EXPECT_EQ(canvas.At(12, 28), kWhite);
}

TEST(Draw, FractionPieFillsClockwiseFromTwelve) {
  struct Case {
    double fraction;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  };
  // At 0 and at 1 the slice starts and ends in the same direction, so the angles alone cannot tell
  // an empty pie from a full one. Both ends are therefore cases of their own.
  const Case cases[] = {{0.0, false, false, false, false},
                        {0.25, true, false, false, false},
                        {0.5, true, true, false, false},
                        {0.75, true, true, true, false},
                        {1.0, true, true, true, true}};
  for (const Case& c : cases) {
    // The even side of 42 leaves column 41 unused, which puts the centre at (20, 20) and the top
    // of the outline at (20, 0).
    Canvas canvas(42, 42);
    DrawFractionPie(canvas.dc(), RECT{0, 0, 42, 42}, c.fraction, kRed);
    EXPECT_EQ(canvas.At(28, 12) == kRed, c.upperRight) << c.fraction;
    EXPECT_EQ(canvas.At(28, 28) == kRed, c.lowerRight) << c.fraction;
    EXPECT_EQ(canvas.At(12, 28) == kRed, c.lowerLeft) << c.fraction;
    EXPECT_EQ(canvas.At(12, 12) == kRed, c.upperLeft) << c.fraction;
    EXPECT_EQ(canvas.At(20, 0), kBlack) << "outline at twelve o'clock, fraction " << c.fraction;
    EXPECT_EQ(canvas.At(41, 20), kWhite) << "the square was made 41 wide";
  }
}

TEST(Draw, RasterOperationsCombineSourceDestinationAndPattern) {
  struct Case {
    const char* name;
    DWORD rop;
    COLORREF expected;
  };
  // Destination 0x0F0F0F under source 0x3355FF (red 0x33, green 0x55, blue 0xFF), brush 0xF0F0F0.
  const COLORREF destination = RGB(0x0F, 0x0F, 0x0F);
  const COLORREF source = RGB(0x33, 0x55, 0xFF);
  // The operations work bit by bit on each channel. For red, SRCAND gives 0x33 & 0x0F = 0x03,
  // SRCPAINT 0x33 | 0x0F = 0x3F and SRCINVERT 0x33 ^ 0x0F = 0x3C. PATINVERT combines brush and
  // destination: 0xF0 ^ 0x0F = 0xFF.
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, source},
      {"SRCAND", SRCAND, RGB(0x03, 0x05, 0x0F)},
      {"SRCPAINT", SRCPAINT, RGB(0x3F, 0x5F, 0xFF)},
      {"SRCINVERT", SRCINVERT, RGB(0x3C, 0x5A, 0xF0)},
      {"NOTSRCCOPY", NOTSRCCOPY, RGB(0xCC, 0xAA, 0x00)},
      {"DSTINVERT", DSTINVERT, RGB(0xF0, 0xF0, 0xF0)},
      {"PATCOPY", PATCOPY, RGB(0xF0, 0xF0, 0xF0)},
      {"PATINVERT", PATINVERT, RGB(0xFF, 0xFF, 0xFF)},
      {"BLACKNESS", BLACKNESS, kBlack},
      {"WHITENESS", WHITENESS, kWhite},
  };
  Canvas from(4, 4, source);
  for (const Case& c : cases) {
    // Several operations read the destination, so each case needs an untouched one. Only pixels 1
    // and 2 in each direction are written, and the corners must keep their colour.
    Canvas to(4, 4, destination);
    HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    HBRUSH old = SelectObject(to.dc(), brush);
    BitBlt(to.dc(), 1, 1, 2, 2, from.dc(), 0, 0, c.rop);
    SelectObject(to.dc(), old);
    DeleteObject(brush);
    EXPECT_EQ(to.At(1, 1), c.expected) << c.name;
    EXPECT_EQ(to.At(0, 0), destination) << c.name;
    EXPECT_EQ(to.At(3, 3), destination) << c.name;
  }
}

TEST(Draw, MonochromeCopiesFollowTheBackgroundAndTextColours) {
  Canvas colour(3, 1);
  SetPixel(colour.dc(), 0, 0, kMagenta);
  SetPixel(colour.dc(), 1, 0, kBlue);
  HDC monoDc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
  HBITMAP old = SelectObject(monoDc, mono);
  // Colour to monochrome: the source's background colour becomes white, every other colour black.
  SetBkColor(colour.dc(), kMagenta);
  BitBlt(monoDc, 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(monoDc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(monoDc, 1, 0), kBlack);
  // The third pixel was never set and is white in the source. It still turns black, because only a
  // match with the background colour gives white, not brightness.
  EXPECT_EQ(GetPixel(monoDc, 2, 0), kBlack);
  // Monochrome to colour: white takes the destination's background colour, black its text colour.
  Canvas back(3, 1);
  SetBkColor(back.dc(), kRed);
  SetTextColor(back.dc(), kBlue);
  BitBlt(back.dc(), 0, 0, 3, 1, monoDc, 0, 0, SRCCOPY);
  EXPECT_EQ(back.At(0, 0), kRed);
  EXPECT_EQ(back.At(1, 0), kBlue);
  SelectObject(monoDc, old);
  DeleteObject(mono);
  DeleteDC(monoDc);
}

// The target is red, a colour the picture does not contain, so red after a draw means that the
// pixel was left alone.
class TransparentBitmap : public ::testing::Test {
 protected:
  // A 4 x 2 picture: magenta (the mask colour), black, blue, magenta on top; blue below.
  TransparentBitmap() : picture(4, 2, kBlue), target(8, 4, kRed) {
    SetPixel(picture.dc(), 0, 0, kMagenta);
    SetPixel(picture.dc(), 1, 0, kBlack);
    SetPixel(picture.dc(), 3, 0, kMagenta);
  }
  Canvas picture;
  Canvas target;
};

TEST_F(TransparentBitmap, KeepsTheBackgroundWhereTheMaskColourStands) {
  // Picture pixel (x, y) lands on (x + 2, y + 1), so the picture covers columns 2 to 5 and rows 1
  // to 2.
  DrawTransparentBitmap(target.dc(), 2, 1, 4, 2, picture.dc(), kMagenta);
  EXPECT_EQ(target.At(2, 1), kRed);    // magenta: transparent
  EXPECT_EQ(target.At(3, 1), kBlack);  // black is drawn
  EXPECT_EQ(target.At(4, 1), kBlue);
  EXPECT_EQ(target.At(5, 1), kRed);
  EXPECT_EQ(target.At(2, 2), kBlue);
  EXPECT_EQ(target.At(1, 1), kRed);  // outside the picture
  EXPECT_EQ(target.At(6, 2), kRed);
}

// Colour 0 turns the masking off and does not make black transparent: the black pixel is still
// drawn, and magenta is copied like any other colour. Black can therefore not serve as a mask
// colour.
TEST_F(TransparentBitmap, ColourZeroCopiesEverything) {
  DrawTransparentBitmap(target.dc(), 2, 1, 4, 2, picture.dc(), 0);
  EXPECT_EQ(target.At(2, 1), kMagenta);
  EXPECT_EQ(target.At(3, 1), kBlack);
  EXPECT_EQ(target.At(5, 1), kMagenta);
}

TEST_F(TransparentBitmap, StretchedKeepsTheBackgroundToo) {
  // Both sides double, so each picture pixel becomes a block of 2 x 2. Target (5, 1) comes from
  // picture (2, 0), and (7, 3) from (3, 1).
  DrawTransparentBitmapStretched(target.dc(), 0, 0, 8, 4, picture.dc(), 4, 2, kMagenta);
  EXPECT_EQ(target.At(0, 0), kRed);
  EXPECT_EQ(target.At(1, 1), kRed);
  EXPECT_EQ(target.At(2, 0), kBlack);
  EXPECT_EQ(target.At(5, 1), kBlue);
  EXPECT_EQ(target.At(7, 0), kRed);
  EXPECT_EQ(target.At(7, 3), kBlue);
}

// The width and height are a size in device units: the source's window origin moves where it is read from, never
// how much is drawn.
TEST(Draw, TransparentBitmapSizeIgnoresTheSourceOrigin) {
  Canvas source(6, 2, kBlue), target(8, 2, kRed);
  // Logical column 0 is now device column 1, so the picture is read from columns 1 to 4 of the 6.
  // A width of 4 converted as if it were a position would become 5 and paint target column 4,
  // which must stay red.
  SetWindowOrgEx(source.dc(), -1, 0, nullptr);
  DrawTransparentBitmap(target.dc(), 0, 0, 4, 2, source.dc(), kMagenta);
  EXPECT_EQ(target.At(3, 1), kBlue);
  EXPECT_EQ(target.At(4, 1), kRed);
}

TEST(Draw, DibPaletteOnlyForPalettedDepths) {
  BITMAPINFO info;
  info.bmiHeader.biBitCount = 24;
  // Starts at a value that no count can have, which shows that the call writes 0 even when it
  // makes no palette.
  int count = -1;
  EXPECT_EQ(CreateDibPalette(&info, &count), nullptr);
  EXPECT_EQ(count, 0);
  // BITMAPINFO has room for a single colour, while one bit per pixel needs two. This struct has
  // the same layout with a longer table, hence the cast below.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } mono;
  mono.header.biBitCount = 1;
  mono.colors[1] = RGBQUAD{10, 20, 30, 0};
  HPALETTE palette = CreateDibPalette(reinterpret_cast<BITMAPINFO*>(&mono), &count);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(count, 2);
  // The caller owns the palette and has to delete it.
  DeleteObject(palette);
}

TEST(Draw, DibRoundTripKeepsPixels) {
  Canvas canvas(5, 3);
  SetPixel(canvas.dc(), 0, 0, kRed);
  SetPixel(canvas.dc(), 4, 2, kBlue);
  BITMAPINFO info;
  info.bmiHeader.biWidth = 5;
  info.bmiHeader.biHeight = 3;  // bottom-up
  info.bmiHeader.biBitCount = 24;
  // Rows of a DIB are padded to a multiple of four bytes: five 24-bit pixels take 15 bytes, so a
  // row is 16 and the buffer 48.
  std::vector<uint8_t> bits(DibRowBytes(5, 24) * 3);
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3);
  // Starts black, unlike the mostly white source, so pixels that the copy misses are counted as
  // differences.
  Canvas copy(5, 3, kBlack);
  StretchDIBits(copy.dc(), 0, 0, 5, 3, 0, 0, 5, 3, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(copy.CountDifferences(canvas, 0), 0);
  EXPECT_EQ(copy.At(0, 0), kRed);
}

}  // namespace

namespace {

// The vertex channels have 16 bits, so the 8-bit value goes into the high byte: 200 becomes 51200.
TRIVERTEX Vertex(int x, int y, COLORREF colour) {
  return TRIVERTEX{x, y, COLOR16(GetRValue(colour) << 8), COLOR16(GetGValue(colour) << 8),
                   COLOR16(GetBValue(colour) << 8), 0};
}

// A rectangle runs from its first vertex's colour to its second's, across or down, and nothing outside it changes;
// the system image library that the platform provides answers the same fill by name.
TEST(Draw, GradientFillRunsBetweenTheVertexColours) {
  Canvas canvas(120, 40);
  // The vertices are opposite corners, and the right and bottom edges are left out: columns 10 to
  // 109 and rows 5 to 24 are filled.
  TRIVERTEX vertices[] = {Vertex(10, 5, RGB(0, 0, 0)), Vertex(110, 25, RGB(200, 100, 0))};
  GRADIENT_RECT mesh{0, 1};
  ASSERT_TRUE(GradientFill(canvas.dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(RGB(0, 0, 0), canvas.At(10, 10));
  // The last column must have the second colour in full, not 99 hundredths of it, which would be
  // (198, 99, 0).
  EXPECT_EQ(RGB(200, 100, 0), canvas.At(109, 24));
  // Column 60 is halfway from 10 to 110, so about half of (200, 100, 0) is expected, with a little
  // room for rounding. The value is kept for the comparison with the library's fill, since the
  // vertical fill below paints over it.
  const COLORREF middle = canvas.At(60, 15);
  EXPECT_NEAR(100, GetRValue(middle), 3);
  EXPECT_NEAR(50, GetGValue(middle), 3);
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(9, 10));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(60, 25));

  ASSERT_TRUE(GradientFill(canvas.dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(canvas.At(15, 5), canvas.At(100, 5)) << "one colour across a vertical run";
  EXPECT_NE(canvas.At(15, 5), canvas.At(15, 24));

  // Index 2 is past the two vertices, so the call has to refuse the mesh. The triangle mode is
  // refused as well.
  GRADIENT_RECT outside{0, 2};
  EXPECT_FALSE(GradientFill(canvas.dc(), vertices, 2, &outside, 1, GRADIENT_FILL_RECT_H));
  EXPECT_FALSE(GradientFill(canvas.dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_TRIANGLE));

  const HMODULE library = LoadLibraryA("MSIMG32.dll");
  ASSERT_NE(library, nullptr);
  // Neither case nor a left-out extension matters: both names give the same handle. Each load
  // counts, so two frees succeed below and the third fails.
  EXPECT_EQ(library, LoadLibraryA("msimg32"));
  using Fill = BOOL (*)(HDC, const TRIVERTEX*, ULONG, const void*, ULONG, ULONG);
  const auto fill = reinterpret_cast<Fill>(GetProcAddress(library, "GradientFill"));
  ASSERT_NE(fill, nullptr);
  // A name that the library does not provide gives null, so callers have to check before they
  // call.
  EXPECT_EQ(GetProcAddress(library, "AlphaBlend"), nullptr);
  Canvas other(120, 40);
  EXPECT_TRUE(fill(other.dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(other.At(60, 15), middle);
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_FALSE(FreeLibrary(library)) << "more frees than loads";
}

}  // namespace
