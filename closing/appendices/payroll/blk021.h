#pragma once
// Form 021, "Särskild löneskatt" and "Avkastningsskatt": the special payroll tax on the year's pension costs and
// the yield tax on the opening pension provision, for a calendar or a broken fiscal year. Page 1 holds the AMF
// rows, the SPP premiums less TGL and risk premiums, the other pension commitments, the adjustment for the
// provision's yield and the tax base with its carry of a negative base; page 2 the yield tax. Rates come from the
// rate file by the year of each part; the form proposes both taxes against the ledger. When it is the closing's
// only payroll-tax form, its two taxes are the tax computation's (074).

#include <vector>

#include "closing/appendices/payroll/blk021split.h"
#include "closing/appendices/taxforms/blk074.h"

inline constexpr int kType021 = 34;

class CBlk021 : public CPayrollSplitForm, public ITaxComputationSource {
  DECLARE_DYNCREATE(CBlk021)

 public:
  CBlk021();

  const int* GetCollapsedBands(int printer) override;
  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  void OnFieldFocus(int fieldId) override;
  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void SetAppendixNumber(const char* text) override;
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  void ClearValues() override;
  // ITaxComputationSource: the year's payroll tax 1400; the yield tax 1450.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) override;

  void UpdateYearsAndRates() override;
  void UpdateYearFractions() override;
  void SetDefaultPeriodTexts() override;
  // The input fields of the first part open, or locked and emptied.
  void EnableFirstYearFields(bool enable);
  // Page 2's header block from the form's header.
  void UpdatePageHeaders();

 private:
  int SecondTglDeduction() const override { return 5030; }
  void UpdateYearFractionsFor(int /*fieldId*/) override { UpdateYearFractions(); }
  void WriteYieldDays() override;
  int DefaultSecondPartDays(int closingYear) const override;
  void OnPartsRefreshed() override { EnableFirstYearFields(FirstPartHasDays()); }
  // In a locked closing: the empty rates the rate file lacks remembered as missing, the fields left as they are.
  void KeepLockedRates();
  // Form 021 keeps a value of the rate file as shown in a locked closing.
  static bool ClosingLocked();
};
