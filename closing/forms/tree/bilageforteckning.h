#pragma once
// CBilageForteckning: the printed table of contents of the closing's appendices: the company, its organisation
// number, "Fjolmarsbilagor" and the fiscal year, then one line per used appendix with its title indented by its
// depth in the appendix tree and its number at the right.

#include "framework/print/printdata.h"

class CBilageForteckning : public CPrintData {
 public:
  // Option 1 lists every appendix, any other value only the main appendices.
  int Print(uint32_t option) override;
  // The list prints no page title of its own.
  int OnNewPageEx(uint32_t /*option*/, int /*pageIndex*/) override { return 1; }
};
