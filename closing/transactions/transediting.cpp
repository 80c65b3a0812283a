#include "closing/transactions/transediting.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/transactions/transhanterare.h"

namespace {

int32_t TransEditingAccountOrNone(const CInt& number) { return number.HasValue() ? int32_t(int(number)) : 0; }

CKontoBelopp TransEditingRow(int32_t account, const CNum2& amount, int side) {
  CKontoBelopp row;
  if (account != 0)
    row.account = CInt(account);
  else
    row.account.SetNull();
  row.amount = amount;
  row.side = side;
  return row;
}

void SignToday(CTrans& transaction) {
  transaction.Signatur = CTransHanterare::CurrentSignature();
  transaction.SparadDat = CPDate::Today();
}

// The accounts whose balances a change touched, then the refresh of everything that shows them.
void TransEditingNotify(std::vector<int32_t> accounts) {
  GetKontoHanterare().InvalidateTotals();
  NotifyAccountsChanged(accounts);
  NotifyTransactionsChanged();
}

}  // namespace

std::vector<CKontoBelopp> YearResultRows() {
  CKontoHanterare& chart = GetKontoHanterare();
  const CNum2 result = chart.GetIncomeStatementTotal();
  if (!result.HasValue() || result.GetRaw() == 0) return {};
  const bool loss = result.GetRaw() < 0;
  return {TransEditingRow(TransEditingAccountOrNone(chart.GetYearResultAccountNumber()), result,
                          loss ? kSideCredit : kSideDebit),
          TransEditingRow(TransEditingAccountOrNone(chart.GetEquityResultAccountNumber()), result,
                          loss ? kSideDebit : kSideCredit)};
}

void FillProposal(CTransHanterare& store, CTrans& copy, const std::vector<CKontoBelopp>& rows) {
  const CString text = copy.Text;
  copy.Clear();
  copy.Text = text;
  if (const CBaseBokfData* closing = GetClosingData()) copy.Datum = closing->periodEnd;
  copy.VerNrBokas = store.NextTransNumber(copy.Id);
  for (const CKontoBelopp& proposed : rows) {
    CTransRad row;
    row.TransId = copy.Id;
    row.Konto = TransEditingAccountOrNone(proposed.account);
    CNum2 amount = proposed.amount;
    if (amount.HasValue() && amount.GetRaw() < 0) CNum::NegateNum(proposed.amount, amount);
    if (proposed.side == kSideDebit) row.Debet = amount;
    if (proposed.side == kSideCredit) row.Kredit = amount;
    copy.Rows.push_back(row);
  }
  store.Recalculate(copy);
}

CTrans& SaveProposal(CTransHanterare& store, CTrans& copy) {
  // The copy reserved the next Id when it was made; should the store have taken that Id since, two transactions
  // would share it and the page would find the wrong one.
  if (store.FindById(copy.Id)) {
    copy.Id = store.NextId();
    for (CTransRad& row : copy.Rows) row.TransId = copy.Id;
  }
  CTrans& stored = store.NewTransaction();
  SignToday(copy);
  copy.Stored = 1;
  copy.RemoveRowsWithoutAccount();
  // The new transaction takes the copy's Id and numbers as well: the copy reserved them when it was made.
  stored.Assign(copy);
  store.SortIndex();
  store.RecalculateAll();
  std::vector<int32_t> accounts;
  stored.CollectAccounts(accounts);
  TransEditingNotify(accounts);
  return stored;
}

CTrans* AddProposalToLast(CTransHanterare& store, CTrans& copy) {
  CTrans* target = store.GetLast();
  if (!target) return nullptr;
  copy.RemoveRowsWithoutAccount();
  SignToday(*target);
  target->AppendRowsFrom(copy);
  store.RecalculateAll();
  std::vector<int32_t> accounts;
  target->CollectAccounts(accounts);
  TransEditingNotify(accounts);
  return target;
}

// Found by Id rather than by the page's position: a save, delete or renumbering elsewhere may have moved the
// transaction, and storing the copy over another one would lose that one.
TransStoreResult StoreEditedTransaction(CTransHanterare& store, CTrans& copy) {
  CTrans* stored = store.FindById(copy.Id);
  if (!stored) return TransStoreResult::kNotFound;
  copy.Stored = 1;
  copy.RemoveRowsWithoutAccount();
  if (stored->Equals(copy) && !copy.SparadDat.IsNull()) return TransStoreResult::kUnchanged;
  SignToday(copy);
  std::vector<int32_t> accounts;
  stored->CollectAccounts(accounts);
  copy.CollectAccounts(accounts);
  stored->Assign(copy);
  store.RecalculateAll();
  TransEditingNotify(accounts);
  return TransStoreResult::kStored;
}

void ApplyStatusChoice(const CTransHanterare& store, CTrans& copy, int32_t chosen, bool userChanged) {
  if (store.GetNumbering().separateSeries && userChanged) {
    if (chosen == kTransNotBooked && copy.Status == kTransNotBooked)
      copy.VerNrBokEj = store.NextSeparateNumber(copy.Id);
    if (chosen == kTransNotExported && copy.Status == kTransNotExported && copy.ExportDat.IsNull())
      copy.VerNrBokas = store.NextTransNumber(copy.Id);
  }
  if (copy.Status != kTransExported) copy.ExportDat.SetNull();
  if (chosen == kTransExported) copy.ExportDat = CPDate::Today();
}
