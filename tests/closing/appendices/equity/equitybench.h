#pragma once
// The equity forms' bench: a limited company's equity accounts, and each form created under the closing appendix
// of the liability side, where equity shows as positive amounts.

#include "closing/appendices/equity/equityforms.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class EquityBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterEquityForms();
  }
  template <class Form>
  Form& CreateEquityForm(int type) {
    CBlkData2& main = LiabilitySideAppendix();
    Form& form = CreateAs<Form>(type);
    Link(form, main);
    return form;
  }
};
