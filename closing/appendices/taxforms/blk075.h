#pragma once
// CBlk075: the deferred tax on the temporary differences between book and tax values, for the fiscal year two
// years back, the previous year and this year side by side: per year up to 15 balance-sheet items, their
// differences, the sum and the deferred tax at the year's rate; first the summary of the three years with the
// change against the year before. The second page repeats the header in fields of its own. No appendix total, no
// proposal, no header account.

#include <array>

#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk075Rows = 15;

class CBlk075 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk075)

 public:
  // A section's ids: its first id is 2000 (two years back), 3000 or 4000 (this year).
  enum SectionField : int {
    kTitle = 0,
    kItem = 100,  // + row
    kBookValue = 200,
    kTaxValue = 300,
    kDifference = 400,
    kDifferenceSum = 500,
    kRate = 550,
    kDeferredTax = 600,
  };
  static constexpr int SectionBase(int section) { return 2000 + 1000 * section; }
  enum Field : int {
    kSummaryPeriod = 1000,  // + section
    kSummaryTax = 1010,
    kSummaryChange = 1020,
    kPage2Company = 5000,
    kPage2ClosingDate = 5020,
    kPage2AppendixNumber = 5030,
    kPage2Title = 5040,
    kPage2PageNumber = 5050,
    kPage2Account = 5060,
    kPage2Status = 5070,
    kPage2PrevBalanceCaption = 5080,
    kPage2BalanceCaption = 5090,
  };

  CBlk075();

  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  using CBlkData2::SetAppendixNumber;
  void SetAppendixNumber(const char* text) override;
  void FetchExternalValues() override;
  bool UsesAccountField() override { return false; }
  void UpdateStatusText() override;
  void ClearValues() override;

  // Each section's rate: 26.30 when its fiscal year started in 2009 or later, else 28.00.
  void SetRates();
  // The sections' titles and the summary's periods from the fiscal year, one and two years back.
  void SetPeriodTexts();
  // The second page's header fields from the form's header.
  void CopyHeaderToPage2();

 private:
  struct CSection {
    CBlkString title;
    std::array<CBlkString, kBlk075Rows> items;
    std::array<CBlkNum2E, kBlk075Rows> bookValues, taxValues, differences;
    CBlkNum2E sum, rate, deferredTax;
  };
  std::array<CSection, 3> sections_;
  std::array<CBlkString, 3> periods_;
  std::array<CBlkNum2E, 3> summaryTaxes_, summaryChanges_;
  CBlkString company_, status_, appendixNumber_, title_, prevBalanceCaption_, balanceCaption_;
  CBlkDate closingDate_;
  CBlkLongE pageNumber_, account_;
  CBlkNum0E prevBalance_, balance_;  // stand under the captions, left empty
};
