#include "app/payrollsruwiring.h"

#include <memory>
#include <vector>

#include "closing/appendices/payroll/payrollsru.h"
#include "closing/forms/engine/blkdata.h"
#include "windows/exchange/export/transferfiles.h"

void InstallPayrollSruValues() {
  // A reader installed before keeps the other form types.
  auto previous = std::make_shared<SruValueReader>();
  *previous = SetSruValueReader([previous](CBlkData& block, SruValuePairs& pairs) {
    const auto* form = dynamic_cast<const IPayrollSruSource*>(&block);
    if (!form) return *previous ? (*previous)(block, pairs) : false;
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    form->GetSruBalances(count, codes, amounts);
    for (int i = 0; i < count && i < int(codes.size()) && i < int(amounts.size()); ++i) {
      const CNum2& amount = amounts[size_t(i)];
      pairs.emplace_back(codes[size_t(i)], amount.IsNull() ? CString() : amount.GetText(0, ',', 0));
    }
    return true;
  });
}
