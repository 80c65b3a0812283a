#pragma once
// CBlk006: form 006, the customer invoices open at the closing date with VAT: per invoice the customer, number and
// dates and the net, VAT, rounding and gross amounts, the VAT split from whichever amount is typed. The invoice
// import of the accounting program fills it row by row and locks it: the first page's lock field holds 1 while
// the contents are the program's, every page shows the import note, and an edit asks before it unlocks the form.

#include <vector>

#include "closing/appendices/rowforms/rowform.h"

class CPDate;

inline constexpr int kBlk006Type = 7;

enum Blk006Field : int32_t {
  kBlk006Customer = 1000,
  kBlk006Invoice = 1100,
  kBlk006InvoiceDate = 1200,
  kBlk006DueDate = 1250,
  kBlk006Net = 1300,
  kBlk006Vat = 1400,
  kBlk006Rounding = 1450,
  kBlk006Gross = 1500,
  kBlk006Label = 1590,
  kBlk006NetTotal = 1600,
  kBlk006VatTotal = 1610,
  kBlk006RoundingTotal = 1615,
  kBlk006GrossTotal = 1620,
  kBlk006ImportLock = 16000,
  kBlk006ImportNote = 16010,
};

inline constexpr char kBlk006ImportNoteText[] = "Bilagan är uppdaterad från Zelko Vendra/Mivox";

class CBlk006Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // Every row empties; the carried row keeps its text and the import lock stays.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &grossTotal; }

  CBlkString customer[kRowFormRows];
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
  CBlkNum0 importLock;
  CBlkString importNote;
};

class CBlk006 : public CRowForm {
  DECLARE_DYNCREATE(CBlk006)

 public:
  CBlk006() : CRowForm(kBlk006Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk006Variabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void OnPagesChanged(bool /*flag*/) override { Calculate(0, kBlk006DueDate); }
  bool ConfirmEdit(int fieldId, int flags) override;
  bool IsInvoiceImportLocked() override;
  void SetInvoiceImportLocked(bool locked) override;
  InvoiceRowResult AddInvoiceRow(int row, const CInvoiceRow& invoice) override;

  // The import's rows, counted over all pages from 0; a page is added when the row needs one. True when the row
  // fell on a later page's carried row and went to the row below it: the caller then counts one row more.
  bool AddInvoiceRow(int row, const char* customer, int32_t invoiceNumber, const CPDate& invoiceDate,
                     const CPDate& dueDate, const CNum& net, const CNum& vat, const CNum& rounding,
                     const CNum& gross);
  // Every page shows the import note by its lock and sums its columns as they were imported.
  void MarkImportedPages() override;
  void CopyImportLockToPages();

  CBlk006Variabler& Page(int n) const { return PageAt<CBlk006Variabler>(n); }

 private:
  void ShowImportNote(int page);
  // A typed gross amount includes the row's rounding.
  void AddRoundings(int page);

  std::vector<int32_t> rowTable_;
};
