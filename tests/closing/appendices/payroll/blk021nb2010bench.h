#pragma once
// The bench of the broken-year payroll-tax forms 119 and 123: the payroll, accrued-fee and tax forms registered,
// a rate file written from (key, year, fraction) rows, and a form made as "Skapa ny bilaga" makes it.

#include <string>
#include <vector>

#include "closing/appendices/payroll/blk021nb2010.h"
#include "closing/appendices/payroll/blk021nb2011.h"
#include "closing/appendices/payroll/payroll.h"
#include "closing/appendices/socialfees/socialfees.h"
#include "closing/appendices/socialfees/socialfeetypes.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/appendices/taxforms/taxforms.h"
#include "closing/forms/kit/ratefile.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class Blk021NbBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterTaxForms();
    RegisterSocialFeeForms();
    RegisterPayrollTaxForms();
  }
  struct CRate {
    int key, year;
    const char* fraction;
  };
  void SetRates(const std::vector<CRate>& rates) {
    std::string file;
    for (const CRate& rate : rates)
      file += "#" + GetKeyName(rate.key) + " " + std::to_string(rate.year) + " " + rate.fraction + "\r\n";
    WriteRates(file);
  }
  template <class Form>
  Form& NewForm(int type) {
    Form& form = CreateAs<Form>(type);
    form.FetchExternalValues();
    return form;
  }
  CBlk021NB_2010& New119() { return NewForm<CBlk021NB_2010>(kTypePayrollTax2010Broken); }
  CBlk021NB_2011& New123() { return NewForm<CBlk021NB_2011>(kTypePayrollTax2011Broken); }
};
