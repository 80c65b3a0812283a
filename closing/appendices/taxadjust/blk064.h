#pragma once
// CBlk064 and CBlk064HB: the other tax adjustments of a limited company (lines of INK2S) and of a trading
// partnership (lines of INK4S). Each row holds a note and an amount that enters "SUMMA" with the row's sign;
// "> Föreslå" fills the rows that have a field code from the ledger. Every calculation passes "SUMMA" on to the
// tax computations 065 and 074 and to every 060, and has every 015 calculate itself. At most one of each per
// closing; the closing check reports the one that does not fit the company type. No appendix total, no proposal.

#include <map>
#include <span>

#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/kit/blkdata2.h"

class CBlk065;

// One row: its note and amount fields, the sign it enters "SUMMA" with, and what "> Föreslå" writes: the ledger
// sum of the field code, turned when negate is set; code 0 is not filled.
struct COtherAdjustmentRow {
  int note;
  int amount;
  int sign;
  int code;
  bool negate;
};

class COtherAdjustmentsForm : public CBlkData2, public ITaxComputationSource {
  DECLARE_DYNAMIC(COtherAdjustmentsForm)

 public:
  enum Field : int { kProposeButton = 10146, kTaxComputationButton = 10194, kTotal = 10193 };

  int OnButton(int fieldId) override;
  void OnFieldFocus(int /*fieldId*/) override {}
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }

  // "SUMMA" in whole kronor into 12002 of the 074; with recalculate, 074 fetches its taxable result again.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  // The same into 12002 of the 065.
  void SendToTaxComputation065(CBlk065& form, bool recalculate);
  void SendToTaxComputation065(bool recalculate);
  // "SUMMA" into 10013 of every 060, each calculated with (10013, 0) when asked.
  void SendToAllForms060(bool recalculate);
  // Every 015 calculates itself with (-1, -1) and so takes "SUMMA" again.
  void RecalculateForms015();

  CBlkNum2E& Amount(int fieldId) { return amounts_[fieldId]; }
  CBlkString& Text(int fieldId) { return texts_[fieldId]; }

 protected:
  explicit COtherAdjustmentsForm(std::span<const COtherAdjustmentRow> rows);
  // The rows' amounts and notes emptied, and "SUMMA".
  void ClearRows();

 private:
  std::span<const COtherAdjustmentRow> rows_;
  std::map<int, CBlkNum2E> amounts_;
  std::map<int, CBlkString> texts_;
  CBlkNum0E proposeButton_, taxComputationButton_;
};

class CBlk064 : public COtherAdjustmentsForm {
  DECLARE_DYNCREATE(CBlk064)

 public:
  enum Field : int {
    kBookedGain = 10148,
    kFreePlusLabel = 10300,
    kFreePlusNote = 10301,
    kFreePlusAmount = 10302,
    kFreePlusCode = 10303,
    kFreeMinusLabel = 10310,
    kFreeMinusNote = 10311,
    kFreeMinusAmount = 10312,
    kFreeMinusCode = 10313,
    kOldLossCarryForward = 10190,
  };

  CBlk064();
  // The free rows keep their labels and notes for the next year; the old loss stays.
  void ClearValues() override;
};

class CBlk064HB : public COtherAdjustmentsForm {
  DECLARE_DYNCREATE(CBlk064HB)

 public:
  // Amounts of older files, folded into the current rows on loading.
  enum Field : int { kOldGain = 10148, kOldIncome = 10178, kOldCosts = 10180, kOtherIncome = 10182, kOtherCosts = 10184 };

  CBlk064HB();
  void UpgradeOldData() override;
  void ClearValues() override;
};
