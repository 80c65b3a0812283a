#pragma once
// What the Fora forms share, of 2010 (116, 118) and of 2011 (124, 125): the account fields that show their account
// in the tracker and are checked against the chart, the period texts or rates and the page headers that follow the
// header and the appendix number; and, for those of 2011, last year's declaration item from the form of 2010 of
// the same kind of fiscal year.

#include <array>
#include <span>
#include <vector>

#include "closing/forms/kit/blkdata2.h"

class CForaForm : public CBlkData2 {
  DECLARE_DYNAMIC(CForaForm)

 public:
  // A new fiscal year writes the period texts anew, else the rates are refreshed; the page headers follow.
  void UpdateHeader() override;
  void OnFieldFocus(int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void SetAppendixNumber(const char* text) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }

  virtual void UpdatePeriodTexts() = 0;
  virtual void RefreshRates() = 0;
  virtual void UpdatePageHeaders() = 0;

 protected:
  virtual std::vector<int> AccountIds() const = 0;
  // The account fields that hold an account, checked against the chart.
  void CheckAccountFields();
};

class CForaForm2011 : public CForaForm {
  DECLARE_DYNAMIC(CForaForm2011)

 public:
  void FetchExternalValues() override;
  // Last year's declaration item from the one form of 2010 of the closing: what it set aside when a new year
  // cleared it, while that lives (it is not stored), else its declaration item.
  void FetchPreviousDeclarationItem();

 protected:
  // A premium row: wage sum × rate = premium.
  struct CRow {
    CBlkNum0E wage, premium;
    CBlkNum4E rate;
  };
  struct CAccountRow {
    CBlkLongE debit, credit;
  };

  // The form's account fields, and the type of the form of 2010 that last year's declaration item comes from.
  CForaForm2011(std::span<const int> accountIds, int previousFormType);
  std::vector<int> AccountIds() const override { return {accountIds_.begin(), accountIds_.end()}; }

  // The accrual's premiums into its fields: with the premiums paid at filing, the pensions count as insurances.
  void TakeAccrual(const CNum0& insurances, const CNum0& pensions);
  // "Totalt", this year's declaration item and its change against last year's; with the accrual's premiums paid
  // at filing, the split amounts are left empty.
  void TakeTotals(const CNum0& declarationItem);
  // The proposal of the settlement's accounts: each liability brings its credit account, each receivable its debit
  // account, to the form's amount.
  int ProposeSettlement(std::vector<CKontoBelopp>& lines, const std::array<CAccountRow, 4>& accounts,
                        const CNum0& insurance, const CNum0& pension, const CNum0& insuranceReceivable,
                        const CNum0& pensionReceivable);

  CBlkBoolF accrualPaidAtFiling_;
  CBlkNum0E accrued_, accruedInsurances_, accruedPensions_, insuranceAccrual_, pensionAccrual_;
  CBlkNum0E totalInsurances_, totalPensions_, total_, declarationItem_, previousDeclarationItem_;
  CBlkNum0E declarationIncrease_, declarationDecrease_;

 private:
  std::span<const int> accountIds_;
  int previousFormType_;
};
