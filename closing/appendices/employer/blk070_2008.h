#pragma once
// Form 070_2008, the employer contributions under the 2008 rules: five rate rows (the special payroll tax of the
// oldest among them), six bases, and two deductions that are always in force, each a percent of its own base with
// a monthly cap: company support on the computed base and extended company support on a typed base.

#include "closing/appendices/employer/contributionform.h"

inline constexpr int kBlk070_2008Type = 105;

class CBlk070_2008Variabler : public CContributionPage {
 public:
  explicit CBlk070_2008Variabler(CBlkData2Multi* owner);

  void BindFields(int page) override;
  void SetRowTexts() override;
  void SetSupportTexts(int page, const CNum& cap, const CNum& percent, const CNum& youthPercent) override;

  CBlkNum2E companyPercent;   // 3101, 2.5 on a new page
  CBlkNum0E companyCap;       // 3102, 1545
  CBlkNum2E extendedPercent;  // 3122, 10
  CBlkNum0E extendedCap;      // 3124, 7100

 protected:
  void ZeroSupportSettings() override;
  void ComputeSupportBases(int column) override;
  void ComputeDeductions(int column) override;
};

class CBlk070_2008 : public CContributionForm {
  DECLARE_DYNCREATE(CBlk070_2008)

 public:
  CBlk070_2008();
  std::unique_ptr<CBlkVariabler> CreatePage() override;

  // The first page's percent and cap of the company support (company set) or of the extended support; a percent
  // above 100 reads, and is kept, as 100. Empty without a first page.
  CNum2 GetSupportPercent(bool company);
  CNum0 GetSupportMonthlyCap(bool company);
  CSupportSettings ReadSupportSettings(bool force) override;
};
