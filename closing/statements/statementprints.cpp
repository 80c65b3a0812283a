#include "closing/statements/statementprints.h"

#include <memory>

#include "closing/document/data/basebokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/resultatanalys.h"
#include "closing/statements/rrfunkdata.h"
#include "framework/print/printhandler.h"

namespace {

// The job prints and heads the document; it deletes it with itself.
void AddOwnedWithHeader(CPrintHandler& job, std::unique_ptr<CPrintData> document, uint32_t option) {
  job.AddWithHeader(document.get(), option);
  job.AddOwned(document.release(), option);
}

}  // namespace

bool AddStatementToJob(CPrintHandler& job, StatementPrint which, int flags, bool withBudget) {
  if (!GetClosingData()) return false;
  switch (which) {
    case StatementPrint::kBalanceSheet:
    case StatementPrint::kIncomeStatement: {
      const bool income = which == StatementPrint::kIncomeStatement;
      CBrRrTreeNodePtrList* list = income ? GetRrTreeList() : GetBrTreeList();
      if (!list) return false;
      const uint32_t option = uint32_t(income ? flags | CBrRrTreeNodePtrList::kPrintIncome
                                              : flags & ~CBrRrTreeNodePtrList::kPrintIncome);
      job.AddWithHeader(list, option);
      job.Add(list, option);
      return true;
    }
    case StatementPrint::kFunctionDivided:
    case StatementPrint::kResultAnalysis: {
      std::unique_ptr<CPrintData> document = NewStatementPrint(which, withBudget);
      if (!document) return false;
      AddOwnedWithHeader(job, std::move(document), which == StatementPrint::kFunctionDivided ? uint32_t(flags) : 0);
      return true;
    }
  }
  return false;
}

std::unique_ptr<CPrintData> NewStatementPrint(StatementPrint which, bool withBudget) {
  if (!GetClosingData()) return nullptr;
  // A print shows report signs: income positive, costs negative.
  if (which == StatementPrint::kFunctionDivided) return std::make_unique<CRRFunkData>(RrFunkSigns::kReport);
  if (which == StatementPrint::kResultAnalysis) return std::make_unique<CResultatAnalys>(withBudget);
  return nullptr;
}
