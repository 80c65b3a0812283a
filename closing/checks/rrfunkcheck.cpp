#include "closing/checks/rrfunkcheck.h"

#include <memory>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/rubrikfinder.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/rrfunkdata.h"

bool HasFunctionDividedIncomeStatement() {
  const CBokfData* closing = GetBokfData();
  CRepVisitorRubrikFinder finder(closing ? int32_t(int(closing->incomeStatementKind)) : 0);
  finder.VisitCtrl(GetReportCtrl());
  return finder.incomeByFunction;
}

bool CheckRrFunkRemaining(CCheckList& list) {
  if (!HasFunctionDividedIncomeStatement()) return true;
  // Account signs on both sides, whatever a print or the report last calculated with.
  const CRRFunkData statement(RrFunkSigns::kAccount);
  CNum2 costs, costsPrev;
  GetRrFunkAmountToDistribute(GetKontoHanterare(), costs, costsPrev);
  CNum2 distributed(CNum(0));
  CNum2 distributedPrev(CNum(0));
  statement.SumAdditions(distributed, distributedPrev);
  if (costs.GetRaw() == distributed.GetRaw() && costsPrev.GetRaw() == distributedPrev.GetRaw()) return false;
  list.AddCheck(std::make_unique<CRrFunkCheck>(
      kCheckError, 33, "\tDet finns belopp kvar att fördela i funktionsindelad resultaträkning", CString(), 61177));
  return true;
}
