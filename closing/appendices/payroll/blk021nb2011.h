#pragma once
// CBlk021NB_2011 ("123", one a closing): the special payroll tax on pension costs for a broken fiscal year under
// the rules of 2011. Page 2 holds the workers' wage sums of each calendar part of the fiscal year at that year's
// rates and the standard computation on accrued wages and holiday pay; page 3 the ITP premiums net of the group
// life and risk premiums; page 1 sums the tax base, splits it between the income-tax return (A) and the year's
// declaration item (B), and carries the tax into the liability account's expected closing balance, which goes to
// the tax computation (074). "Föreslå" takes the wage sums from the broken-year accrued-fee form (125, or one
// 118); last year's declaration item comes from the 2010 form (119).

#include <cstdint>
#include <vector>

#include "closing/appendices/payroll/blk021nb2010split.h"

class CBlk021NB_2011 : public CNbPayrollForm {
  DECLARE_DYNCREATE(CBlk021NB_2011)

 public:
  enum Field : int {
    kProposeButton = 990,
    kTotalBase = 1230,
    kBaseA = 1240,
    kLastYearsNegativeBase = 1220,
    kPreviousDeclarationItem = 1340,
    kDeclarationItem = 1350,
    kMovement = 1375,
    kExpectedLiability = 1390,
    kPaidAtFiling = 3645,
  };

  CBlk021NB_2011();

  int OnButton(int fieldId) override;
  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void UpgradeOldData() override;
  void ClearValues() override;

  // ITaxComputationSource: the expected liability 1390 as the year's payroll tax.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void PushPayrollTaxToForm074(bool recalculate);
  // For the transfer file: base A with its code by its sign and the company type.
  void GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts);

  void ClearPeriodsAndRates() override;
  // The adjustment percentage 1170 of the provision deduction.
  void UpdateYearFractions() override;
  void TakePreviousDeclarationItem();
  void UpdateLiabilityAccountRows();
  void TakeForaValues();

 private:
  void WritePeriodsAndRates(const CNbYear& year) override;
  void PresetRates(const CNbYear& year) override;
  void BindFields();
  void CalculatePremiums();
  void CalculateItp();
  void CalculateBases();
  // base × percentage × 0.01 in double precision, cut to whole kronor.
  // base × percent, cut to whole kronor; no figure for a base whose rate (field rateId) the rate file lacked when it
  // was preset and the user has not typed.
  CNum0 Premium(int baseId, int rateId, const CNum& percent);

  bool TakeFrom125();
  bool TakeFrom118();

  CBlkBoolF paidAtFiling_;
};
