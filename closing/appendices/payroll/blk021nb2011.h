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
#include "closing/appendices/socialfees/forapages.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/kit/blkdata2.h"

class CBlk021NB_2011 : public CBlkData2, public ITaxComputationSource {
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

  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  int OnButton(int fieldId) override;
  void OnFieldFocus(int fieldId) override;
  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void SetAppendixNumber(const char* text) override;
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override;
  void UpgradeOldData() override;
  void UpdateStatusText() override;
  void ClearValues() override;

  // ITaxComputationSource: the expected liability 1390 as the year's payroll tax.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void PushPayrollTaxToForm074(bool recalculate);
  // For the transfer file: base A with its code by its sign and the company type.
  void GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts);

  void UpdatePeriodsAndRates();
  void ClearPeriodsAndRates();
  void UpdateYearFraction();
  void RefreshFromFiscalYear();
  void TakePreviousDeclarationItem();
  void UpdateLiabilityAccountRows();
  void TakeForaValues();
  void UpdatePageHeaders();

 private:
  void BindFields();
  void CheckAccounts(int group, int fieldId);
  void CalculatePremiums();
  void CalculateItp();
  void CalculateBases();
  // base × percentage × 0.01 in double precision, cut to whole kronor.
  CNum0 Premium(int baseId, const CNum& percent);
  bool TakeFrom125();
  bool TakeFrom118();

  CNbFields fields_;
  CBlkBoolF paidAtFiling_;
  CPageHeaderCopy page2Header_, page3Header_;
};
