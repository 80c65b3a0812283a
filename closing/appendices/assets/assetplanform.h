#pragma once
// CAssetPlanForm: the shared shape of the forms that list one asset a row with its depreciation of the fiscal
// year (the tax depreciation by variant, 022, and the planned depreciation, 022DPlan and 022Plan). Each row holds
// the acquisition value, the depreciable amount, the accumulated depreciation before the year, the year's
// depreciation, the accumulation including the year and the book value; each page sums them and a later page
// carries the previous page's sums in its first row. The three accounts and the unlock box are typed on the first
// page and copied to the others. While the form is imported or "Lås upp alla fält" is ticked, the computed columns
// are typed and no row is computed. The form keeps its own copy of the fiscal year, from which a row's share of
// the year is computed.

#include <array>
#include <initializer_list>

#include "closing/appendices/assets/importlockform.h"
#include "framework/values/date.h"
#include "framework/values/intvalue.h"

inline constexpr int kAssetPlanMaxRows = 28;

enum AssetPlanField : int32_t {
  kPlanText = 1015,
  kPlanRate = 1020,
  kPlanAssetAccount = 1025,
  kPlanAccumulatedAccount = 1030,
  kPlanUnlock = 1036,
  kPlanUnlockLabel = 1037,
  kPlanDepreciationAccount = 1040,
  kPlanDate = 1050,
  kPlanCost = 1150,
  kPlanBefore = 1350,
  kPlanYear = 1450,
  kPlanAccumulated = 1550,
  kPlanBook = 1650,
  kPlanCostSum = 1750,
  kPlanBeforeSum = 1770,
  kPlanYearSum = 1780,
  kPlanAccumulatedSum = 1790,
  kPlanBookSum = 1800,
};

class CAssetPlanPage : public CLockedRowPage {
 public:
  CAssetPlanPage(CBlkData2Multi* owner, int rows, int32_t depreciableBase, int32_t depreciableSumId)
      : CLockedRowPage(owner), rows(rows), depreciableBase(depreciableBase), depreciableSumId(depreciableSumId) {}
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // The year's roll-forward: "t o m" becomes "före" and the year's depreciation goes.
  void ClearHeader(int page) override;

  const int rows;
  const int32_t depreciableBase;
  const int32_t depreciableSumId;
  CBlkString text, unlockLabel;
  CBlkLongE assetAccount, accumulatedAccount, depreciationAccount;
  CBlkBoolF unlock;
  std::array<CBlkNum0E, kAssetPlanMaxRows> cost, depreciable, before, year, accumulated, book;
  CBlkNum0E costSum, depreciableSum, beforeSum, yearSum, accumulatedSum, bookSum;

 protected:
  // The fields every form of the family has, under the page's ids.
  void BindShared(int page);
  template <class Value>
  void BindRows(int page, std::array<Value, kAssetPlanMaxRows>& column, int32_t base, int32_t typeCode,
                int32_t maximum) {
    BindColumn<Value>(page, std::span<Value>(column.data(), size_t(rows)), base, typeCode, maximum);
  }
};

class CAssetPlanForm : public CLockedRowForm {
  DECLARE_DYNAMIC(CAssetPlanForm)

 public:
  CAssetPlanForm(int formType, int rows, std::initializer_list<int32_t> columns, int32_t rowGroupLast,
                 int32_t rowGroupColumns, int32_t rowGroupChanged);

  void UpdateHeader() override;
  // The computed columns open and close with the lock.
  void SetImportLocked(bool locked) override;
  bool AddPage(bool ask) override;
  void OnFieldFocus(int fieldId) override;
  void OnChildChanged(int /*childType*/, int /*childIndex*/, int /*arg*/) override {}
  const int32_t* GetRowTables() override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

  CAssetPlanPage& PlanPage(int n) const { return PageAt<CAssetPlanPage>(n); }
  const CPDateEx& FiscalYearStart() const { return fiscalStart_; }
  const CPDateEx& FiscalYearEnd() const { return fiscalEnd_; }
  const CLong& FiscalYearDays() const { return fiscalDays_; }
  // Computed columns typed instead: the first page is imported or its unlock box is ticked.
  bool ComputedColumnsOpen();

 protected:
  // The closing's fiscal year copied, its day count, and every row computed again.
  void CopyFiscalYear();
  // The fiscal year as the form's record keeps it.
  void RestoreFiscalYear(const CPDateEx& start, const CPDateEx& end, int days);
  void CopyAccountsToPages();
  void UpdateRowLocks();
  // The columns that open while the computed columns are typed, and the form's own locks after them.
  virtual std::initializer_list<int32_t> OpenedColumns() const = 0;
  virtual void AfterRowLocks() {}
  // An account typed on the first page is checked and copied; the lock's value copied and the columns locked by it.
  void ApplyAccountOrLockChange(int fieldId);
  // An imported asset's accounts on its page, and its amounts in the row: all of them for an asset in use, only
  // its depreciable amount and the year's depreciation for one that is no longer.
  void PlaceImportedAmounts(CAssetPlanPage& page, int row, const CImportValues& asset, int64_t depreciable);
  // A full recalculation: every account of the page checked.
  void CheckAccountsOfPage(int page);
  // The lock notice or the unlock box with its label, on one page.
  void ShowLockOrUnlock(int page);
  // From the year's depreciation on: not negative, never past the depreciable amount; then the accumulation and
  // the book value.
  static void ClampYear(CAssetPlanPage& page, int row);
  static void FinishRow(CAssetPlanPage& page, int row, int32_t from);
  // Every page's lock state, carried row and sums, in page order; the parent is told when the last page's
  // accumulation before the year or the year's depreciation (and the book value, withBook) changed.
  void SumPages(bool withBook);
  // The closing check: each account, then the ledger when all three exist.
  void AddAccountFindings(CCheckList& findings, std::initializer_list<int32_t> order);
  // Totals for the roll-forward 016: 1060 the accumulation before the year, 1100 the year's depreciation.
  bool GiveRollForwardTotal(int askingType, int column, CNum& amount);
  void FillChildRow(int /*page*/, int /*row*/, const CString& /*text*/, const CNum& /*total*/) override {}

 private:
  CPDateEx fiscalStart_, fiscalEnd_;
  CLong fiscalDays_;
  int32_t rowGroupLast_, rowGroupColumns_, rowGroupChanged_;
  std::vector<int32_t> rowTable_;
};

// The register's depreciable amount: its opening base, the year's base and the write-off to the residual value.
int64_t ImportedDepreciableBase(const CImportValues& asset);
// A whole number from the register: an optional sign and the digits up to the first other character; 0 for none.
int64_t ImportedWholeNumber(const CString& text);
// The part of the fiscal year held: from the acquisition date when it lies in the year, nothing when after it.
int DaysHeldInYear(const CPDate& acquired, const CPDate& start, const CPDate& end);
// An amount times a factor, cut to whole kronor.
CNum0 TruncatedKronor(double amount);
