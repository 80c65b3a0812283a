#include "windows/accounts/dialogs/baseaccountplacement.h"

#include <utility>

#include "closing/forms/tree/closingservices.h"
#include "platform/base/hook.h"

namespace {

using Handler = CHook<PlaceBaseAccountHandler, struct HandlerTag>;

bool FindInTree(const CStatementTree* tree, int32_t baseAccount, CBaseAccountPlacement& placement) {
  if (!tree) return false;
  for (const CStatementNode& node : tree->nodes) {
    if (!node.IsRow() || !IsInIntervals(baseAccount, node.intervals)) continue;
    placement.found = true;
    placement.rowName = node.text;
    for (const char* cut : {"\t", "\r", "\n"}) placement.rowName.Remove(*cut);
    placement.intervals = node.intervals;
    return true;
  }
  return false;
}

}  // namespace

CBaseAccountPlacement FindBaseAccountPlacement(int32_t baseAccount) {
  CBaseAccountPlacement placement;
  IClosingAppendixServices& services = GetClosingAppendixServices();
  if (!FindInTree(services.GetBrTree(), baseAccount, placement)) FindInTree(services.GetRrTree(), baseAccount, placement);
  return placement;
}

bool HasStatementTemplates() {
  IClosingAppendixServices& services = GetClosingAppendixServices();
  return services.GetBrTree() || services.GetRrTree();
}

PlaceBaseAccountHandler SetPlaceBaseAccountHandler(PlaceBaseAccountHandler handler) {
  return Handler::Set(std::move(handler));
}

bool PlaceBaseAccount(const CString& baseAccountText) { return Handler::Get() && Handler::Get()(baseAccountText); }
