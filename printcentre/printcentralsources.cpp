#include "printcentre/printcentralsources.h"

#include "statements/statementprints.h"

std::unique_ptr<CPrintData> CStatementPrintSources::NewResultAnalysis(bool withBudget) {
  return NewStatementPrint(StatementPrint::kResultAnalysis, withBudget);
}

std::unique_ptr<CPrintData> CStatementPrintSources::NewFunctionDividedStatement() {
  return NewStatementPrint(StatementPrint::kFunctionDivided);
}

CStatementPrintSources& GetStatementPrintSources() {
  static CStatementPrintSources sources;
  return sources;
}
