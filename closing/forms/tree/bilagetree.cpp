// The appendix tree's nodes and list: the node's record, its row keys, its selection and icons; the list's
// stored form and the removal of a node with its appendices.

#include "closing/forms/tree/bilagetree.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/forms/tree/statementrows.h"
#include "framework/files/cachefile.h"

IMPLEMENT_DYNCREATE(CBilageNodeInfo, CNodeInfo)
IMPLEMENT_DYNCREATE(CBilageTreeNodePtrList, CTreeNodePtrList)

namespace {

// A chain of parent forms longer than this is a damaged tree, not a deep one.
constexpr int kMaxParentChain = 64;

int Filter() {
  const CBaseBokfData* closing = GetClosingData();
  return closing ? closing->appendixListFilter : kFilterUsed;
}

struct IconIds {
  int32_t formType;
  int plain, finished, changed;
};
constexpr IconIds kIcons[] = {
    {kMainAppendixType, 266, 318, 319}, {kOwnAppendixType, 268, 953, 954}, {kOleAppendixType, 265, 951, 952}};
constexpr IconIds kOtherFormIcons = {0, 267, 324, 325};

bool IsShownAt(const CBilageNodeInfo& node, const CTreeNodePtrList& list, bool forPrint, int depth);

// A sub-appendix follows the node of its parent form.
const CBilageNodeInfo* ParentFormNode(const CBilageNodeInfo& node, const CTreeNodePtrList& list) {
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* candidate = CBilageTreeNodePtrList::Node(list.GetAt(i));
    if (candidate && candidate->formUid == node.parentFormUid) return candidate;
  }
  return nullptr;
}

bool IsUsedMainAppendix(const CBilageNodeInfo& node, const CTreeNodePtrList& list) {
  auto* form = dynamic_cast<CBlk000*>(node.GetForm());
  if (!form) return true;
  if (!form->RowsBuilt()) {
    auto& unpacked = const_cast<CBilageNodeInfo&>(node);
    unpacked.PackRowKeys();
    form->SetAccountRows(unpacked.rowKeys.data(), CBlk000::kKeyCount);
  }
  const int filter = Filter();
  if (filter == kFilterBr && !node.IsBrAppendix()) return false;
  if (filter == kFilterRr && node.IsBrAppendix()) return false;
  const CNodeInfo* next = list.GetNextNode(&node);
  if (next && next != CNodeInfo::GetEndNode() && next->level > node.level) return true;
  return form->HasAccounts() || form->createdInDialog != 0;
}

bool IsShownAt(const CBilageNodeInfo& node, const CTreeNodePtrList& list, bool forPrint, int depth) {
  const bool all = !forPrint && Filter() == kFilterAll;
  if (!all && node.IsMainAppendix()) return IsUsedMainAppendix(node, list);
  if (!node.IsMainAppendix() && node.parentFormUid != -1 && depth < kMaxParentChain)
    if (const CBilageNodeInfo* parent = ParentFormNode(node, list))
      return IsShownAt(*parent, list, forPrint, depth + 1);
  if (node.IsRrRoot() && Filter() == kFilterBr) return false;
  if (node.IsBrRoot() && Filter() == kFilterRr) return false;
  return true;
}

}  // namespace

// The node.

bool CBilageNodeInfo::ReadFromCache(CPCacheFile& file) {
  CCacheFileRecords records(file);
  CBilageNodeRecord record;
  const bool read = ReadBilageNodeRecord(records, LoadingRecordVersion(), record);
  FromRecord(record);
  return read && file.IsOK();
}

bool CBilageNodeInfo::WriteToCache(CPCacheFile& file) const {
  CCacheFileRecords records(file);
  return WriteBilageNodeRecord(records, ToRecord()) && file.IsOK();
}

bool CBilageNodeInfo::IsVisible(CTreeNodePtrList* list, int /*flag*/) const { return !list || IsShown(*list, false); }

CBilageNodeRecord CBilageNodeInfo::ToRecord() const {
  CBilageNodeRecord record;
  record.text = text.str();
  record.kind = kind;
  record.level = level;
  record.expanded = expanded;
  record.dataWord = int32_t(id);
  record.formType = formType;
  record.formUid = formUid;
  record.internalCode = internalCode.str();
  record.parentFormType = parentFormType;
  record.parentFormUid = parentFormUid;
  record.rowKeys = rowKeys;
  record.origin = origin;
  return record;
}

void CBilageNodeInfo::FromRecord(const CBilageNodeRecord& record) {
  text = CString(record.text);
  kind = record.kind;
  level = record.level;
  shown = 0;
  expanded = record.expanded;
  id = uint32_t(record.dataWord);
  formType = record.formType;
  formUid = record.formUid;
  internalCode = CString(record.internalCode);
  parentFormType = record.parentFormType;
  parentFormUid = record.parentFormUid;
  rowKeys = record.rowKeys;
  origin = record.origin;
}

bool CBilageNodeInfo::IsShown(const CTreeNodePtrList& list, bool forPrint) const {
  return IsShownAt(*this, list, forPrint, 0);
}

CBlkData* CBilageNodeInfo::GetForm() const {
  const CBlkCollection* closing = GetClosingBlocks();
  if (formType <= 0 || !closing) return nullptr;
  return closing->FindFormByUid(formType, formUid);
}

