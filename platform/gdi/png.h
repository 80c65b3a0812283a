#pragma once
// Bitmaps as PNG files (host paths, UTF-8): the headless snapshot of anything drawn.

#include "platform/gdi/gdidefs.h"

BOOL WriteBitmapPng(HBITMAP bitmap, const char* hostPath);
