#pragma once
// The shared shape of the invoice lists with VAT (customer invoices 006, supplier invoices 031): per invoice the
// party, number and dates and the net, VAT, rounding and gross amounts over pages of 35 rows, the VAT split from
// whichever amount is typed, a gross amount that includes the row's rounding, and the import of the accounting
// program, which fills the list row by row and locks it: the first page's lock field holds 1 while the contents
// are the program's, every page shows the import note, and an edit asks before it unlocks the form. The forms
// differ only in their field ids.

#include <vector>

#include "closing/appendices/rowforms/rowform.h"

class CPDate;

inline constexpr char kVatInvoiceImportNote[] = "Bilagan är uppdaterad från Zelko Vendra/Mivox";

// The first page's ids of a form's columns and totals, and how it sums them.
struct VatInvoiceIds {
  int32_t party, invoice, invoiceDate, dueDate, net, vat, rounding, gross;
  int32_t label, netTotal, vatTotal, roundingTotal, grossTotal, importLock, importNote;
  int32_t invoiceLength;  // characters of the invoice number
  int32_t dateMaximum;
  // The field that a row move reports as changed.
  int32_t changedAfterMove;
  // The net and VAT totals are summed at every calculation, not only when an amount of the split changes.
  bool sumsAlways;
};

class CVatInvoicePage : public CRowPage {
 public:
  CVatInvoicePage(CBlkData2Multi* owner, const VatInvoiceIds& ids) : CRowPage(owner), ids_(ids) {}
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // Every row empties; the carried row keeps its text and the import lock stays.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &grossTotal; }

  CBlkString party[kRowFormRows];
  CBlkString invoice[kRowFormRows];
  CBlkDate invoiceDate[kRowFormRows];
  CBlkDate dueDate[kRowFormRows];
  CBlkNum2E net[kRowFormRows];
  CBlkNum2E vat[kRowFormRows];
  CBlkNum2E rounding[kRowFormRows];
  CBlkNum2E gross[kRowFormRows];
  CBlkNum2E netTotal;
  CBlkNum2E vatTotal;
  CBlkNum2E roundingTotal;
  CBlkNum2E grossTotal;
  CBlkString label;
  CBlkNum0E importLock;
  CBlkString importNote;

 private:
  const VatInvoiceIds& ids_;
};

class CVatInvoiceForm : public CRowForm {
  DECLARE_DYNAMIC(CVatInvoiceForm)

 public:
  CVatInvoiceForm(int formType, const VatInvoiceIds& ids) : CRowForm(formType), ids_(ids) {}
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CVatInvoicePage>(this, ids_); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  // Re-sums every page without splitting a row.
  void OnPagesChanged(bool /*flag*/) override { Calculate(0, ids_.dueDate); }
  bool ConfirmEdit(int fieldId, int flags) override;
  // The ledger import's hooks: rows written, pages marked and the lock, as the import asks for them.
  bool IsInvoiceImportLocked() override;
  void SetInvoiceImportLocked(bool locked) override;
  InvoiceRowResult AddInvoiceRow(int row, const CInvoiceRow& invoice) override;
  void MarkImportedPages() override { FinishInvoiceImport(); }

  // An imported invoice on its row, counted over all pages from 0; a page is added when the row needs one. True
  // when the row fell on a later page's carried row and went to the row below it: the caller then counts one row
  // more. False, and nothing written, for a negative row or one beyond the last possible page.
  bool SetInvoiceRow(int row, const char* party, const char* invoice, const CPDate& invoiceDate,
                     const CPDate& dueDate, const CNum& net, const CNum& vat, const CNum& rounding, const CNum& gross);
  // Every page shows the import note by its lock and sums its columns as they were imported.
  void FinishInvoiceImport();
  // The first page's lock on every page.
  void SyncImportLockToPages();

  CVatInvoicePage& Page(int n) const { return PageAt<CVatInvoicePage>(n); }
  const VatInvoiceIds& Ids() const { return ids_; }

 private:
  InvoiceRowResult PlaceInvoiceRow(int row, const char* party, const char* invoice, const CPDate& invoiceDate,
                                   const CPDate& dueDate, const CNum& net, const CNum& vat, const CNum& rounding,
                                   const CNum& gross);
  void ShowImportNote(int page);
  bool InSplitColumns(int32_t id) const;
  // A typed gross amount includes the row's rounding.
  void AddRoundings(int page);

  const VatInvoiceIds& ids_;
  std::vector<int32_t> rowTable_;
};
