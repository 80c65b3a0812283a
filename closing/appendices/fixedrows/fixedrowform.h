#pragma once
// CFixedRowForm: the base of the fixed-row family's members. A member names its fields as columns (a base id and
// one field per row; a single field is a column of one row) and the base binds them in that order; the base gives
// the family's answers: the band lists, buttons 11 and 300, the row-group table, the total, proposal and check that
// the member's row of kFixedRowSlots names (the standard ones, or none), and, after a row was inserted or deleted,
// the member's sums taken again from the moved rows (no row is computed again, so a typed value of a moved row
// stays as typed).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "closing/appendices/fixedrows/fixedrows.h"
#include "closing/forms/kit/blkdata2.h"

struct CFixedColumn {
  int32_t base;
  int rows;
  int32_t typeCode;  // kBlkText, kBlkLong, kBlkDate, kBlkNum0, kBlkNum2, kBlkNum6 or kBlkCheck
  int32_t maximum;
};

// A row group: first and last field id and fields per row; 0 for a member without one.
struct CFixedRowGroup {
  int32_t first = 0;
  int32_t last = 0;
  int32_t perRow = 0;
};

inline constexpr int32_t kFixedRowMaximum = 99999999;

class CFixedRowForm : public CBlkData2 {
  DECLARE_DYNAMIC(CFixedRowForm)

 public:
  CFixedRowForm(int type, std::span<const CFixedColumn> columns, CFixedRowGroup group = {});

  const int* GetCollapsedBands(int printer) override;
  const int* GetCollapsedBandsFor(int printer, uint32_t printCode) override;
  int OnButton(int buttonId) override;
  const int32_t* GetRowTables() override;
  void OnChildChanged(int /*childType*/, int /*childIndex*/, int /*arg*/) override {}
  void OnRowsInsertedDeleted(int row, int deleted) override;
  // Zero, or a copy of the sum field the slots name; a member that computes its total overrides it.
  CNum2 GetTotal(int32_t account) override;
  // The standard proposal: the ledger of the header account booked to the sum of every appendix of that account.
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  // The standard check: the header account is in the chart, then the form proposes nothing.
  void AddLinkedAccounts(CCheckList& findings) override;

 protected:
  // The account check of field 60 after it changed, or on a full recalculation.
  void CheckHeaderAccount(int group, int fieldId);
  static bool IsFullRecalculation(int group, int fieldId) { return group == 0 && fieldId == 0; }
  // The member's sums taken again from its rows, after rows were moved.
  virtual void SumColumns() {}

  // The values of a column by its base id (empty for a base the member does not bind with that type).
  std::span<CBlkString> Texts(int32_t base);
  std::span<CBlkLongE> Longs(int32_t base);
  std::span<CBlkDate> Dates(int32_t base);
  std::span<CBlkNum0E> Wholes(int32_t base);
  std::span<CBlkNum2E> Amounts(int32_t base);
  std::span<CBlkNum6E> Sixes(int32_t base);
  std::span<CBlkBoolF> Checks(int32_t base);
  // A single field (or the first row of a column).
  CBlkNum2E& Amount(int32_t id) { return Amounts(id).front(); }
  CBlkNum0E& Whole(int32_t id) { return Wholes(id).front(); }
  // The row of the id within one of the columns of that many rows, or -1.
  int RowIn(int fieldId, std::initializer_list<int32_t> bases, int rows, int32_t* base = nullptr);

 private:
  struct Slot {
    int32_t base;
    int rows;
    int32_t typeCode;
    size_t offset;
  };
  const Slot* FindSlot(int32_t base, int32_t typeCode) const;
  template <class Value>
  std::span<Value> Column(std::vector<Value>& store, int32_t base, int32_t typeCode);

  CFixedRowSlots answers_;
  std::vector<Slot> slots_;
  std::vector<CBlkString> texts_;
  std::vector<CBlkLongE> longs_;
  std::vector<CBlkDate> dates_;
  std::vector<CBlkNum0E> wholes_;
  std::vector<CBlkNum2E> amounts_;
  std::vector<CBlkNum6E> sixes_;
  std::vector<CBlkBoolF> checks_;
  std::array<int32_t, 12> rowTable_{};
};
