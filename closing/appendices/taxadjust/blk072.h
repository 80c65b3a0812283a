#pragma once
// CBlk072: the booked income that is not taxable, by field code of the tax return (7752, 7753 and 7754 on INK2,
// 7752 and 7754 on INK4). Every calculation rebuilds the upper table from the chart: a row per code with its
// accounts' summed balance, then a row per account; the three rows of the lower table specify other income by
// hand, and their sum is added to 7754. "SUMMA" goes to the tax computation 074, to every 015 and to every 060;
// the tax-return transfer asks for the amount of each code. One per closing; no appendix total, no proposal.

#include <cstdint>
#include <span>
#include <vector>

#include "closing/appendices/taxadjust/fieldcoderows.h"
#include "closing/appendices/taxforms/blk015.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/kit/blkdata2.h"

class CBlk060;

// A field code of the tax return with its amount, as the transfer file takes them.
struct CFieldCodeBalance {
  CString code;
  CNum2 amount;
};

inline constexpr int kManualRows = 3;

// What 072 and 073 share: "SUMMA", the push button to the tax computation and the lower table's columns typed by
// hand; the amounts of the tax return's field codes for the transfer; "SUMMA" sent on to the tax forms.
class CFieldCodeForm : public IForm015Sender, public ITaxComputationSource {
 public:
  enum SharedField : int {
    kTotal = 1300,
    kTaxComputationButton = 1750,
    kManualType = 1400,
    kManualBooked = 1450,
    kManualPart = 1500,
  };

  // The codes of the company's tax return and their amounts, as the transfer file takes them.
  virtual std::vector<CFieldCodeBalance> GetFieldCodeBalances() = 0;
  virtual void SendToForm060(CBlk060& form, bool recalculate) = 0;

 protected:
  // Every form of the type takes "SUMMA": every 015 of the closing, every 060; the 074 when there is one.
  void SendTotal(bool recalculate);
};

class CBlk072 : public CBlkData2, public CFieldCodeForm {
  DECLARE_DYNCREATE(CBlk072)

 public:
  enum Field : int { kManualTotal = 1550 };

  CBlk072();

  void SetOwner(CBlkCollection* owner, int index) override;
  int OnButton(int fieldId) override;
  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int group, int fieldId) override;
  void Hook103() override { RefreshFieldCodeRows(); }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

  // The codes of the company's tax return and minus their accounts' balances, 7754 with the lower table's sum.
  std::vector<CFieldCodeBalance> GetFieldCodeBalances() override;
  // "SUMMA" in whole kronor into 2000 of the 015; with recalculate, 015 calculates with (2000, 0).
  void SendToForm015(CBlk015& form, bool recalculate) override;
  // "SUMMA" in whole kronor into 10009 of the 060; with recalculate, 060 calculates with (10009, 0).
  void SendToForm060(CBlk060& form, bool recalculate) override;
  // Minus "SUMMA" in whole kronor into 12000 of the 074; with recalculate, 074 fetches its taxable result again.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  // The upper table rebuilt, the accounts linked, "SUMMA" computed and sent on without recalculation.
  void RefreshFieldCodeRows();

  CFieldCodeRows& Rows() { return rows_; }
  CBlkNum2E& Total() { return total_; }

 private:
  bool FillFieldCodeRows(bool withAccounts);
  void LinkFieldCodeAccounts();

  CFieldCodeRows rows_;
  CBlkString heads_[5];  // 1760, 1800, 1770, 1810, 1820
  CBlkString specificationHeading_;
  CBlkNum2E total_;
  CBlkNum0E taxComputationButton_;
  CBlkString manualType_[kManualRows];
  CBlkNum2E manualBooked_[kManualRows], manualPart_[kManualRows];
  CBlkNum2E manualTotal_;
};

// The field codes that a tax return form of the company lists, with their row texts.
struct CFieldCodeLine {
  int32_t code;
  const char* text;
};
