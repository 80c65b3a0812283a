#pragma once
// The planned depreciation per asset, one a row, in a unit the user chooses once for the form: a useful life in
// years or in months, or a percentage a year. CBlk022DPlan takes the part of the fiscal year during which the asset
// was held from its acquisition date and gives its book value to the specification of excess depreciation (040)
// and its amounts to the tax return; CBlk022Plan depreciates every asset over the whole fiscal year, keeps the
// acquisition date as text, and converts the values of older closing files. Both give the roll-forward 016 the
// accumulated and the year's depreciation, and take imported assets in months.

#include <span>
#include <vector>

#include "closing/appendices/assets/assetplanform.h"

inline constexpr int kBlk022DPlanType = 90;
inline constexpr int kBlk022PlanType = 62;
inline constexpr int kUnitPlanRows = 28;

enum UnitPlanField : int32_t {
  kPlanYears = 1035,
  kPlanPercent = 1045,
  kPlanMonths = 15000,
  kPlanPageText = 15001,
  kPlanHeading0 = 1047,
  kPlanHeading1 = 2000,
  kPlanHeading2 = 2002,
  kPlanHeading3 = 2004,
  kPlanDescription = 1900,
  kPlanUnit = 1950,
  kDPlanDepreciable = 10000,
  kDPlanDepreciableSum = 1810,
  kPlanDepreciable = 2050,
  kPlanDepreciableSum = 1755,
  kPlanUnusedSum = 1760,
  kPlanUnusedColumn = 1250,
};

class CUnitPlanPage : public CAssetPlanPage {
 public:
  CUnitPlanPage(CBlkData2Multi* owner, int32_t depreciableBase, int32_t depreciableSumId)
      : CAssetPlanPage(owner, kUnitPlanRows, depreciableBase, depreciableSumId) {
    percent = 1;
  }
  void LockHeaderFields(int page) override;
  // The four parts of the unit column's heading for the chosen unit.
  void SetUnitHeadings(int32_t unit);

  CBlkBoolF years, months, percent;
  std::array<CBlkString, 4> heading;
  std::array<CBlkString, kUnitPlanRows> description;
  std::array<CBlkNum2E, kUnitPlanRows> unit;
  CBlkString pageText;

 protected:
  void BindUnitFields(int page);
};

class CUnitPlanForm : public CAssetPlanForm {
  DECLARE_DYNAMIC(CUnitPlanForm)

 public:
  CUnitPlanForm(int formType, int32_t depreciableBase);

  void Calculate(int group, int fieldId) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void ClearValues() override;
  void OnPagesChanged(bool flag) override;

  CUnitPlanPage& UnitPage(int n) const { return PageAt<CUnitPlanPage>(n); }
  int GetPageCountConst() const { return const_cast<CUnitPlanForm*>(this)->GetPageCount(); }
  // The unit the first page shows: kPlanPercent, kPlanMonths or kPlanYears.
  int32_t ChosenUnit() const;
  // The year's depreciation of a row of a page, from its depreciable amount and unit value.
  virtual CNum0 ComputeRowDepreciation(int page, int row) = 0;

 protected:
  std::initializer_list<int32_t> OpenedColumns() const override;
  // The rate a year that a unit value gives: a percentage, or 1 over the life in years or months.
  static double YearlyRate(int32_t unit, const CNum& value);
  // A changed date's own rule before the depreciable amount is capped (the text form keeps its date as YYYY-MM-DD).
  virtual void OnDateChanged(int /*page*/, int /*row*/) {}
  void PlaceUnitAsset(int page, int row, const CImportValues& asset);
  virtual void PlaceImportedDate(CUnitPlanPage& page, int row, const CString& text) = 0;

 private:
  void ApplyUnitChoice(int32_t box);
  void CopyUnitToPages();
  void ComputeRow(int page, int row, int32_t from);
  // The row and column base of a field in the row columns; -1 for any other field.
  int FindRowColumn(int32_t id, int32_t& base) const;

  int32_t depreciableBase_;
};

class CBlk022DPlanVariabler : public CUnitPlanPage {
 public:
  explicit CBlk022DPlanVariabler(CBlkData2Multi* owner)
      : CUnitPlanPage(owner, kDPlanDepreciable, kDPlanDepreciableSum) {}
  void BindFields(int page) override;

  std::array<CBlkDate, kUnitPlanRows> date;
};

class CBlk022DPlan : public CUnitPlanForm {
  DECLARE_DYNCREATE(CBlk022DPlan)

 public:
  CBlk022DPlan();
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk022DPlanVariabler>(this); }
  int LoadExtra(CPCacheFile& file) override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  void TakeImportRecords(CBlk2Create& group, const CImportTavix& importer, int& position) override;
  CNum0 ComputeRowDepreciation(int page, int row) override;

  // The tax return takes the form when its acquisition-value account has the base account 0, 1110, 1111 or 1112.
  bool IsTaxReturnAccount();
  // Codes 720, 721, 725, 724, 726 with their amounts for a form of a tax-return account (amounts at least five);
  // the acquisition values before and during the fiscal year are added in any case.
  void GetSruAmounts(int& count, std::vector<CString>& codes, std::span<CNum2> amounts);

  CBlk022DPlanVariabler& Page(int n) const { return PageAt<CBlk022DPlanVariabler>(n); }

 protected:
  void PlaceImportedAsset(int page, int row, const CImportValues& asset) override { PlaceUnitAsset(page, row, asset); }
  void PlaceImportedDate(CUnitPlanPage& page, int row, const CString& text) override;
};

class CBlk022PlanVariabler : public CUnitPlanPage {
 public:
  explicit CBlk022PlanVariabler(CBlkData2Multi* owner)
      : CUnitPlanPage(owner, kPlanDepreciable, kPlanDepreciableSum) {}
  void BindFields(int page) override;
  // No date, description or amount in the row.
  bool IsRowEmpty(int row) const;
  // The rate of the oldest files, kept for the whole page, into every row that holds something.
  void FillRatesFromPageRate();

  std::array<CBlkString, kUnitPlanRows> date;
  std::array<CBlkNum0E, kUnitPlanRows> unused;
  CBlkNum2E rate;
  CBlkNum0E unusedSum;
};

class CBlk022Plan : public CUnitPlanForm {
  DECLARE_DYNCREATE(CBlk022Plan)

 public:
  CBlk022Plan();
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk022PlanVariabler>(this); }
  int LoadExtra(CPCacheFile& file) override;
  void UpgradeOldData() override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  CNum0 ComputeRowDepreciation(int page, int row) override;

  CBlk022PlanVariabler& Page(int n) const { return PageAt<CBlk022PlanVariabler>(n); }

 protected:
  void OnDateChanged(int page, int row) override;
  void PlaceImportedAsset(int page, int row, const CImportValues& asset) override { PlaceUnitAsset(page, row, asset); }
  void PlaceImportedDate(CUnitPlanPage& page, int row, const CString& text) override;
};
