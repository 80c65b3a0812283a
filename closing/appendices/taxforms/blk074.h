#pragma once
// CBlk074: the tax computation ("Skatteberäkning"), once from the booked figures and twice as free simulations.
// The booked column comes from the ledger through balance expressions on base accounts and from the forms that
// hold the tax adjustments and the other taxes; the loss carried forward (3510, negated) is shared with every 015
// and 060 (losscarryforward.h). Under it the final tax of each column, less the preliminary tax paid, split over
// the payment dates. A closing holds at most one 074; it gives no appendix total and proposes nothing.
//
// What the other tax forms call:
// - a source form implements ITaxComputationSource; 074 asks it in CollectFormValues, and the form then writes
//   its figure with TakeFormValue (072 into 12000, 073 12001, 064 and 064HB 12002, 110 3503, 126 5022, 128 5052,
//   121 5042) or SetPayrollTax / SetYieldTax (117, 119, 122, 123) and, asked to recalculate, FetchLedgerValues
//   (072, 073, 064, 064HB and 110 with kTaxableResult, the others with kAll);
// - a form that changes on its own pushes the same way, or calls OnChildChanged(-1, -1, 0) (064, 064HB and 110 as
//   they go) to have 074 collect everything again.

#include <cstdint>
#include <map>
#include <memory>

#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/forms/kit/blkdata2.h"

class CBlk074;
class CKontoBuf;

class ITaxComputationSource {
 public:
  virtual ~ITaxComputationSource() = default;
  // The form's figure into its field of the tax computation; with recalculate, the computation fetches again.
  virtual void SendToTaxComputation(CBlk074& form, bool recalculate) = 0;
  // Forms 117 and 119: their yield tax, apart from their payroll tax.
  virtual void SendYieldTaxToTaxComputation(CBlk074& /*form*/, bool /*recalculate*/) {}
};

class CBlk074 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk074)

 public:
  static constexpr int kAll = -1;
  enum Field : int {
    kProposeButton = 1000,
    kResultBeforeTax = 10195,
    kNonTaxableIncome = 12000,  // from 072
    kNonDeductibleCosts = 12001,  // from 073
    kStandardIncome = 3503,  // from 110
    kOtherAdjustments = 12002,  // from 064 or 064HB
    kLossCarryForward = 3510,
    kTaxableResult = 10234,
    kBookedTax = 10237,  // the year's computed tax of the booked column, negative
    kTaxBooked = 10240,
    kYearsResult = 10243,
    kTaxRate = 12014,
    kTaxYear = 10256,
    kPropertyTax = 5022,  // from 126
    kPayrollTax = 5032,
    kYieldTax = 5042,
    kYearlyVat = 5052,  // from 128
  };

  CBlk074();
  ~CBlk074() override;

  void UpdateHeader() override;
  int OnButton(int fieldId) override;
  void OnFieldFocus(int /*fieldId*/) override {}
  void OnChildChanged(int childType, int childIndex, int arg) override;
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int group, int fieldId) override;
  void OnBalanceExpression(int32_t account, CNum2 balance) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void FetchExternalValues() override { RefreshForAccount(kAll); }
  void OnOtherFormChanged(int type, int index) override;
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

  // The entry points of the forms that feed the computation.
  // The special payroll tax of a form 117, 119, 122 or 123 into 5032, rounded to whole kronor; refused (false)
  // from a 117 unless it is the closing's one 117 and no 122 exists, from a 119 likewise beside 123.
  bool SetPayrollTax(int callerType, const CNum& amount, bool recalculate);
  // The yield tax of a form 117 or 119 into 5042; refused unless that form is the yield tax's source.
  bool SetYieldTax(int callerType, const CNum& amount, bool recalculate);
  // A source form's figure into its field, rounded half away from zero to whole kronor.
  void TakeFormValue(int fieldId, const CNum& amount);
  // The booked values from the ledger (kAll, or one field), the booked taxable result and tax, then Calculate.
  void FetchLedgerValues(int fieldId);
  // The sources' figures; with recalculate each source has the computation fetch again.
  void CollectFormValues(bool recalculate);
  // The account buffer loaded anew; every fetch whose intervals hold the base account (kAll: every fetch).
  void RefreshForAccount(int32_t baseAccount);

  CBlkNum0E& Amount(int fieldId);

 private:
  void CalculateSimulation(int column);
  void CalculateFinalTax();
  bool EvaluateNegated(const char* expression, int signFilter, CNum& out);
  CBlkData* PayrollTaxSource() const;
  CBlkData* YieldTaxSource(bool& viaYieldTax) const;
  bool ShowIfSingle(int type);
  void Propose();

  std::map<int, CBlkNum0E> amounts_;
  std::map<int, CBlkString> texts_;
  std::map<int, CBlkNum2E> buttons_;
  CBlkNum2E rate_;
  std::unique_ptr<CKontoBuf> accounts_;
  CBlkNum0E ledgerResult_;
  bool fullFetch_ = true;
};
