/*
 * Draws small icons pixel by pixel in memory, registers them as icon resources of a module and
 * loads them from there into shared handles. Each picture starts as an empty CIconCanvas that a
 * drawing function paints in layers, later shapes covering earlier ones. LoadPageIcons registers
 * the pictures before it loads them, and DestroyPageIcons releases the handles at the end. One
 * table of ids steers loading and destroying, and it must name the same ids as the list of drawn
 * pictures.
 */
#include "windows/mainframe/pageicons.h"

#include <array>
#include <cstdint>
#include <vector>

#include "framework/trees/nodeinfo.h"
#include "platform/base/resources.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/icon.h"
#include "platform/ui/pictures.h"

namespace {

// The drawing functions use fixed coordinates laid out for this size, so a new value would not
// scale the shapes.
constexpr int kIconSide = 16;
constexpr uint32_t kIconClear = 0x00000000u;

// Packs an opaque colour as alpha, red, green, blue: (0, 150, 40) gives 0xFF009628. Each part must
// lie in 0 to 255, or it spills into its neighbour.
constexpr uint32_t IconArgb(int r, int g, int b) {
  return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
constexpr uint32_t kIconInk = IconArgb(0, 0, 0), kIconWhite = IconArgb(255, 255, 255);
constexpr uint32_t kIconPaperEdge = IconArgb(90, 90, 90);
constexpr uint32_t kIconFinished = IconArgb(0, 150, 40), kIconChanged = IconArgb(240, 140, 0);
constexpr uint32_t kIconFlag = IconArgb(210, 30, 30);

// One 16 by 16 picture on a transparent ground.
class CIconCanvas {
 public:
  // The right and bottom edges are exclusive: Fill(1, 3, 7, 5) paints columns 1 to 6 in rows 3 and
  // 4. An empty or reversed range paints nothing.
  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, colour);
  }
  void Frame(int x0, int y0, int x1, int y1, uint32_t colour) {
    Fill(x0, y0, x1, y0 + 1, colour), Fill(x0, y1 - 1, x1, y1, colour);
    Fill(x0, y0, x0 + 1, y1, colour), Fill(x1 - 1, y0, x1, y1, colour);
  }
  // Points outside the picture are dropped, so a shape that runs over the edge is cut off instead
  // of writing outside the vector.
  void Put(int x, int y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < kIconSide && y < kIconSide) pixels_[size_t(y * kIconSide + x)] = colour;
  }
  // A tick two pixels thick with its corner at (x, y + 5).
  void Tick(int x, int y, uint32_t colour) {
    // The short stroke goes down to its lowest pixel at (x + 2, y + 5), then the long one climbs
    // to (x + 7, y - 1). Tick(7, 8) thus covers columns 7 to 14 and rows 7 to 13.
    for (int d = 0; d < 3; ++d) Fill(x + d, y + 2 + d, x + d + 1, y + 4 + d, colour);
    for (int d = 0; d < 5; ++d) Fill(x + 3 + d, y + 3 - d, x + 4 + d, y + 5 - d, colour);
  }
  // A sheet of paper with ruled lines in the colour given.
  void Sheet(int x0, int y0, int x1, int y1, uint32_t lines) {
    Fill(x0, y0, x1, y1, kIconWhite);
    Frame(x0, y0, x1, y1, kIconPaperEdge);
    for (int y = y0 + 3; y < y1 - 2; y += 2) Fill(x0 + 2, y, x1 - 2, y + 1, lines);
  }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // The same picture in greys, for the print variants of the tree rows.
  void ToGrey() {
    for (uint32_t& pixel : pixels_) {
      // Transparent pixels must be skipped, since the line that packs the grey would turn them
      // opaque black.
      if (!(pixel >> 24)) continue;
      const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      // The weights add up to 100, so white stays 255 and no result overflows its byte. The
      // folder's yellow (240, 200, 60) becomes 196.
      const uint32_t grey = (r * 30 + g * 59 + b * 11) / 100;
      pixel = 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
  }

 private:
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(size_t(kIconSide * kIconSide), kIconClear);
};

CIconCanvas FolderIcon(bool open) {
  CIconCanvas c;
  const uint32_t yellow = IconArgb(240, 200, 60), dark = IconArgb(170, 120, 20);
  c.Fill(1, 3, 7, 5, dark);
  // The body covers the tab's lower row, leaving only row 3 to stand out above the folder.
  c.Fill(1, 4, 15, 14, yellow);
  c.Frame(1, 4, 15, 14, dark);
  if (open) {
    c.Fill(3, 7, 16, 14, IconArgb(250, 225, 120));
    c.Frame(3, 7, 16, 14, dark);
  }
  return c;
}

