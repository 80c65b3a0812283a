#pragma once
// CBlk067: the VAT of the fiscal year reconciled period by period, on exactly two pages of six months each: what
// each declaration reported, the tax to pay or get back, what was paid, and the declared turnover and EU
// acquisitions against the quarterly EU sales report and the ledger. Everything is typed but the tax of the
// period and the differences; the row texts and month heads are written by the form and stored like any value.

#include <array>
#include <memory>

#include "closing/forms/kit/blkdata2multi.h"
#include "closing/forms/kit/blkvariabler.h"

inline constexpr int kBlk067Type = 78;

class CBlk067;

class CBlk067Variabler : public CBlkVariabler {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kVatRows = 13;
  static constexpr int kCheckRows = 7;
  // Rows of the first group: the tax of the period, and the heading row of the turnover.
  static constexpr int kTaxRow = 6;
  static constexpr int kTurnoverHeadingRow = 7;

  explicit CBlk067Variabler(CBlk067* owner);

  void BindFields(int page) override;
  void ClearHeader(int page) override;
  // The six month heads of the page.
  void ClearPage(int page) override;
  bool HasAccountField() override { return false; }

  void MarkTextFieldsStored();
  void DisableComputedFields();
  void SetRowTexts();
  void CalculatePage();
  // Files of old versions lacked the fifth VAT row: rows 4 to 11 move one down and row 4 becomes empty.
  void UpgradeOldRows();

 private:
  template <class Value>
  void BindOne(Value& value, int32_t id, int32_t typeCode, int32_t maximum);
  int32_t Id(int32_t firstPageId) const { return page_ * kPageIdStep + firstPageId; }

  int page_ = 0;
  bool bound_ = false;
  std::array<CBlkString, kColumns> heads_;
  std::array<CBlkString, kVatRows> vatLabels_;
  std::array<std::array<CBlkNum0E, kVatRows>, kColumns> vat_;
  std::array<CBlkDate, kColumns> paidDate_, settledDate_;
  std::array<CBlkString, kColumns> paidVoucher_, settledVoucher_;
  std::array<CBlkString, 2> paymentLabels_;
  std::array<CBlkNum0E, kColumns> paid_, rest_;
  std::array<CBlkString, 4> notes_;
  std::array<CBlkString, kCheckRows> checkLabels_;
  std::array<std::array<CBlkNum0E, kCheckRows>, kColumns> check_;
};

class CBlk067 : public CBlkData2Multi {
  DECLARE_DYNCREATE(CBlk067)

 public:
  static constexpr int kPages = 2;

  CBlk067();

  void AdjustLayoutPage(BlkLayoutBuffer& page) override;
  void UpdateHeader() override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void FetchExternalValues() override;
  bool UsesAccountField() override { return false; }
  bool CanChangePages() override { return false; }
  // The form keeps its two pages whatever page count a closing file states.
  void SetPageCount(int /*count*/) override {}
  void UpgradeOldData() override;
  const int* GetPageTemplate() override;
  std::unique_ptr<CBlkVariabler> CreatePage() override;

 private:
  CBlk067Variabler& PageAt(int page) const { return static_cast<CBlk067Variabler&>(*GetPage(page)); }
};

// The field ids of a loaded body page in the order the focus moves through them: the label column, then each
// period column from its first VAT row to its last reconciliation row, the notes last. The items stay as they were
// when the page has fewer than 30 items or the order would not hold every item exactly once.
void OrderVatPeriodItems(BlkLayoutBuffer& page);
