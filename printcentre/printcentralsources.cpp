#include "printcentre/printcentralsources.h"

#include "checks/dialogs/checkdeklprint.h"
#include "closingdata/basebokfdata.h"
#include "statements/statementprints.h"
#include "transactions/atgardhanterare.h"
#include "transactions/atgardprint.h"

std::unique_ptr<CPrintData> CProgramPrintSources::NewResultAnalysis(bool withBudget) {
  return NewStatementPrint(StatementPrint::kResultAnalysis, withBudget);
}

std::unique_ptr<CPrintData> CProgramPrintSources::NewFunctionDividedStatement() {
  return NewStatementPrint(StatementPrint::kFunctionDivided);
}

std::unique_ptr<CPrintData> CProgramPrintSources::NewActionList(bool annualReport, int selection) {
  if (!GetClosingData()) return nullptr;
  if (annualReport)
    return std::make_unique<CResAtgardsPrint>(selection, GetStandardAtgardHanterare(), CResAtgardsPrint::kAnnualReport);
  return std::make_unique<CResAtgardsPrint>(selection, GetStandardAtgardHanterare0(), CResAtgardsPrint::kGeneral);
}

CPrintData* CProgramPrintSources::GetStatementTemplate(bool balanceSheet, bool usedRowsOnly) {
  if (!GetClosingData()) return nullptr;
  CBrRrTreeList& tree = balanceSheet ? balanceTemplate_ : incomeTemplate_;
  tree.SetUsedRowsOnly(usedRowsOnly);
  return &tree;
}

std::unique_ptr<CPrintData> CProgramPrintSources::NewClosingCheck() {
  if (!GetClosingData()) return nullptr;
  return NewClosingCheckPrint();
}

CProgramPrintSources& GetProgramPrintSources() {
  static CProgramPrintSources sources;
  return sources;
}
