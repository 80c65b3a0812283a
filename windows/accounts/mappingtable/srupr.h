#pragma once
// CSRUPr: the printed accounts by field code: option 1 field code 1 ("Fältkod 1"), option 0 field code 2
// ("Fältkod 2"). The accounts with a balance are grouped under the code their balance goes to, with a total per
// code; field code 2 first lists the values the appendices report and points from each total to them, field
// code 1 ends with every account that has no field code 1.

#include <vector>

#include "windows/accounts/mappingtable/accountprintlist.h"
#include "windows/accounts/mappingtable/mainformvalues.h"

// The code an account's balance goes to under the option: the credit mapping's for a credit balance when there is
// one; a code pair, in either field, gives its first half for a balance of 0 or more, else its second.
int32_t EffectiveFieldCode(const CKonto& account, uint32_t option);
// The distinct codes of the chart under the option, ordered by their field-code texts with every part padded to
// four digits ("2.1" as "0002.0001").
std::vector<int32_t> CollectFieldCodes(uint32_t option);

class CSRUPr : public CAccountPrintList {
 public:
  CSRUPr() : CAccountPrintList(90) {}
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int Print(uint32_t option) override;

 private:
  void PrintAppendixValues(const std::vector<CSRUHuvudInfo>& values);
  void PrintCodeGroups(uint32_t option, const std::vector<CSRUHuvudInfo>& values);
  void PrintCodeTotal(const CString& groupText, const CNum2& sum, uint32_t option,
                      const std::vector<CSRUHuvudInfo>& values);
  void PrintMissingCodes();
};
