#pragma once
// The accrued-fee forms' bench: the room's forms registered, and the texts of a row of fields.

#include <string>
#include <vector>

#include "closing/appendices/socialfees/socialfees.h"
#include "closing/appendices/socialfees/socialfeetypes.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class SocialFeeBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterSocialFeeForms();
  }
  // Each field's text as the form shows it, in order.
  static std::vector<std::string> Texts(CBlkData& form, const std::vector<int>& ids) {
    std::vector<std::string> texts;
    for (const int id : ids) texts.push_back(Read(form, id));
    return texts;
  }
};
