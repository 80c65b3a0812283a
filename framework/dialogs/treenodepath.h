#pragma once
// CTreeNodePath: where a node lies in the navigator tree: the node's id and its ancestors' (at most eleven, the
// first -1 when the path is unset; a path of one page id holds the id followed by -1) and two integer values the
// navigator keeps with it, null until it sets them.

#include <array>
#include <cstdint>

#include "framework/values/intvalue.h"

class CTreeNodePath {
 public:
  static constexpr int kMaxIds = 11;

  CTreeNodePath() {
    ids.fill(-1);
    first.SetNull();
    second.SetNull();
  }
  // The path of one page.
  explicit CTreeNodePath(int32_t pageId) : CTreeNodePath() { ids[0] = pageId; }

  bool IsSet() const { return ids[0] != -1; }
  // Unset, with the first value null: a path that names no page at all.
  bool IsEmpty() const { return !IsSet() && first.IsNull(); }

  std::array<int32_t, kMaxIds> ids;
  CInt first;
  CInt second;
};
