#pragma once
// The payroll-tax and yield-tax forms compute the amounts they hand to the tax-return transfer file themselves:
// each gives its own list of field codes and amounts.

#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class IPayrollSruSource {
 public:
  virtual ~IPayrollSruSource() = default;
  // count pairs of a field code and an amount (an empty amount stays empty).
  virtual void GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) const = 0;
};
