#pragma once
// The print centre's lists that the rooms below make: the statements' result analysis and income statement by
// function, the prints of the general and the annual-report action lists and the closing check's findings, each a new document over the open
// closing (none without one). The program installs these sources at start-up.

#include "printcentre/printcentralrun.h"

class CProgramPrintSources : public IPrintCentralSources {
 public:
  std::unique_ptr<CPrintData> NewResultAnalysis(bool withBudget) override;
  std::unique_ptr<CPrintData> NewFunctionDividedStatement() override;
  std::unique_ptr<CPrintData> NewActionList(bool annualReport, int selection) override;
  std::unique_ptr<CPrintData> NewClosingCheck() override;
};

// The program's one set of sources.
CProgramPrintSources& GetProgramPrintSources();
