#pragma once
// The VAT forms' bench: the room's forms registered.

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
};
