#pragma once
// The print centre's lists that the statements make: the result analysis and the income statement by function,
// each a new document over the open closing. The program installs these sources at start-up.

#include "printcentre/printcentralrun.h"

class CStatementPrintSources : public IPrintCentralSources {
 public:
  std::unique_ptr<CPrintData> NewResultAnalysis(bool withBudget) override;
  std::unique_ptr<CPrintData> NewFunctionDividedStatement() override;
};

// The program's one set of sources.
CStatementPrintSources& GetStatementPrintSources();
