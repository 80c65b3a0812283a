#pragma once
// Forms of the kit's own tests: a list of 35 rows a page over several pages, as the paged listing forms are, and
// a closing appendix that only keeps its statement row.

#include "closing/forms/kit/blkdata2multi.h"

inline constexpr int kListFormType = 7;  // a catalog entry whose form room does not exist yet
inline constexpr int kClosingAppendixType = 1;
inline constexpr int kRowsPerPage = 35;
inline constexpr int kRowText = 1000;
inline constexpr int kRowAmount = 2000;
inline constexpr int kPageTotal = 3000;
inline constexpr int kPageSumText = 3100;

// One page: 35 rows of text and amount, the page total and the text under it. The first row of every page after
// the first carries the previous page's total.
class CListPage : public CBlkVariabler {
 public:
  using CBlkVariabler::CBlkVariabler;
  void BindFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  void ClearPage(int page) override;

  CBlkString text[kRowsPerPage];
  CBlkNum2E amount[kRowsPerPage];
  CBlkNum2E total;
  CBlkString sumText;
};

class CListForm : public CBlkData2Multi {
  DECLARE_DYNCREATE(CListForm)

 public:
  CListForm() : CBlkData2Multi(kListFormType) { CreatePages(1); }
  const int* GetPageTemplate() override;
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CListPage>(this); }
  void Calculate(int group, int fieldId) override;
  // To a parent: the first page's total, and the asking type and column as a number that shows they arrived.
  void GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) override {
    a = Page(0).total;
    b = CNum(askingType * 10 + column);
  }
  CListPage& Page(int n) { return *static_cast<CListPage*>(GetPage(n)); }
};

class CClosingAppendix : public CBlkData2 {
  DECLARE_DYNCREATE(CClosingAppendix)

 public:
  CClosingAppendix() { SetFormType(kClosingAppendixType); }
};