bool CBilageNodeInfo::IsBrRoot() const { return level == 0 && text.CompareNoCase(kBrRootText) == 0; }

bool CBilageNodeInfo::IsRrRoot() const { return level == 0 && text.CompareNoCase(kRrRootText) == 0; }

bool CBilageNodeInfo::IsBrAppendix() const {
  return !FindStatementHeading(ClosingStatement(false), rowKeys[0]);
}

int CBilageNodeInfo::GetIconId() const {
  if (formType == -1) return 0;
  IconIds icons = kOtherFormIcons;
  for (const IconIds& entry : kIcons)
    if (entry.formType == formType) icons = entry;
  auto* form = dynamic_cast<CBlkData2*>(GetForm());
  const int state = form ? form->GetStatus().GetState() : CStatus::kNone;
  return state == CStatus::kFinished ? icons.finished : state == CStatus::kChanged ? icons.changed : icons.plain;
}

HICON CBilageNodeInfo::GetIcon(int) const {
  const int id = GetIconId();
  return id > 0 ? GetSharedIcon(id) : nullptr;
}

HICON CBilageNodeInfo::GetActionIcon() const {
  const int id = GetActionIconId();
  return id > 0 ? GetSharedIcon(id) : nullptr;
}

int CBilageNodeInfo::GetActionIconId() const {
  IClosingAppendixServices& services = GetClosingAppendixServices();
  const int count = services.CountActions(formUid);
  if (count <= 0) return 0;
  for (int n = 0; n < count; ++n) {
    const CAppendixAction* action = services.GetAction(formUid, n);
    if (action && action->done != 1) return 279;
  }
  return 955;
}

const int32_t* CBilageNodeInfo::GetRowKey(int slot) const {
  return slot >= 0 && slot < kBilageRowKeyCount ? &rowKeys[size_t(slot)] : nullptr;
}

void CBilageNodeInfo::AddRowKey(int32_t key) {
  for (int32_t& slot : rowKeys)
    if (slot == -1) {
      slot = key;
      return;
    }
}

void CBilageNodeInfo::RemoveRowKey(int32_t key) {
  for (int32_t& slot : rowKeys)
    if (slot == key) {
      slot = -1;
      break;
    }
  PackRowKeys();
}

bool CBilageNodeInfo::HasRowKey(int32_t key) const {
  for (int32_t slot : rowKeys)
    if (slot == key) return true;
  return false;
}

bool CBilageNodeInfo::HasRowKeys() const {
  for (int32_t slot : rowKeys)
    if (slot != -1) return true;
  return false;
}

void CBilageNodeInfo::PackRowKeys() {
  std::array<int32_t, kBilageRowKeyCount> packed;
  packed.fill(-1);
  size_t used = 0;
  for (int32_t slot : rowKeys)
    if (slot != -1) packed[used++] = slot;
  rowKeys = packed;
}

// The list.

CBilageNodeInfo* CBilageTreeNodePtrList::Node(CNodeInfo* node) {
  return node == CNodeInfo::GetEndNode() ? nullptr : dynamic_cast<CBilageNodeInfo*>(node);
}

CBilageNodeInfo* CBilageTreeNodePtrList::FindFormNode(int formType, int formUid) const {
  for (int i = 0; i < GetCount(); ++i) {
    CBilageNodeInfo* node = Node(GetAt(i));
    if (node && node->formType == formType && node->formUid == formUid && formUid != -1) return node;
  }
  return nullptr;
}

void CBilageTreeNodePtrList::RemoveAppendixNode(CBilageNodeInfo* node) {
  if (!node || IndexOf(node) < 0) return;
  std::vector<std::unique_ptr<CNodeInfo>> removed;
  RemoveSubtree(node, &removed);
  CBlkCollection* closing = GetClosingBlocks();
  for (auto it = removed.rbegin(); closing && it != removed.rend(); ++it) {
    auto* gone = dynamic_cast<CBilageNodeInfo*>(it->get());
    CBlkData* form = gone ? gone->GetForm() : nullptr;
    if (!form) continue;
    form->RegisterAccounts();
    closing->DeleteForm(form->GetFormType(), form->GetIndex());
  }
}

bool CBilageTreeNodePtrList::WriteTree(CRecordSink& sink, int32_t version) const {
  std::vector<CBilageNodeRecord> records;
  for (int i = 0; i < GetCount(); ++i)
    if (const CBilageNodeInfo* node = Node(GetAt(i))) records.push_back(node->ToRecord());
  return WriteBilageNodeList(sink, version, records);
}

bool CBilageTreeNodePtrList::ReadTree(CRecordSource& source, int32_t fileVersion) {
  DeleteAll();
  std::vector<CBilageNodeRecord> records;
  const bool read = ReadBilageNodeList(source, fileVersion, records);
  for (const CBilageNodeRecord& record : records) {
    auto node = std::make_unique<CBilageNodeInfo>();
    node->FromRecord(record);
    Append(std::move(node));
  }
  return read;
}

CBilageTreeNodePtrList& GetBilageTreeList() {
  static CBilageTreeNodePtrList tree;
  return tree;
}

CBilageNodeInfo* FindAppendixNode(const CBlkData& form) {
  return GetBilageTreeList().FindFormNode(form.GetFormType(), form.GetFormUid());
}
