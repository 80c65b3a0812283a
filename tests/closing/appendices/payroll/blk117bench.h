#pragma once
// The bench of the calendar-year payroll-tax forms 117 and 122 and the yield-tax form 121: the room's forms, the
// tax computation 074 and the accrued-fee forms registered, the rate file, and a form made as "Skapa ny bilaga"
// makes it, its year values fetched.

#include <string>
#include <vector>

#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/payroll/blk121.h"
#include "closing/appendices/payroll/blk122.h"
#include "closing/appendices/payroll/payroll.h"
#include "closing/appendices/taxforms/taxforms.h"
#include "tests/closing/appendices/socialfees/socialfeebench.h"

// On the accrued-fee forms' bench, whose forms form 122 takes its Fora lines from.
class Blk117Bench : public SocialFeeBench {
 protected:
  void SetUp() override {
    SocialFeeBench::SetUp();
    RegisterTaxForms();
    RegisterPayrollTaxForms();
  }
  CBlk021NH_2010& New117() { return NewForm<CBlk021NH_2010>(117); }
  CBlk021NH_2011& New122() { return NewForm<CBlk021NH_2011>(122); }
  CBlk121& New121() { return NewForm<CBlk121>(121); }
  CBlk074& New074() { return CreateAs<CBlk074>(93); }

  // The tax-return pairs as "code=amount".
  template <class Form>
  static std::vector<std::string> SruRows(Form& form) {
    std::vector<std::pair<CString, CString>> pairs;
    form.GetSruBalances(pairs);
    std::vector<std::string> rows;
    for (const auto& [code, amount] : pairs) rows.push_back(std::string(code.c_str()) + "=" + amount.c_str());
    return rows;
  }
};
