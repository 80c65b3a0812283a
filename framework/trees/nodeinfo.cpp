/*
 * Implements the base tree node: its copying, its reading from template lines and cache files, and
 * its icon. The icons come from one table shared by the whole program, filled through
 * SetSharedIcon and read by GetIcon when a node is drawn. The table holds handles only and
 * destroys none.
 */
#include "framework/trees/nodeinfo.h"

#include <map>

#include "framework/files/cachefile.h"
#include "framework/files/siefile.h"

IMPLEMENT_DYNCREATE(CNodeInfo, CObject)

namespace {
std::map<int, HICON>& SharedIcons() {
  static std::map<int, HICON> icons;
  return icons;
}
}  // namespace

void SetSharedIcon(int id, HICON icon) {
  // Null removes the entry, and also a replaced handle is just forgotten here, so its owner must
  // still destroy it.
  if (icon)
    SharedIcons()[id] = icon;
  else
    SharedIcons().erase(id);
}

HICON GetSharedIcon(int id) {
  const auto it = SharedIcons().find(id);
  return it == SharedIcons().end() ? nullptr : it->second;
}

CNodeInfo::CNodeInfo(int32_t level, const char* text, int32_t kind, bool expanded, uint32_t id)
    : text(text ? text : ""), kind(kind), level(level), expanded(expanded ? 1 : 0), id(id) {}

// listPosition_ is left out on purpose: it describes the place in the owning list, which a copy
// does not share.
void CNodeInfo::CopyFrom(const CNodeInfo& other) {
  level = other.level;
  text = other.text;
  kind = other.kind;
  expanded = other.expanded;
  id = other.id;
  shown = other.shown;
  marked = other.marked;
}

CNodeInfo* CNodeInfo::GetEndNode() {
  static CNodeInfo end(-1, "", kNodeSlut, true, 1);
  return &end;
}

void CNodeInfo::ReadFromText(CSieFile&, const CString& line) {
  text = CSieFile::GetField(line, 2);
  // A level field that is not a number counts as level 0.
  const CLong value = CSieFile::GetFieldLong(line, 1);
  level = value.IsValid() ? int32_t(value.GetValue()) : 0;
  shown = 0;
  expanded = 1;
}

bool CNodeInfo::ReadFromCache(CPCacheFile& file) {
  text = file.ReadString();
  kind = file.ReadLong();
  level = file.ReadLong();
  file.ReadLong();  // shown: always stored as 0, a row belongs to a window
  shown = 0;
  expanded = file.ReadLong();
  id = uint32_t(file.ReadLong());
  return file.IsOK();
}

// ReadFromCache reads these fields in the same order, so the two must change together. marked is
// not stored.
bool CNodeInfo::WriteToCache(CPCacheFile& file) const {
  file.WriteString(text);
  file.WriteLong(kind);
  file.WriteLong(level);
  file.WriteLong(0);
  file.WriteLong(expanded);
  file.WriteLong(int32_t(id));
  return file.IsOK();
}

bool CNodeInfo::IsVisible(CTreeNodePtrList*, int) const { return true; }

HICON CNodeInfo::GetIcon(int variant) const {
  // Folds any nonzero variant to 1, the last index of the icon pairs.
  const int v = variant ? 1 : 0;
  switch (kind) {
    case kNodeMap: return GetSharedIcon(expanded ? kIconFolderOpen[v] : kIconFolderClosed[v]);
    case kNodeDok: return GetSharedIcon(kIconDocument[v]);
    case kNodeSum: return GetSharedIcon(kIconSum[v]);
    default: return nullptr;
  }
}
