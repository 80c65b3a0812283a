#pragma once
// CTreeNodePtrList: the owner of a tree's nodes, kept flat in preorder with a level per node, with the walks a
// tree list needs and the two stored forms: the cache form inside the closing's typed data files ("SBT", the
// version, the count and the node records) and, read by the tree list, the text form of tree templates.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/trees/nodeinfo.h"

class CPCacheFile;
struct CRuntimeClass;

class CTreeNodePtrList : public CObject {
  DECLARE_DYNCREATE(CTreeNodePtrList)
 public:
  static constexpr const char* kSignature = "SBT";

  CTreeNodePtrList() = default;
  ~CTreeNodePtrList() override = default;
  CTreeNodePtrList(const CTreeNodePtrList&) = delete;
  CTreeNodePtrList& operator=(const CTreeNodePtrList&) = delete;

  // Whether the closing's data may not be written; the closing document installs its answer.
  static void SetReadOnlyQuery(bool (*query)());

  // The largest id (unsigned, 0xFFFFFFFF left out), at least 2, plus 1.
  virtual uint32_t NextFreeId() const;
  virtual CNodeInfo* GetFirstNode() const;
  virtual CNodeInfo* GetLastNode() const;
  virtual CNodeInfo* GetNextNode(const CNodeInfo* node) const;
  virtual CNodeInfo* GetNextSibling(const CNodeInfo* node) const;
  virtual CNodeInfo* FindNextDocument(const CNodeInfo* node, bool stopAtRoot) const;
  virtual CNodeInfo* GetPrevNode(const CNodeInfo* node) const;
  virtual CNodeInfo* FindParent(const CNodeInfo* node) const;

  int GetCount() const { return int(nodes_.size()); }
  bool IsEmpty() const { return nodes_.empty(); }
  int IndexOf(const CNodeInfo* node) const;
  CNodeInfo* GetAt(int index) const;

  // Every node deleted; the number of nodes, -1 for an empty list.
  int DeleteAll();
  CNodeInfo* Append(std::unique_ptr<CNodeInfo> node);
  // False (the node is dropped) when after is null or not in the list.
  bool InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after);
  // 0 when not in the list, -1 for the end node, else 1. Without deleting, the node is handed back in taken.
  int RemoveNode(CNodeInfo* node, bool deleteNode, std::unique_ptr<CNodeInfo>* taken = nullptr);
  // Moves a node of the list to just behind another one of the list; false when either is missing or they are
  // the same.
  bool MoveBehind(CNodeInfo* node, const CNodeInfo* after);
  int CountSubtree(const CNodeInfo* node) const;
  CNodeInfo* GetLastOfSubtree(CNodeInfo* node) const;
  // Removes the node and its descendants, deleting them, or handing them back in order in taken.
  int RemoveSubtree(CNodeInfo* node, std::vector<std::unique_ptr<CNodeInfo>>* taken = nullptr);
  // Behind the parent's last descendant that is no sum, line, empty or page-break row.
  bool AppendToSubtree(std::unique_ptr<CNodeInfo> node, CNodeInfo* parent);
  // Each node appended to its parent's subtree in turn, the list ending as AppendToSubtree one by one would leave
  // it, at one pass over the list instead of one for each node. The parents are nodes of the list before the call;
  // a node whose parent is not is dropped.
  struct CSubtreeAppend {
    CNodeInfo* parent = nullptr;
    std::unique_ptr<CNodeInfo> node;
  };
  void AppendToSubtrees(std::vector<CSubtreeAppend> appends);
  // Every node the predicate names deleted, the rest kept in their order; the number deleted. The end node stays.
  int RemoveNodesIf(const std::function<bool(const CNodeInfo&)>& remove);
  bool HasAncestor(const CNodeInfo* node, const CNodeInfo* candidate) const;
  CNodeInfo* FindNode(uint32_t key) const;

  bool WriteToCache(CPCacheFile& file) const;
  // Nodes of nodeClass (plain nodes for null); the nodes read before a failure stay.
  bool ReadFromCache(CPCacheFile& file, const CRuntimeClass* nodeClass);
  bool WriteToFile(const char* path, int32_t version) const;
  bool ReadFromFile(const char* path, const CRuntimeClass* nodeClass);

  // A new node of the class (a plain node for null or a class that makes no node).
  static std::unique_ptr<CNodeInfo> CreateNode(const CRuntimeClass* nodeClass);

 private:
  friend class CFrozenTreeParents;
  void Renumber() const;

  std::vector<std::unique_ptr<CNodeInfo>> nodes_;
  // While a CFrozenTreeParents lives: each node's parent position, -1 for none.
  mutable std::vector<int32_t> frozenParents_;
  mutable int frozenDepth_ = 0;
  // Each node knows its place, so that a walk from node to node costs no search; a change in the middle of the
  // list numbers them again at the next look-up.
  mutable bool numberingStale_ = false;
};

// While it lives, FindParent (and so HasAncestor) of the list answers from an index of every node's parent made
// once, instead of walking back over the siblings: for a walk that asks of many nodes and changes neither the list
// nor a node's level. Scopes nest; the outermost makes and drops the index.
class CFrozenTreeParents {
 public:
  explicit CFrozenTreeParents(const CTreeNodePtrList& list);
  ~CFrozenTreeParents();
  CFrozenTreeParents(const CFrozenTreeParents&) = delete;
  CFrozenTreeParents& operator=(const CFrozenTreeParents&) = delete;

 private:
  const CTreeNodePtrList& list_;
};
