// Moving subtrees inside the tree list, and loading tree templates in their text form.

#include <vector>

#include "framework/files/siefile.h"
#include "framework/trees/ptreelist.h"

namespace {

constexpr const char* kTemplateKeywords = "ROT\tMAP\tDOK\tSUM\tLINJE\tTOMRAD\tSLUT\tHDOK\tSIDBRYT";
constexpr int kHdokPosition = 7;

// The level a moved folder row takes from the row it lands behind.
int32_t LevelBehind(const CNodeInfo& moved, const CNodeInfo& behind) {
  switch (behind.kind) {
    case kNodeDok: case kNodeLinje: case kNodeTomrad: case kNodeSidbryt: return behind.level - 1;
    case kNodeMap: return moved.IsKind(kNodeDok) ? behind.level + 1 : behind.level;
    default: return behind.level;
  }
}

// The subtree's nodes in order, before any of them moves.
std::vector<CNodeInfo*> SubtreeNodes(CTreeNodePtrList& list, CNodeInfo* node) {
  std::vector<CNodeInfo*> nodes;
  const int first = list.IndexOf(node);
  for (int i = 0, count = list.CountSubtree(node); i < count; ++i) nodes.push_back(list.GetAt(first + i));
  return nodes;
}

}  // namespace

int CPTreeList::MoveSubtree(CNodeInfo* node, CNodeInfo* after, bool refill, bool keepLevel) {
  if (!node || !after) return kMoveNullArgument;
  if (node == after) return kMoveOntoItself;
  CSetRedrawHandler guard(this);
  after->expanded = 1;
  if (IsDescendantOf(after, node)) return kMoveIntoOwnSubtree;
  const int32_t shift = keepLevel ? 0 : after->level - node->level + 1;
  const CNodeInfo* behind = after;
  for (CNodeInfo* moved : SubtreeNodes(GetNodeList(), node)) {
    GetNodeList().MoveBehind(moved, behind);
    moved->level += shift;
    behind = moved;
  }
  if (refill) RefillKeepSelection();
  return kMoveDone;
}

int CPTreeList::MoveFolder(CNodeInfo* node, CNodeInfo* target, bool refill) {
  if (!node || !target || !node->IsKind(kNodeMap)) return kMoveNullArgument;
  if (node == target) return kMoveOntoItself;
  CSetRedrawHandler guard(this);
  target->expanded = 1;
  if (IsDescendantOf(target, node)) return kMoveIntoOwnSubtree;
  const CNodeInfo* behind = target;
  for (CNodeInfo* moved : SubtreeNodes(GetNodeList(), node)) {
    GetNodeList().MoveBehind(moved, behind);
    moved->level = LevelBehind(*moved, *behind);
    behind = moved;
  }
  if (refill) RefillKeepSelection();
  return kMoveDone;
}

bool CPTreeList::MoveNodeDown(CNodeInfo* node, bool force) {
  if (!node) node = GetSelectedNode();
  if (!node) return false;
  CNodeInfo* sibling = GetNextNode(node);
  while (!IsEnd(sibling) && (!sibling->shown || sibling->level > node->level)) sibling = GetNextNode(sibling);
  if (IsEnd(sibling) || sibling->level != node->level) return false;
  CNodeInfo* last = GetLastDescendant(sibling);
  if (last->IsKind(kNodeSum) && last->level == node->level && !force) return false;
  return MoveSubtree(node, last, true, true) == kMoveDone;
}

bool CPTreeList::MoveNodeUp(CNodeInfo* node, bool force) {
  if (!node) node = GetSelectedNode();
  if (!node) return false;
  CNodeInfo* prev = GetPrevNode(node);
  while (prev != CNodeInfo::GetEndNode() && (!prev->shown || prev->level > node->level)) prev = GetPrevNode(prev);
  if (prev == CNodeInfo::GetEndNode() || prev->level != node->level) return false;
  return MoveNodeDown(prev, force);
}

bool CPTreeList::LoadTemplate(const char* path, int, const CRuntimeClass* nodeClass) {
  CSieFile file(true);
  if (!path || !file.OpenRead(path)) return false;
  bool endSeen = false;
  CString line;
  try {
    while (file.ReadLine(line)) {
      int kind = CSieFile::GetLabelIndex(line, kTemplateKeywords);
      if (kind < 0) continue;
      if (kind == kHdokPosition) kind = kNodeDok;
      std::unique_ptr<CNodeInfo> node = CTreeNodePtrList::CreateNode(nodeClass);
      node->kind = kind;
      node->ReadFromText(file, line);
      node->id = GetNodeList().NextFreeId();
      endSeen = endSeen || kind == kNodeSlut;
      GetNodeList().Append(std::move(node));
      ++nodeCount_;
    }
  } catch (const CFileException&) {
    // what was read stays; the template ends there
  }
  file.CloseFile();
  modified_ = 1;
  if (!endSeen) {
    std::unique_ptr<CNodeInfo> end = CTreeNodePtrList::CreateNode(nodeClass);
    end->kind = kNodeSlut;
    end->level = -1;
    end->expanded = 0;
    end->id = GetNodeList().NextFreeId();
    GetNodeList().Append(std::move(end));
    ++nodeCount_;
  }
  return true;
}
