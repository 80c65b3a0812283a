#pragma once
// CKontoHanterare: the chart of accounts of the open closing, the one place through which forms, checks,
// statements, exports and dialogs ask about accounts. It owns the records in chart order (ascending main account
// once sorted), finds them through an index of their numbers, computes balances after the closing transactions, sums
// accounts by base-account class or by field code, keeps one free text per account, and propagates account changes
// to the form blocks that show them (kontolinks.h). There is one for the whole program (GetKontoHanterare).

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "closing/accounts/chart/konto.h"
#include "closing/accounts/chart/kontolinks.h"
#include "framework/values/intvalue.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBlkData;
class CPList;
class CWnd;
class CRecordSink;
class CRecordSource;

class CKontoHanterare {
 public:
  CKontoHanterare();
  virtual ~CKontoHanterare();
  CKontoHanterare(const CKontoHanterare&) = delete;
  CKontoHanterare& operator=(const CKontoHanterare&) = delete;

  // Finding and editing accounts.
  int GetAccountCount() const { return int(accounts_.size()); }
  // Null at or past the count.
  CKonto* GetAccountAt(int index) const;
  // Null for 0 and numbers not in the chart.
  CKonto* FindAccount(int32_t number);
  bool AccountExists(int32_t number);
  CString GetAccountName(int32_t number);
  // A missing number is appended empty at the end of the chart; the caller sorts.
  CKonto* FindOrAddAccount(int32_t number);
  // An account of the chart takes another number through here, so that look-ups find it by the new one.
  void RenumberAccount(CKonto& account, int32_t number);
  void RemoveAccount(int32_t number);
  // Ascending main account, equal main accounts in their previous order; a repeated number is dropped.
  void SortAccounts();
  void DeleteAllAccounts();
  void CopyAccountsTo(std::vector<CKonto>& copy) const;
  void CopyAccountsFrom(const std::vector<CKonto>& source);
  bool HasLongAccounts() const;
  bool HasFiveDigitAccounts() const;
  bool HasSixDigitAccounts() const;
  // One line per account other than 0, in chart order: "%d", with names "%d %s".
  std::vector<CString> GetAccountLines(bool withNames) const;
  // The combo box holds those lines and nothing else; nothing for a null combo box.
  void FillAccountCombo(CWnd* combo, bool withNames) const;

  // One free text per account, keyed by the number as "%d".
  void GetAccountText(CString& text, int32_t number) const;
  void SetAccountText(const CString& text, int32_t number);
  void ClearAccountText(int32_t number);
  void ClearAllAccountTexts() { textMap_.clear(); }
  const std::map<CString, CString>& GetTextMap() const { return textMap_; }

  // Balances; numbers not in the chart give 0.
  CNum2 GetBalance(int32_t number, bool keepEmpty = false);
  CNum2 GetBookedBalance(int32_t number);
  CNum2 GetBookedBalanceRaw(int32_t number);
  CNum2 GetBudget(int32_t number);
  // Empty stays empty only in a closing without a previous fiscal year.
  CNum2 GetPreviousYearBalance(int32_t number);

  // Totals over base-account classes, cached until InvalidateTotals. A profit is positive.
  CNum2 GetIncomeStatementTotal();
  // The result of the income-statement accounts not yet moved to equity (profit positive): the total over base
  // accounts 3000-8999, so a booked result (8999 against equity) leaves nothing. Previous year from its balances.
  CNum2 GetUnbookedResult(bool previousYear);
  CNum2 GetClassNineTotal();
  void InvalidateTotals();
  // Sum over the accounts mapped to 8990 or 8999; invalid when there is none.
  CNum2 SumResultAccounts(bool previousYear);
  CNum2 GetResultAccountsBalance() { return SumResultAccounts(false); }
  CNum2 GetPreviousYearResultAccountsBalance() { return SumResultAccounts(true); }
  // The accounts that hold the year's result in the income statement and in equity; empty when none.
  CInt GetYearResultAccountNumber();
  CInt GetEquityResultAccountNumber();
  // The base account that holds the year's result in equity: 2999 in a BAS95/96 chart, else by company type 2099,
  // 2069 or 2019; 0 for a company type without one.
  int32_t GetEquityResultBaseAccount();
  // Previous year's balance from the balance after closing transactions; balances, budget and status cleared.
  void RollOverToNewYear();

