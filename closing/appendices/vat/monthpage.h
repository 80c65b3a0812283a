#pragma once
// The page of the monthly VAT reconciliations: its fields are bound under the page's ids and noted, so that the
// page's removal unbinds them.

#include <cstdint>

#include "closing/forms/kit/blkvariabler.h"

class CMonthPage : public CBlkVariabler {
 public:
  using CBlkVariabler::CBlkVariabler;

 protected:
  template <class Value>
  void BindOne(int page, Value& value, int32_t id, int32_t typeCode, int32_t maximum) {
    const int32_t pageId = page * kPageIdStep + id;
    value.Bind(GetOwner(), pageId, 0, typeCode, maximum);
    NoteBound(pageId);
  }
};
