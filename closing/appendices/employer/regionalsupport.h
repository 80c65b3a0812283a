#pragma once
// The employer-contribution variants of the 2009 rules: four rate rows, five bases, and the regional support taken
// off the full band and the youth band at a percent each, with one monthly cap, each kind claimed by its own check
// box on the first page.

#include "closing/appendices/employer/contributionform.h"

class CRegionalSupportPage : public CContributionPage {
 public:
  explicit CRegionalSupportPage(CBlkData2Multi* owner);

  void BindFields(int page) override;
  void SetRowTexts() override;
  void SetSupportTexts(int page, const CNum& cap, const CNum& percent, const CNum& youthPercent) override;

  CBlkBoolF fullBandClaimed;   // 5011
  CBlkNum2E fullPercent;       // 3122, 10 on a new page
  CBlkBoolF youthBandClaimed;  // 3141
  CBlkNum2E youthPercent;      // 3143, 5.28 on a new page
  CBlkNum0E monthlyCap;        // 3124, 7100 on a new page

 protected:
  void ComputeSupportBases(int column) override;
  void ComputeDeductions(int column) override;

  // The variant's own texts of the age bands: the rows and the two support percents' lines.
  struct CRowText {
    int id;
    CString text;
  };
  virtual std::vector<CRowText> AgeBandTexts() const = 0;
  virtual CString FullBandSupportText(const CString& percent) const = 0;
  virtual CString YouthBandSupportText(const CString& percent) const = 0;
};

class CRegionalSupportForm : public CContributionForm {
  DECLARE_DYNAMIC(CRegionalSupportForm)

 public:
  using CContributionForm::CContributionForm;

  // The first page's settings, each empty unless its box is ticked or force is set; a percent above 100 reads,
  // and is kept, as 100. The cap counts when either box is ticked.
  CNum2 GetSupportPercent(bool force);
  CNum2 GetYouthSupportPercent(bool force);
  CNum0 GetSupportMonthlyCap(bool force);
  CSupportSettings ReadSupportSettings(bool force) override;

 private:
  CRegionalSupportPage* FirstPage() const { return static_cast<CRegionalSupportPage*>(GetPage(0)); }
};

// A percent as a field shows it in a text: trailing zeros dropped, the program's decimal character.
CString PercentText(const CNum& percent);
// A two-decimal number of hundredths.
CNum2 Hundredths(int hundredths);
