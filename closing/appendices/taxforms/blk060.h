#pragma once
// CBlk060: the tax allocation reserves of the closing's taxation year t. How much of the reserves is reversed this
// year and how much may and will be set aside to a new one, from the booked result before tax and the tax
// adjustments of forms 072, 073, 064 and 110 and the loss carried forward that every 015, 060 and 074 shares; and
// the table of the reserves of the six taxation years before t and of t itself (columns 1 to 7), row 0 the
// allocation and rows 1 to 6 what was reversed from it at taxation years t - 5 to t. It proposes the closing
// transactions of the year's reversal and of the year's allocation.

#include <array>

#include "closing/forms/kit/blkdata2.h"

class CBlk060 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk060)

 public:
  static constexpr int kColumns = 7;
  static constexpr int kRows = 7;
  enum Field : int {
    kReversalBalanceAccount = 12000,
    kReversalResultAccount = 12010,
    kMustReverse = 10018,
    kMostReversal = 10019,
    kYearsReversal = 10020,
    kAllocationBalanceAccount = 910,
    kAllocationResultAccount = 920,
    kBookedResult = 10007,
    kNonTaxableIncome = 10009,
    kNonDeductibleCosts = 10011,
    kStandardIncome = 3502,
    kOtherAdjustments = 10013,
    kLoss = 3510,
    kAllocationBasis = 10014,
    kAllocationRate = 13000,
    kPositiveBasis = 10015,
    kMostAllocation = 10016,
    kYearsAllocation = 10017,
    kAccountMode = 15090,
    kGoTo072 = 10008,
    kGoTo073 = 10010,
    kGoTo110 = 3501,
    kGoTo064 = 10012,
    kFirstRowHeading = 11010,
    kFirstColumnAccount = 15100,
  };

  CBlk060();

  void UpdateHeader() override;
  int OnButton(int fieldId) override;
  void OnFieldFocus(int fieldId) override;
  bool ReadUnknownField(int fieldId, const char* bytes, int length, int storedType) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void Hook118() override { Calculate(0, 0); }
  void OnOtherFormChanged(int type, int index) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  void UpgradeOldData() override;
  void ClearValues() override;

  void FetchLinkedValues();
  void SetYearLabels();
  void ApplyAccountMode();
  void UpdateAllocationsFromAccounts();
  // A tax-adjustment form's total into 10009, 10011 or 10013, rounded to whole kronor; with recalculate,
  // Calculate(field, 0). Another field id is left alone.
  void TakeAdjustment(int fieldId, const CNum& total, bool recalculate);

  // The field id of cell (column 1..7, row 0..6).
  static int CellId(int column, int row);
  // The taxation year t: the year of the fiscal-year end plus one.
  static int TaxationYear();

 private:
  struct CAccountField {
    int id;
    const CBlkLongE* field;
  };
  // The four account fields of the reversal and the allocation.
  std::array<CAccountField, 4> AccountFields() const;
  CBlkNum0E& Cell(int column, int row) { return cells_[size_t(column - 1)][size_t(row)]; }
  void BindFields();
  void SpreadReversal();
  void ComputeRemaining(const std::array<CNum0, kRows>& rowSums);
  void ReversalLines(std::vector<CKontoBelopp>& lines);
  void FillDefaultAccounts();
  void TakeLinkedAmount(int type, CBlkNum0E& field, int ownId, int sourceId, bool lastPage);

  CBlkLongE reversalBalanceAccount_, reversalResultAccount_, allocationBalanceAccount_, allocationResultAccount_;
  CBlkNum0E mustReverse_, mostReversal_, yearsReversal_, bookedResult_, nonTaxableIncome_, nonDeductibleCosts_;
  CBlkNum0E standardIncome_, otherAdjustments_, loss_, allocationBasis_, positiveBasis_, mostAllocation_;
  CBlkNum0E yearsAllocation_;
  CBlkNum0E goTo072_, goTo073_, goTo110_, goTo064_;
  CBlkString number072_, number073_, number110_, number064_;
  CBlkNum2E allocationRate_;
  CBlkBoolF accountMode_;
  std::array<CBlkIntE, kColumns> years_, deadlines_;
  std::array<CBlkLongE, kColumns> columnAccounts_;
  std::array<CBlkString, kRows> rowHeadings_;
  std::array<std::array<CBlkNum0E, kRows>, kColumns> cells_;
  std::array<CBlkNum0E, kColumns> remaining_;
  std::array<CBlkNum0E, 36 + 6 + 2> storedOnly_;
  bool converted_ = true;
  bool oldData_ = false;
};
