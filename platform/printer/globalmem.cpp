#include "platform/printer/globalmem.h"

#include <cstdint>
#include <map>
#include <vector>

namespace {

struct Blocks {
  std::map<uintptr_t, std::vector<uint8_t>> byHandle;
  uintptr_t next = 0x1000;
};

Blocks& AllBlocks() {
  static Blocks blocks;
  return blocks;
}

std::vector<uint8_t>* Find(HGLOBAL block) {
  auto& all = AllBlocks().byHandle;
  auto it = all.find(reinterpret_cast<uintptr_t>(block));
  return it == all.end() ? nullptr : &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  Blocks& blocks = AllBlocks();
  const uintptr_t handle = blocks.next;
  blocks.next += 0x10;
  blocks.byHandle[handle].assign(bytes ? bytes : 1, 0);
  return reinterpret_cast<HGLOBAL>(handle);
}

void* GlobalLock(HGLOBAL block) {
  std::vector<uint8_t>* bytes = Find(block);
  return bytes ? bytes->data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL block) { return Find(block) ? TRUE : FALSE; }

size_t GlobalSize(HGLOBAL block) {
  const std::vector<uint8_t>* bytes = Find(block);
  return bytes ? bytes->size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  return AllBlocks().byHandle.erase(reinterpret_cast<uintptr_t>(block)) ? nullptr : block;
}

HGLOBAL GlobalCopy(HGLOBAL block) {
  const std::vector<uint8_t>* bytes = Find(block);
  if (!bytes) return nullptr;
  const std::vector<uint8_t> copy = *bytes;  // GlobalAlloc may move the map's storage
  HGLOBAL made = GlobalAlloc(GMEM_MOVEABLE, copy.size());
  *Find(made) = copy;
  return made;
}
