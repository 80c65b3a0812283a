#pragma once
// CBlkMomsArsvis: form 128, the basis of the annual VAT return of a company that reports its VAT once a year.
// Every box from 05 to 48 is typed; the form sums the output VAT of sections B and D, takes over the input VAT
// and computes box 49, the VAT to pay (positive) or to get back (negative). Box 49 goes to the tax computation
// 074 and is what the ledger balance of the header's VAT account is compared with: the account holds minus box
// 49 in the ledger's sign, a liability on the credit side and a claim on the debit side.

#include <array>

#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/kit/blkdata2.h"

class CBlkMomsArsvis : public CBlkData2, public ITaxComputationSource {
  DECLARE_DYNCREATE(CBlkMomsArsvis)

 public:
  enum Field : int {
    kPeriod = 1000,
    kOutputOnSales = 1080,
    kOutputOnSalesVat = 1090,
    kOutputOnPurchases = 1180,
    kOutputOnPurchasesVat = 1190,
    kInputVat = 1280,
    kInputVatColumn = 1290,
    kBox49 = 1300,
  };
  // The typed boxes 05 to 48 in id order.
  static constexpr std::array<int, 23> kEnteredIds = {1010, 1020, 1030, 1050, 1060, 1070, 1100, 1110,
                                                      1120, 1130, 1140, 1150, 1160, 1170, 1200, 1210,
                                                      1220, 1230, 1240, 1250, 1260, 1270, 1280};

  CBlkMomsArsvis();

  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return true; }
  // The typed boxes empty for the new year; status and footer start anew as for every appendix.
  void ClearValues() override;
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;

  // Box 49 into 074's field 5052 (when the closing holds a 074); with recalculate 074 computes again.
  void PushToTaxComputation(bool recalculate);
  CBlkNum0E& Box(int fieldId);

 private:
  std::array<CBlkNum0E, 6> computed_;
  CBlkString period_;
  std::array<CBlkNum0E, 23> entered_;
};
