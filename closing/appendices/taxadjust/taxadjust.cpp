/*
 * Connects the tax adjustment forms with the rest of the program: their classes are entered in the
 * form catalog by type, and the field code amounts of a block are handed to the tax-return
 * transfer as text.
 */
#include "closing/appendices/taxadjust/taxadjust.h"

#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk062.h"
#include "closing/appendices/taxadjust/blk063.h"
#include "closing/appendices/taxadjust/blk064.h"
#include "closing/appendices/taxadjust/blk065.h"
#include "closing/appendices/taxadjust/blk072.h"
#include "closing/appendices/taxadjust/blk073.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/forms/engine/formcatalog.h"
#include "framework/values/numtext.h"

void RegisterTaxAdjustForms() {
  SetFormClass(kTypeBlk062, RUNTIME_CLASS(CBlk062));
  SetFormClass(kTypeBlk063, RUNTIME_CLASS(CBlk063));
  SetFormClass(kTypeBlk064, RUNTIME_CLASS(CBlk064));
  SetFormClass(kTypeBlk064HB, RUNTIME_CLASS(CBlk064HB));
  SetFormClass(kTypeBlk065, RUNTIME_CLASS(CBlk065));
  SetFormClass(kTypeBlk072, RUNTIME_CLASS(CBlk072));
  SetFormClass(kTypeBlk073, RUNTIME_CLASS(CBlk073));
}

// Pairs are appended, so what the caller already holds in the list stays, and on false it is
// untouched. The cast goes sideways from CBlkData to CFieldCodeForm, a separate base class that
// 073 inherits beside its block class.
bool ReadTaxAdjustFieldCodes(CBlkData& block, std::vector<std::pair<CString, CString>>& pairs) {
  std::vector<CFieldCodeBalance> balances;
  auto* form = dynamic_cast<CFieldCodeForm*>(&block);
  if (!form) return false;
  balances = form->GetFieldCodeBalances();
  // The transfer reads the amounts in the program's number format.
  for (const CFieldCodeBalance& balance : balances)
    pairs.emplace_back(balance.code, balance.amount.GetText(kStylePlain, 1, 0));
  return true;
}
