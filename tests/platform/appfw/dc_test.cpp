// The class library's drawing classes over the drawing layer: drawing and measuring through a memory context,
// the split of output and attribute contexts, recording a metafile and playing it back, the handle maps, and the
// window contexts.

#include "platform/appfw/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/appfw/gdiobj.h"
#include "platform/appfw/metafiledc.h"
#include "platform/appfw/resourceexception.h"
#include "platform/appfw/windowdcs.h"
#include "platform/appfw/wnd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/window.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// A memory context with a white colour bitmap of its own, held by the drawing classes.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, kWhite);
  }
  ~MemoryCanvas() { dc.SelectObject(oldBitmap); }
  CDC dc;
  CBitmap bitmap;
  CBitmap* oldBitmap = nullptr;
};

CFont* MakeArial(CFont& font, int height, int weight = FW_NORMAL) {
  font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  return &font;
}

struct Record {
  DWORD type;
  std::vector<uint8_t> bytes;
};

int CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* records = reinterpret_cast<std::vector<Record>*>(data);
  const auto* bytes = reinterpret_cast<const uint8_t*>(record);
  records->push_back(Record{record->iType, std::vector<uint8_t>(bytes, bytes + record->nSize)});
  return 1;
}

std::vector<Record> RecordsOf(HENHMETAFILE metafile) {
  std::vector<Record> records;
  EnumEnhMetaFile(nullptr, metafile, CollectRecord, LPARAM(reinterpret_cast<intptr_t>(&records)), nullptr);
  return records;
}

TEST(DcTest, DrawsShapesWithSelectedPenAndBrushAndGivesBackTheOwners) {
  MemoryCanvas canvas(60, 40);
  CDC& dc = canvas.dc;
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kBlue);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  ASSERT_NE(oldPen, nullptr);
  ASSERT_NE(oldBrush, nullptr);
  dc.Rectangle(5, 5, 20, 15);
  EXPECT_EQ(dc.SelectObject(oldPen), &pen);  // the pen's own object, not a wrapper
  EXPECT_EQ(dc.SelectObject(oldBrush), &brush);

  dc.Draw3dRect(25, 5, 10, 10, kGreen, kRed);
  const CRect solid(40, 5, 50, 12);
  dc.FillSolidRect(&solid, kBlue);

  struct Probe {
    int x, y;
    COLORREF color;
  };
  const Probe probes[] = {
      {5, 5, kRed},     {19, 14, kRed},   {10, 10, kBlue},  {20, 10, kWhite},  // rectangle, right edge left out
      {25, 5, kGreen},  {25, 13, kGreen}, {34, 5, kRed},    {25, 14, kRed},    // 3-D frame
      {30, 10, kWhite}, {40, 5, kBlue},   {49, 11, kBlue},  {50, 11, kWhite},  // inside; solid fill
  };
  for (const Probe& p : probes) EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
  EXPECT_EQ(dc.GetBkColor(), kBlue);  // the solid fill leaves its colour as background
}

TEST(DcTest, MeasuresTextAsItDrawsIt) {
  MemoryCanvas canvas(200, 60);
  CDC& dc = canvas.dc;
  CFont font;
  CFont* old = dc.SelectObject(MakeArial(font, -16));
  const CString text = "\xC5rets jAg";
  const CSize extent = dc.GetTextExtent(text);
  CRect measured(10, 10, 10, 10);
  dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  TEXTMETRICA metrics;
  ASSERT_TRUE(dc.GetTextMetrics(&metrics));
  EXPECT_GT(extent.cx, 40);
  EXPECT_EQ(extent.cy, metrics.tmHeight);
  EXPECT_EQ(measured.Size(), extent);

  CRect box(10, 10, 190, 50);
  dc.DrawText(text, &box, DT_SINGLELINE | DT_NOPREFIX);
  // The ink stays within the measured box (a pixel of antialiasing aside).
  CRect around(CPoint(10, 10), extent);
  around.InflateRect(1, 1);
  bool inkInside = false, inkOutside = false;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (dc.GetPixel(x, y) != kWhite) (around.PtInRect(CPoint(x, y)) ? inkInside : inkOutside) = true;
  EXPECT_TRUE(inkInside);
  EXPECT_FALSE(inkOutside);
  CString face;
  dc.GetTextFace(face);
  EXPECT_STREQ(face, "Arial");
  dc.SelectObject(old);
}