CIconCanvas DocumentIcon() {
  CIconCanvas c;
  c.Sheet(3, 1, 13, 15, IconArgb(120, 140, 180));
  return c;
}

// A sum sign.
CIconCanvas SumIcon() {
  CIconCanvas c;
  const uint32_t blue = IconArgb(30, 70, 160);
  c.Fill(3, 2, 13, 4, blue);
  c.Fill(3, 12, 13, 14, blue);
  // The two diagonals start at the bars and run inwards, meeting at columns 7 and 8 in rows 7 and
  // 8.
  for (int d = 0; d < 4; ++d) {
    c.Fill(4 + d, 4 + d, 6 + d, 5 + d, blue);
    c.Fill(4 + d, 11 - d, 6 + d, 12 - d, blue);
  }
  return c;
}

enum class IconMark { None, Finished, Changed };

// An appendix: a sheet in its kind's colour; a finished one has a green tick, one changed since an orange corner.
CIconCanvas AppendixIcon(uint32_t kind, IconMark mark) {
  CIconCanvas c;
  c.Fill(2, 1, 13, 15, kind);
  c.Fill(4, 3, 11, 13, kIconWhite);
  for (int y = 5; y < 12; y += 2) c.Fill(5, y, 10, y + 1, kind);
  // The mark is drawn last so that it lies over the sheet and may reach past its edge.
  if (mark == IconMark::Finished) c.Tick(7, 8, kIconFinished);
  if (mark == IconMark::Changed) c.Fill(10, 10, 16, 16, kIconChanged);
  return c;
}

CIconCanvas ActionsOpenIcon() {
  CIconCanvas c;
  c.Fill(3, 1, 5, 15, IconArgb(60, 60, 60));
  c.Fill(5, 1, 14, 8, kIconFlag);
  return c;
}

CIconCanvas ActionsDoneIcon() {
  CIconCanvas c;
  // The second tick, one column to the right, thickens the first.
  c.Tick(3, 5, kIconFinished);
  c.Tick(4, 5, kIconFinished);
  return c;
}

// A page: a sheet with a band along its top in the page kind's colour and the kind's mark.
CIconCanvas PageIcon(uint32_t band, int kind) {
  CIconCanvas c;
  c.Fill(1, 1, 15, 15, kIconWhite);
  c.Frame(1, 1, 15, 15, kIconPaperEdge);
  c.Fill(2, 2, 14, 5, band);
  // The kinds are the icon ids that DrawAllPageIcons passes in; 950 has no case and gets the plain
  // list.
  switch (kind) {
    case 5:  // a form: label and field rows
      for (int y = 6; y < 14; y += 3) c.Fill(3, y, 6, y + 1, kIconInk), c.Frame(7, y - 1, 13, y + 2, band);
      break;
    case 10:  // a list of actions: ticks
      for (int y = 6; y < 13; y += 3) c.Fill(3, y, 5, y + 2, kIconFinished), c.Fill(6, y, 13, y + 1, kIconInk);
      break;
    case 12:  // a grid
      for (int x = 4; x < 14; x += 3) c.Fill(x, 6, x + 1, 14, IconArgb(150, 150, 150));
      for (int y = 7; y < 14; y += 3) c.Fill(2, y, 14, y + 1, IconArgb(150, 150, 150));
      break;
    case 700:  // a preview: a lens
      c.Frame(4, 6, 10, 12, kIconInk);
      c.Fill(9, 11, 13, 13, kIconInk);
      break;
    case 19:  // a start page: a house
      // The roof widens from two pixels to eight, the width of the walls below.
      for (int d = 0; d < 4; ++d) c.Fill(7 - d, 6 + d, 9 + d, 7 + d, band);
      c.Fill(4, 10, 12, 14, band);
      c.Fill(7, 11, 9, 14, kIconWhite);
      break;
    case 6:  // a page of its own with steps: arrows
      // Columns of 7, 5, 3 and 1 pixels form a solid arrowhead pointing right.
      for (int d = 0; d < 4; ++d) c.Fill(5 + d, 6 + d, 6 + d, 13 - d, kIconInk);
      break;
    default:  // a list
      for (int y = 7; y < 14; y += 2) c.Fill(3, y, 13, y + 1, kIconInk);
      break;
  }
  return c;
}

