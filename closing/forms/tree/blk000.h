#pragma once
// CBlk000: form 000, "Fjolmarsbilaga", the closing appendix of one item of the balance sheet or the income
// statement. It lists the accounts that the statement templates place under the rows of its tree node, with this
// year's and the previous year's balance; under each account the user's specification lines, a difference line
// when they do not add up, sums per statement row and a total, and a cross reference where an account belongs to
// another appendix with its other sign. The lines live in the account handler's text map, not in the block: every
// change writes them there and rebuilds all rows from the templates, the balances and that store.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/forms/kit/blkdata2multi.h"
#include "closing/forms/tree/blk000rows.h"

class CBilageNodeInfo;
class CPXMLWriter;
class CBrRrMallNodeInfo;

inline constexpr int kBlk000RowsPerPage = 100;

// Field columns of a page; row r adds r, page p adds p x 100000.
enum Blk000Field : int32_t {
  kBlk000Account = 1000,
  kBlk000Text = 2000,
  kBlk000Amount = 3000,
  kBlk000Balance = 4000,
  kBlk000Previous = 5000,
  kBlk000Caption = 6000,
  kBlk000OrgNumber = 990,
  kBlk000Status = 2500,
  kBlk000ClosingDate = 7000,
  kBlk000PreviousDate = 8000,
};

// Row kinds: which fields of a row are shown and enabled.
enum Blk000RowKind : int { kRowAccount = 0, kRowLine = 1, kRowDifference = 2, kRowSum = 3, kRowHeading = 4 };

class CBlk000Variabler : public CBlkVariabler {
 public:
  using CBlkVariabler::CBlkVariabler;
  void BindFields(int page) override;
  void ClearHeader(int page) override;
  void ClearPage(int /*page*/) override {}
  bool HasAccountField() override { return false; }

  CBlkLong account[kBlk000RowsPerPage];
  CBlkString text[kBlk000RowsPerPage];
  CBlkNum2E amount[kBlk000RowsPerPage];
  CBlkString balance[kBlk000RowsPerPage];
  CBlkString previous[kBlk000RowsPerPage];
  CBlkString caption[kBlk000RowsPerPage];
  CBlkString orgNumber;
  CBlkString status;
  CBlkDate closingDate;
  CBlkDate previousDate;
};

class CBlk000 : public CBlkData2Multi {
  DECLARE_DYNCREATE(CBlk000)

 public:
  CBlk000();
  ~CBlk000() override;

