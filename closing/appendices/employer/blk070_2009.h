#pragma once
// Form 070_2009, the employer contributions under the 2009 rules with the age limits of that year written into its
// texts, and form 070_2009_1, the same reconciliation whose age limits follow the year of the fiscal-year start.

#include "closing/appendices/employer/regionalsupport.h"

inline constexpr int kBlk070_2009Type = 109;
inline constexpr int kBlk070_2009_1Type = 115;

class CBlk070_2009Variabler : public CRegionalSupportPage {
 public:
  using CRegionalSupportPage::CRegionalSupportPage;

  // Two texts kept with the form that no page shows.
  void BindFields(int page) override;

  CBlkString unshown3113, unshown3120;

 protected:
  void ZeroSupportSettings() override;
  std::vector<CRowText> AgeBandTexts() const override;
  CString FullBandSupportText(const CString& percent) const override;
  CString YouthBandSupportText(const CString& percent) const override;
};

class CBlk070_2009 : public CRegionalSupportForm {
  DECLARE_DYNCREATE(CBlk070_2009)

 public:
  CBlk070_2009();
  std::unique_ptr<CBlkVariabler> CreatePage() override;
};

class CBlk070_2009_1Variabler : public CRegionalSupportPage {
 public:
  using CRegionalSupportPage::CRegionalSupportPage;

  // The footnote on the rates of foreign employers, by age.
  void BindFields(int page) override;
  void SetRowTexts() override;

  CBlkString rateNote;  // 3150

 protected:
  void ZeroSupportSettings() override;
  std::vector<CRowText> AgeBandTexts() const override;
  CString FullBandSupportText(const CString& percent) const override;
  CString YouthBandSupportText(const CString& percent) const override;
};

class CBlk070_2009_1 : public CRegionalSupportForm {
  DECLARE_DYNCREATE(CBlk070_2009_1)

 public:
  CBlk070_2009_1();
  std::unique_ptr<CBlkVariabler> CreatePage() override;

  // The year of the fiscal-year start, this year without a valid closing date; the birth years of the bands.
  static int GetFiscalYear();
  static int GetSeniorBirthYearLimit() { return GetFiscalYear() - 65; }
  static int GetYouthBirthYearLimit() { return GetFiscalYear() - 26; }
};
