#pragma once
// The accrued-fee forms' bench: the room's forms registered, a rate file written from (key, year, fraction) rows,
// and a form made as "Skapa ny bilaga" makes it, its period texts and rates fetched.

#include <string>
#include <vector>

#include "closing/appendices/socialfees/socialfees.h"
#include "closing/appendices/socialfees/socialfeetypes.h"
#include "closing/forms/kit/ratefile.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class SocialFeeBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterSocialFeeForms();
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
  // Each field's text as the form shows it, in order.
  static std::vector<std::string> Texts(CBlkData& form, const std::vector<int>& ids) {
    std::vector<std::string> texts;
    for (const int id : ids) texts.push_back(Read(form, id));
    return texts;
  }
};