  // CBlkData, CBlkData2 and CBlkData2Multi.
  void RegisterAccounts() override;
  bool OnDeleteRowCommand(int fieldId) override;
  bool OnInsertRowCommand(int fieldId) override;
  void UpdateHeader() override;
  int OnButton(int /*fieldId*/) override { return 1; }
  void OnFieldFocus(int fieldId) override;
  void OnChildChanged(int /*childType*/, int /*childIndex*/, int /*arg*/) override {}
  void BuildContextMenu(int fieldId) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int group, int fieldId) override;
  void OnDataChangedAt(int32_t fieldId) override;
  bool SetAccountRows(const int* rowKeys) override { return SetAccountRows(rowKeys, kKeyCount); }
  int RefreshAccountRows() override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override;
  bool HasStatementRow(int32_t account, int signMode) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool CanChangePages() override { return false; }
  void OnMarkedFinished() override;
  void UpdateStatusText() override { Calculate(0, 0); }
  void ClearValues() override;
  void OnPagesChanged(bool flag) override;
  const int* GetPageTemplate() override;
  std::unique_ptr<CBlkVariabler> CreatePage() override;
  // On the screen the rows take the height and font of the other forms' fields and the page has a frame
  // (blk000screen.cpp).
  void OnLayoutPageLoaded(int printFlag, int layoutId, BlkLayoutBuffer& page) override;
  void UpdateFinishedFromAccounts() override { MarkFinishedIfAccountsFinished(); }
  bool ListsAccountOnRow(int32_t account) override;

  // Print (blk000print.cpp): variant 1 adds the checks and the comment, 2 the status line, 3 both.
  int Print(uint32_t variant) override;
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int OnPageFootEx(uint32_t option, int pageIndex) override;
  // The appendix's "Bilaga" element; nothing without action rows.
  void WriteXml(CPXMLWriter* writer);

  // The row build from the keys of the appendix's statement rows; false without keys or rows.
  bool SetAccountRows(const int* rowKeys, int count);
  // The row keys of the appendix's tree node, packed; null without a node of its own. count is always 10.
  int* GetRowKeys(int* count = nullptr);
  bool HoldsRow(int32_t key);
  void RefreshIfHoldsRow(int32_t key);
  CBilageNodeInfo* GetNode() const;
  CNum2 GetBalanceTotal() const { return balanceTotal_; }
  bool HasAccounts() const { return accountCount_ > 0; }
  bool EnsureRowsAndHasAccounts();
  bool RowsBuilt() const { return rowsBuilt_ != 0; }
  bool IsEmptyLeaf();
  void RemoveRowKey(int32_t key);
  void GetRowIntervals(CString& text);
  bool HasActions();
  bool ListsAccountUnspecified(int32_t account) const;
  void MarkActionTemplates(int value);
  // The base accounts of the accounts under the appendix's statement rows, as the action templates match them.
  std::vector<int32_t> GetActionBaseAccounts();
  void GetAccountList(CString& text);
  void MarkFinishedIfAccountsFinished();
  const std::vector<std::unique_ptr<CBlk000RadKonto>>& GetAccountRows() const { return accountRows_; }
  CBlk000Variabler* Page(int n) const { return static_cast<CBlk000Variabler*>(GetPage(n)); }

  // Set by the appendix creation dialog; kept in the record.
  int createdInDialog = 0;

  static constexpr int kKeyCount = 10;

 private:
  struct Slot {
    CBlk000Variabler* page = nullptr;
    int row = 0;
  };
  // The page and row of a global row; with add the next page is added when the row runs past the last one.
  bool GetRowSlot(int globalRow, bool add, Slot& slot);
  void SetRowKind(int globalRow, int kind);
  void DisableRowsFrom(int globalRow);
  void ClearAllPages();
  bool WriteRows(CBlk000RadKonto& row, int& counter);
  void CollectLines(const CBlk000RadKonto& row);
  void BuildAccountRows(const int* keys, int count);
  bool ShiftLinesForInsert(int fieldId);
  // The account row of the clicked line and the line's index within it (-1 for the account row itself).
  CBlk000RadKonto* FindClickedLine(int fieldId, int& lineIndex, int& page, int& row);
  void PrintAccountRow(const CBlk000RadKonto& row);
  void PrintAccountRows();
  void PrintChecks();
  void PrintColumnHeadings();
  void PrintSums(const CBlk000RadSumma& sum, bool labelled);
  void KeepLinesTogether(int lines);
  void SetTableFont(int percent, bool bold, bool italic);
  int BalanceEdge() const;
  int AmountEdge() const;

  int rowsBuilt_ = 0;
  int accountCount_ = 0;
  std::vector<std::unique_ptr<CBlk000RadKonto>> accountRows_;
  int markingFinished_ = 0;
  int printSection_ = -1;
  bool checksHeadingPrinted_ = false;
  bool commentHeadingPrinted_ = false;
  CNum2 balanceTotal_;
  bool printStatusLine_ = false;

  friend class CBlk000Listing;
};

// The listing rule: whether an account node's account is listed under its statement row in the appendix.
bool ShouldListAccount(const CBrRrMallNodeInfo& node, int32_t account, CBlk000& appendix);
// Every closing appendix that holds the key (-1: all) builds its rows again after the templates' account nodes
// were placed again.
void RefreshAppendixReferences(int32_t key);
// The tree node of the first closing appendix holding the key, or null.
CBilageNodeInfo* FindClosingAppendixForRow(int32_t key);
// The node of the closing appendix of the first statement row (balance sheet first) whose intervals hold the base
// account, or null.
CBilageNodeInfo* FindClosingAppendixForBaseAccount(int32_t baseAccount);
// The same for an account of the chart, through its base account: the main appendix on which the account lies.
CBilageNodeInfo* FindMainAppendixNode(int32_t account);
// The account handler's questions about blocks linked to an account, answered over its links: whether a block
// below the appendix uses the account with a total of 0, and the first block that shows the account under a
// statement row of the sign mode.
bool IsAccountUsedByBlock(const CBlkData& appendix, int32_t account);
CBlkData2* FindBlockUsingAccount(int32_t account, int signMode);

// Names the closing appendix's class in the form catalog and registers the appendix tree's section of the
// closing file; called once at start-up.
void RegisterClosingForms();

// The file of appendix actions for the audit program ("FJM_ATG.xml"): the declaration of the Windows-1252 the
// texts are in, then the Bilaga elements of the appendices between <Bilagor> and </Bilagor>.
CString AppendixActionsXml(const std::vector<CBlk000*>& appendices);
// Element text of the program's Windows-1252 bytes made fit for a file that declares that encoding.
CString XmlTextInWindows1252(const CString& text);
