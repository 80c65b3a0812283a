#pragma once
// The fixed-row members that compute nothing from their fields: entered, stored and printed only (accrued costs
// and wages, holiday pay, machinery bought and sold, a premium statement, bills payable, pledges and contingent
// liabilities, a depreciation schedule, the free pages), the sub-appendix summary 039, which takes part in the
// proposal of its header account with an empty total, and the blank page 901, which checks its account.

#include "closing/appendices/fixedrows/fixedrowform.h"

#define FJ_FIXED_ENTRY_FORM(Name) \
  class Name : public CFixedRowForm { \
    DECLARE_DYNCREATE(Name)           \
                                      \
   public:                            \
    Name();                           \
  };

FJ_FIXED_ENTRY_FORM(CBlk013443e)
FJ_FIXED_ENTRY_FORM(CBlk014415)
FJ_FIXED_ENTRY_FORM(CBlk014425a)
FJ_FIXED_ENTRY_FORM(CBlk014425d)
FJ_FIXED_ENTRY_FORM(CBlk014445b)
FJ_FIXED_ENTRY_FORM(CBlk014445c)
FJ_FIXED_ENTRY_FORM(CBlk029)
// 039: per sub-appendix a text, its number and an amount, and the sum 1300 that the form never fills: its total
// stays empty, so its proposal books the ledger to the other appendices of its account.
FJ_FIXED_ENTRY_FORM(CBlk039)
FJ_FIXED_ENTRY_FORM(CBlkTest201)
FJ_FIXED_ENTRY_FORM(CBlkTest202)
FJ_FIXED_ENTRY_FORM(CBlkTest902)
FJ_FIXED_ENTRY_FORM(CBlkTest903)
FJ_FIXED_ENTRY_FORM(CBlkTestL006)
#undef FJ_FIXED_ENTRY_FORM

// 901: one text over the whole body page; the header account is checked when it changes.
class CBlkTest901 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlkTest901)

 public:
  CBlkTest901();
  void Calculate(int group, int fieldId) override { CheckHeaderAccount(group, fieldId); }
};
