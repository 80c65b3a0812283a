#pragma once
// Forms 112 (pledged assets) and 113 (contingent liabilities): one list design of 36 rows, each a party with its
// description, a sub-appendix reference and four amount columns, totalled under "SUMMA". The two differ only in
// their type, layout page and labels. Neither has an account link nor hands a total on.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk112Type = 104;
inline constexpr int kBlk113Type = 106;
inline constexpr int kPledgeRows = 36;

class CPledgeListForm : public CBlkData2 {
  DECLARE_DYNAMIC(CPledgeListForm)

 public:
  enum : int {
    kParty = 1000,
    kSubAppendix = 1100,
    kFirstAmount = 1200,  // columns at 1200, 1300, 1400 and 1500 + row
    kFirstTotal = 2200,   // totals at 2200, 2300, 2400 and 2500
  };

  explicit CPledgeListForm(int formType);

  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& /*findings*/) override {}
  bool UsesAccountField() override { return false; }
  // A new year keeps the parties and their descriptions and empties the rest; the form's status and the
  // prepared-by stamp are renewed as on every form, so that last year's finished mark does not carry over.
  void ClearValues() override;

 private:
  std::array<CBlkString, kPledgeRows> parties_;
  std::array<CBlkString, kPledgeRows> subAppendices_;
  std::array<std::array<CBlkNum2E, kPledgeRows>, 4> amounts_;
  std::array<CBlkNum2E, 4> totals_;
};

class CBlk112 : public CPledgeListForm {
  DECLARE_DYNCREATE(CBlk112)

 public:
  CBlk112() : CPledgeListForm(kBlk112Type) {}
};

class CBlk113 : public CPledgeListForm {
  DECLARE_DYNCREATE(CBlk113)

 public:
  CBlk113() : CPledgeListForm(kBlk113Type) {}
};
