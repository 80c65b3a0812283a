/*
 * Looks up the forms of the open closing by type and passes totals into those that take them. The
 * lookups ask for the open closing on each call and keep no pointer to it; without one they give
 * null, visit nothing or answer false.
 */
#include "closing/appendices/taxadjust/adjustlinks.h"

#include "closing/appendices/taxforms/blk060.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"

CBlkData* FirstClosingForm(int type) {
  CBokfData* closing = GetBokfData();
  return closing ? closing->GetBlock(type) : nullptr;
}

void ForEachClosingForm(int type, const std::function<void(CBlkData&)>& visit) {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  for (int i = 0; i < closing->GetFormCount(type); ++i)
    if (CBlkData* form = closing->GetForm(type, i)) visit(*form);
}

bool MayChangeClosing() {
  CBokfData* closing = GetBokfData();
  return closing && closing->BeginEdit(0);
}

bool FilesInk4() {
  return GetStartState() && int(GetCurrentCompanyData().customerType) == kCustomerTypePartnership;
}

CNum0 WholeKronor(const CNum& amount) {
  CNum0 whole;
  whole.AssignRounded(amount, false, 0);
  return whole;
}

// An empty amount leaves the sum as it is, and the first present amount replaces an empty sum:
// empty, 5, empty and 7 give 12.
void AddIfPresent(CNum2& sum, const CNum& amount) {
  if (amount.IsNull()) return;
  if (sum.IsNull()) {
    sum = CNum2(amount);
    return;
  }
  sum += amount;
}

void SendToAllForms060(int fieldId, const CNum& total, bool recalculate) {
  ForEachClosingForm(kTypeBlk060, [&](CBlkData& form) {
    if (auto* form060 = dynamic_cast<CBlk060*>(&form)) form060->TakeAdjustment(fieldId, total, recalculate);
  });
}

CBlk074* ClosingForm074() { return dynamic_cast<CBlk074*>(FirstClosingForm(kTypeBlk074)); }

// The total goes in before the fetch, so that 074 works out its taxable result with the new figure
// in place.
void SendToForm074(CBlk074& form, int fieldId, const CNum& total, bool recalculate) {
  form.TakeFormValue(fieldId, total);
  if (recalculate) form.FetchLedgerValues(CBlk074::kTaxableResult);
}
