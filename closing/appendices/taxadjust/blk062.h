#pragma once
// Forms 062 and 063: the booked income that is not taxable and the booked costs that are not deductible, by line
// of the tax-return supplement, each line with a note and an amount, and a specification of 28 rows under the
// last line. "> Föreslå " takes the lines from the accounts' field codes; every calculation sends the form's
// figures to the tax computation 065. One of each per closing; no appendix total, no proposal.

#include <map>
#include <span>

#include "closing/forms/kit/blkdata2.h"

class CBlk065;

inline constexpr int kTaxLineRows = 28;  // rows of the specification of 062 and 063

// What 062 and 063 share: the lines with a note and an amount each, summed in "SUMMA"; the specification under the
// last line, whose rows start with a type text and a booked amount; the two push buttons and the way to 065.
class CTaxLinesForm : public CBlkData2 {
  DECLARE_DYNAMIC(CTaxLinesForm)

 public:
  // The specification's rows: the type and the booked amount, for information; the form's own columns follow.
  enum SpecificationField : int { kRowType = 11000, kRowBooked = 11100 };

  // "> Föreslå " and "> Skatteberäkning ", then a calculation; nothing when the closing may not be changed.
  int OnButton(int fieldId) override;
  void OnFieldFocus(int /*fieldId*/) override {}
  // The specification, then "SUMMA" of the lines; the figures go to 065.
  void Calculate(int group, int fieldId) override;
  // The specification's amounts, the notes, the lines and "SUMMA" emptied; the row types stay.
  void ClearValues() override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  bool UsesAccountField() override { return false; }

  // The form's figures, in whole kronor, into the 065; with recalculate 065 fetches its taxable result again.
  virtual void SendToTaxComputation065(CBlk065& form, bool recalculate) = 0;

  CBlkNum2E& Amount(int fieldId) { return amounts_[fieldId]; }

 protected:
  // Where a form's fields stand: its buttons, the notes and amounts of its lines, "SUMMA", the columns of a
  // specification row after the booked amount, and the specification's sums.
  struct CLayout {
    int formType, proposeButton, taxComputationButton;
    std::span<const int> buttons, notes, lineAmounts;
    int total;
    std::span<const int> rowColumns, specificationTotals;
  };
  explicit CTaxLinesForm(const CLayout& layout);
  // The lines' amounts from the accounts' field codes.
  virtual void Propose() = 0;
  // The specification's figures and what it carries to the lines.
  virtual void CalculateSpecification() = 0;
  CBlkString& Text(int fieldId) { return texts_[fieldId]; }

 private:
  void BindAmount(int fieldId) { amounts_[fieldId].Bind(this, fieldId, 0, kBlkNum2, 0); }
  // The figures into the closing's 065, when it holds one.
  void SendToClosingTaxComputation065(bool recalculate);

  CLayout layout_;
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
    kRowNonTaxable = 11200,
    kSpecificationTotal = 11300,
  };

  CBlk062();

  // Emptied, then calculated: the first line stays empty and 065 takes the empty form.
  void ClearValues() override;
  // Minus "SUMMA" into 12000 of the 065.
  void SendToTaxComputation065(CBlk065& form, bool recalculate) override;

 protected:
  void Propose() override;
  // The first line is kept empty; the specification's non-taxable parts make the last line.
  void CalculateSpecification() override;
};

// The proposal of 062 and 063: the balance after closing transactions summed over the accounts of the field code.
CNum2 SumOfFieldCode(int code);
