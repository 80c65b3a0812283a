#pragma once
// The Fora forms of 2010: the annual settlement of the premiums with Fora (insurances, agreed fees and the SAF-LO
// pension of workers) and the standard accrual on accrued wages at the closing date, split into an insurance part
// and a pension part, the pension part being the year's declaration item on which special payroll tax is due.
// "116" serves a calendar fiscal year with one settlement at the rates of its year; "118" a broken one with a
// settlement for each of the two calendar years it touches, the second up to the closing date, and the accrual at
// the second year's rates. Both propose the closing transactions of their four liabilities and receivables and
// keep the declaration item aside when a new year clears them, for the next year's forms.

#include <array>
#include <vector>

#include "closing/appendices/socialfees/foraform.h"
#include "closing/appendices/socialfees/forapages.h"

class CForaFeeForm : public CForaForm {
  DECLARE_DYNAMIC(CForaFeeForm)

 public:
  enum Field : int { kUpdateRates = 1640, kSecondYear = 2000 };

  int SetFieldText(int fieldId, const char* text, int flag) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void FetchExternalValues() override { UpdatePeriodTexts(); }
  void ClearValues() override;

  // The declaration item as it stood when the values were last cleared for a new year; never stored.
  const CNum0& KeptDeclarationItem() const { return keptDeclarationItem_; }
  // This year's declaration item ("Årets deklarationspost").
  const CNum& DeclarationItem() const { return accrual_.declarationItem; }

  void RefreshRates() override;
  void UpdatePeriodTexts() override;
  void EnableRateFields();
  void UpdatePageHeaders() override;

 protected:
  // One settlement for a calendar fiscal year, two for a broken one.
  CForaFeeForm(int formType, bool brokenYear);

 private:
  int SettlementCount() const { return brokenYear_ ? 2 : 1; }
  // Page 2 books on the accounts of page 1 (and 118's second year on those of the first).
  void CopyAccounts();
  std::vector<int> AccountIds() const override;

  bool brokenYear_;
  CBlkBoolF updateRates_;
  std::array<CForaSettlement, 2> settlements_;
  CForaAccrual accrual_;
  std::array<CPageHeaderCopy, 2> pageHeaders_;
  CNum0 keptDeclarationItem_;
};

class CBlkUpplupnaSocAvg_2010 : public CForaFeeForm {
  DECLARE_DYNCREATE(CBlkUpplupnaSocAvg_2010)

 public:
  CBlkUpplupnaSocAvg_2010();
};

class CBlkUpplupnaSocAvg_2010b : public CForaFeeForm {
  DECLARE_DYNCREATE(CBlkUpplupnaSocAvg_2010b)

 public:
  CBlkUpplupnaSocAvg_2010b();
};
