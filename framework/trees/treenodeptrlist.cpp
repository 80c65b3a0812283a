#include "framework/trees/treenodeptrlist.h"

#include <algorithm>
#include <unordered_map>

#include "framework/files/cachefile.h"
#include "platform/base/fileapi.h"

IMPLEMENT_DYNCREATE(CTreeNodePtrList, CObject)

namespace {
bool (*readOnlyQuery)() = nullptr;

// Rows that close a folder: a new row of the folder goes in front of them.
bool IsTrailingRow(const CNodeInfo* node) {
  return node->IsKind(kNodeSum) || node->IsKind(kNodeLinje) || node->IsKind(kNodeTomrad) ||
         node->IsKind(kNodeSidbryt);
}
}  // namespace

void CTreeNodePtrList::SetReadOnlyQuery(bool (*query)()) { readOnlyQuery = query; }

uint32_t CTreeNodePtrList::NextFreeId() const {
  uint32_t largest = 2;
  for (const auto& node : nodes_)
    if (node->id != 0xFFFFFFFFu) largest = std::max(largest, node->id);
  return largest + 1;
}

void CTreeNodePtrList::Renumber() const {
  for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->listPosition_ = int32_t(i);
  numberingStale_ = false;
}

// A node of the list finds itself at its own position; any other node (another list's, the end node) does not.
int CTreeNodePtrList::IndexOf(const CNodeInfo* node) const {
  if (!node) return -1;
  if (numberingStale_) Renumber();
  const int at = node->listPosition_;
  return at >= 0 && at < GetCount() && nodes_[size_t(at)].get() == node ? at : -1;
}

CNodeInfo* CTreeNodePtrList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? nodes_[size_t(index)].get() : nullptr;
}

CNodeInfo* CTreeNodePtrList::GetFirstNode() const { return GetAt(0); }
CNodeInfo* CTreeNodePtrList::GetLastNode() const { return GetAt(GetCount() - 1); }

CNodeInfo* CTreeNodePtrList::GetNextNode(const CNodeInfo* node) const {
  const int index = IndexOf(node);
  return index < 0 ? nullptr : GetAt(index + 1);
}

CNodeInfo* CTreeNodePtrList::GetPrevNode(const CNodeInfo* node) const {
  const int index = IndexOf(node);
  return index <= 0 ? nullptr : GetAt(index - 1);
}

// A node whose descendants end the list answers the last of them, as the list always has.
CNodeInfo* CTreeNodePtrList::GetNextSibling(const CNodeInfo* node) const {
  const int index = IndexOf(node);
  if (index < 0) return nullptr;
  CNodeInfo* met = nullptr;
  for (int i = index + 1; i < GetCount(); ++i) {
    met = GetAt(i);
    if (met->level == node->level) return met;
    if (met->level < node->level) return nullptr;
  }
  return met;
}

CNodeInfo* CTreeNodePtrList::FindNextDocument(const CNodeInfo* node, bool stopAtRoot) const {
  int from = 0;
  int end = GetCount();
  if (node) {
    const int index = IndexOf(node);
    if (index < 0) return nullptr;
    from = index + 1;
    end = GetCount() - 1;  // the last node is never examined after a given node
  }
  for (int i = from; i < end; ++i) {
    CNodeInfo* candidate = GetAt(i);
    if (candidate->IsKind(kNodeDok)) return candidate;
    if (stopAtRoot && candidate->IsKind(kNodeRot)) return nullptr;
  }
  return nullptr;
}

CNodeInfo* CTreeNodePtrList::FindParent(const CNodeInfo* node) const {
  const int index = IndexOf(node);
  if (index <= 0) return nullptr;
  if (frozenDepth_ > 0 && frozenParents_.size() == nodes_.size()) return GetAt(frozenParents_[size_t(index)]);
  for (int i = index - 1; i > 0; --i)
    if (GetAt(i)->level < node->level) return GetAt(i);
  return GetAt(0);
}

int CTreeNodePtrList::DeleteAll() {
  const int count = GetCount();
  nodes_.clear();
  numberingStale_ = false;
  return count == 0 ? -1 : count;
}

CNodeInfo* CTreeNodePtrList::Append(std::unique_ptr<CNodeInfo> node) {
  if (!node) return nullptr;
  node->listPosition_ = int32_t(nodes_.size());
  nodes_.push_back(std::move(node));
  return nodes_.back().get();
}

bool CTreeNodePtrList::InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after) {
  const int index = IndexOf(after);
  if (!node || index < 0) return false;
  nodes_.insert(nodes_.begin() + index + 1, std::move(node));
  numberingStale_ = true;
  return true;
}

