#pragma once
// CBlk073: the booked costs that are not deductible, by field code of the tax return (7653 and 7652). Like 072 it
// rebuilds its upper table from the chart at every calculation, here over as many pages as the accounts need: a
// full page carries its sum to the next under "TRANSPORTSUMMA", and the last page's "SUMMA" is the total. The
// first page's lower table specifies other costs by hand, with the VAT on their non-deductible parts; its sum is
// added to 7653. The total goes to the tax computation 074, to every 015 and to every 060; the tax-return transfer
// asks for the amount of each code. One per closing; the user adds no pages; no appendix total, no proposal.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/appendices/taxadjust/blk072.h"
#include "closing/appendices/taxadjust/fieldcoderows.h"
#include "closing/forms/kit/blkdata2multi.h"

class CBlk073Variabler : public CBlkVariabler {
 public:
  using CBlkVariabler::CBlkVariabler;
  void BindFields(int page) override;
  // The lower table emptied, then the page calculated as after a change of a rate.
  void ClearHeader(int page) override;
  void ClearPage(int /*page*/) override {}
  // Heads, the lower table's sums and the VAT of its rows; a later page's lower table is closed.
  void CalculatePage(int fieldId, int page);

  CFieldCodeRows rows;
  CBlkString heads[5];  // 1790, 1800, 1770, 1810, 1820
  CBlkString pageLabel;  // 1760
  CBlkString specificationHeading;
  CBlkNum2E total;
  CBlkNum0E taxComputationButton;
  CBlkString manualType[kManualRows];
  CBlkNum2E manualBooked[kManualRows], manualPart[kManualRows], vatRate[kManualRows], vatBase[kManualRows],
      vat[kManualRows];
  CBlkNum2E partTotal;  // 1560
  CBlkNum2E vatTotal;  // 1550
};

class CBlk073 : public CBlkData2Multi, public CFieldCodeForm {
  DECLARE_DYNCREATE(CBlk073)

 public:
  enum Field : int {
    kPartTotal = 1560,
    kVatRate = 1600,
    kVatBase = 1650,
    kVat = 1700,
    kVatTotal = 1550,
  };

  CBlk073();

  void SetOwner(CBlkCollection* owner, int index) override;
  int OnButton(int fieldId) override;
  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  int LoadExtra(CPCacheFile& file) override;
  // The pages follow the content: a stored page count is not restored.
  void SetPageCount(int /*count*/) override {}
  void OnPagesChanged(bool /*flag*/) override {}
  void Calculate(int group, int fieldId) override;
  void Hook103() override { RefreshFieldCodeRows(); }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  bool UsesAccountField() override { return false; }
  bool CanChangePages() override { return false; }
  const int* GetPageTemplate() override;
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk073Variabler>(this); }

  // 7653 with its accounts' balances and the manual total, and 7652, both with the ledger's sign.
  std::vector<CFieldCodeBalance> GetFieldCodeBalances() override;
  // The total in whole kronor into 2070 of the 015, 10011 of the 060, 12001 of the 074.
  void SendToForm015(CBlk015& form, bool recalculate) override;
  void SendToForm060(CBlk060& form, bool recalculate) override;
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void RefreshFieldCodeRows();

  CBlk073Variabler& Page(int n) const { return static_cast<CBlk073Variabler&>(*GetPage(n)); }
  // The last page's "SUMMA".
  CNum2 FormTotal();
  // The first page's non-deductible parts and, when there is any, their VAT.
  CNum2 ManualTotal();

 private:
  bool FillFieldCodeRows(bool withAccounts);
  // A new page after the last, its first row carrying the full page's sum; false at the last page a form can have.
  bool StartNewPage(int& row);
  void LinkFieldCodeAccounts();

  std::vector<int32_t> rowTables_;
};
