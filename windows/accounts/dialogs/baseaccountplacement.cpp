/*
 * Finds the statement heading whose intervals cover a base account, and hands a request to place
 * an uncovered one to an exchangeable handler. The lookup reads the closing's templates on each
 * call and keeps no result between calls.
 */
#include "windows/accounts/dialogs/baseaccountplacement.h"

#include <utility>

#include "closing/forms/tree/closingservices.h"
#include "closing/forms/tree/statementrows.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "platform/base/hook.h"

namespace {

using Handler = CHook<PlaceBaseAccountHandler, struct HandlerTag>;

// Rows that are not headings are skipped even when their intervals hold the account. placement is
// written only on a match, so after a miss the caller can pass the same one on to the next
// template.
bool FindInTemplate(const CBrRrTreeNodePtrList* list, int32_t baseAccount, CBaseAccountPlacement& placement) {
  for (const CBrRrMallNodeInfo* row : StatementRows(list)) {
    if (!row->IsHeading() || !IsInIntervals(baseAccount, row->intervals)) continue;
    placement.found = true;
    placement.rowName = row->text;
    for (const char* cut : {"\t", "\r", "\n"}) placement.rowName.Remove(*cut);
    placement.intervals = row->intervals;
    return true;
  }
  return false;
}

}  // namespace

CBaseAccountPlacement FindBaseAccountPlacement(int32_t baseAccount) {
  CBaseAccountPlacement placement;
  if (!FindInTemplate(ClosingStatement(true), baseAccount, placement))
    FindInTemplate(ClosingStatement(false), baseAccount, placement);
  return placement;
}

bool HasStatementTemplates() { return ClosingStatement(true) || ClosingStatement(false); }

PlaceBaseAccountHandler SetPlaceBaseAccountHandler(PlaceBaseAccountHandler handler) {
  return Handler::Set(std::move(handler));
}

bool PlaceBaseAccount(const CString& baseAccountText) { return Handler::Get() && Handler::Get()(baseAccountText); }
