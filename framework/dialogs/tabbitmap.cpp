#include "framework/dialogs/tabbitmap.h"

#include "platform/base/resources.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"

void DrawTabBitmap(const char* bitmapName, HDC dc, const RECT& rect, bool atLeft) {
  const HBITMAP bitmap = LoadBitmapA(GetProgramModule(), bitmapName);
  if (!bitmap) return;
  BITMAP info{};
  GetObjectA(reinterpret_cast<HGDIOBJ>(bitmap), sizeof info, &info);
  const int x = atLeft ? rect.left + 5 : rect.right - info.bmWidth - 5;
  const int y = (rect.top + rect.bottom - info.bmHeight) / 2;
  const HDC memory = CreateCompatibleDC(dc);
  const HBITMAP previous = SelectObject(memory, bitmap);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}
