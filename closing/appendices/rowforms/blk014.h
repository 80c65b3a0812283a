#pragma once
// CBlk014: form 014, the holiday-pay liability per employee: per row the monthly salary, the saved and the earned
// holiday days and the holiday pay per day, as a percentage of the salary or typed, give the liability in whole
// kronor. Each page holds 34 employees.

#include <vector>

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk014Type = 22;
inline constexpr int kBlk014Rows = 34;

enum Blk014Field : int32_t {
  kBlk014Name = 1000,
  kBlk014Salary = 1100,
  kBlk014SavedDays = 1200,
  kBlk014EarnedDays = 1300,
  kBlk014Percent = 1400,
  kBlk014PayPerDay = 1500,
  kBlk014Liability = 1600,
  kBlk014Total = 1700,
  kBlk014Label = 1800,
};

class CBlk014Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // The amounts go; the names stay.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &total; }

  CBlkString name[kBlk014Rows];
  CBlkNum0E salary[kBlk014Rows];
  CBlkNum2E savedDays[kBlk014Rows];
  CBlkNum2E earnedDays[kBlk014Rows];
  CBlkNum2E percent[kBlk014Rows];
  CBlkNum2E payPerDay[kBlk014Rows];
  CBlkNum0E liability[kBlk014Rows];
  CBlkNum0E total;
  CBlkString label;
};

class CBlk014 : public CRowForm {
  DECLARE_DYNCREATE(CBlk014)

 public:
  CBlk014() : CRowForm(kBlk014Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk014Variabler>(this); }
  // One group from the first page's first row to the last page's last row.
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void ClearValues() override;

  CBlk014Variabler& Page(int n) const { return PageAt<CBlk014Variabler>(n); }

 private:
  std::vector<int32_t> rowTable_;
};
