#pragma once
// The payables forms' bench: the appendix bench with the room's forms registered, and the reading and typing of a
// page's fields by the first page's ids.

#include <string>

#include "closing/appendices/payables/payableforms.h"
#include "closing/forms/kit/blkvariabler.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class PayablesBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterPayablesForms();
  }

  static int Id(int page, int id) { return page * kPageIdStep + id; }
  static std::string ReadAt(CBlkData& form, int page, int id) { return Read(form, Id(page, id)); }
  static bool TypeAt(CBlkData& form, int page, int id, const char* text) { return Type(form, Id(page, id), text); }
  static std::string TotalOf(CBlkData2& form) { return form.GetTotal(0).GetText(0, '.', 0).str(); }
};
