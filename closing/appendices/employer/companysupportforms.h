#pragma once
// Forms 070_2008 (2008 rules: a youth band among five rate rows), 070_2007 (2007 rules: four rate rows) and 070Ny
// (the variant before them: five rate rows, the old-age pension band at a rate of its own), each with the company
// support and the extended company support of the first page.

#include "closing/appendices/employer/companysupport.h"

inline constexpr int kBlk070NyType = 99;
inline constexpr int kBlk070_2007Type = 103;
inline constexpr int kBlk070_2008Type = 105;

class CBlk070_2008Variabler : public CCompanySupportPage {
 public:
  explicit CBlk070_2008Variabler(CBlkData2Multi* owner);
};

class CBlk070_2008 : public CCompanySupportForm {
  DECLARE_DYNCREATE(CBlk070_2008)

 public:
  CBlk070_2008();
  std::unique_ptr<CBlkVariabler> CreatePage() override;
};

class CBlk070_2007Variabler : public CCompanySupportPage {
 public:
  explicit CBlk070_2007Variabler(CBlkData2Multi* owner);
};

class CBlk070_2007 : public CCompanySupportForm {
  DECLARE_DYNCREATE(CBlk070_2007)

 public:
  CBlk070_2007();
  std::unique_ptr<CBlkVariabler> CreatePage() override;
};

class CBlk070NyVariabler : public CCompanySupportPage {
 public:
  explicit CBlk070NyVariabler(CBlkData2Multi* owner);
};

class CBlk070Ny : public CCompanySupportForm {
  DECLARE_DYNCREATE(CBlk070Ny)

 public:
  CBlk070Ny();
  std::unique_ptr<CBlkVariabler> CreatePage() override;
  // Older closing files get the extended support's settings before the form is calculated.
  void AfterLoad(int arg) override;
};
