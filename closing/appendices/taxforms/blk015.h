#pragma once
// CBlk015: the tax cost against the tax paid. The tax of the previous assessment against what was paid; the
// booked result of the year ("B!3000..8899" of the ledger, negated) turned into the taxable result by the tax
// adjustments, which come from forms 072, 073, 064 or 064HB and 110 and from up to six accounts of the ledger; the
// loss carried forward, shared with every 060 and 074 (losscarryforward.h); the year's tax at the corporate rate;
// the preliminary tax paid; and the remaining tax liability or receivable, the appendix total that the ledger's
// header account is compared with. All amounts are whole kronor, the rate two decimals.

#include <array>

#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/forms/kit/blkdata2.h"

class CBlk015;

// What forms 072 and 073 offer form 015: their total written into its field (CBlk015::TakeAdjustmentTotal), and,
// asked to, 015 calculated with that field. 015 asks the first form of each type that is linked to a parent.
class IForm015Sender {
 public:
  virtual ~IForm015Sender() = default;
  virtual void SendToForm015(CBlk015& form, bool recalculate) = 0;
};

class CBlk015 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk015)

 public:
  enum Field : int {
    kAssessmentYear = 1000,
    kAssessedTax = 1010,
    kTaxPaid = 1020,
    kAssessmentBalance = 1030,
    kSecondAssessmentYear = 1040,
    kBookedResult = 1050,
    kNonTaxableIncome = 2000,  // from 072
    kNonDeductibleCosts = 2070,  // from 073
    kStandardIncome = 2139,  // from 110
    kOtherAdjustments = 2140,  // from 064HB or 064
    kLossCarryForward = 2141,
    kFreeLineText = 2150,
    kFreeLineAmount = 2160,
    kTaxableResult = 2170,
    kTaxRate = 1510,
    kTaxBase = 1520,
    kYearsTax = 1530,
    kPrepaidAccount = 1461,
    kPrepaidName = 1462,
    kPrepaidAmount = 1463,
    kPrepaidTotal = 1540,
    kOtherText1 = 1550,
    kOther1 = 1555,
    kOtherText2 = 1561,
    kOther2 = 1565,
    kTotal = 1560,
    // The "Gå till" buttons beside the taken amounts.
    kGoTo072 = 1060,
    kGoTo073 = 2075,
    kGoTo110 = 3500,
    kGoTo064 = 2076,
  };

  CBlk015();

  void Calculate(int group, int fieldId) override;
  void UpdateHeader() override;
  void FetchExternalValues() override;
  void OnChildChanged(int childType, int childIndex, int arg) override;
  // A deleted adjustment form leaves the taxable result at once.
  void OnOtherFormChanged(int type, int index) override;
  int OnButton(int fieldId) override;
  void OnFieldFocus(int fieldId) override;
  CNum2 GetTotal(int32_t account) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void ClearValues() override;

  // 1050 from the ledger, then the form calculated; the new booked result.
  CNum2 RefreshBookedResult();
  // The amounts of the adjustment forms; with notify, each sender calculates this form with its field.
  void FetchTaxAdjustmentTotals(bool notify);
  CNum0 GetLossCarryForward() const { return loss_; }
  // A sender's total into 2000 or 2070, rounded to whole kronor; with recalculate, Calculate(field, 0).
  void TakeAdjustmentTotal(int fieldId, const CNum& total, bool recalculate);

 private:
  struct CAccountRow {
    int accountId;
    CBlkLongE account;
    CBlkString name;
    CBlkNum0E amount;
  };
  bool IsRowAccount(int fieldId) const;
  CAccountRow* RowOf(int accountId);
  void FillRow(CAccountRow& row);
  void TakeFromSender(int type, CBlkNum0E& field, bool notify);
  void ComputeChain(int fieldId);

  CBlkIntE assessmentYear_, secondAssessmentYear_;
  CBlkNum0E assessedTax_, taxPaid_, assessmentBalance_, bookedResult_;
  CBlkString incomeNumber_, costsNumber_, standardIncomeNumber_, adjustmentsNumber_;
  CBlkNum0E nonTaxableIncome_, nonDeductibleCosts_, standardIncome_, otherAdjustments_, loss_;
  // 3101 to 3103 under the non-taxable income (negated), 3104 to 3106 under the non-deductible costs, 1461 the
  // first row of the preliminary tax.
  std::array<CAccountRow, 7> rows_{{{3101, {}, {}, {}},
                                    {3102, {}, {}, {}},
                                    {3103, {}, {}, {}},
                                    {3104, {}, {}, {}},
                                    {3105, {}, {}, {}},
                                    {3106, {}, {}, {}},
                                    {kPrepaidAccount, {}, {}, {}}}};
  CBlkString freeLineText_;
  CBlkNum0E freeLineAmount_, taxableResult_;
  CBlkNum2E taxRate_;
  CBlkNum0E taxBase_, yearsTax_;
  std::array<CBlkNum0E, 9> products_;  // 1471, 1473, 1475, 1481, ... 1495
  CBlkNum0E prepaidTotal_;
  CBlkString otherText1_, otherText2_;
  CBlkNum0E other1_, other2_, total_;
  std::array<CBlkNum0E, 5> buttons_;  // registered, never computed
};