int CTreeNodePtrList::RemoveNode(CNodeInfo* node, bool deleteNode, std::unique_ptr<CNodeInfo>* taken) {
  if (node == CNodeInfo::GetEndNode()) return -1;
  const int index = IndexOf(node);
  if (index < 0) return 0;
  std::unique_ptr<CNodeInfo> owned = std::move(nodes_[size_t(index)]);
  nodes_.erase(nodes_.begin() + index);
  numberingStale_ = true;
  owned->listPosition_ = -1;
  if (!deleteNode && taken) *taken = std::move(owned);
  return 1;
}

bool CTreeNodePtrList::MoveBehind(CNodeInfo* node, const CNodeInfo* after) {
  if (node == after || IndexOf(after) < 0) return false;
  std::unique_ptr<CNodeInfo> taken;
  if (RemoveNode(node, false, &taken) != 1) return false;
  return InsertAfter(std::move(taken), after);
}

int CTreeNodePtrList::CountSubtree(const CNodeInfo* node) const {
  const int index = IndexOf(node);
  if (index < 0) return node ? 1 : 0;
  int count = 1;
  for (int i = index + 1; i < GetCount(); ++i, ++count) {
    const CNodeInfo* next = GetAt(i);
    if (next->IsKind(kNodeSlut) || next->level <= node->level) break;
  }
  return count;
}

CNodeInfo* CTreeNodePtrList::GetLastOfSubtree(CNodeInfo* node) const {
  const int index = IndexOf(node);
  return index < 0 ? node : GetAt(index + CountSubtree(node) - 1);
}

int CTreeNodePtrList::RemoveSubtree(CNodeInfo* node, std::vector<std::unique_ptr<CNodeInfo>>* taken) {
  const int index = IndexOf(node);
  if (index < 0) return node == CNodeInfo::GetEndNode() ? -1 : 0;
  const int count = CountSubtree(node);
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CNodeInfo> one;
    RemoveNode(GetAt(index), taken == nullptr, &one);
    if (taken) taken->push_back(std::move(one));
  }
  return count;
}

bool CTreeNodePtrList::AppendToSubtree(std::unique_ptr<CNodeInfo> node, CNodeInfo* parent) {
  if (IndexOf(parent) < 0) return false;
  const CNodeInfo* behind = GetLastOfSubtree(parent);
  while (behind && behind != parent && IsTrailingRow(behind)) behind = GetPrevNode(behind);
  return InsertAfter(std::move(node), behind ? behind : parent);
}

void CTreeNodePtrList::AppendToSubtrees(std::vector<CSubtreeAppend> appends) {
  std::vector<int> parents;
  parents.reserve(appends.size());
  for (const CSubtreeAppend& append : appends) parents.push_back(append.node ? IndexOf(append.parent) : -1);
  // The list as a chain: each node knows the one before and after it, so that a node goes in without moving the
  // rest. Arena positions: the list's nodes first, then the appended ones in their order; -1 ends the chain.
  std::vector<std::unique_ptr<CNodeInfo>> arena = std::move(nodes_);
  const int listed = int(arena.size());
  std::vector<int> before(arena.size()), after(arena.size());
  for (int i = 0; i < listed; ++i) {
    before[size_t(i)] = i - 1;
    after[size_t(i)] = i + 1 < listed ? i + 1 : -1;
  }
  const auto level = [&arena](int at) { return arena[size_t(at)]->level; };
  // The place behind the parent's last descendant that is no closing row. While every node goes deeper than its
  // parent, the parent's subtree still holds the last node appended to it when that is no closing row: nothing can
  // have ended the subtree before it. The walk then starts there instead of at the parent.
  std::unordered_map<int, int> lastAppended;
  const auto findPlace = [&](int parent, int from) {
    int last = from;
    for (int next = after[size_t(from)]; next >= 0; next = after[size_t(next)]) {
      if (arena[size_t(next)]->IsKind(kNodeSlut) || level(next) <= level(parent)) break;
      last = next;
    }
    while (last != parent && IsTrailingRow(arena[size_t(last)].get())) last = before[size_t(last)];
    return last;
  };
  const bool deeper = std::all_of(appends.begin(), appends.end(), [](const CSubtreeAppend& append) {
    return !append.node || !append.parent || append.node->level > append.parent->level;
  });
  for (size_t n = 0; n < appends.size(); ++n) {
    const int parent = parents[n];
    if (parent < 0) continue;
    const auto known = lastAppended.find(parent);
    const int place = findPlace(parent, known != lastAppended.end() ? known->second : parent);
    const int added = int(arena.size());
    arena.push_back(std::move(appends[n].node));
    before.push_back(place);
    after.push_back(after[size_t(place)]);
    if (after[size_t(place)] >= 0) before[size_t(after[size_t(place)])] = added;
    after[size_t(place)] = added;
    if (deeper && !IsTrailingRow(arena[size_t(added)].get()))
      lastAppended[parent] = added;
    else
      lastAppended.erase(parent);
  }
  nodes_.clear();
  nodes_.reserve(arena.size());
  for (int at = listed > 0 ? 0 : -1; at >= 0; at = after[size_t(at)]) nodes_.push_back(std::move(arena[size_t(at)]));
  Renumber();
}

