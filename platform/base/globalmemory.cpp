#include "platform/base/globalmemory.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>

namespace {

constexpr SIZE_T kLargestBlock = 0x7FFFFFFF;

struct CGlobalBlock {
  std::unique_ptr<unsigned char[]> bytes;
  SIZE_T size = 0;
  int locks = 0;
};

// Blocks by handle; a handle is the address of its block record, which never moves.
std::map<HGLOBAL, std::unique_ptr<CGlobalBlock>>& Blocks() {
  static std::map<HGLOBAL, std::unique_ptr<CGlobalBlock>> blocks;
  return blocks;
}

CGlobalBlock* BlockOf(HGLOBAL handle) {
  const auto found = Blocks().find(handle);
  return found == Blocks().end() ? nullptr : found->second.get();
}

// Zeroed bytes, kept at least one long so that a locked empty block still has an address of its own.
std::unique_ptr<unsigned char[]> NewBytes(SIZE_T size) {
  if (size > kLargestBlock) return nullptr;
  return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size ? size : 1]());
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  auto data = NewBytes(bytes);
  if (!data) return nullptr;
  auto block = std::make_unique<CGlobalBlock>();
  block->bytes = std::move(data);
  block->size = bytes;
  const HGLOBAL handle = block.get();
  Blocks()[handle] = std::move(block);
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT) {
  CGlobalBlock* block = BlockOf(handle);
  if (!block || block->locks > 0) return nullptr;
  auto data = NewBytes(bytes);
  if (!data) return nullptr;
  std::copy_n(block->bytes.get(), std::min(block->size, bytes), data.get());
  block->bytes = std::move(data);
  block->size = bytes;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  CGlobalBlock* block = BlockOf(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  CGlobalBlock* block = BlockOf(handle);
  if (!block || block->locks == 0) return FALSE;
  return --block->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  const CGlobalBlock* block = BlockOf(handle);
  return block ? block->size : 0;
}

HGLOBAL GlobalHandle(const void* bytes) {
  for (const auto& [handle, block] : Blocks()) {
    if (block->bytes.get() == bytes) return handle;
  }
  return nullptr;
}

HGLOBAL GlobalFree(HGLOBAL handle) { return Blocks().erase(handle) ? nullptr : handle; }

HGLOBAL GlobalCopy(HGLOBAL handle) {
  const CGlobalBlock* block = BlockOf(handle);
  if (!block) return nullptr;
  const HGLOBAL made = GlobalAlloc(GMEM_MOVEABLE, block->size);
  if (made) std::copy_n(block->bytes.get(), block->size, BlockOf(made)->bytes.get());
  return made;
}
