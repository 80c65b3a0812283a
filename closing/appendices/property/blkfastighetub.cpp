#include "closing/appendices/property/blkfastighetub.h"

#include <limits>

#include "closing/appendices/property/propertytypes.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlkFastighetUB, CRowForm)

namespace property_lists {

using ListPage = CBlkFastighetUBVariabler;

constexpr int32_t kRowColumns[] = {ListPage::kDesignation, ListPage::kApartments, ListPage::kValueYear,
                                   ListPage::kShare,       ListPage::kWholeValue, ListPage::kOwnBase,
                                   ListPage::kLevy};
constexpr int32_t kLastRowId = 1576;  // the row table ends on the levy column's last row
constexpr int32_t kTextMaximum = 50;
constexpr int32_t kIntegerMaximum = 99999999;
constexpr int32_t kAmountMaximum = 999999999;
constexpr int kFirstYear = 1000;

// The letter each variant adds to the catalog's form code; the rental dwellings' list has none.
constexpr const char* kVariantLetters[] = {".A", ".B", ".C", ".A", ".B", ".D", ".E", ".F", ".G", ".H", ".I", ".J"};

// The fee lists split their own bases into the full and the half fee.
bool IsFeeVariant(int variant) { return variant == 0 || variant == 2 || variant == 12; }

bool IsRowEmpty(const ListPage& page, int row) {
  const size_t r = size_t(row);
  return page.designation[r].IsEmpty() && page.apartments[r].IsNull() && page.valueYear[r].IsNull() &&
         page.share[r].IsNull() && page.wholeValue[r].IsNull() && page.ownBase[r].IsNull();
}

}  // namespace property_lists

using namespace property_lists;  // NOLINT: the file's own tables

int PropertyYear() {
  const CBaseBokfData* closing = GetClosingData();
  if (closing && closing->periodEnd.IsValid()) return closing->periodEnd.GetYear();
  if (closing && closing->fiscalYearEnd.IsValid()) return closing->fiscalYearEnd.GetYear();
  return CPDate::Today().GetYear();
}

void CBlkFastighetUBVariabler::BindFields(int page) {
  CRowPage::BindFields(page);
  BindColumn(page, std::span<CBlkString>(designation), kDesignation, kBlkText, kTextMaximum);
  BindColumn(page, std::span<CBlkIntE>(apartments), kApartments, kBlkInt, kIntegerMaximum);
  BindColumn(page, std::span<CBlkIntE>(valueYear), kValueYear, kBlkInt, kIntegerMaximum);
  BindColumn(page, std::span<CBlkNum4E>(share), kShare, kBlkNum4, kAmountMaximum);
  BindColumn(page, std::span<CBlkNum0E>(wholeValue), kWholeValue, kBlkNum0, kAmountMaximum);
  BindColumn(page, std::span<CBlkNum0E>(ownBase), kOwnBase, kBlkNum0, kAmountMaximum);
  BindColumn(page, std::span<CBlkNum0E>(levy), kLevy, kBlkNum0, kAmountMaximum);
  BindOne(page, total, kPageTotal, kBlkNum0, kAmountMaximum);
}

void CBlkFastighetUBVariabler::LockHeaderFields(int page) {
  CRowPage::LockHeaderFields(page);
  if (page <= 0) return;
  const int type = GetOwner()->GetFormType();
  for (const int32_t column : kRowColumns) {
    if (column == kValueYear && type == kTypePropertyList129) continue;
    if (column == kApartments && type != kTypePropertyList130) continue;
    GetOwner()->EnableField(page * kPageIdStep + column, false);
  }
}

void CBlkFastighetUBVariabler::CarryForwardFrom(CBlkVariabler& previous) {
  levy[0] = static_cast<CBlkFastighetUBVariabler&>(previous).total;
}

CBlkFastighetUB::CBlkFastighetUB() : CRowForm(kTypePropertyList127) {}

CBlkFastighetUB::~CBlkFastighetUB() = default;

std::unique_ptr<CBlkVariabler> CBlkFastighetUB::CreatePage() {
  return std::make_unique<CBlkFastighetUBVariabler>(this);
}

void CBlkFastighetUB::UpdateHeader() {
  CRowForm::UpdateHeader();
  Calculate(0, 0);
}

void CBlkFastighetUB::SetVariantCode(int /*code*/, const char* text) {
  SetVariant(GetVariantFromCode(GetFormType(), text));
  // A new list takes over its group of the summary.
  NotifySummary();
}

void CBlkFastighetUB::SetVariant(int variant) {
  variant_ = variant;
  CreateKindObject();
}

