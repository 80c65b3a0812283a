#pragma once
// The employer-contribution forms' bench: the room's forms registered and a rate file of three years whose rates
// tell the years apart.

#include "closing/appendices/employer/blk070_2009.h"
#include "closing/appendices/employer/companysupportforms.h"
#include "closing/appendices/employer/employerforms.h"
#include "tests/closing/appendices/bench/appendixbench.h"

// A field id on a later page.
inline constexpr int kPage = 100000;

class EmployerBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterEmployerForms();
    // Full rate, under 26, old-age pension, foreign employers (and under 26), payroll tax by year.
    WriteRates(
        "#ARBETGIVARAVGIFTER 2009 0.3142\r\n#ARBETGIVARAVGIFTER 2010 0.3142\r\n#ARBETGIVARAVGIFTER 2011 0.3142\r\n"
        "#ARBETGIVARAVGIFTER8288 2009 0.1549\r\n#ARBETGIVARAVGIFTER8288 2010 0.1549\r\n"
        "#ARBETGIVARAVGIFTER8288 2011 0.1549\r\n#ARBETGIVARAVGIFTER38 2009 0.1021\r\n"
        "#ARBETGIVARAVGIFTER38 2010 0.1021\r\n#ARBETGIVARAVGIFTER38 2011 0.1021\r\n"
        "#ARBETSGIVARAVGIFTERUTL 2009 0.2493\r\n#ARBETSGIVARAVGIFTERUTL 2010 0.2597\r\n"
        "#ARBETSGIVARAVGIFTERUTL 2011 0.2600\r\n#ARBETSGIVARAVGIFTERUTLEJ26 2009 0.1757\r\n"
        "#LÖNESKATT 2009 0.2426\r\n#LÖNESKATT 2010 0.2427\r\n#LÖNESKATT 2011 0.2428\r\n");
  }
  CContributionForm& CreateContribution(int type) {
    auto& form = CreateAs<CContributionForm>(type);
    form.FetchExternalValues();
    form.Calculate(0, 0);
    return form;
  }
};
