#pragma once
// CBlk062: the booked income that is not taxable, by line of the tax-return supplement (codes 656, 657 and 604),
// with a specification of the other income under 604 whose non-taxable parts add up to its line. "> Föreslå "
// takes the lines from the accounts' field codes; every calculation sends minus "SUMMA" to the tax computation 065.
// One per closing; no appendix total, no proposal.

#include <map>

#include "closing/forms/kit/blkdata2.h"

class CBlk065;

inline constexpr int kTaxLineRows = 28;  // rows of the specification of 062 and 063

class CBlk062 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk062)

 public:
  enum Field : int {
    kProposeButton = 10108,
    kTaxComputationButton = 10111,
    kFirstNote = 10109,
    kFirstAmount = 10110,
    kSettlementGains = 10113,  // 656
    kShareholderContributions = 10116,  // 657
    kOtherIncome = 10119,  // 604
    kSpecifiedIncome = 10121,  // 604, from the specification
    kTotal = 10122,
    kRowType = 11000,
    kRowBooked = 11100,
    kRowNonTaxable = 11200,
    kSpecificationTotal = 11300,
  };

  CBlk062();

  int OnButton(int fieldId) override;
  void OnFieldFocus(int /*fieldId*/) override {}
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

  // Minus "SUMMA", in whole kronor, into 12000 of the 065; with recalculate 065 fetches its taxable result again.
  void SendToTaxComputation065(CBlk065& form, bool recalculate);
  // The same into the closing's 065, when it holds one.
  void SendToTaxComputation065(bool recalculate);

  CBlkNum2E& Amount(int fieldId) { return amounts_[fieldId]; }

 private:
  std::map<int, CBlkNum2E> amounts_;
  std::map<int, CBlkString> texts_;
  std::map<int, CBlkNum0E> buttons_;
};

// The proposal of 062 and 063: the balance after closing transactions summed over the accounts of the field code.
CNum2 SumOfFieldCode(int code);
// "> Skatteberäkning " of 062 and 063: the closing's 065, when it holds one.
void OpenTaxComputation065();