int CTreeNodePtrList::RemoveNodesIf(const std::function<bool(const CNodeInfo&)>& remove) {
  const size_t before = nodes_.size();
  std::erase_if(nodes_, [&remove](const std::unique_ptr<CNodeInfo>& node) {
    return node.get() != CNodeInfo::GetEndNode() && remove(*node);
  });
  Renumber();
  return int(before - nodes_.size());
}

CFrozenTreeParents::CFrozenTreeParents(const CTreeNodePtrList& list) : list_(list) {
  if (list_.frozenDepth_++ > 0) return;
  // A node's parent is the nearest node before it of a lower level, the first node when there is none.
  std::vector<int32_t>& parents = list_.frozenParents_;
  parents.assign(size_t(list_.GetCount()), -1);
  std::vector<int32_t> open;  // positions of strictly rising levels: the candidates for the next node's parent
  for (int32_t i = 0; i < list_.GetCount(); ++i) {
    const int32_t level = list_.GetAt(i)->level;
    while (!open.empty() && list_.GetAt(open.back())->level >= level) open.pop_back();
    if (i > 0) parents[size_t(i)] = open.empty() ? 0 : open.back();
    open.push_back(i);
  }
}

CFrozenTreeParents::~CFrozenTreeParents() {
  if (--list_.frozenDepth_ == 0) list_.frozenParents_.clear();
}

bool CTreeNodePtrList::HasAncestor(const CNodeInfo* node, const CNodeInfo* candidate) const {
  for (const CNodeInfo* up = FindParent(node); up; up = FindParent(up)) {
    if (up == candidate) return true;
    if (up->IsKind(kNodeRot) || up->IsKind(kNodeSlut)) return false;
  }
  return false;
}

CNodeInfo* CTreeNodePtrList::FindNode(uint32_t key) const {
  if (key == 0) return nullptr;
  for (const auto& node : nodes_)
    if (!node->IsKind(kNodeSlut) && node->BelongsTo(key)) return node.get();
  return nullptr;
}

std::unique_ptr<CNodeInfo> CTreeNodePtrList::CreateNode(const CRuntimeClass* nodeClass) {
  if (nodeClass) {
    std::unique_ptr<CObject> made(nodeClass->CreateObject());
    if (auto* node = dynamic_cast<CNodeInfo*>(made.get())) {
      made.release();
      return std::unique_ptr<CNodeInfo>(node);
    }
  }
  return std::make_unique<CNodeInfo>();
}

bool CTreeNodePtrList::WriteToCache(CPCacheFile& file) const {
  file.WriteString(kSignature);
  file.WriteLong(file.m_nFileVersion);
  file.WriteLong(GetCount());
  for (const auto& node : nodes_)
    if (node) node->WriteToCache(file);
  return file.IsOK();
}

// Every cut of the file is refused: the format never ends inside its records, so the end met by any read is
// damage, and so is a negative count. What was read before the damage stays in the list.
bool CTreeNodePtrList::ReadFromCache(CPCacheFile& file, const CRuntimeClass* nodeClass) {
  DeleteAll();
  file.SetEndIsDamage(true);
  if (file.ReadString() != kSignature) return false;
  file.m_nFileVersion = file.ReadLong();
  const int32_t count = file.ReadLong();
  if (!file.IsOK() || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    // A count larger than the records behind it would otherwise make up nodes until memory runs out.
    if (file.GetPosition() >= file.GetLength()) return false;
    std::unique_ptr<CNodeInfo> node = CreateNode(nodeClass);
    if (!node->ReadFromCache(file)) break;
    Append(std::move(node));
  }
  return file.IsOK();
}

// The tree is written beside the file and put in its place only once whole: a failed write leaves the previous
// file as it was.
bool CTreeNodePtrList::WriteToFile(const char* path, int32_t version) const {
  if (readOnlyQuery && readOnlyQuery()) return false;
  const CString temporary = CString(path) + "~";
  bool written = false;
  {
    CPCacheFile file;
    if (!file.Open(temporary, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary))
      return false;
    file.SetFileVersion(version);
    try {
      written = WriteToCache(file);
      file.Close();
    } catch (const CFileException&) {
      file.Abort();
      written = false;
    }
  }
  if (written && MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileA(temporary);
  return false;
}

bool CTreeNodePtrList::ReadFromFile(const char* path, const CRuntimeClass* nodeClass) {
  CPCacheFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
  bool read = false;
  try {
    read = ReadFromCache(file, nodeClass);
    file.Close();
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
  return read;
}
