#pragma once
// The VAT forms' bench: the room's forms registered, and a form's fields typed and read as tables.

#include <utility>
#include <vector>

#include "closing/appendices/vat/vatforms.h"
#include "closing/forms/kit/blkstatus.h"
#include "tests/closing/appendices/bench/appendixbench.h"

// A field id on a later page of a multi-page form.
inline constexpr int kVatPage = 100000;

class VatBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterVatForms();
  }
  // Types each (field, text) in turn; false at the first refused text.
  static bool TypeAll(CBlkData& form, const std::vector<std::pair<int, const char*>>& typed) {
    for (const auto& [id, text] : typed)
      if (!Type(form, id, text)) return false;
    return true;
  }
  static void ExpectShown(CBlkData& form, const std::vector<std::pair<int, const char*>>& shown,
                          const char* label = "") {
    for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << label << ", field " << id;
  }
};
