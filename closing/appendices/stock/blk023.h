#pragma once
// CBlk023: form 023, the item list of a stock: per row the item, its quantity and unit, the acquisition value per
// unit and in total, the fair value and the lower of the two. A later page's first row carries the previous page's
// three totals, so the last page's totals are the list's. The list is a sub-appendix of the stock valuation, which
// takes its heading, number and totals; it has no total of its own and proposes nothing.
// CBlk023Gml: the old single-page list without the lowest-value column.

#include <vector>

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk023Type = 36;
inline constexpr int kBlk023GmlType = 87;
// The stock valuations that list them, new and old.
inline constexpr int kBlk023Parent = 37;
inline constexpr int kBlk023GmlParent = 88;

inline constexpr int kBlk023Rows = 32;

enum Blk023Field : int32_t {
  kBlk023Basis = 1000,
  kBlk023Description = 1010,
  kBlk023Quantity = 1110,
  kBlk023Unit = 1210,
  kBlk023UnitValue = 1310,
  kBlk023Acquisition = 1410,
  kBlk023FairValue = 1510,
  kBlk023Lowest = 1700,
  kBlk023TotalLabel = 1600,
  kBlk023AcquisitionTotal = 1610,
  kBlk023FairTotal = 1620,
  kBlk023LowestTotal = 1630,
};

// What the stock valuation asks of a listed item list: its heading, its number and its three totals.
enum Blk023ParentField : int32_t {
  kBlk023InParentText = 1010,
  kBlk023InParentNumber = 1110,
  kBlk023InParentAcquisition = 1210,
  kBlk023InParentFair = 1310,
  kBlk023InParentLowest = 1350,
};

// The columns of one page's rows and totals; the old list leaves the lowest values unbound.
struct CStockRows {
  CBlkString basis;
  CBlkString description[kBlk023Rows];
  CBlkNum2E quantity[kBlk023Rows];
  CBlkString unit[kBlk023Rows];
  CBlkNum2E unitValue[kBlk023Rows];
  CBlkNum2E acquisition[kBlk023Rows];
  CBlkNum2E fairValue[kBlk023Rows];
  CBlkNum2E lowest[kBlk023Rows];
  CBlkNum2E acquisitionTotal, fairTotal, lowestTotal;

  // Registers the fields under the ids plus offset; the old list has no lowest values. The ids bound are noted.
  void Bind(CBlkData* form, int32_t offset, bool withLowest, std::vector<int32_t>& bound);
  // Quantity times value per unit, rounded half away from zero to two decimals; an empty factor counts as zero.
  void ComputeAcquisition(int row);
  // Every amount and the units and basis empty; the descriptions stay.
  void ClearAmounts();
  // The first row from `from` on with a fair value but no acquisition value; -1 when none.
  int FirstRowWithoutAcquisition(int from) const;
};

class CBlk023Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // Next year's list keeps its items: only the descriptions stay.
  void ClearHeader(int page) override;

  CStockRows rows;
  CBlkString label;
};

class CBlk023 : public CRowForm {
  DECLARE_DYNCREATE(CBlk023)

 public:
  CBlk023() : CRowForm(kBlk023Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk023Variabler>(this); }
  const int32_t* GetRowTables() override;
  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, kBlk023UnitValue); }
  // A new page shows its totals at once: every page is summed again and the carried rows follow.
  void OnPagesChanged(bool flag) override;
  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  void GetSubAppendixText(int askingType, int column, CString& text) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void SetAppendixNumber(const char* text) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void ClearValues() override;

  CBlk023Variabler& Page(int n) const { return PageAt<CBlk023Variabler>(n); }
  // The field id of the first empty acquisition value beside a fair value, over the pages; 0 when none.
  int FirstMissingAcquisition();

 private:
  void CalculatePage(int page, int startPage, int group, int fieldId);
  bool AnyMissingAcquisition() { return FirstMissingAcquisition() != 0; }
};

class CBlk023Gml : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk023Gml)

 public:
  CBlk023Gml();
  int OnButton(int /*fieldId*/) override { return 1; }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) override;
  void GetSubAppendixText(int askingType, int column, CString& text) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void SetAppendixNumber(const char* text) override;
  void ClearValues() override;

  CStockRows rows;
};
