#include "closing/checks/appendixtree.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "closing/checks/appendixchecks.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/formfields.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/constanthandler.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/values/format.h"

namespace {

constexpr int32_t kPayrollTaxTypes[] = {34, 94, 95, 107, 108, 112, 113, 114, 117, 119, 122, 123};

CBlkData2* TreeNodeForm(const CBilageNodeInfo& node) { return dynamic_cast<CBlkData2*>(node.GetForm()); }

CString TreeAppendixNumber(const CBilageNodeInfo& node) {
  CBlkData2* form = TreeNodeForm(node);
  return form ? form->GetAppendixNumberText() : CString();
}

CString TreeAppendixText(const CBilageNodeInfo& node) {
  CBlkData2* form = TreeNodeForm(node);
  return form ? AppendixTitleText(*form) : node.text;
}

// The forms whose own check is one of the ledger comparisons, by form type.
const struct {
  int32_t formType;
  bool (*check)(CCheckList* list, CBlkData2* form);
} kTreeFormChecks[] = {
    {116, CheckUpplupnaSocAvg2010Ledger}, {117, CheckBlk021NHLedger},
    {118, CheckUpplupnaSocAvg2010bLedger}, {119, CheckBlk021NBLedger},
    {124, CheckUpplupnaSocAvg2011Ledger}, {125, CheckUpplupnaSocAvg2011bLedger},
    {126, CheckPropertyCollectionLedger},
    // The row forms: amount list, account roll-forwards, customer invoices, periodised items, holiday pay.
    {2, CheckRowFormLedger}, {3, CheckRollForwardLedger}, {63, CheckRowFormLedger}, {7, CheckRowFormLedger},
    {8, CheckRowFormLedger}, {14, CheckRowFormLedger}, {22, CheckRowFormLedger}, {32, CheckRowFormLedger},
};

bool UsesK2Rules() {
  const CBokfData* closing = GetBokfData();
  return closing && int(closing->k2) == 1;
}

}  // namespace

bool CheckAllForms(CCheckList& list) {
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    CBlkData2* form = node->kind == 1 ? TreeNodeForm(*node) : nullptr;
    if (!form) continue;
    for (const auto& entry : kTreeFormChecks)
      if (entry.formType == form->GetFormType()) entry.check(&list, form);
    form->AddLinkedAccounts(list);
  }
  return true;
}

// The rates the forms asked the rate file for and did not get, for the years around the closing's (a form asks
// for its own year and the one before and after): each is an error, as what depends on it is no figure ("#").
void CheckMissingRates(CCheckList& list) {
  const CBokfData* closing = GetBokfData();
  if (!closing || !closing->fiscalYearStart.HasValue() || !closing->fiscalYearEnd.HasValue()) return;
  const int first = closing->fiscalYearStart.GetYear() - 2, last = closing->fiscalYearEnd.GetYear() + 1;
  for (const auto& [key, year] : GetConstantHandler().GetMissing()) {
    if (year < first || year > last) continue;
    list.AddCheck(std::make_unique<CBilageCheck>(
        kCheckError, 49, "\tProcentsats saknas i PROCENT.MAL.",
        Format("%s: Belopp som räknas med satsen visas som #.", MissingRateText(key, year).c_str()), -1,
        kAppendixListFormType, 0, 0, 49));
  }
}

bool CheckSinglePayrollTaxAppendix(CCheckList* list) {
  if (!list) return false;
  int count = 0;
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    if (node->kind != 1 || !node->GetForm()) continue;
    if (std::find(std::begin(kPayrollTaxTypes), std::end(kPayrollTaxTypes), node->formType) ==
        std::end(kPayrollTaxTypes))
      continue;
    if (++count < 2) continue;
    list->AddCheck(std::make_unique<CBilageCheck>(
        kCheckWarning, 16, "\tFlera bilagor för Löneskatt-/avkastningsskatt har skapats.",
        Format("%s: Normalt bör endast en bilaga av denna typ finnas.", TreeAppendixNumber(*node)), 59742,
        kAppendixListFormType, 0, 0, 15));
  }
  return true;
}

bool CheckMainAppendicesShareRows(CCheckList& list) {
  const CBokfData* closing = GetBokfData();
  if (!closing) return true;
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  std::map<std::string, const CBilageNodeInfo*> rowOwners;
  for (int index = 0; index < closing->GetFormCount(kMainAppendixType); ++index) {
    const CBlkData* form = closing->GetForm(kMainAppendixType, index);
    if (!form) return false;
    const CBilageNodeInfo* node = tree.FindFormNode(kMainAppendixType, form->GetFormUid());
    if (!node) continue;
    for (int slot = 0; slot < kBilageRowKeyCount; ++slot) {
      const int32_t rowId = node->rowKeys[size_t(slot)];
      if (rowId == -1) continue;
      const std::string key = std::to_string(static_cast<uint32_t>(rowId));  // unsigned, as the ids are kept
      const auto [owner, added] = rowOwners.emplace(key, node);
      if (added || UsesK2Rules()) continue;
      list.AddCheck(std::make_unique<CBrRrCheck>(
          kCheckWarning, 19,
          Format("\tHuvudbilagorna '%s' och '%s' hänvisar till samma balansräkningsrad", TreeAppendixText(*owner->second),
                 TreeAppendixText(*node)),
          CString(), 0, -1, -1));
    }
  }
  return true;
}

bool ListUncheckedAppendices(CCheckList& list) {
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    if (node->kind < 1 || node->kind > 3) continue;
    if (node->formType != kOwnAppendixType && node->formType != kOleAppendixType) continue;
    const CBlkData* form = node->GetForm();
    if (!form) continue;
    list.AddCheck(std::make_unique<CBilageCheck>(
        kCheckWarning, 20, "\tBilagor som ej omfattas av fjolmarskontrollen.",
        Format("%s %s", TreeAppendixNumber(*node), TreeAppendixText(*node)), 61164, node->formType, form->GetIndex(),
        0, 7));
  }
  return true;
}
