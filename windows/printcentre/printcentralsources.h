#pragma once
// The print centre's lists that the rooms below make: the statements' result analysis and income statement by
// function, the two template lists, the prints of the general and the annual-report action lists and the closing
// check's findings, each over the open closing (none without one). The program installs these sources at start-up.

#include "windows/printcentre/printcentralrun.h"
#include "windows/statements/brrrtreelist.h"

class CProgramPrintSources : public IPrintCentralSources {
 public:
  std::unique_ptr<CPrintData> NewResultAnalysis(bool withBudget) override;
  std::unique_ptr<CPrintData> NewFunctionDividedStatement() override;
  std::unique_ptr<CPrintData> NewActionList(bool annualReport, int selection) override;
  std::unique_ptr<CPrintData> NewClosingCheck() override;
  // The report's documents by title, and the report printed with the documents chosen in that list.
  void CollectAnnualReportDocuments(std::vector<CArDocumentEntry>& documents) override;
  std::unique_ptr<CPrintData> NewAnnualReport(const std::vector<CArDocumentEntry>& documents) override;
  // The template tree of the statement, kept here and printed as the template list; null without a closing.
  CPrintData* GetStatementTemplate(bool balanceSheet, bool usedRowsOnly) override;

 private:
  CBrRrTreeList balanceTemplate_{true};
  CBrRrTreeList incomeTemplate_{false};
};

// The program's one set of sources.
CProgramPrintSources& GetProgramPrintSources();
