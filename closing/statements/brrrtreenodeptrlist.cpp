#include "closing/statements/brrrtreenodeptrlist.h"

#include <algorithm>

#include "closing/document/data/basebokfdata.h"

IMPLEMENT_DYNCREATE(CBrRrTreeNodePtrList, CTreeNodePtrList)
IMPLEMENT_DYNCREATE(CMallLista, CBrRrTreeNodePtrList)

namespace {

// The smallest next free id: the count starts at 2.
constexpr int kFirstFreeRowId = 3;

CBrRrTreeNodePtrList*& ClosingList(int which) {
  static CBrRrTreeNodePtrList* lists[2] = {};
  return lists[which];
}

CString WithoutLineBreaks(const CString& text) {
  CString plain = text;
  plain.Replace("\r\n", "");
  return plain;
}

}  // namespace

CBrRrTreeNodePtrList* GetBrTreeList() { return ClosingList(0); }
CBrRrTreeNodePtrList* GetRrTreeList() { return ClosingList(1); }

void SetClosingStatementLists(CBrRrTreeNodePtrList* balanceSheet, CBrRrTreeNodePtrList* incomeStatement) {
  ClosingList(0) = balanceSheet;
  ClosingList(1) = incomeStatement;
}

namespace {

CBrRrMallNodeInfo*& GrossProfitRow() {
  static CBrRrMallNodeInfo* row = nullptr;
  return row;
}

}  // namespace

CBrRrMallNodeInfo* GetGrossProfitRow() { return GrossProfitRow(); }

void SetGrossProfitRow(CBrRrMallNodeInfo* row) { GrossProfitRow() = row; }

CBrRrTreeNodePtrList::CBrRrTreeNodePtrList() {
  for (CNum2& total : roundingTotals) total.SetNull();
}

CBrRrTreeNodePtrList::~CBrRrTreeNodePtrList() = default;

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::GetRow(int index) const {
  return static_cast<CBrRrMallNodeInfo*>(GetAt(index));
}

int CBrRrTreeNodePtrList::GetMaxId() const {
  int next = kFirstFreeRowId;
  for (const CBrRrTreeNodePtrList* list : {GetBrTreeList(), GetRrTreeList()})
    if (list) next = std::max(next, int(list->NextFreeId()));
  return next;
}

bool CBrRrTreeNodePtrList::HasMarkedAncestor(const CBrRrMallNodeInfo* row) const {
  while (row && IndexOf(row) >= 0) {
    if (row->assetSide != 0) return true;
    if (row->level <= 0) return false;
    const CNodeInfo* parent = FindParent(row);
    if (!parent || parent == row || parent->kind == kTemplateRowEnd) return false;
    row = static_cast<const CBrRrMallNodeInfo*>(parent);
  }
  return false;
}

