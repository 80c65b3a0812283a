#pragma once
// The 27 fonts of the page layouts. A printer layout builds its own table in twips; the screen has one table for
// the whole program, which the application builds at start-up for the display's resolution and deletes at exit.
// A face may be replaced from the profile ("PrinterFont" or "ScreenFont", keyed by the built-in face).

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gdi/gdidefs.h"

class CFont;

inline constexpr int kLayoutFontCount = 27;

struct BlkFontTable {
  static constexpr int kSlots = 30;

  BlkFontTable();
  ~BlkFontTable();
  BlkFontTable(const BlkFontTable&) = delete;
  BlkFontTable& operator=(const BlkFontTable&) = delete;

  // Fills the records and creates the fonts; heights are -(points x dpi / 72). A printer table is in twips (dpi
  // 1440 when none is given); a smaller dpi shrinks its fonts with a page scaled down to fit its sheet.
  void Build(bool printer, int dpiY);
  void Destroy();
  CFont* GetFont(int index) const;
  const LOGFONTA* GetLogFont(int index) const;

  int32_t forPrinter = 0;
  int32_t created = 0;
  std::array<LOGFONTA, kSlots> logFonts{};
  std::array<std::unique_ptr<CFont>, kSlots> fonts;
  int32_t count = kLayoutFontCount;
};

// The program's screen table: built by CreateScreenFontTable (the display's vertical resolution when dpi is 0),
// answered by GetScreenFontTable (null before), deleted by DestroyScreenFontTable.
void CreateScreenFontTable(int dpiY = 0);
void DestroyScreenFontTable();
BlkFontTable* GetScreenFontTable();
