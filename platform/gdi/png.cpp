#include "platform/gdi/png.h"

#include "platform/gdi/gdiobject.h"

BOOL WriteBitmapPng(HBITMAP bitmap, const char* hostPath) {
  BitmapObj* object = FindBitmap(bitmap);
  if (!object || !hostPath || !object->Surface()) return FALSE;
  cairo_surface_flush(object->Surface());
  return cairo_surface_write_to_png(object->Surface(), hostPath) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}