void CBrRrTreeNodePtrList::Assign(const CBrRrTreeNodePtrList& other) {
  if (&other == this) return;
  DeleteAll();
  for (int i = 0; i < other.GetRowCount(); ++i) {
    auto row = std::make_unique<CBrRrMallNodeInfo>();
    row->Assign(*other.GetRow(i));
    Append(std::move(row));
  }
  headingText = other.headingText;
  for (int i = 0; i < kRoundingTotalCount; ++i) roundingTotals[i] = other.roundingTotals[i];
  version = other.version;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowByNoteRef(const CString& noteRef) const {
  for (int i = 0; i < GetRowCount() && GetRow(i)->kind != kTemplateRowEnd; ++i)
    if (GetRow(i)->noteRef.CompareNoCase(noteRef) == 0) return GetRow(i);
  return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowByXbrlId(const CString& xbrlId) const {
  if (xbrlId.IsEmpty()) return nullptr;
  for (int i = 0; i < GetRowCount() && GetRow(i)->kind != kTemplateRowEnd; ++i)
    if (GetRow(i)->xbrlId.CompareNoCase(xbrlId) == 0) return GetRow(i);
  return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowByText(const CString& text) const {
  for (int i = 0; i < GetRowCount() && GetRow(i)->kind != kTemplateRowEnd; ++i)
    if (WithoutLineBreaks(GetRow(i)->text).CompareNoCase(text) == 0) return GetRow(i);
  return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowById(int id) const {
  for (int i = 0; i < GetRowCount() && GetRow(i)->kind != kTemplateRowEnd; ++i)
    if (int(GetRow(i)->id) == id) return GetRow(i);
  return nullptr;
}

CString CBrRrTreeNodePtrList::GetNoteRefById(int id) const {
  const CBrRrMallNodeInfo* row = FindRowById(id);
  return row ? row->noteRef : CString();
}

bool CBrRrTreeNodePtrList::ContainsRowId(int id) const { return FindRowById(id) != nullptr; }

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindAssetSideRoot() const {
  for (int i = 0; i < GetRowCount(); ++i)
    if (GetRow(i)->level == 0 && GetRow(i)->assetSide != 0) return GetRow(i);
  const CBrRrTreeNodePtrList* balanceSheet = GetBrTreeList();
  return balanceSheet && balanceSheet->GetRowCount() > 0 ? balanceSheet->GetRow(0) : nullptr;
}

bool CBrRrTreeNodePtrList::IsUnderAssetRoot(const CBrRrMallNodeInfo* row) const {
  const CBrRrMallNodeInfo* root = FindAssetSideRoot();
  if (!root || !row || IndexOf(root) < 0) return false;
  return HasAncestor(row, root);
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindAssetTotalRow() const {
  const CBrRrMallNodeInfo* root = FindAssetSideRoot();
  const int start = root ? IndexOf(root) : -1;
  if (start < 0) return nullptr;
  for (int i = start + 1; i < GetRowCount() && GetRow(i)->kind != kTemplateRowEnd; ++i)
    if (GetRow(i)->kind == kTemplateRowSum && GetRow(i)->level <= root->level + 1) return GetRow(i);
  return nullptr;
}

void CBrRrTreeNodePtrList::CountRoundingRows(int& thisYear, int& lastYear) const {
  thisYear = lastYear = 0;
  for (int i = 0; i < GetRowCount(); ++i) {
    thisYear += GetRow(i)->HasRoundingMarkThisYear() ? 1 : 0;
    lastYear += GetRow(i)->HasRoundingMarkLastYear() ? 1 : 0;
  }
}

void CBrRrTreeNodePtrList::CopyRoundingFlagsToPreviousYear() {
  for (int i = 0; i < GetRowCount(); ++i) GetRow(i)->roundingLastYear = GetRow(i)->roundingThisYear;
}

void CBrRrTreeNodePtrList::ClearRoundingFlags(bool thisYear) { ClearRoundingFlags(thisYear, true); }

void CBrRrTreeNodePtrList::ClearRoundingFlags(bool thisYear, bool assetSide) {
  for (int i = 0; i < GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = GetRow(i);
    int32_t& flag = thisYear ? (assetSide ? row->roundingThisYear : row->roundingThisYearLiability)
                             : (assetSide ? row->roundingLastYear : row->roundingLastYearLiability);
    flag = 0;
  }
}

void CBrRrTreeNodePtrList::ResolveBalanceRoundingRows(bool storeIds) {
  CBaseBokfData* closing = storeIds ? GetClosingData() : nullptr;
  if (closing) {
    closing->roundingRowAssets = closing->roundingRowLiabilities = -1;
    closing->roundingRowAssetsPrev = closing->roundingRowLiabilitiesPrev = -1;
  }
  for (int i = 0; i < GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = GetRow(i);
    const bool assets = IsUnderAssetRoot(row);
    // Each year's mark: kept on the asset side inside the assets, moved to the liability side elsewhere.
    struct YearMarks {
      int32_t& asset;
      int32_t& liability;
      int* assetId;
      int* liabilityId;
    };
    YearMarks years[] = {
        {row->roundingThisYear, row->roundingThisYearLiability, closing ? &closing->roundingRowAssets : nullptr,
         closing ? &closing->roundingRowLiabilities : nullptr},
        {row->roundingLastYear, row->roundingLastYearLiability, closing ? &closing->roundingRowAssetsPrev : nullptr,
         closing ? &closing->roundingRowLiabilitiesPrev : nullptr},
    };
    for (YearMarks& year : years) {
      if (year.asset == 0 && year.liability == 0) continue;
      year.asset = assets ? 1 : 0;
      year.liability = assets ? 0 : 1;
      int* target = assets ? year.assetId : year.liabilityId;
      if (target) *target = int(row->id);
    }
  }
}

void CBrRrTreeNodePtrList::ResolveIncomeRoundingRows(bool storeIds) {
  CBaseBokfData* closing = storeIds ? GetClosingData() : nullptr;
  if (!closing) return;
  closing->roundingRowIncome = closing->roundingRowIncomePrev = -1;
  for (int i = 0; i < GetRowCount(); ++i) {
    if (GetRow(i)->HasRoundingMarkThisYear()) closing->roundingRowIncome = int(GetRow(i)->id);
    if (GetRow(i)->HasRoundingMarkLastYear()) closing->roundingRowIncomePrev = int(GetRow(i)->id);
  }
}

bool CBrRrTreeNodePtrList::HasHeadingChild(const CBrRrMallNodeInfo* row) const {
  const int start = IndexOf(row);
  if (start < 0) return false;
  for (int i = start + 1; i < GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* next = GetRow(i);
    if (next->kind == kTemplateRowEnd || next->level <= row->level) return false;
    if (next->kind == kTemplateRowHeading) return true;
  }
  return false;
}

void CBrRrTreeNodePtrList::SplitOffIncomeStatement(CBrRrTreeNodePtrList& source, CBrRrTreeNodePtrList& target) {
  int start = -1;
  for (int i = 0; i < source.GetRowCount() && start < 0; ++i) {
    CBrRrMallNodeInfo* row = source.GetRow(i);
    if (row->kind == kTemplateRowTopHeading && row->text.CompareNoCase("Resultaträkning") == 0) start = i;
  }
  if (start < 0) return;
  source.GetRow(start)->text = "RESULTAT";
  std::unique_ptr<CNodeInfo> taken;
  do {
    source.RemoveNode(source.GetRow(start), false, &taken);
    target.Append(std::move(taken));
  } while (start < source.GetRowCount() && source.GetRow(start)->kind != kTemplateRowTopHeading &&
           source.GetRow(start)->kind != kTemplateRowEnd);
}
