#pragma once
// CKopplingPrBasNummer: the printed mapping table by base account ("Kopplingstabell"): the accounts with a
// balance this year or last, grouped under the base account their balance goes to, with the group's sums when it
// holds more than one account.

#include <vector>

#include "windows/accounts/mappingtable/accountprintlist.h"

// One line of the list.
struct BaseAccountPrintRow {
  int32_t baseAccount = 0;
  CString label;          // "%d %s"
  CString fieldCodeText;  // of field code 1
  CNum2 balance;
  CNum2 previousYear;
};

// The rows of the chart by base account, chart order kept among equal base accounts; accounts without a balance
// this year and last are left out. A credit balance goes to the credit base account when there is one.
std::vector<BaseAccountPrintRow> CollectBaseAccountRows();

class CKopplingPrBasNummer : public CAccountPrintList {
 public:
  CKopplingPrBasNummer() : CAccountPrintList(70) {}
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int Print(uint32_t option) override;

 private:
  void PrintSubtotal();

  CNum2 groupBalance_;
  CNum2 groupPreviousYear_;
  int groupRows_ = 0;
};
