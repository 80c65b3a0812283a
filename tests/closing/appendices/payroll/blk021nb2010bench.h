#pragma once
// The bench of the broken-year payroll-tax forms 119 and 123: the accrued-fee forms' bench (its rate file and
// forms made as "Skapa ny bilaga" makes them) with the tax and payroll-tax forms registered too.

#include "closing/appendices/payroll/blk021nb2010.h"
#include "closing/appendices/payroll/blk021nb2011.h"
#include "closing/appendices/payroll/payroll.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/appendices/taxforms/taxforms.h"
#include "tests/closing/appendices/socialfees/socialfeebench.h"

class Blk021NbBench : public SocialFeeBench {
 protected:
  void SetUp() override {
    SocialFeeBench::SetUp();
    RegisterTaxForms();
    RegisterPayrollTaxForms();
  }
  CBlk021NB_2010& New119() { return NewForm<CBlk021NB_2010>(kTypePayrollTax2010Broken); }
  CBlk021NB_2011& New123() { return NewForm<CBlk021NB_2011>(kTypePayrollTax2011Broken); }
};