const int32_t* CBlkFastighetUB::GetRowTables() {
  const int columns = GetFormType() == kTypePropertyList127 ? 8 : 7;
  return RowGroupOverPages(rowTable_, GetPageCount(), ListPage::kDesignation, kLastRowId, columns,
                           ListPage::kPageTotal);
}

int CBlkFastighetUB::GetHelpContextId(int controlId) {
  return CRowForm::GetHelpContextId(controlId) + (variant_ + 1) * 100;
}

int CBlkFastighetUB::SaveExtra(CPCacheFile& file) {
  if (!CRowForm::SaveExtra(file)) return 0;
  CCacheFileRecords records(file);
  records.WriteInt32(int32_t(variant_));
  return 1;
}

int CBlkFastighetUB::LoadExtra(CPCacheFile& file) {
  const int read = CRowForm::LoadExtra(file);
  if (!read) return read;
  CCacheFileRecords records(file);
  const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  int32_t variant = -1;
  if (!source.ReadInt32(variant)) return 0;
  SetVariant(variant);
  return read;
}

bool CBlkFastighetUB::AddPage(bool ask) {
  const bool added = CRowForm::AddPage(ask);
  if (GetPageCount() == 0) return false;
  GetRowInfo().SetSize(kPropertyRows * GetPageCount(), true);
  Calculate(0, 0);
  return added;
}

CString CBlkFastighetUB::GetFormCode() {
  CString code = CRowForm::GetFormCode();
  if (variant_ >= 0 && variant_ < int(std::size(kVariantLetters))) code += kVariantLetters[variant_];
  return code;
}

void CBlkFastighetUB::ClearValues() {
  CRowForm::ClearValues();
  Calculate(0, ListPage::kPageTotal);
  Calculate(0, 0);
  NotifyParentChanged(false);
}

void CBlkFastighetUB::CreateKindObject() { kind_ = CreateKindForVariant(variant_); }

void CBlkFastighetUB::LoadRow(const CBlkFastighetUBVariabler& page, int row) {
  const size_t r = size_t(row);
  CFastighet& kind = *kind_;
  kind.designation = page.designation[r].GetString();
  kind.apartments = CNum0(CNum(page.apartments[r].IsNull() ? 0 : int(page.apartments[r])));
  kind.valueYear = static_cast<const CInt&>(page.valueYear[r]);
  kind.share.Assign(page.share[r]);
  kind.ClearResult();
  kind.wholeValue.Assign(page.wholeValue[r]);
  kind.ownBase.Assign(page.ownBase[r]);
}

void CBlkFastighetUB::ValidateCell(int page, int32_t column, int row, int year) {
  if (row < 0 || row >= kPropertyRows || !GetPage(page)) return;
  ListPage& p = Page(page);
  const size_t r = size_t(row);
  const CNum zero(0);
  switch (column) {
    case ListPage::kValueYear:
      if (!p.valueYear[r].IsNull() && (int(p.valueYear[r]) < kFirstYear || int(p.valueYear[r]) > year)) {
        PMessageBoxWarning(Format("Felaktigt byggår. Ange ett år mellan %d och %d.", kFirstYear, year));
        p.valueYear[r].SetNull();
      }
      break;
    case ListPage::kShare:
      if (p.share[r] < zero || p.share[r] > CNum(100)) {
        PMessageBoxWarning("Ange ett värde mellan 0 och 100.");
        p.share[r].SetNull();
      }
      break;
    case ListPage::kWholeValue:
      if (p.wholeValue[r] < zero) {
        PMessageBoxWarning("Ange ett belopp större än 0.");
        p.wholeValue[r].SetNull();
      }
      break;
    case ListPage::kApartments:
      if (!p.apartments[r].IsNull() && int(p.apartments[r]) < 0) {
        PMessageBoxWarning("Ange ett tal större än 0.");
        p.apartments[r].SetNull();
      }
      break;
    default: break;
  }
}