// Settings go to both contexts; questions are answered by the attribute context, drawing goes to the output.
TEST(DcTest, SplitsOutputAndAttributeContexts) {
  MemoryCanvas output(100, 40);
  CDC attribute;
  attribute.CreateCompatibleDC(nullptr);

  CDC split;
  split.SetOutputDC(output.dc);
  split.SetAttribDC(attribute);
  split.SetTextColor(kRed);
  EXPECT_EQ(::GetTextColor(output.dc), kRed);
  EXPECT_EQ(::GetTextColor(attribute), kRed);
  CFont font;
  split.SelectObject(MakeArial(font, -12));
  EXPECT_EQ(::GetCurrentObject(output.dc, OBJ_FONT), font.m_hObject);
  EXPECT_EQ(::GetCurrentObject(attribute, OBJ_FONT), font.m_hObject);

  // Behind the object's back the attribute context gets a larger font and another mapping.
  CFont large;
  ::SelectObject(attribute, HFONT(*MakeArial(large, -30)));
  ::SetMapMode(attribute, MM_TWIPS);
  EXPECT_EQ(split.GetMapMode(), MM_TWIPS);
  EXPECT_EQ(::GetMapMode(output.dc), MM_TEXT);
  ::SetMapMode(attribute, MM_TEXT);
  const CSize drawn = split.GetOutputTextExtent("Saldo", 5);
  const CSize measured = split.GetTextExtent("Saldo", 5);
  EXPECT_GT(measured.cx, drawn.cx);
  EXPECT_GT(measured.cy, drawn.cy);
  TEXTMETRICA metrics;
  split.GetTextMetrics(&metrics);
  EXPECT_EQ(metrics.tmHeight, measured.cy);

  split.FillSolidRect(0, 0, 10, 10, kBlue);
  EXPECT_EQ(output.dc.GetPixel(5, 5), kBlue);
  split.SelectStockObject(SYSTEM_FONT);
  split.ReleaseOutputDC();
  split.ReleaseAttribDC();
  EXPECT_EQ(CDC::FromHandle(output.dc), &output.dc);  // the canvas still owns its context
}

TEST(DcTest, RecordsAMetafileThatPlaysBackAndMeasuresLikeTheScreen) {
  const CRect frame(0, 0, 2646, 1323);  // 100 x 50 pixels at 96 dots per inch, in hundredths of a millimetre
  CMetaFileDC recorder;
  ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, &frame, "Zelko Fjolmar\0Prov\0"));
  recorder.SetAttribDC(recorder.m_hDC);
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kBlue);
  CFont font;
  CPen* oldPen = recorder.SelectObject(&pen);
  CBrush* oldBrush = recorder.SelectObject(&brush);
  CFont* oldFont = recorder.SelectObject(MakeArial(font, -13));
  recorder.Rectangle(2, 3, 30, 20);
  recorder.SetBkMode(TRANSPARENT);
  CRect textBox(40, 5, 100, 40);
  recorder.DrawText("Moms", -1, &textBox, DT_SINGLELINE | DT_NOPREFIX);
  const CSize recordedExtent = recorder.GetTextExtent("Moms", 4);
  recorder.SelectObject(oldPen);
  recorder.SelectObject(oldBrush);
  recorder.SelectObject(oldFont);
  const HENHMETAFILE metafile = recorder.CloseEnhanced();
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(recorder.m_hDC, nullptr);

  std::vector<DWORD> types;
  const Record* rectangle = nullptr;
  const Record* text = nullptr;
  const std::vector<Record> records = RecordsOf(metafile);
  for (const Record& r : records) {
    types.push_back(r.type);
    if (r.type == EMR_RECTANGLE) rectangle = &r;
    if (r.type == EMR_EXTTEXTOUTW) text = &r;
  }
  ASSERT_NE(rectangle, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(types.front(), EMR_HEADER);
  EXPECT_EQ(types.back(), EMR_EOF);
  EXPECT_NE(std::find(types.begin(), types.end(), EMR_CREATEPEN), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), EMR_EXTCREATEFONTINDIRECTW), types.end());
  const auto* box = reinterpret_cast<const EMRRECT*>(rectangle->bytes.data());
  EXPECT_EQ(CRect(box->rcl), CRect(2, 3, 30, 20));
  const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(text->bytes.data());
  EXPECT_EQ(out->emrtext.nChars, 4u);

  MemoryCanvas screen(100, 50);
  CFont same;
  screen.dc.SelectObject(MakeArial(same, -13));
  EXPECT_EQ(screen.dc.GetTextExtent("Moms", 4), recordedExtent);
  screen.dc.SelectStockObject(SYSTEM_FONT);
  const CRect all(0, 0, 100, 50);
  ASSERT_TRUE(screen.dc.PlayMetaFile(metafile, &all));
  EXPECT_EQ(screen.dc.GetPixel(2, 3), kRed);
  EXPECT_EQ(screen.dc.GetPixel(15, 10), kBlue);
  DeleteEnhMetaFile(metafile);
}

