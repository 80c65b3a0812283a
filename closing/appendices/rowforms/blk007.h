/*
 * Defines the page record of the invoice list and the form that creates and sums such pages.
 * CreatePage supplies a page and Page gives typed access to it; its total includes the amount
 * carried in row 0.
 */
#pragma once
// CBlk007: form 007, the customer invoices open at the closing date with their gross amounts.

#include <vector>

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk007Type = 8;

enum Blk007Field : int32_t {
  kBlk007Customer = 1000,
  kBlk007Invoice = 1100,
  kBlk007InvoiceDate = 1200,
  kBlk007DueDate = 1500,
  kBlk007Gross = 1300,
  kBlk007Total = 1400,
  kBlk007Label = 1390,
};

class CBlk007Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // Every row empties; the carried row keeps its text.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &total; }

  CBlkString customer[kRowFormRows];
  CBlkString invoice[kRowFormRows];
  CBlkDate invoiceDate[kRowFormRows];
  CBlkDate dueDate[kRowFormRows];
  CBlkNum2E gross[kRowFormRows];
  CBlkNum2E total;
  CBlkString label;
};

class CBlk007 : public CRowForm {
  DECLARE_DYNCREATE(CBlk007)

 public:
  CBlk007() : CRowForm(kBlk007Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk007Variabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  // Passing the first page's gross column makes Calculate start at page 0, since a change of pages
  // changes what is carried.
  void OnPagesChanged(bool /*flag*/) override { Calculate(0, kBlk007Gross); }

  CBlk007Variabler& Page(int n) const { return PageAt<CBlk007Variabler>(n); }

 private:
  // Filled by GetRowTables; a member, so that the table outlives the call.
  std::vector<int32_t> rowTable_;
};
