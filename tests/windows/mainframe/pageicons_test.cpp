// The program's 29 icons: each loads from the module's pictures by id into the shared handles the trees draw,
// looks as its kind asks (a sheet of the page kinds, folders, the appendices' kind colours and status marks, grey
// print variants), shows what lies beneath where it is clear, and is gone again when destroyed.

#include "windows/mainframe/pageicons.h"

#include <gtest/gtest.h>

#include "framework/trees/nodeinfo.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/png.h"

namespace {

constexpr int kCell = 40, kScale = 2, kPerRow = 8;
constexpr COLORREF kGround = RGB(200, 200, 200);

// All icons on a grey ground, twice their size, eight a row in the frame's loading order.
class CIconSheet {
 public:
  CIconSheet() {
    const int rows = int((PageIconIds().size() + kPerRow - 1) / kPerRow);
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(kCell * kPerRow, kCell * rows, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, kCell * kPerRow, kCell * rows};
    const HBRUSH ground = CreateSolidBrush(kGround);
    FillRect(dc_, &all, ground);
    DeleteObject(ground);
    int n = 0;
    for (int id : PageIconIds()) {
      const POINT at = Origin(n++);
      drawn_ = DrawIconEx(dc_, at.x, at.y, GetSharedIcon(id), 16 * kScale, 16 * kScale, 0, nullptr, DI_NORMAL) &&
               drawn_;
    }
  }
  ~CIconSheet() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  bool Drawn() const { return drawn_; }
  bool Write(const char* path) const { return WriteBitmapPng(bitmap_, path) != FALSE; }
  // The pixel (x, y) of the icon (16 by 16 coordinates) of the id.
  COLORREF At(int id, int x, int y) const {
    int n = 0;
    for (int each : PageIconIds()) {
      if (each == id) break;
      ++n;
    }
    const POINT at = Origin(n);
    return GetPixel(dc_, at.x + x * kScale + kScale / 2, at.y + y * kScale + kScale / 2);
  }
  bool Has(int id, COLORREF colour) const {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (At(id, x, y) == colour) return true;
    return false;
  }

 private:
  static POINT Origin(int n) { return POINT{(n % kPerRow) * kCell + 4, (n / kPerRow) * kCell + 4}; }
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HBITMAP old_ = nullptr;
  bool drawn_ = true;
};

TEST(PageIconsTest, TheTwentyNineLoadLookAsTheirKindsAndGoAgain) {
  ASSERT_EQ(PageIconIds().size(), 29u);
  ASSERT_TRUE(LoadPageIcons());
  {
    const CIconSheet sheet;
    ASSERT_TRUE(sheet.Drawn());
    ASSERT_TRUE(sheet.Write("page_icons.png"));
    struct Case {
      int id;
      COLORREF shows;
      const char* what;
    };
    const Case cases[] = {
        {8, RGB(240, 200, 60), "the closed folder is yellow"},
        {9, RGB(250, 225, 120), "the open folder shows its open flap"},
        {7, RGB(255, 255, 255), "the document is a white sheet"},
        {11, RGB(30, 70, 160), "the sum sign"},
        {318, RGB(0, 150, 40), "a finished main appendix has a green tick"},
        {318, RGB(40, 90, 200), "on a main appendix's blue sheet"},
        {319, RGB(240, 140, 0), "a changed one has an orange corner"},
        {953, RGB(30, 150, 60), "an own appendix's sheet is green"},
        {951, RGB(140, 60, 170), "an OLE appendix's violet"},
        {325, RGB(120, 120, 120), "a form's grey"},
        {279, RGB(210, 30, 30), "actions not done: a red flag"},
        {955, RGB(0, 150, 40), "all actions done: a tick"},
        {19, RGB(200, 120, 30), "the start page's house"},
    };
    for (const Case& c : cases) EXPECT_TRUE(sheet.Has(c.id, c.shows)) << c.what;
    // The print variants are the same pictures in greys; every icon leaves its clear corner to the ground.
    for (int id : {16, 17, 15, 18})
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const COLORREF pixel = sheet.At(id, x, y);
          ASSERT_TRUE(GetRValue(pixel) == GetGValue(pixel) && GetGValue(pixel) == GetBValue(pixel)) << id;
        }
    for (int id : PageIconIds()) EXPECT_EQ(sheet.At(id, 0, 15), kGround) << id;
    EXPECT_EQ(GetIconSize(GetSharedIcon(5)).cx, 16);
  }
  // The nodes of the trees find theirs.
  CNodeInfo folder(1, "Mapp", kNodeMap, false, 3);
  EXPECT_EQ(folder.GetIcon(0), GetSharedIcon(8));
  EXPECT_EQ(folder.GetIcon(1), GetSharedIcon(16));
  folder.expanded = 1;
  EXPECT_EQ(folder.GetIcon(0), GetSharedIcon(9));

  const HICON loaded = GetSharedIcon(5);
  DestroyPageIcons();
  for (int id : PageIconIds()) EXPECT_EQ(GetSharedIcon(id), nullptr) << id;
  EXPECT_FALSE(DestroyIcon(loaded)) << "destroyed once only";
  EXPECT_EQ(LoadIcon(GetResourceModule(), MAKEINTRESOURCE(4711)), nullptr);
  CNodeInfo document(1, "Dok", kNodeDok, false, 4);
  EXPECT_EQ(document.GetIcon(0), nullptr);
}

}  // namespace
