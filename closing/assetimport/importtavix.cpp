#include "closing/assetimport/importtavix.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

namespace {

constexpr int32_t kExcessDepreciationAccount = 2150;

CImportYear ClosingYear() {
  CImportYear year;
  if (const CBaseBokfData* closing = GetClosingData()) {
    year.start = closing->fiscalYearStart;
    year.end = closing->fiscalYearEnd;
    year.balanceDate = closing->periodEnd;
  }
  return year;
}

}  // namespace

bool CImportTavix::ReadDocument(const CString& source) { return ReadDocument(source, ClosingYear()); }

void CImportTavix::Run(const CString& source) {
  if (!ReadDocument(source)) return;
  if (!selectionDialog || !selectionDialog(*this)) return;
  if (CBokfData* closing = GetBokfData()) closing->RemoveImportedAppendices();
  CreateForms();
  PMessageBoxInfo("Import från Zelko Tessmo klar", "OK");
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
