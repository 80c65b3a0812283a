#include "app/payrollsruwiring.h"

#include <memory>

#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/payroll/blk121.h"
#include "closing/appendices/payroll/blk122.h"
#include "windows/exchange/export/transferfiles.h"

namespace {

template <class Form>
bool ReadPayrollForm(CBlkData& block, SruValuePairs& pairs) {
  auto* form = dynamic_cast<Form*>(&block);
  if (!form) return false;
  form->GetSruBalances(pairs);
  return true;
}

}  // namespace

void InstallPayrollTaxSruValues() {
  // A reader installed before keeps the other form types.
  auto previous = std::make_shared<SruValueReader>();
  *previous = SetSruValueReader([previous](CBlkData& block, SruValuePairs& pairs) {
    return ReadPayrollForm<CBlk021NH_2010>(block, pairs) || ReadPayrollForm<CBlk021NH_2011>(block, pairs) ||
           ReadPayrollForm<CBlk121>(block, pairs) || (*previous && (*previous)(block, pairs));
  });
}
