#pragma once
// The shared shape of the multi-page row forms: a page binds its columns of rows under the page's ids and locks the
// first row of a later page, which carries the previous page's totals; the form takes its page template from the
// catalog and books the ledger to what all appendices of its header account say (the standard proposal).

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "closing/forms/kit/blkdata2multi.h"
#include "closing/forms/kit/blkvariabler.h"

inline constexpr int kRowFormRows = 35;
inline constexpr char kCarriedRowText[] = "TRANSPORTSUMMA";

class CRowPage : public CBlkVariabler {
 public:
  using CBlkVariabler::CBlkVariabler;
  void ClearPage(int /*page*/) override {}
  // The total that the last page gives the form; none for a page without one.
  virtual const CNum* PageTotal() const { return nullptr; }

 protected:
  template <class Value>
  void BindOne(int page, Value& value, int32_t id, int32_t typeCode, int32_t maximum) {
    const int32_t pageId = page * kPageIdStep + id;
    value.Bind(GetOwner(), pageId, 0, typeCode, maximum);
    NoteBound(pageId);
  }
  template <class Value>
  void BindColumn(int page, std::span<Value> column, int32_t base, int32_t typeCode, int32_t maximum) {
    for (size_t row = 0; row < column.size(); ++row) BindOne(page, column[row], base + int32_t(row), typeCode, maximum);
  }
  // On a later page: the carried row's fields of the columns are disabled and its text reads "TRANSPORTSUMMA".
  void LockCarriedRow(int page, std::initializer_list<int32_t> columnBases, CBlkString* text);
};

class CRowForm : public CBlkData2Multi {
  DECLARE_DYNAMIC(CRowForm)

 public:
  using CBlkData2Multi::CBlkData2Multi;

  // The catalog's page list of the form's type.
  const int* GetPageTemplate() override;
  // The last page's total: the form's grand total.
  CNum2 GetTotal(int32_t account) override;
  // The ledger booked to the sum of every appendix on the header account.
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;

 protected:
  template <class Page>
  Page& PageAt(int n) const {
    return static_cast<Page&>(*GetPage(n));
  }
  static bool IsFullRecalculation(int group, int fieldId) { return group == 0 && fieldId == 0; }
  // The page of a field id and the id on the first page.
  static int PageOf(int fieldId) { return fieldId / kPageIdStep; }
  static int FirstPageId(int fieldId) { return fieldId % kPageIdStep; }
  // The row of the id within one of the columns of a page (bases of the first page), or -1.
  int RowInColumns(int fieldId, int page, std::initializer_list<int32_t> bases, int32_t* base = nullptr);
};

// The row-group table of one group from the first page's first id to the last page's last id (first and last given
// on the first page), filled into table for the current page count.
const int32_t* RowGroupOverPages(std::vector<int32_t>& table, int pageCount, int32_t first, int32_t last,
                                 int32_t columns, int32_t changedId);

// Every form of the room is made by the catalog; called once at start-up.
void RegisterRowForms();
