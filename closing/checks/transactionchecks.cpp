#include "closing/checks/transactionchecks.h"

#include <memory>

#include "closing/checks/ccheck.h"
#include "closing/transactions/transhanterare.h"
#include "framework/values/format.h"

bool CheckTransactionsBalance(CCheckList& list) {
  CTransHanterare& store = GetTransHanterare();
  // The stored differences may predate the last edit of a row.
  store.RecalculateAll();
  for (int position = 0; position < store.GetTransCount(); ++position) {
    const CTrans* transaction = store.GetSorted(position);
    if (!transaction) continue;
    if (transaction->Differens.GetRaw() == 0) continue;
    list.AddCheck(std::make_unique<CTransDlgCheck>(
        kCheckWarning, 34, "\tTransaktionen balanserar inte",
        Format("Vernr: %s, Differens: %E kr", store.FormatNumber(*transaction), transaction->Differens), 61557, -1,
        -1, transaction->Id));
  }
  return true;
}