  // Field codes, by the effective code of each account (a pair decided by the balance's sign).
  CNum2 SumBalanceByFieldCode(int32_t code);
  bool ListAccountsByFieldCode(int32_t code, CString& text, CNum2& sum);
  int ListUsedFieldCodes(CString& text) const;
  void GetFieldCodeTexts(int32_t number, int kind, CString& text1, CString& text2);

  // Base accounts. Kind 0 or 1 the debit mapping, 2 the credit mapping.
  int32_t GetBaseAccount(int32_t number, int kind);
  int32_t FindAccountByBaseAccount(int32_t baseAccount) const;
  int ListAccountsForBaseAccount(int32_t baseAccount, CString& text) const;
  void SetUniqueAccountForBaseAccount(CInt& field, int32_t baseAccount) const;

  // The account section of the closing file; Read answers false for a damaged section, which fails the load.
  bool Write(CRecordSink& sink) const;
  bool Read(CRecordSource& source, int32_t fileVersion);
  // Empties the chart and imports "KONTO.DBF" from the folder (ending in a backslash): kMissing when there is no
  // such file (the chart stays empty), kDamaged when it cannot be opened, its header is damaged or it has no field
  // "KONTONR".
  enum class EOldAccountFile { kMissing, kImported, kDamaged };
  EOldAccountFile ReadOldAccountFile(const CString& folder);

  // Account links and listeners (kontolinks.h).
  void LinkFieldToAccount(int formType, int uid, int32_t fieldId, int32_t account);
  void LinkBlockToFieldCode(int formType, int uid, int32_t fieldCode);
  void UnlinkBlockFields(int formType, int uid, int32_t fieldId);
  CKontoToUpdate& GetDependencies() { return dependencies_; }
  CBlkData* FindBlockForAccount(int32_t account) const;
  // The trace window's list of the blocks that show the account (dependentblocks.h), measured with the window's
  // font; each line keeps its block's key. Reset empties the list first; nothing for a null list.
  void FillDependentBlockList(CWnd* window, CPList* list, int32_t account, bool reset, bool check);
  // Listed once however often it registers; a deleted block leaves the list by itself.
  void AddListener(CBlkData* block);
  void RemoveListener(CBlkData* block);
  // A block that replaces a listener takes its place in the list.
  void ReplaceListener(CBlkData* old, CBlkData* fresh);
  int GetListenerCount() const { return int(listeners_.size()); }
  void NotifyListeners(int32_t account, CNum2 balance);

  // Change propagation and status.
  void OnAccountChanged(int32_t account);
  bool IsAccountMarkedDone(int32_t account);
  void MarkAccountFinished(int32_t account);
  void UpdateClosingAppendixStatus(int32_t account);
  void MarkReportForAccount(int32_t account);
  void MarkReportForAccounts(const std::vector<int32_t>& accounts);
  // Creating accounts for base accounts of the base chart (chart modes 2 and 3 only).
  bool EnsureAccountForBaseAccount(int32_t baseAccount, bool refreshName);
  void EnsureStandardAccounts();

 private:
  // The position of the number, -1 for none.
  int LookupAccountIndex(int32_t number);
  void IndexAccounts();
  void ForgetAccountIndex();
  CNum2 SumBalancesOfBaseClass(int32_t from, int32_t to, bool previousYear = false);
  CInt FallBackResultAccount(int32_t start);
  int32_t ResultAccountScale() const;
  void PropagateAccountChange(int32_t account);

  std::map<CString, CString> textMap_;
  static constexpr size_t kNoIndex = size_t(-1);
  std::unordered_map<int32_t, int> accountIndex_;
  size_t indexedCount_ = kNoIndex;  // the account count the index was made for
  std::vector<CBlkData*> listeners_;
  std::vector<std::unique_ptr<CKonto>> accounts_;
  CKontoToUpdate dependencies_;
  bool incomeTotalValid_ = false;
  bool classNineTotalValid_ = false;
  CNum2 incomeTotal_;
  CNum2 classNineTotal_;
};

// The program's one chart of accounts.
CKontoHanterare& GetKontoHanterare();
