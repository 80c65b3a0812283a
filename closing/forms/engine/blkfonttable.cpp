/*
 * Turns a fixed list of faces, point sizes and styles into GDI fonts for one resolution. Build
 * empties the table, makes a record and a font for each row and then sets created, without which
 * both getters answer null. The fonts belong to their table, so a pointer from GetFont ends with
 * the next Build or Destroy. The screen table is a single shared instance, and creating it again
 * replaces it along with its fonts.
 */
#include "closing/forms/engine/blkfonttable.h"

#include <cstring>

#include "platform/appfw/gdiobj.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/units.h"

namespace {

struct CLayoutFontSpec {
  const char* face;
  int points;
  bool bold;
  bool italic;
};

constexpr const char* kArial = "Arial";
constexpr const char* kCourier = "Courier New";
// A row's position is the index passed to GetFont, so rows must keep their order. A missing row
// would compile but leave a null face.
constexpr CLayoutFontSpec kLayoutFonts[kLayoutFontCount] = {
    {kArial, 8, true, false},  {kArial, 11, false, false},           {kArial, 15, true, false},
    {kArial, 12, true, false}, {kArial, 7, false, false},            {kArial, 9, false, false},
    {kArial, 8, false, false}, {kArial, 12, false, false},           {kArial, 11, false, false},
    {kArial, 27, true, false}, {kArial, 7, true, false},             {kArial, 9, true, false},
    {kArial, 7, true, false},  {"MS Sans Serif", 8, true, false},    {kCourier, 10, false, false},
    {kArial, 8, true, false},  {kArial, 8, true, true},              {kArial, 9, false, true},
    {kArial, 10, false, false}, {kArial, 10, true, false},           {kArial, 9, true, false},
    {kCourier, 10, true, false}, {kArial, 12, false, false},         {kArial, 7, false, true},
    {kArial, 20, true, false}, {kArial, 8, false, true},             {kArial, 10, true, false},
};

std::unique_ptr<BlkFontTable> screenTable;

LOGFONTA MakeLogFont(const CLayoutFontSpec& spec, bool printer, int dpi) {
  LOGFONTA font;
  // A negative height asks GDI for character height instead of cell height. MulDiv rounds: 8
  // points give -11 at 96 dpi and -160 at 1440.
  font.lfHeight = -MulDiv(spec.points, dpi, 72);
  font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = spec.italic ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  // Pitch and family follow the built-in face, even when the profile replaces the name below.
  const bool fixed = std::strcmp(spec.face, kCourier) == 0;
  font.lfPitchAndFamily = fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS;
  std::strncpy(font.lfFaceName, spec.face, LF_FACESIZE - 1);
  if (CWinApp* app = AfxGetApp()) {
    const CString face = app->GetProfileString(printer ? "PrinterFont" : "ScreenFont", spec.face, "");
    if (!face.IsEmpty()) {
      // Cleared first so that a name cut at 31 characters still ends in a null.
      std::memset(font.lfFaceName, 0, LF_FACESIZE);
      std::strncpy(font.lfFaceName, face, 31);
    }
  }
  return font;
}

}  // namespace

BlkFontTable::BlkFontTable() = default;
BlkFontTable::~BlkFontTable() = default;

void BlkFontTable::Build(bool printer, int dpiY) {
  Destroy();
  forPrinter = printer ? 1 : 0;
  const int dpi = printer && dpiY <= 0 ? 1440 : dpiY;
  for (int i = 0; i < kLayoutFontCount; ++i) {
    logFonts[size_t(i)] = MakeLogFont(kLayoutFonts[i], printer, dpi);
    fonts[size_t(i)] = std::make_unique<CFont>();
    fonts[size_t(i)]->CreateFontIndirect(&logFonts[size_t(i)]);
  }
  created = 1;
}

void BlkFontTable::Destroy() {
  for (auto& font : fonts) font.reset();
  created = 0;
}

CFont* BlkFontTable::GetFont(int index) const {
  if (index < 0 || index >= kLayoutFontCount || !created) return nullptr;
  return fonts[size_t(index)].get();
}

const LOGFONTA* BlkFontTable::GetLogFont(int index) const {
  if (index < 0 || index >= kLayoutFontCount || !created) return nullptr;
  return &logFonts[size_t(index)];
}

void CreateScreenFontTable(int dpiY) {
  if (dpiY == 0) {
    // An information context is enough to ask for the resolution, as nothing is drawn; if it
    // cannot be had, 96 is used.
    const HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) DeleteDC(screen);
  }
  screenTable = std::make_unique<BlkFontTable>();
  screenTable->Build(false, dpiY > 0 ? dpiY : 96);
}

void DestroyScreenFontTable() { screenTable.reset(); }

BlkFontTable* GetScreenFontTable() { return screenTable.get(); }
