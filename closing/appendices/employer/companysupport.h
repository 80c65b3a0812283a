#pragma once
// The employer-contribution variants of the 2007 and 2008 rules and the variant before them: two deductions that
// are always in force, each a percent of its own base with a monthly cap, set on the first page: company support on
// a base the form computes and extended company support on a typed base.

#include <span>

#include "closing/appendices/employer/contributionform.h"

// The first page's support settings of a new page.
struct CCompanySupportDefaults {
  int companyPercentHundredths = 250;
  int companyCap = 1545;
  int extendedPercentHundredths = 1000;
  int extendedCap = 7100;
};

class CCompanySupportPage : public CContributionPage {
 public:
  struct CRowText {
    int id;
    const char* text;
  };

  // The variant's grid, its row texts and the base rows that make up the company-support base.
  CCompanySupportPage(CBlkData2Multi* owner, const CContributionGrid& grid, std::span<const CRowText> rowTexts,
                      std::span<const int> companySupportBases, const CCompanySupportDefaults& defaults);

  void BindFields(int page) override;
  void SetRowTexts() override;
  void SetSupportTexts(int page, const CNum& cap, const CNum& percent, const CNum& youthPercent) override;

  CBlkNum2E companyPercent;   // 3101
  CBlkNum0E companyCap;       // 3102
  CBlkNum2E extendedPercent;  // 3122
  CBlkNum0E extendedCap;      // 3124

 protected:
  void ZeroSupportSettings() override;
  void ComputeSupportBases(int column) override;
  void ComputeDeductions(int column) override;

 private:
  std::span<const CRowText> rowTexts_;
  std::span<const int> companySupportBases_;
};

class CCompanySupportForm : public CContributionForm {
  DECLARE_DYNAMIC(CCompanySupportForm)

 public:
  using CContributionForm::CContributionForm;

  // The first page's percent and cap of the company support (company set) or of the extended support; a percent
  // above 100 reads, and is kept, as 100. Empty without a first page.
  CNum2 GetSupportPercent(bool company);
  CNum0 GetSupportMonthlyCap(bool company);
  CSupportSettings ReadSupportSettings(bool force) override;

 protected:
  // Closings saved by file version 68 or older lack the extended support's settings: 5 % up to 3 090 a month.
  void GiveOldFilesTheExtendedSupport();

 private:
  CCompanySupportPage* FirstPage() const { return static_cast<CCompanySupportPage*>(GetPage(0)); }
};
