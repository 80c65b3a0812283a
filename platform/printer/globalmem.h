#pragma once
// Movable memory blocks by handle, as printer-names and printer-mode blocks are handed about: allocated,
// locked for access, sized and freed. A stale handle finds nothing.

#include <cstddef>

#include "platform/base/wintypes.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);  // the block is always zeroed
void* GlobalLock(HGLOBAL block);                 // null for an unknown handle
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success, the handle when it is unknown
// A new block with the same bytes; null for an unknown handle.
HGLOBAL GlobalCopy(HGLOBAL block);
