#pragma once
// CBlkData2: the base of every appendix and tax form of the closing. It adds to the form block what all
// appendices share: the header and footer fields (company, closing date, appendix number, page, account, title,
// the account's balances, status, prepared by and on), the finished status, the row table through which a listing
// appendix links its child appendices, the account check of every account-number field, the balance helpers in
// the appendix's own sign convention, the print zoom, offsets and band lists, and the record of all that.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/accounts/chart/kontolinks.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/appendixheader.h"
#include "closing/forms/kit/blkrowinfo.h"
#include "closing/forms/kit/invoicerow.h"

class CBlk2Create;
class CBlkStatus;
class CCheckList;
class CImportTavix;
class CImportTaxValues;
struct CKontoBelopp;

// Layout bands of the header's status box and of the footer.
inline constexpr int kStatusBand = 0x77;
inline constexpr int kFooterBand = 0x7f;

class CBlkData2 : public CBlkData, public IAccountBlock {
  DECLARE_DYNAMIC(CBlkData2)

 public:
  // Set by the main window's choose-account and create-account commands while their dialog is open.
  static inline int accountCommandRunning = 0;
  // The profile's print offsets ("BilageOffsetX", "BilageOffsetY" of section "Margins"), read at start.
  static inline int printOffsetX = 0;
  static inline int printOffsetY = 0;

  CBlkData2();
  ~CBlkData2() override;

  // CBlkData.
  void SetOwner(CBlkCollection* owner, int index) override;
  void OnRemove() override;
  int OpenWindow(int visible) override;
  const int* GetCollapsedBands(int printer) override;
  const int* GetCollapsedBandsFor(int printer, uint32_t printCode) override;
  int GetZoomPercent(int printer) override;
  // The print offsets of every layout entry (x, y in tenths of a millimetre), ending with -1; valid until the next
  // call for a form of the same type.
  const int* GetPageMargins(int printer) override;
  void SetModified() override;
  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  bool ConfirmEdit(int fieldId, int flags) override;
  void OnFieldFocus(int fieldId) override;
  bool IsAlwaysEnterable(int /*fieldId*/) override { return true; }
  bool AcceptChild(int childType, int childIndex, int childUid) override;
  void OnChildLinked(int childType, int childIndex, int arg) override;
  void RemoveChild(int childType, int column, int childUid) override;
  void BuildContextMenu(int fieldId) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  void OnFieldEdited(int fieldId) override;