struct IconPicture {
  int id;
  CIconCanvas picture;
};

// An id drawn here but absent from kPageIconIds is never loaded; one listed there but not drawn
// here makes LoadPageIcons return false.
std::vector<IconPicture> DrawAllPageIcons() {
  const uint32_t main = IconArgb(40, 90, 200), own = IconArgb(30, 150, 60), ole = IconArgb(140, 60, 170),
                 form = IconArgb(120, 120, 120);
  std::vector<IconPicture> all = {
      {5, PageIcon(IconArgb(40, 90, 200), 5)},
      {6, PageIcon(IconArgb(30, 130, 130), 6)},
      {10, PageIcon(IconArgb(200, 60, 40), 10)},
      {12, PageIcon(IconArgb(90, 90, 160), 12)},
      {950, PageIcon(IconArgb(40, 120, 60), 950)},
      {700, PageIcon(IconArgb(110, 110, 110), 700)},
      {19, PageIcon(IconArgb(200, 120, 30), 19)},
      {8, FolderIcon(false)},
      {9, FolderIcon(true)},
      {7, DocumentIcon()},
      {11, SumIcon()},
      {265, AppendixIcon(ole, IconMark::None)},
      {951, AppendixIcon(ole, IconMark::Finished)},
      {952, AppendixIcon(ole, IconMark::Changed)},
      {266, AppendixIcon(main, IconMark::None)},
      {318, AppendixIcon(main, IconMark::Finished)},
      {319, AppendixIcon(main, IconMark::Changed)},
      {268, AppendixIcon(own, IconMark::None)},
      {953, AppendixIcon(own, IconMark::Finished)},
      {954, AppendixIcon(own, IconMark::Changed)},
      {267, AppendixIcon(form, IconMark::None)},
      {324, AppendixIcon(form, IconMark::Finished)},
      {325, AppendixIcon(form, IconMark::Changed)},
      {279, ActionsOpenIcon()},
      {955, ActionsDoneIcon()},
  };

  // The print variants of the tree rows' icons.
  const std::array<std::pair<int, CIconCanvas>, 4> print = {
      {{16, FolderIcon(false)}, {17, FolderIcon(true)}, {15, DocumentIcon()}, {18, SumIcon()}}};
  // The pair is taken by value, because ToGrey changes the picture and the array is const.
  for (auto [id, picture] : print) {
    picture.ToGrey();
    all.push_back({id, picture});
  }
  return all;
}

constexpr int kPageIconIds[] = {5,   6,   10,  12,  950, 700, 19,  8,   16,  9,   17,  7,   15,  11, 18,
                        265, 951, 952, 266, 318, 319, 268, 953, 954, 267, 324, 325, 279, 955};

}  // namespace

std::span<const int> PageIconIds() { return kPageIconIds; }

void EnsurePageIconPictures() {
  const HINSTANCE module = GetResourceModule();
  // All pictures are added in one call, so finding the first id shows that the rest are there too.
  if (FindPictureResource(module, PictureKind::Icon, UINT(kPageIconIds[0]))) return;
  // The module keeps pointers to the pixels and the entries: both live for the run.
  static const std::vector<IconPicture> pictures = DrawAllPageIcons();
  // Built after the pictures, whose pixels its entries take.
  static const std::vector<PictureResource> resources = [] {
    std::vector<PictureResource> list;
    for (const IconPicture& icon : pictures)
      list.push_back({PictureKind::Icon, UINT(icon.id), nullptr, kIconSide, kIconSide, icon.picture.Pixels()});
    return list;
  }();
  AddPictureResources(module, resources);
}

bool LoadPageIcons() {
  EnsurePageIconPictures();
  bool all = true;
  for (int id : kPageIconIds) {
    // An icon already held is kept, so a repeated call loads only those still lacking.
    if (GetSharedIcon(id)) continue;
    const HICON icon = LoadIcon(GetResourceModule(), MAKEINTRESOURCE(UINT(id)));
    all = all && icon;
    SetSharedIcon(id, icon);
  }
  return all;
}

void DestroyPageIcons() {
  for (int id : kPageIconIds) {
    DestroyIcon(GetSharedIcon(id));
    // Clearing the entry keeps the destroyed handle from being handed out and lets a later
    // LoadPageIcons load the icon again.
    SetSharedIcon(id, nullptr);
  }
}