void CBlkFastighetUB::RecalculatePage(int page, int changedId, CNum* fullBases, CNum* halfBases) {
  if (!kind_ || !GetPage(page)) return;
  const int32_t c = changedId % kPageIdStep;
  int32_t column = 0;
  int row = -1;
  for (const int32_t base : kRowColumns)
    if (c >= base && c < base + kPropertyRows) {
      column = base;
      row = c - base;
    }
  if (row < 0 || column == ListPage::kDesignation) return;
  const int year = PropertyYear();
  ValidateCell(page, column, row, year);
  ListPage& p = Page(page);
  CNum0 total(0);
  for (int i = 0; i < kPropertyRows; ++i) {
    const size_t r = size_t(i);
    // A later page's row 0 carries the previous page's total and is no property.
    if (i > 0 || page == 0) {
      LoadRow(p, i);
      if (!IsRowEmpty(p, i)) kind_->Recalculate(year);
      p.levy[r] = kind_->levy;
      // Only the edited row shows the computed own base; an own base typed over stays as typed.
      if (i == row && column != ListPage::kOwnBase && c != ListPage::kLevy && !kind_->ownBase.IsNull())
        p.ownBase[r] = kind_->ownBase;
      if (!kind_->ownBase.IsNull() && fullBases) {
        const bool feeList = IsFeeVariant(variant_);
        const int yearClass = kind_->GetYearClass(year);
        if (halfBases && feeList && yearClass == kYearClassFull) *fullBases += p.ownBase[r];
        if (halfBases && feeList && yearClass == kYearClassReduced) *halfBases += p.ownBase[r];
        if (!halfBases && !feeList) *fullBases += p.ownBase[r];
      }
    }
    total += p.levy[r];
  }
  p.total = total;
}

void CBlkFastighetUB::RecalculateProperties(int group, int fieldId) {
  if (fieldId == ListPage::kPageTotal) {
    for (int page = 0; page < GetPageCount(); ++page) RecalculatePage(page, fieldId, nullptr, nullptr);
  } else {
    const int page = fieldId / kPageIdStep;
    if (!GetPage(page)) return;
    RecalculatePage(page, fieldId, nullptr, nullptr);
  }
  for (int page = 0; page < GetPageCount(); ++page) {
    CarryForwardPage(page);
    CNum0 total;
    BlkSumColumnWhole(total, std::span<const CBlkNum0E>(Page(page).levy));
    Page(page).total = total;
  }
  if (group != 0 || fieldId != 0) NotifySummary();
}

void CBlkFastighetUB::SumFeeBases(CNum& total, CNum& fullBases, CNum& halfBases) {
  if (IsFeeVariant(variant_))
    for (int page = 0; page < GetPageCount(); ++page) {
      // Each page's row 0 takes the fresh total of the page before it, recomputed for this year.
      CarryForwardPage(page);
      RecalculatePage(page, ListPage::kLevy, &fullBases, &halfBases);
    }
  if (GetPageCount() > 0) total += Page(GetPageCount() - 1).total;
}

void CBlkFastighetUB::SumTaxBases(CNum& total, CNum& bases) {
  for (int page = 0; page < GetPageCount(); ++page) {
    CarryForwardPage(page);
    RecalculatePage(page, ListPage::kLevy, &bases, nullptr);
  }
  if (GetPageCount() > 0) total += Page(GetPageCount() - 1).total;
}

void CBlkFastighetUB::NotifySummary() {
  CBokfData* closing = GetBokfData();
  if (CBlkData* summary = closing ? closing->GetBlock(kTypePropertyTaxSummary) : nullptr)
    summary->OnChildChanged(GetFormType(), -1, 0);
}

int CBlkFastighetUB::GetVariantFromCode(int formType, const char* codeText) {
  // The rental dwellings' list holds one kind: a code without its letter names it too.
  if (formType == kTypePropertyList130) return 12;
  const CString text(codeText ? codeText : "");
  const int dot = text.Find('.');
  if (dot < 0 || dot + 1 >= text.GetLength()) return -1;
  const char letter = char(std::toupper(static_cast<unsigned char>(text[dot + 1])));
  static constexpr int kVariants127[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
  if (formType == kTypePropertyList127 && letter >= 'A' && letter <= 'J') return kVariants127[letter - 'A'];
  if (formType == kTypePropertyList129 && letter == 'A') return 3;
  if (formType == kTypePropertyList129 && letter == 'B') return 4;
  return -1;
}

int CBlkFastighetUB::GetFormTypeForVariant(int variant) {
  if (variant == 3 || variant == 4) return kTypePropertyList129;
  if (variant == 12) return kTypePropertyList130;
  return variant >= 0 && variant < kPropertyVariantCount ? kTypePropertyList127 : -1;
}

CBlkFastighetUB* CBlkFastighetUB::FindPropertyList(int variant) {
  const int type = GetFormTypeForVariant(variant);
  CBokfData* closing = GetBokfData();
  if (type < 0 || !closing) return nullptr;
  for (int i = 0; i < closing->GetFormCount(type); ++i)
    if (auto* list = dynamic_cast<CBlkFastighetUB*>(closing->GetForm(type, i)); list && list->variant_ == variant)
      return list;
  return nullptr;
}
