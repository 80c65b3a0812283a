#pragma once
// CNodeInfo: one node of a tree kept as a flat, ordered node list (a node, then its descendants, then its next
// sibling), each node with its depth. Derived node classes add their own fields behind the base record in the
// cache form and filter, name and draw themselves through the virtual operations.

#include <cstdint>

#include "platform/appfw/object.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CPCacheFile;
class CSieFile;
class CTreeNodePtrList;

// Node kinds with their template keywords in this order, tab-separated.
enum ENodeKind : int32_t {
  kNodeRot = 0,      // ROT: root of a top-level branch; only these get rows when a tree list is filled
  kNodeMap = 1,      // MAP: folder
  kNodeDok = 2,      // DOK: document
  kNodeSum = 3,      // SUM: sum row
  kNodeLinje = 4,    // LINJE: horizontal line
  kNodeTomrad = 5,   // TOMRAD: empty row
  kNodeSlut = 6,     // SLUT: end of the tree; every walk stops here
  kNodeNone = 7,     // no kind of its own (also HDOK's place in the keywords)
  kNodeSidbryt = 8,  // SIDBRYT: page break
};

class CNodeInfo : public CObject {
  DECLARE_DYNCREATE(CNodeInfo)
 public:
  CNodeInfo() = default;
  CNodeInfo(int32_t level, const char* text, int32_t kind, bool expanded, uint32_t id);
  void CopyFrom(const CNodeInfo& other);

  // The one end node that navigation answers where no node exists; never in a list.
  static CNodeInfo* GetEndNode();

  // Text (field 2) and level (field 1) of a template line; not shown, expanded. Kind and id are the caller's.
  virtual void ReadFromText(CSieFile& file, const CString& line);
  // The base record; true while the file reports no failure.
  virtual bool ReadFromCache(CPCacheFile& file);
  virtual bool WriteToCache(CPCacheFile& file) const;
  virtual bool BelongsTo(uint32_t key) const { return key == id; }
  // Whether a tree list shows the node when its parent expands.
  virtual bool IsVisible(CTreeNodePtrList* list, int flag) const;
  virtual HICON GetIcon(int variant) const;
  virtual HICON GetStatusIcon(int) const { return nullptr; }
  // Indented nodes lie 10 pixels further right, and a ROT node among them gets an expand box.
  virtual bool IsIndented() const { return false; }

  bool IsKind(int32_t k) const { return kind == k; }

  CString text;  // columns separated by tabs; may hold line breaks
  int32_t kind = -1;
  int32_t level = -1;
  int32_t shown = 0;  // has a row in a tree list; the tree list's business
  int32_t expanded = 0;
  uint32_t id = 0;
  BYTE marked = 0;

 private:
  friend class CTreeNodePtrList;
  mutable int32_t listPosition_ = -1;  // the node's index in the list that owns it, kept by that list
};

// The program's shared icons by their resource id: the main window loads them when it is made and destroys them
// when the program ends; the trees' nodes draw them. Null for an id not set (before the main window exists).
void SetSharedIcon(int id, HICON icon);
HICON GetSharedIcon(int id);
// The resource ids of the MAP (collapsed, expanded), DOK and SUM nodes' icons, screen (0) and print (1) variants.
inline constexpr int kIconFolderClosed[2] = {8, 16};
inline constexpr int kIconFolderOpen[2] = {9, 17};
inline constexpr int kIconDocument[2] = {7, 15};
inline constexpr int kIconSum[2] = {11, 18};
