#include "app/blk021nbsruwiring.h"

#include <memory>
#include <vector>

#include "closing/appendices/payroll/blk021nb2010.h"
#include "closing/appendices/payroll/blk021nb2011.h"
#include "windows/exchange/export/transferfiles.h"

namespace {

template <class Form>
bool ReadNbSruBalances(CBlkData& block, SruValuePairs& pairs) {
  auto* form = dynamic_cast<Form*>(&block);
  if (!form) return false;
  int count = 0;
  std::vector<CString> codes;
  std::vector<CNum2> amounts;
  form->GetSruBalances(count, codes, amounts);
  for (int i = 0; i < count && i < int(codes.size()) && i < int(amounts.size()); ++i)
    pairs.emplace_back(codes[size_t(i)], amounts[size_t(i)].HasValue() ? amounts[size_t(i)].GetText(0, ',', 0)
                                                                       : CString());
  return true;
}

}  // namespace

void InstallBrokenYearPayrollSruValues() {
  // A reader installed before keeps the other form types.
  auto previous = std::make_shared<SruValueReader>();
  *previous = SetSruValueReader([previous](CBlkData& block, SruValuePairs& pairs) {
    if (ReadNbSruBalances<CBlk021NB_2010>(block, pairs) || ReadNbSruBalances<CBlk021NB_2011>(block, pairs))
      return true;
    return *previous ? (*previous)(block, pairs) : false;
  });
}