TEST(DcTest, TemporaryWrappersLeaveTheirHandlesAlive) {
  const HDC raw = ::CreateCompatibleDC(nullptr);
  const HPEN rawPen = ::CreatePen(PS_SOLID, 1, kGreen);
  CDC* wrapper = CDC::FromHandle(raw);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->m_hDC, raw);
  EXPECT_EQ(CDC::FromHandle(raw), wrapper);
  CPen* penWrapper = CPen::FromHandle(rawPen);
  EXPECT_EQ(penWrapper->m_hObject, reinterpret_cast<HGDIOBJ>(rawPen));
  EXPECT_EQ(CPen::FromHandle(rawPen), penWrapper);
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  EXPECT_EQ(::GetObjectType(reinterpret_cast<HGDIOBJ>(rawPen)), OBJ_PEN);
  EXPECT_EQ(::GetObjectType(reinterpret_cast<HGDIOBJ>(raw)), OBJ_MEMDC);

  CPen owner;
  ASSERT_TRUE(owner.Attach(reinterpret_cast<HGDIOBJ>(rawPen)));
  EXPECT_EQ(CPen::FromHandle(rawPen), &owner);
  EXPECT_EQ(CBrush::FromHandle(nullptr), nullptr);
  owner.DeleteObject();
  EXPECT_EQ(::GetObjectType(reinterpret_cast<HGDIOBJ>(rawPen)), 0u);
  ::DeleteDC(raw);
}

TEST(DcTest, RegionsClipDrawing) {
  MemoryCanvas canvas(40, 40);
  CRgn left, right, both;
  left.CreateRectRgn(0, 0, 20, 40);
  right.CreateRectRgn(30, 0, 40, 40);
  both.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(both.CombineRgn(&left, &right, RGN_OR), COMPLEXREGION);
  CRect box;
  both.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 40, 40));
  canvas.dc.SelectClipRgn(&both);
  canvas.dc.FillSolidRect(0, 0, 40, 40, kBlue);
  EXPECT_EQ(canvas.dc.GetPixel(10, 10), kBlue);
  EXPECT_EQ(canvas.dc.GetPixel(25, 10), CLR_INVALID);  // outside the clip
  canvas.dc.SelectClipRgn(nullptr);
  EXPECT_EQ(canvas.dc.GetPixel(25, 10), kWhite);
}

TEST(DcTest, PointFontsFollowTheContextsResolution) {
  MemoryCanvas canvas(10, 10);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(100, "Arial", &canvas.dc));
  LOGFONTA logical;
  font.GetLogFont(&logical);
  EXPECT_EQ(logical.lfHeight, 13);  // 10 points at 96 dots per inch
  canvas.dc.SetMapMode(MM_TWIPS);
  CFont twips;
  ASSERT_TRUE(twips.CreatePointFont(100, "Arial", &canvas.dc));
  twips.GetLogFont(&logical);
  EXPECT_NEAR(logical.lfHeight, 200, 10);
}

class WindowDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hwnd_ = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  HWND hwnd_ = nullptr;
};

TEST_F(WindowDcTest, ClientContextDrawsIntoTheWindowPicture) {
  {
    CClientDC dc(CWnd::FromHandle(hwnd_));
    dc.FillSolidRect(0, 0, 10, 10, kRed);
  }
  CDC picture;
  picture.CreateCompatibleDC(nullptr);
  CBitmap* old = picture.SelectObject(CBitmap::FromHandle(GetWindowPicture(hwnd_)));
  EXPECT_EQ(picture.GetPixel(5, 5), kRed);
  picture.SelectObject(old);
  CWnd::DeleteTempMap();
}

TEST_F(WindowDcTest, AGoneWindowGivesAResourceException) {
  CWnd* wnd = CWnd::FromHandle(hwnd_);
  DestroyWindow(hwnd_);
  EXPECT_THROW(CClientDC dc(wnd), CResourceException);
  EXPECT_THROW(CWindowDC dc(wnd), CResourceException);
  CWnd::DeleteTempMap();
}

}  // namespace
