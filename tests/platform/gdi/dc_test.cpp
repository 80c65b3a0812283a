#include "platform/gdi/dc.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gdi/png.h"
#include "platform/ui/screen.h"
#include "tests/platform/gdi/canvas.h"

namespace {

POINT ToDevicePoint(HDC hdc, int x, int y) {
  POINT p{x, y};
  LPtoDP(hdc, &p, 1);
  return p;
}

TEST(DeviceContext, MappingModesPlaceLogicalUnits) {
  struct Case {
    int mode;
    POINT logical;
    POINT device;
  };
  // At 96 dots per inch, with the y axis of the metric and English modes running up.
  const Case cases[] = {
      {MM_TEXT, {10, 20}, {10, 20}},         {MM_TWIPS, {1440, -720}, {96, 48}},
      {MM_LOMETRIC, {254, -127}, {96, 48}},  {MM_HIMETRIC, {2540, -2540}, {96, 96}},
      {MM_LOENGLISH, {100, -50}, {96, 48}},  {MM_HIENGLISH, {1000, -10}, {96, 1}},
      {MM_TWIPS, {-15, 8}, {-1, -1}},  // halves of a pixel round towards plus infinity
  };
  Canvas canvas(1, 1);
  for (const Case& c : cases) {
    SetMapMode(canvas.dc(), c.mode);
    const POINT p = ToDevicePoint(canvas.dc(), c.logical.x, c.logical.y);
    EXPECT_EQ(p.x, c.device.x) << c.mode;
    EXPECT_EQ(p.y, c.device.y) << c.mode;
  }
}

TEST(DeviceContext, AnisotropicAndIsotropicExtents) {
  Canvas canvas(1, 1);
  HDC dc = canvas.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1440, 1440, nullptr);
  SetViewportExtEx(dc, 600, 300, nullptr);
  SetWindowOrgEx(dc, 100, 0, nullptr);
  SetViewportOrgEx(dc, 5, 7, nullptr);
  POINT p = ToDevicePoint(dc, 1540, 2880);
  EXPECT_EQ(p.x, 605);
  EXPECT_EQ(p.y, 607);
  POINT back = p;
  DPtoLP(dc, &back, 1);
  EXPECT_EQ(back.x, 1540);
  EXPECT_EQ(back.y, 2880);
  // Isotropic keeps one unit as long as it is high: the larger scale gives way.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 400, -200, nullptr);
  SIZE viewport;
  GetViewportExtEx(dc, &viewport);
  EXPECT_EQ(viewport.cx, 200);
  EXPECT_EQ(viewport.cy, -200);
  // Extents are fixed outside the two free modes.
  SetMapMode(dc, MM_TEXT);
  SetViewportExtEx(dc, 5, 5, nullptr);
  GetViewportExtEx(dc, &viewport);
  EXPECT_EQ(viewport.cx, 1);
}

TEST(DeviceContext, SaveAndRestoreBringBackTheState) {
  Canvas canvas(40, 40);
  HDC dc = canvas.dc();
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  SetTextColor(dc, RGB(1, 2, 3));
  SetMapMode(dc, MM_TWIPS);
  SelectObject(dc, red);
  IntersectClipRect(dc, 0, 0, 150, -150);
  EXPECT_EQ(SaveDC(dc), 2);
  SetBkMode(dc, TRANSPARENT);
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetMapMode(dc), MM_TWIPS);
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  RECT clip;
  EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
  EXPECT_EQ(clip.right, 40);
  EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
  DeleteObject(red);
}

