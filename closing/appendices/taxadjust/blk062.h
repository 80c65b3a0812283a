#pragma once
// Forms 062 and 063: the booked income that is not taxable and the booked costs that are not deductible, by line
// of the tax-return supplement, each line with a note and an amount, and a specification of 28 rows under the
// last line. "> Föreslå " takes the lines from the accounts' field codes; every calculation sends the form's
// figures to the tax computation 065. One of each per closing; no appendix total, no proposal.

#include <map>

#include "closing/forms/kit/blkdata2.h"

class CBlk065;

inline constexpr int kTaxLineRows = 28;  // rows of the specification of 062 and 063

// What 062 and 063 share: their fields by id, the two push buttons and the way to 065.
class CTaxLinesForm : public CBlkData2 {
  DECLARE_DYNAMIC(CTaxLinesForm)

 public:
  // "> Föreslå " and "> Skatteberäkning ", then a calculation; nothing when the closing may not be changed.
  int OnButton(int fieldId) override;
  void OnFieldFocus(int /*fieldId*/) override {}
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  bool UsesAccountField() override { return false; }

  // The form's figures, in whole kronor, into the 065; with recalculate 065 fetches its taxable result again.
  virtual void SendToTaxComputation065(CBlk065& form, bool recalculate) = 0;
  // The same into the closing's 065, when it holds one.
  void SendToTaxComputation065(bool recalculate);

  CBlkNum2E& Amount(int fieldId) { return amounts_[fieldId]; }

 protected:
  CTaxLinesForm(int formType, int proposeButton, int taxComputationButton);
  // The lines' amounts from the accounts' field codes.
  virtual void Propose() = 0;
  void BindAmount(int fieldId) { amounts_[fieldId].Bind(this, fieldId, 0, kBlkNum2, 0); }
  void BindText(int fieldId) { texts_[fieldId].Bind(this, fieldId, 0, kBlkText, 50); }
  void BindButton(int fieldId) { buttons_[fieldId].Bind(this, fieldId, 0, kBlkNum0, 0); }
  CBlkString& Text(int fieldId) { return texts_[fieldId]; }

 private:
  int proposeButton_, taxComputationButton_;
  std::map<int, CBlkNum2E> amounts_;
  std::map<int, CBlkString> texts_;
  std::map<int, CBlkNum0E> buttons_;
};

// Form 062: the lines of codes 656, 657 and 604, the specification of other income under 604 whose non-taxable
// parts make its last line; minus "SUMMA" goes to 065.
class CBlk062 : public CTaxLinesForm {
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

  void Calculate(int group, int fieldId) override;
  void ClearValues() override;
  // Minus "SUMMA" into 12000 of the 065.
  void SendToTaxComputation065(CBlk065& form, bool recalculate) override;
  using CTaxLinesForm::SendToTaxComputation065;

 protected:
  void Propose() override;
};

// The proposal of 062 and 063: the balance after closing transactions summed over the accounts of the field code.
CNum2 SumOfFieldCode(int code);
