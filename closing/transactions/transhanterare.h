#pragma once
// CTransHanterare: the closing transactions of the open closing, in storage order (the order of creation, reading
// or import), with a sorted index in display order. It numbers them in the main series or, for "Bokföres ej"
// transactions while the closing keeps them apart, in a separate series; it keeps the running balances and the
// sums per account that the balances after closing transactions are made of, and their export marks. The program
// has one store for its whole life (GetTransHanterare); the closing document clears, loads and saves its contents
// through the closing file's transaction section.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "closing/accounts/chart/konto.h"
#include "closing/transactions/datahandler.h"
#include "closing/transactions/trans.h"

class CRecordSink;
class CRecordSource;

// The numbering settings of the closing (its company details): the store only reads them.
struct CTransNumbering {
  CString mainSeries;
  int32_t mainStart = 1;
  bool separateSeries = false;
  CString separateSeriesText = "BE";
  int32_t separateStart = 1;
};

class CTransHanterare : public CDataHandler, public ITransactionSums {
 public:
  CTransHanterare() = default;
  CTransHanterare(const CTransHanterare&) = delete;
  CTransHanterare& operator=(const CTransHanterare&) = delete;

  int GetCount() const override { return GetTransCount(); }
  int GetTransCount() const { return int(transactions_.size()); }
  // Null for a position outside the store.
  CTrans* GetAt(int position) const;
  // The storage position at a display position: itself while there is no index, 0 outside it.
  int GetSortedIndex(int displayPosition) const;
  CTrans* GetSorted(int displayPosition) const;
  // The display position of the transaction with the Id; 0 when none has it.
  int FindSortedPos(int32_t id) const;
  CTrans* GetLast() const { return transactions_.empty() ? nullptr : transactions_.back().get(); }
  // The transaction with the Id; null when none has it.
  CTrans* FindById(int32_t id) const;

  int32_t NextId() const;
  // One more than the highest number among the other transactions of the series (skip: an Id to leave out).
  int32_t NextTransNumber(int32_t skipId) const;
  int32_t NextSeparateNumber(int32_t skipId) const;
  // A transaction as a new one starts: the next Id and main number, the closing's period end and the user's
  // signature. It is not in the store, but holds its identity and number until it is added.
  CTrans MakeTransaction() const;
  // The signature of whoever works in the program now, which a saved transaction takes.
  static CString CurrentSignature();
  // Makes and appends a transaction and sorts the index; answers it.
  CTrans& NewTransaction();
  // Appends a transaction as it is (loading, import).
  CTrans& Append(std::unique_ptr<CTrans> transaction);
  // Deletes the transaction at the display position, asking first when ask; false when there is none or the
  // user declined.
  bool Delete(int displayPosition, bool ask);
  int RemoveEmpty();
  void Clear();
  void SortIndex();
  void Renumber();
  // Recalculate for every transaction, at one pass over the rows for all of them.
  void RecalculateAll();
  // Debits and credits per row, the difference, and each row's running balance of its account in Id order.
  void Recalculate(CTrans& transaction) const;
  // The debit and credit totals of the rows on the account, over all transactions; each empty when 0.
  void SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const override;
  bool SumAllAccounts(CAccountMovements& movements) const override;
  bool IsNumberExported(int32_t number) const;
  bool HasExported() const;
  bool HasExportable() const;
  int MarkAllExported();
  // The displayed number: the series text, a blank and the number counted from the series' start.
  CString FormatNumber(const CTrans& transaction) const;

  bool Write(CRecordSink& sink) const;
  // Nothing for versions before the transaction records; false for a damaged section.
  bool Read(CRecordSource& source, int32_t fileVersion);
  // The transactions of "VERIF.DBF" and their rows of "VERRAD.DBF" in the folder (with its backslash). The paths
  // of the tables that are there but could not be read (OpenOldTable); their contents are not in the store.
  std::vector<CString> ImportOldDbf(const CString& folder);

  // The numbering settings: the closing's, unless a test sets its own.
  CTransNumbering GetNumbering() const;
  void SetNumbering(std::optional<CTransNumbering> numbering) { numbering_ = std::move(numbering); }

 private:
  bool InSeparateSeries(const CTrans& transaction, const CTransNumbering& numbering) const;

  std::vector<std::unique_ptr<CTrans>> transactions_;
  std::vector<int> sorted_;
  bool hasIndex_ = false;
  std::optional<CTransNumbering> numbering_;
};

// The program's one store.
CTransHanterare& GetTransHanterare();
// The chart's change handling for each account, then the listeners.
void NotifyAccountsChanged(const std::vector<int32_t>& accounts);
// The refresh after the store changed: cached totals dropped, then the listener the windows install.
void NotifyTransactionsChanged();
std::function<void()> SetTransactionsChangedListener(std::function<void()> listener);
