#include "closing/assetimport/importtavix.h"

#include <algorithm>

#include "closing/document/data/basebokfdata.h"
#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/date.h"
#include "framework/values/format.h"

namespace {

constexpr char kNotDepreciable[] = "Ej avskrivningsbar";
constexpr int32_t kExcessDepreciationAccount = 2150;

bool KindIs(const CImportValues& asset, std::initializer_list<const char*> kinds) {
  for (const char* kind : kinds)
    if (asset.Get(kImpKind).CompareNoCase(kind) == 0) return true;
  return false;
}

CPDate DateOf(const CString& text) {
  CPDate date;
  date.Parse(text);
  return date;
}

bool ValidInFiscalYear(const CString& text) {
  const CPDate date = DateOf(text);
  return date.IsValid() && BlkDateInFiscalYear(date);
}

// The nine entry rules, in list order.
bool Enters(ImportList list, const CImportValues& asset) {
  const CString& appendix = asset.Get(kImpAppendix);
  switch (list) {
    case kList017: return !KindIs(asset, {kNotDepreciable}) && ValidInFiscalYear(asset.Get(kImpAcquired));
    case kList018: return !KindIs(asset, {kNotDepreciable}) && ValidInFiscalYear(asset.Get(kImpDisposed));
    case kList022A: return appendix.CompareNoCase("022.A") == 0;
    case kList022B: return appendix.CompareNoCase("022.B") == 0;
    case kList022C: return appendix.CompareNoCase("022.C") == 0;
    case kList022DPlan: return KindIs(asset, {"Fastigheter", "Byggnader"});
    case kList022E: return appendix.CompareNoCase("022.E") == 0;
    case kList022F: return appendix.CompareNoCase("022.F") == 0;
    case kList022Plan:
      return KindIs(asset, {"Maskiner/inventarier", "Patent mm", "Anläggningsdjur", "Immateriella, skattemässiga",
                            "Immateriella, ej skattemässiga"});
    default: return false;
  }
}

int FormTypeOfList(ImportList list) {
  switch (list) {
    case kList017: return kImportForm017;
    case kList018: return kImportForm018;
    case kList022DPlan: return kImportForm022DPlan;
    case kList022Plan: return kImportForm022Plan;
    default: return kImportForm022;
  }
}

void Warn(const CString& text) { PMessageBoxWarning(text, "OK"); }

}  // namespace

CImportTavix::CImportTavix() = default;
CImportTavix::~CImportTavix() = default;

ImportList CImportTavix::ListOfGroup(const CBlk2Create& group) {
  switch (group.GetFormType()) {
    case kImportForm017: return kList017;
    case kImportForm018: return kList018;
    case kImportForm022DPlan: return kList022DPlan;
    case kImportForm022Plan: return kList022Plan;
    case kImportForm022: break;
    default: return kImportListCount;
  }
  for (ImportList list : {kList022A, kList022B, kList022C, kList022E, kList022F})
    if (Enters(list, group.Representative())) return list;
  return kImportListCount;
}

const ImportAssetList& CImportTavix::GetGroupAssets(const CBlk2Create& group) const {
  static const ImportAssetList kNone;
  const ImportList list = ListOfGroup(group);
  return list == kImportListCount ? kNone : lists_[size_t(list)];
}

void CImportTavix::Run(const CString& source) {
  if (!ReadDocument(source)) return;
  if (!selectionDialog || !selectionDialog(*this)) return;
  if (CBokfData* closing = GetBokfData()) closing->RemoveImportedAppendices();
  CreateForms();
  PMessageBoxInfo("Import från Zelko Tessmo klar", "OK");
}

bool CImportTavix::ReadDocument(const CString& source) {
  reader_.sourceIsText = sourceIsText;
  if (!reader_.Load(source)) {
    Warn(Format("Angiven fil '%s' är ingen giltig fil från Zelko Tessmo. Felkod 1", source));
    return false;
  }
  if (!IsAssetDataDocument()) {
    Warn(Format("Angiven fil '%s' är ingen giltig fil från Zelko Tessmo. Felkod 2", source));
    return false;
  }
  if (reader_.ShowMissingAppendixWarning() || !reader_.CheckFiscalYear()) return false;
  for (CXmlNode asset = reader_.FirstAsset(); asset; asset = reader_.NextAsset(asset)) OfferAsset(asset);
  for (CXmlNode summary = reader_.FirstTaxSummary(); summary; summary = reader_.NextTaxSummary(summary))
    ReadTaxSummary(summary);
  if (HasNothingToImport()) {
    Warn("Det fanns inget att importera.");
    return false;
  }
  GetTaxSummary(kTaxTotal).selected = false;  // offered unticked
  SortByAcquisitionDate();
  return true;
}