  // The appendix's own operations; the forms override them.
  virtual void ClearChildRow(int /*childType*/, int /*column*/, int /*row*/) {}
  void UpdateHeaderBalances() override;
  virtual void GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b);
  virtual void GetSubAppendixTotal(int askingType, int column, CNum& amount);
  virtual void GetSubAppendixText(int askingType, int column, CString& text);
  // A finished appendix becomes changed after finished; then Calculate(0, 0) or Calculate(0, fieldId).
  void OnDataChanged(int32_t fieldId) override;
  void OnDataChangedAt(int32_t fieldId) override;
  void OnBalanceExpression(int32_t /*account*/, CNum2 /*balance*/) override {}
  CString GetAppendixNumberText() override { return header_.appendixNumber.GetString(); }
  CString GetStatusText() override { return header_.statusText.GetString(); }
  // Only the closing appendix keeps a statement row key.
  virtual bool SetAccountRows(const int* rowKey);
  virtual int RefreshAccountRows() { return 0; }
  // The proposed closing-transaction lines, owned by the caller; their count.
  virtual int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines);
  virtual void AdjustPageMargins(int* /*offsets*/, int /*count*/) {}
  virtual CNum2 GetTotal(int32_t account);
  using CBlkData::SetAppendixNumber;
  virtual void SetAppendixNumber(const char* text);
  virtual bool HasStatementRow(int32_t /*account*/, int /*rowKey*/) { return false; }
  virtual void FetchExternalValues() {}
  // The closing check's findings about this appendix are added to the list (the check's own room fills it).
  virtual void AddLinkedAccounts(CCheckList& /*findings*/) {}
  virtual bool UsesAccountField() { return true; }
  virtual bool IsMultiPage() { return false; }
  virtual int GetNumPages() { return 0; }
  virtual bool AddPage(bool /*ask*/) { return false; }
  virtual void RemoveLastPage(bool /*ask*/) {}
  virtual bool CanChangePages() { return false; }
  // The ledger import of the accounting program. A form of open invoices takes one invoice into the row counted
  // over all its pages from 0, adding pages as needed; the answer says whether the row had no room, was taken, or
  // fell on a later page's carried row and went to the row below it (the caller then counts one row more). Once
  // filled, the form locks itself as imported and marks its pages. The base takes nothing and keeps no lock.
  virtual InvoiceRowResult AddInvoiceRow(int /*row*/, const CInvoiceRow& /*invoice*/) { return InvoiceRowResult::kNoRoom; }
  virtual void MarkImportedPages() {}
  virtual void SetInvoiceImportLocked(bool /*locked*/) {}
  // True while the appendix holds invoices imported from the accounting program, which a new import replaces.
  virtual bool IsInvoiceImportLocked() { return false; }
  virtual void OnMarkedFinished() {}
  // Called once the appendix tree has created the form and given it its unique id, before any link to a parent.
  virtual void Hook103() {}
  // Called once a form that the appendix tree created has been linked to its parent.
  virtual void Hook118() {}

  // The fixed-asset import. A form of an import group takes the importer's assets of its group, from position on,
  // into its free rows; it leaves in position the first asset it found no room for, or -1 when all were taken.
  // The tax-depreciation form takes one summary. The import mark is set while the form holds what the import
  // wrote; a later import replaces only marked forms. The base takes nothing and keeps no mark.
  virtual void TakeImportRecords(CBlk2Create& /*group*/, const CImportTavix& /*importer*/, int& /*position*/) {}
  virtual void ApplyImportRecord(const CImportTaxValues& /*summary*/) {}
  virtual bool IsImportLocked() { return false; }
  virtual void SetImportLocked(bool /*locked*/) {}
  // Field 110 follows the status: "Klar", "Ändrad" or empty; an open window is redrawn.
  virtual void UpdateStatusText();
  virtual CString GetFormCode();
  // The status becomes none without marking the appendix itself modified; the footer is stamped.
  virtual void ClearValues();

  // Account fields and balances.
  // Validates the account typed into the field, asking to choose or create one that does not exist, and links
  // the field to the account.
  bool CheckAccountField(int fieldId);
  // Whether the form has a head's "Konto nr" (the closing appendix shows its rows' accounts instead).
  bool HasHeaderAccount();
  // Balances in the appendix's sign convention: accounts 3000-3999 turned, others turned unless the appendix
  // keeps the booked sign.
  CNum2 GetAccountBalance(int32_t account);
  CNum2 GetAccountBookedBalance(int32_t account);
  CNum2 GetAccountBalancePrevYear(int32_t account);
  void FillAccountRow(int32_t account, CBlkString& name, CNum& amount);
  // The same for a whole-kronor amount field: the balance rounded to whole kronor, then turned as above.
  void FillAccountRowConverted(int32_t account, CBlkString& name, CNum& amount);
  bool NegatesAccount(int32_t account);
  // True unless the appendix hangs under a closing appendix of a statement row outside the asset side.
  virtual bool KeepsBookedSign();
  void UnlinkAccounts(int fieldId);
  int32_t GetHeaderAccountNumber() const { return header_.account.GetValue(); }
  void SetHeaderAccountNumber(int32_t account) { header_.account = int(account); }

  // Parents and children.
  void NotifyParentChanged(bool keepParentStatus);
  void GetChildText(int childType, int childIndex, CString& text, int column);
  void GetChildTotal(int childType, int childIndex, CNum& amount, int column);
  // The child's two totals for this form type and column; 0 and 0 for index -1 or a missing child.
  void GetChildTotals2(int childType, int childIndex, CNum& a, CNum& b, int column);
  void SumChildTotals(int childType, CNum& amount, int column);
  bool TakeRowForField(const int* columnBases, int columnCount, int rowsPerColumn, int fieldId);

  // The member behind a header field id; null for another id.
  CPTypeInfo* HeaderValue(int32_t id) { return header_.Find(id); }
  CBlkStatus& GetStatus() { return *status_; }
  CBlkRowInfo& GetRowInfo() { return rows_; }
  // Set once a proposed closing transaction of the appendix was saved: the next proposal books only what remains.
  void MarkProposalBooked() { transactionsMade = true; }
  bool IsProposalBooked() const { return transactionsMade; }
  bool transactionsMade = false;
  int appendixNumberEntered = 0;
  // Set while an import fills the form: an account missing from the chart is offered for creation.
  bool createAccountsDirectly = false;
  int statementRowKey = -1;
  CString storedText;

 protected:
  // Registers a header member under the bind id (-1: the id itself).
  void BindHeaderField(int32_t id, int32_t bindId = -1);

  CAppendixHeader header_;

 private:
  // Links the head's account when it names an account of the chart. Called before a new text replaces it, so
  // that a refused account gives the field back the one it showed, however the head was filled (typed, preset,
  // imported or read from the closing file) and whether or not the form links it itself.
  void LinkHeaderAccount();
  CNum2 SignedBalance(int32_t account, const CNum2& balance);
  void StampFooter();

  CBlkRowInfo rows_;
  int reservedValue_ = 0;
  int reservedRead_[3] = {0, 0, 0};
  std::unique_ptr<CBlkStatus> status_;
};

// The user's signature and today's date as the footer takes them.
CString GetUserSignature();
// The unique id of the block of the open closing at (type, index), -1 when none; the index of the block with the
// unique id, -1 when none.
int GetFormUid(int formType, int index);
int GetFormIndexByUid(int formType, int uid);
