#pragma once
// CBlkEgenBilaga: the user's own free appendix ("Egen bilaga", form type 59): the common header and nothing else.

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kEgenBilagaType = 59;

class CBlkEgenBilaga : public CBlkData2 {
  DECLARE_DYNCREATE(CBlkEgenBilaga)

 public:
  CBlkEgenBilaga() { SetFormType(kEgenBilagaType); }
  void Calculate(int /*group*/, int /*fieldId*/) override {}
};

// Names the kit's form classes in the form catalog; called once at start-up.
void RegisterAppendixKitForms();