TEST(DeviceContext, ClippingByRegionsAndRectangles) {
  Canvas canvas(40, 40);
  HDC dc = canvas.dc();
  HRGN left = CreateRectRgn(0, 0, 20, 40);
  HRGN top = CreateRectRgn(0, 0, 40, 10);
  CombineRgn(left, left, top, RGN_OR);  // an L shape
  EXPECT_EQ(SelectClipRgn(dc, left), COMPLEXREGION);
  EXPECT_EQ(ExcludeClipRect(dc, 0, 0, 5, 5), COMPLEXREGION);
  canvas.Fill(RGB(0, 0, 0));
  SelectClipRgn(dc, nullptr);
  struct Probe {
    int x, y;
    bool painted;
  };
  const Probe probes[] = {{2, 2, false}, {7, 2, true}, {30, 5, true}, {30, 20, false}, {10, 30, true}};
  for (const Probe& p : probes) EXPECT_EQ(canvas.At(p.x, p.y) == RGB(0, 0, 0), p.painted) << p.x << "," << p.y;
  RECT box;
  EXPECT_EQ(GetRgnBox(left, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 40);
  EXPECT_TRUE(PtInRegion(left, 30, 5));
  EXPECT_FALSE(PtInRegion(left, 30, 20));
  HRGN same = CreateRectRgn(0, 0, 0, 0);
  HRGN part = CreateRectRgn(20, 0, 40, 10);
  HRGN rest = CreateRectRgn(0, 0, 20, 40);
  CombineRgn(same, rest, part, RGN_OR);
  EXPECT_TRUE(EqualRgn(same, left));
  EXPECT_EQ(CombineRgn(same, same, rest, RGN_DIFF), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(same, same, part, RGN_DIFF), NULLREGION);
  for (HRGN r : {left, top, same, part, rest}) DeleteObject(r);
}

TEST(DeviceContext, StaleHandlesFindNothing) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  Canvas canvas(4, 4);
  EXPECT_EQ(SelectObject(canvas.dc(), brush), nullptr);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock objects stay
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(canvas.dc())), OBJ_MEMDC);
  LOGPEN pen;
  EXPECT_EQ(GetObjectA(GetStockObject(BLACK_PEN), sizeof(pen), &pen), int(sizeof(pen)));
  EXPECT_EQ(pen.lopnColor, RGB(0, 0, 0));
}

TEST(DeviceContext, InformationContextOfTheScreen) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_GE(GetDeviceCaps(screen, HORZRES), 800);
  EXPECT_EQ(CreateDCA("WINSPOOL", "Skrivare", nullptr, nullptr), nullptr);
  DeleteDC(screen);
}

TEST(DeviceContext, TheScreensContextsAnswerTheScreensSizeAndDepth) {
  SetScreenSize(1280, 1024);
  SetScreenDepth(16);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1024);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 16);
  EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32) << "bitmaps keep their own depth";
  DeleteDC(memory);
  DeleteDC(screen);
  SetScreenSize(1024, 768);
  SetScreenDepth(32);
}

TEST(DeviceContext, BitmapGoesToAPngFile) {
  Canvas canvas(30, 20);
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  const RECT box{5, 5, 15, 10};
  FillRect(canvas.dc(), &box, brush);
  DeleteObject(brush);
  const std::string path = ::testing::TempDir() + "fjolmar_gdi_snapshot.png";
  ASSERT_TRUE(WriteBitmapPng(canvas.bitmap(), path.c_str()));
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  std::remove(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 30);
  EXPECT_EQ(cairo_image_surface_get_height(png), 20);
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
  const int stride = cairo_image_surface_get_stride(png) / 4;
  EXPECT_EQ(pixels[7 * stride + 10] & 0xFFFFFF, 0x0AC81Eu);  // red 10, green 200, blue 30
  EXPECT_EQ(pixels[2 * stride + 2] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixels[7 * stride + 15] & 0xFFFFFF, 0xFFFFFFu);
  cairo_surface_destroy(png);
  EXPECT_FALSE(WriteBitmapPng(canvas.bitmap(), "/nonexistent-folder/x.png"));
}

}  // namespace

namespace {

TEST(DeviceContext, AreaContextDrawsInItsPartOfTheBitmap) {
  Canvas window(60, 40);
  // A child window's client area at (20, 10) of its top-level window, 30 x 20 pixels.
  HDC child = CreateBitmapAreaDC(window.bitmap(), 20, 10, 30, 20);
  ASSERT_NE(child, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  const RECT everything{-100, -100, 100, 100};
  FillRect(child, &everything, brush);
  DeleteObject(brush);
  EXPECT_EQ(window.At(20, 10), RGB(0, 0, 255));
  EXPECT_EQ(window.At(49, 29), RGB(0, 0, 255));
  EXPECT_EQ(window.At(19, 10), RGB(255, 255, 255));
  EXPECT_EQ(window.At(50, 29), RGB(255, 255, 255));
  EXPECT_EQ(window.At(20, 30), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(child, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(child, 30, 0), CLR_INVALID);
  RECT clip;
  GetClipBox(child, &clip);
  EXPECT_EQ(clip.right, 30);
  EXPECT_EQ(clip.bottom, 20);
  // Copying out of it starts at its own origin.
  Canvas copy(4, 4);
  BitBlt(copy.dc(), 0, 0, 4, 4, child, 0, 0, SRCCOPY);
  EXPECT_EQ(copy.At(0, 0), RGB(0, 0, 255));
  DeleteDC(child);
}

}  // namespace
