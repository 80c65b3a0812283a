// System cursors are fixed objects, one per number; module cursors are the module's cursor pictures.

#include "platform/ui/cursor.h"

#include <array>

#include "platform/ui/pictures.h"
#include "platform/ui/screen.h"

namespace {

// What a cursor handle points to; icons may define their handles otherwise, so the type stays private here.
struct CursorObject {
  UINT systemId = 0;
  const PictureResource* picture = nullptr;
};

HCURSOR AsHandle(CursorObject* cursor) { return reinterpret_cast<HCURSOR>(cursor); }
const CursorObject* AsCursor(HCURSOR cursor) { return reinterpret_cast<const CursorObject*>(cursor); }

constexpr std::array<UINT, 10> kSystemCursors{IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,   IDC_CROSS,    IDC_SIZENWSE,
                                              IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_NO, IDC_HAND};

HCURSOR SystemCursor(UINT id) {
  static std::array<CursorObject, kSystemCursors.size()> cursors = [] {
    std::array<CursorObject, kSystemCursors.size()> made{};
    for (size_t i = 0; i < kSystemCursors.size(); ++i) made[i].systemId = kSystemCursors[i];
    return made;
  }();
  for (CursorObject& cursor : cursors)
    if (cursor.systemId == id) return AsHandle(&cursor);
  return nullptr;
}

HCURSOR& Current() {
  static HCURSOR current = SystemCursor(IDC_ARROW);
  return current;
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE module, UINT id) {
  if (!module) return SystemCursor(id);
  const PictureResource* picture = FindPictureResource(module, PictureKind::Cursor, id);
  if (!picture) return nullptr;
  static std::array<CursorObject, 64> moduleCursors{};  // one object per picture, kept for the run
  for (CursorObject& cursor : moduleCursors) {
    if (cursor.picture == picture) return AsHandle(&cursor);
    if (!cursor.picture) {
      cursor.picture = picture;
      return AsHandle(&cursor);
    }
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = Current();
  Current() = cursor;
  if (cursor != previous) ui::NotifyCursorChanged(cursor);
  return previous;
}

HCURSOR GetCursor() { return Current(); }

UINT GetSystemCursorId(HCURSOR cursor) { return cursor ? AsCursor(cursor)->systemId : 0; }
