/*
 * Adds one statement to a print job, its header first. The balance sheet and the income statement
 * are existing tree lists that the job is lent, while the other two documents are built for this
 * print and handed over to the job.
 */
#include "statements/statementprints.h"

#include <memory>

#include "closingdata/basebokfdata.h"
#include "framework/print/printhandler.h"
#include "statements/brrrtreenodeptrlist.h"
#include "statements/resultatanalys.h"
#include "statements/rrfunkdata.h"

namespace {

// The job prints and heads the document; it deletes it with itself.
void AddOwnedWithHeader(CPrintHandler& job, std::unique_ptr<CPrintData> document, uint32_t option) {
  // The header call comes while the unique_ptr still holds the document; release then passes
  // ownership to the job.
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
      // Both statements share the option word, so the income bit is forced on or off whatever the
      // caller passed in flags.
      const uint32_t option = uint32_t(income ? flags | CBrRrTreeNodePtrList::kPrintIncome
                                              : flags & ~CBrRrTreeNodePtrList::kPrintIncome);
      job.AddWithHeader(list, option);
      job.Add(list, option);
      return true;
    }
    case StatementPrint::kFunctionDivided:
      // A print shows report signs: income positive, costs negative.
      AddOwnedWithHeader(job, std::make_unique<CRRFunkData>(RrFunkSigns::kReport), uint32_t(flags));
      return true;
    case StatementPrint::kResultAnalysis:
      AddOwnedWithHeader(job, std::make_unique<CResultatAnalys>(withBudget), 0);
      return true;
  }
  return false;
}