bool CImportTavix::IsAssetDataDocument() const {
  const CXmlNode root = reader_.FirstNode();
  if (ReaderText(root.NodeName()).CompareNoCase("ROOT") != 0) return false;
  return ReaderText(root.FirstChild().Text()).CompareNoCase("TILLGÅNGSDATA") == 0;
}

void CImportTavix::OfferAsset(const CXmlNode& asset) {
  const CPDate acquired = DateOf(CXMLReader::GetAttribute(asset, ImportFieldName(kImpAcquired)));
  const CBaseBokfData* closing = GetClosingData();
  if (!acquired.IsValid() || (closing && closing->periodEnd.IsValid() && closing->periodEnd < acquired)) return;
  const CImportValues probe(asset);
  for (int list = 0; list < kImportListCount; ++list)
    if (Enters(ImportList(list), probe)) AddAsset(ImportList(list), asset);
}

void CImportTavix::AddAsset(ImportList list, const CXmlNode& asset) {
  auto record = std::make_unique<CImportValues>(asset);
  record->group = FindOrCreateGroup(FormTypeOfList(list), *record);
  lists_[size_t(list)].push_back(std::move(record));
}

void CImportTavix::ReadTaxSummary(const CXmlNode& summary) {
  const CString type = CXMLReader::GetAttribute(summary, "RAPPORTTYP");
  for (int kind = 0; kind < kImportTaxKindCount; ++kind)
    if (type.CompareNoCase(ImportTaxReportType(ImportTaxKind(kind))) == 0) summaries_[size_t(kind)].Read(summary);
}

bool CImportTavix::HasNothingToImport() const {
  for (const ImportAssetList& list : lists_)
    if (!list.empty()) return false;
  for (const CImportTaxValues& summary : summaries_)
    if (summary.IsPresent()) return false;
  return true;
}

void CImportTavix::SortByAcquisitionDate() {
  for (ImportAssetList& list : lists_)
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return DateOf(a->Get(kImpAcquired)) < DateOf(b->Get(kImpAcquired));
    });
}

CBlk2Create* CImportTavix::FindOrCreateGroup(int formType, const CImportValues& asset) {
  for (const auto& group : groups_)
    if (group->Matches(formType, asset)) return group.get();
  std::unique_ptr<CBlk2Create> made = MakeImportGroup(formType, asset);
  if (!made) return nullptr;
  groups_.push_back(std::move(made));
  return groups_.back().get();
}

void CImportTavix::CreateForms() {
  IAppendixTree* tree = GetBilageViewTree(true);
  bool imported = false;
  for (const auto& group : groups_) {
    if (!group->selected) continue;
    CreateGroupForms(*group);
    imported = true;
  }
  for (CImportTaxValues& summary : summaries_)
    if (summary.selected && ImportTaxSummary(summary)) imported = true;
  if (!imported) return;
  RelinkBilagor(true);
  if (tree) tree->Refill();
}

void CImportTavix::CreateGroupForms(CBlk2Create& group) {
  CBilageNodeInfo* parent = FindMainAppendixNode(group.GetAccount());
  if (!parent) {
    PMessageBoxWarning(Format("Konto %d fanns inte på någon huvudbilaga.", group.GetAccount()), "OK");
    return;
  }
  int position = 0;
  do {
    CBlkData2* form = CreateImportAppendix(group.GetFormType(), group.GetTitle(), group.GetFormCode(), parent);
    if (!form) return;
    form->SetImportLocked(true);
    const int start = position;
    form->createAccountsDirectly = true;
    form->TakeImportRecords(group, *this, position);
    form->createAccountsDirectly = false;
    form->SetModified();
    // A form that took nothing would take nothing in the next appendix either.
    if (position == start) return;
  } while (position != -1);
}

bool CImportTavix::ImportTaxSummary(CImportTaxValues& summary) {
  CBilageNodeInfo* main = FindClosingAppendixForBaseAccount(kExcessDepreciationAccount);
  if (!main) return false;
  CBilageNodeInfo* specification = FindChildAppendixOfType(kImportForm040, main);
  if (!specification) {
    CBlkData2* made =
        CreateImportAppendix(kImportForm040, "Över-/Underavskrivningar specifikation", "040", main);
    specification = made ? FindAppendixNode(*made) : nullptr;
    if (!specification) return false;
  }
  CBlkData2* form = CreateImportAppendix(kImportForm020, summary.GetTitle(), "020", specification);
  if (!form) return false;
  form->SetImportLocked(true);
  form->ApplyImportRecord(summary);
  form->NotifyParent(0);
  return true;
}
