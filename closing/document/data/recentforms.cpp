#include "closing/document/data/recentforms.h"

#include <algorithm>

void CRecentForms::Push(int type, int index) {
  if (type == -1 || index == -1) return;
  Remove(type, index);
  pairs_.insert(pairs_.begin(), Pair{type, index});
}

int CRecentForms::Remove(int type, int index) {
  const int before = GetCount();
  std::erase_if(pairs_, [&](const Pair& pair) { return pair.type == type && pair.index == index; });
  return before;
}

void CRecentForms::Get(int i, int& type, int& index) const {
  if (i < 0 || i >= GetCount()) {
    type = -1;
    index = -1;
    return;
  }
  type = pairs_[size_t(i)].type;
  index = pairs_[size_t(i)].index;
}
