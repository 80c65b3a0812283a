#pragma once
// The closing's appendix tree: two roots, "BR Fjolmarsbilagor" and "RR Fjolmarsbilagor", the main appendices (the
// closing appendix, form type 1) under them, each bound to up to ten statement rows, and their sub-appendices to
// any depth. A node names its form block by form type and unique id; the block lives in the closing's block
// collection. The tree is built for a new closing, filtered by the appendix dialog's selection, numbered after
// every change and kept in the closing file.

#include <array>
#include <cstdint>
#include <vector>

#include "closing/forms/tree/bilagenoderecord.h"
#include "framework/trees/nodeinfo.h"
#include "framework/trees/treenodeptrlist.h"

class CBlkData;
class CBlkData2;
class CRecordSink;
class CRecordSource;

inline constexpr char kBrRootText[] = "BR Fjolmarsbilagor";
inline constexpr char kRrRootText[] = "RR Fjolmarsbilagor";
inline constexpr int32_t kMainAppendixType = 1;
inline constexpr int32_t kOwnAppendixType = 59;
inline constexpr int32_t kOleAppendixType = 70;

// Where a node came from.
enum BilageOrigin : int32_t { kOriginOther = 0, kOriginForm = 1, kOriginPaper = 2, kOriginOle = 3, kOriginRoot = 4 };
// The appendix dialog's selection.
enum AppendixFilter : int { kFilterAll = 0, kFilterBr = 1, kFilterRr = 2, kFilterUsed = 3 };

class CBilageNodeInfo : public CNodeInfo {
  DECLARE_DYNCREATE(CBilageNodeInfo)
 public:
  CBilageNodeInfo() { id = 1; }

  // CNodeInfo: the record on a typed file, read in the version of the closing file being read.
  bool ReadFromCache(CPCacheFile& file) override;
  bool WriteToCache(CPCacheFile& file) const override;
  bool BelongsTo(uint32_t key) const override { return formUid == int32_t(key); }
  bool IsVisible(CTreeNodePtrList* list, int /*flag*/) const override;

  CBilageNodeRecord ToRecord() const;
  void FromRecord(const CBilageNodeRecord& record);

  // Whether the node belongs to the appendix dialog's selection (or, for print, to "used" appendices).
  bool IsShown(const CTreeNodePtrList& list, bool forPrint) const;
  // The node's form block, or null.
  CBlkData* GetForm() const;
  bool IsMainAppendix() const { return formType == kMainAppendixType; }
  bool IsRoot() const { return level == 0; }
  bool IsBrRoot() const;
  bool IsRrRoot() const;
  // The first row key is no row of the income-statement template: a main appendix without rows counts here.
  bool IsBrAppendix() const;
  // Icon resource ids: the node's icon by its form's work status, and the mark of its action rows; 0 for none.
  int GetIconId() const;
  int GetActionIconId() const;
  // The shared icons of those ids (the main window loads them); null for none.
  HICON GetIcon(int variant) const override;
  HICON GetActionIcon() const;

  // The ten row-key slots; -1 marks an empty slot.
  const int32_t* GetRowKey(int slot) const;
  void AddRowKey(int32_t key);
  void RemoveRowKey(int32_t key);
  bool HasRowKey(int32_t key) const;
  bool HasRowKeys() const;
  void ClearRowKeys() { rowKeys.fill(-1); }
  void PackRowKeys();

  int32_t formType = -1;
  int32_t formUid = -1;
  int32_t parentFormType = -1;
  int32_t parentFormUid = -1;
  CString internalCode;
  int32_t origin = kOriginOther;
  std::array<int32_t, kBilageRowKeyCount> rowKeys = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

class CBilageTreeNodePtrList : public CTreeNodePtrList {
  DECLARE_DYNCREATE(CBilageTreeNodePtrList)
 public:
  CBilageNodeInfo* First() const { return Node(GetFirstNode()); }
  CBilageNodeInfo* Next(const CNodeInfo* node) const { return Node(GetNextNode(node)); }
  // The node of the form block, or null.
  CBilageNodeInfo* FindFormNode(int formType, int formUid) const;
  // Removes the node with its sub-appendices, and with them their form blocks; a copy of a node deletes nothing.
  void RemoveAppendixNode(CBilageNodeInfo* node);

  // The node list in the closing file: a write fails on a text too long for the file, and a failed read keeps the
  // nodes read before the failure.
  bool WriteTree(CRecordSink& sink, int32_t version) const;
  bool ReadTree(CRecordSource& source, int32_t fileVersion);

  static CBilageNodeInfo* Node(CNodeInfo* node);
};

// The open closing's appendix tree.
CBilageTreeNodePtrList& GetBilageTreeList();

// Building.
void RebuildAppendixNodeList();
void BuildBrAppendixNodes();
void BuildRrAppendixNodes();
CBilageNodeInfo* AddBrRoot();
CBilageNodeInfo* AddRrRoot();
bool HasRrRoot();
void RenameOldBrRoot();
// Adds the node's form block to the closing: its index within its form type, or -1.
int CreateBilagaForNode(CBilageNodeInfo& node);
void LinkFormToParent(const CBilageNodeInfo& node);
// Renumbers all appendices; with redraw the trace window and the appendix dialog's tree follow.
void RelinkBilagor(bool redraw);
// Recalculates the form block of every node of the tree.
void RecalculateAllAppendices();
// Another main appendix than skip whose node holds the statement-row key, or null.
CBlkData2* FindMainAppendixForRow(int32_t key, const CBlkData* skip);
// The tree node whose form type and unique id are the block's, or null.
CBilageNodeInfo* FindAppendixNode(const CBlkData& form);
