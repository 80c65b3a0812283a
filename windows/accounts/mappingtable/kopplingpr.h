#pragma once
// CKopplingPr: the printed mapping table by account ("Kopplingstabell"): every account with its base account, its
// field codes and its balance after the closing transactions; an account with a credit mapping gets a "Debet"
// and a "Kredit" line.

#include "windows/accounts/mappingtable/accountprintlist.h"

class CKopplingPr : public CAccountPrintList {
 public:
  CKopplingPr() : CAccountPrintList(70) {}
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int Print(uint32_t option) override;
};

// Spaces the classes of the chart apart: one empty line before classes 2, 3 and 9, and before class 1 unless it
// comes first. previousClass starts at -1.
void SpaceAccountClass(CPrintData& list, int accountClass, int& previousClass);
