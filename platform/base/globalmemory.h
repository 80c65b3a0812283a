#pragma once
// Global memory blocks by handle, as the system's clipboard and older interfaces pass them: a block is allocated
// by size, locked to reach its bytes and unlocked again. A block can grow while it is not locked; its handle
// stays the same. Blocks of 2 GiB or more cannot be made, as in a 32-bit process.

#include <cstddef>

#include "platform/base/wintypes.h"

using HGLOBAL = void*;
using SIZE_T = size_t;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// New bytes are always zero here, whatever the flags. Null when the size cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Changes the size of an unlocked block; the same handle, or null (the block unchanged) when it cannot.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// The block's bytes, counting the lock; null for a handle that is no block.
void* GlobalLock(HGLOBAL block);
// Counts the lock down; TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL block);
// The block's size in bytes; 0 for a handle that is no block.
SIZE_T GlobalSize(HGLOBAL block);
// The block whose bytes a lock gave; null when the pointer is none of them.
HGLOBAL GlobalHandle(const void* bytes);
// Null when freed, else the handle.
HGLOBAL GlobalFree(HGLOBAL block);
// A new block with the same bytes, as printer blocks are handed on; null for a handle that is no block.
HGLOBAL GlobalCopy(HGLOBAL block);
