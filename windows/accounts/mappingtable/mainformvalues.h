#pragma once
// The main-form field values that the appendices report for the tax-program transfer, as the field-code list
// prints them. The transfer installs the collector; until it does, the appendices report nothing.

#include <cstdint>
#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

struct CSRUHuvudInfo {
  int32_t appendixId = 0;  // identity of the appendix's form block
  CString appendixTitle;
  CString appendixNumber;
  CString code;  // the field code written as a decimal number
  CNum2 amount;
};

class IMainFormValues {
 public:
  virtual ~IMainFormValues() = default;
  // Collects the values without writing a file (showing its own progress window).
  virtual void Collect(std::vector<CSRUHuvudInfo>& values) = 0;
};

// Installs the collector (not owned; null removes it) and answers the previous one.
IMainFormValues* SetMainFormValues(IMainFormValues* collector);
// The values in the order collected; empty without a collector.
std::vector<CSRUHuvudInfo> CollectMainFormValues();
