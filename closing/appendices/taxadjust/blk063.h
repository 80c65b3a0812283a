#pragma once
// CBlk063: the booked costs that are not deductible, by line of the tax-return supplement (codes 607, 608 and
// 609), with a specification of the other costs under 609: their non-deductible parts and the VAT on those parts,
// a rate on a base per row. Every calculation sends "SUMMA" and the Swedish taxes (607) to the tax computation 065.

#include "closing/appendices/taxadjust/blk062.h"

class CBlk063 : public CTaxLinesForm {
  DECLARE_DYNCREATE(CBlk063)

 public:
  enum Field : int {
    kProposeButton = 12000,
    kTaxComputationButton = 12001,
    kSwedishTaxes = 10129,  // 607
    kRepresentation = 10131,  // 608
    kOtherCosts = 10133,  // 609
    kSpecifiedCosts = 10135,  // 609, from the specification
    kTotal = 10136,
    kRowNonDeductible = 11200,
    kRowVatRate = 11400,
    kRowVatBase = 11500,
    kRowVat = 11600,
    kNonDeductibleTotal = 11700,
    kVatTotal = 11710,
  };

  // Emptying it calculates nothing: 065 keeps the figures last sent until the next calculation.
  CBlk063();

  // "SUMMA" into 12001 and minus the Swedish taxes into 13000 of the 065.
  void SendToTaxComputation065(CBlk065& form, bool recalculate) override;

 protected:
  void Propose() override;
  // The VAT of each row, the sums of the non-deductible parts and of their VAT, together the last line.
  void CalculateSpecification() override;
};

// The non-deductible VAT of a row: base × rate / 100, rounded half away from zero to öre; empty without both.
CNum2 NonDeductibleVat(const CNum& rate, const CNum& base);
