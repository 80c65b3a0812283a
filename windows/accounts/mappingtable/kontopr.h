#pragma once
// CKontoPr: the printed account list "Kontolista": every account with its booked balance, the closing
// transactions' debit and credit on it, the balance after them, last year's balance and its work status, classes
// spaced apart, and the unbooked result at the end. Landscape. The option leaves out accounts without a balance.

#include "windows/accounts/mappingtable/accountprintlist.h"

class CKontoPr : public CAccountPrintList {
 public:
  CKontoPr() : CAccountPrintList(90) {}
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int Print(uint32_t onlyUsed) override;
};
