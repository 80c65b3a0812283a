#include "closing/statements/brrrmallnodeinfo.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplatetext.h"
#include "framework/files/cachefile.h"
#include "framework/files/siefile.h"

IMPLEMENT_DYNCREATE(CBrRrMallNodeInfo, CNodeInfo)

namespace {

int LeadingNumberOf(const CString& text) {
  int64_t number = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9' && number < 100000000; ++i)
    number = number * 10 + (text[i] - '0');
  return int(number);
}

bool IsZeroAmount(const CNum2& amount) { return amount.IsValid() && amount.GetRaw() == 0; }

}  // namespace

CBrRrMallNodeInfo::CBrRrMallNodeInfo() {
  kind = 0;
  amount.SetNull();
  amountPrev.SetNull();
}

CBrRrMallNodeInfo::~CBrRrMallNodeInfo() = default;

void CBrRrMallNodeInfo::Assign(const CBrRrMallNodeInfo& other) {
  if (&other == this) return;
  CopyFrom(other);
  intervals = other.intervals;
  signFilter = other.signFilter;
  noteRef = other.noteRef;
  amount = other.amount;
  amountPrev = other.amountPrev;
  zeroFlag = other.zeroFlag;
  nonZeroFlag = other.nonZeroFlag;
  roundingThisYear = other.roundingThisYear;
  roundingLastYear = other.roundingLastYear;
  roundingThisYearLiability = other.roundingThisYearLiability;
  roundingLastYearLiability = other.roundingLastYearLiability;
  assetSide = other.assetSide;
  fontSize = other.fontSize;
  rowHeight = other.rowHeight;
  bold = other.bold;
  italic = other.italic;
  subHeading = other.subHeading;
  boldSum = other.boldSum;
  hideZeroBalance = other.hideZeroBalance;
  headingRow = other.headingRow;
  xbrlId = other.xbrlId;
  instant = other.instant;
  credit = other.credit;
  if (subList && other.subList) subList->Assign(*other.subList);
}

void CBrRrMallNodeInfo::ReadFromText(CSieFile& file, const CString& line) {
  CNodeInfo::ReadFromText(file, line);
  const CString field = CSieFile::GetFieldText(line, 3);
  const int at = field.Find('@');
  intervals = at < 0 ? field : field.Left(at);
  noteRef.Empty();
  if (at >= 0 && at + 1 < field.GetLength()) noteRef = "@" + field.Mid(at + 1);
  shown = 0;
  expanded = 1;
}

bool CBrRrMallNodeInfo::ReadFromCache(CPCacheFile& file) {
  if (!CNodeInfo::ReadFromCache(file)) return false;
  const CString combined = file.ReadString();
  const int at = combined.Find('@');
  intervals = at < 0 ? combined : combined.Left(at);
  noteRef.Empty();
  if (at >= 0 && at + 1 < combined.GetLength()) noteRef = "@" + combined.Mid(at + 1);
  signFilter = file.ReadLong();
  shown = 0;
  if (const CBaseBokfData* closing = GetClosingData()) {
    const int rowId = int(id);
    roundingThisYear = rowId == closing->roundingRowAssets || rowId == closing->roundingRowIncome;
    roundingLastYear = rowId == closing->roundingRowAssetsPrev || rowId == closing->roundingRowIncomePrev;
  }
  return file.IsOK();
}

bool CBrRrMallNodeInfo::WriteToCache(CPCacheFile&) const { return false; }

bool CBrRrMallNodeInfo::IsVisible(CTreeNodePtrList* list, int) const {
  const auto* rows = dynamic_cast<const CBrRrTreeNodePtrList*>(list);
  return rows ? IsShown(*rows) : true;
}

HICON CBrRrMallNodeInfo::GetIcon(int variant) const {
  return kind == kTemplateRowAccount ? nullptr : CNodeInfo::GetIcon(variant);
}

bool CBrRrMallNodeInfo::HasAccountNumber() const { return LeadingNumberOf(text) != 0; }

bool CBrRrMallNodeInfo::IsShown(const CBrRrTreeNodePtrList& list) const {
  const CBaseBokfData* closing = GetClosingData();
  // The closing's show-all setting of the template editor sits in the option beside the appendix filter.
  if ((closing && closing->appendixListOption != 0) || marked != 0 || IsSubHeading()) return true;
  if (IsHeading()) {
    for (int i = list.IndexOf(this) + 1; i > 0 && i < list.GetRowCount(); ++i) {
      const CBrRrMallNodeInfo* row = list.GetRow(i);
      if (row->level <= level) return false;
      if (row->IsShown(list)) return true;
    }
    return true;
  }
  if (kind == kTemplateRowAccount) {
    CKontoHanterare& accounts = GetKontoHanterare();
    const int number = LeadingNumberOf(text);
    return !(IsZeroAmount(CKonto::ZeroWhenEmpty(accounts.GetBalance(number))) &&
             IsZeroAmount(CKonto::ZeroWhenEmpty(accounts.GetPreviousYearBalance(number))));
  }
  return true;
}

bool CBrRrMallNodeInfo::WriteToText(CSieFile& file) const {
  return WriteTemplateRow(file, *this);
}
