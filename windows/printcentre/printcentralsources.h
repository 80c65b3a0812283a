#pragma once
// The print centre's lists that the rooms below make: the statements' result analysis and income statement by
// function, the two template lists, the prints of the general and the annual-report action lists, the annual
// report and the closing check's findings, each over the open closing (none without one). Each answers a new
// document the job then owns, or null when there is nothing to print; a list without a document adds nothing to
// the job.

#include <memory>
#include <vector>

#include "framework/print/printdata.h"
#include "windows/statements/brrrtreelist.h"

struct CArDocumentEntry;

class CPrintCentralSources {
 public:
  std::unique_ptr<CPrintData> NewResultAnalysis(bool withBudget);
  std::unique_ptr<CPrintData> NewFunctionDividedStatement();
  std::unique_ptr<CPrintData> NewActionList(bool annualReport, int selection);
  std::unique_ptr<CPrintData> NewClosingCheck();
  // The report's documents by title, and the report printed with the documents chosen in that list.
  void CollectAnnualReportDocuments(std::vector<CArDocumentEntry>& documents);
  std::unique_ptr<CPrintData> NewAnnualReport(const std::vector<CArDocumentEntry>& documents);
  // The template tree of the statement, kept here and printed as the template list; null without a closing.
  CPrintData* GetStatementTemplate(bool balanceSheet, bool usedRowsOnly);

 private:
  CBrRrTreeList balanceTemplate_{true};
  CBrRrTreeList incomeTemplate_{false};
};

// The print centre's one set of sources.
CPrintCentralSources& GetPrintCentralSources();
