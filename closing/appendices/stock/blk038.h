#pragma once
// CBlk038: form 038, the work in progress for others: one project a row with its material, work and indirect
// costs, their sum as the work in progress, and the advances invoiced. A project calculation (009) linked under the
// form fills a row of its own and closes its amounts. Two account fields, the work-in-progress account and the
// advance account, take the proposal that books both to the form's totals.

#include <array>
#include <cstdint>
#include <vector>

#include "closing/appendices/computing/blk009.h"
#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk038Type = 47;
inline constexpr int kBlk038Rows = 33;
inline constexpr int kBlk038ProjectChild = kBlk009Type;

enum Blk038Field : int32_t {
  kBlk038WorkAccount = 1000,
  kBlk038AdvanceAccount = 1010,
  kBlk038Project = 1020,  // + row, as every row column
  kBlk038Material = 1120,
  kBlk038Work = 1220,
  kBlk038Indirect = 1320,
  kBlk038RowSum = 1420,
  kBlk038Advances = 1520,
  kBlk038MaterialTotal = 1620,
  kBlk038WorkTotal = 1630,
  kBlk038IndirectTotal = 1640,
  kBlk038InProgressTotal = 1650,
  kBlk038AdvancesTotal = 1660,
};

class CBlk038 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk038)

 public:
  CBlk038();
  void OnRowsInsertedDeleted(int row, int deleted) override;
  int OnButton(int /*fieldId*/) override { return 1; }
  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  bool AcceptChild(int childType, int childIndex, int childUid) override;
  void OnChildChanged(int childType, int childIndex, int arg) override;
  // A change of a row field comes as its id; a child's row comes as a row field's id in the group, with id 0.
  void Calculate(int group, int fieldId) override;
  void ClearChildRow(int childType, int column, int row) override;
  // The row of a child that goes opens once its link is dropped.
  void RemoveChild(int childType, int column, int childUid) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  // The form's accounts are its own two fields: the header's account is emptied and closed.
  bool UsesAccountField() override;
  void ClearValues() override;

  CBlkLongE workAccount, advanceAccount;
  std::array<CBlkString, kBlk038Rows> project;
  std::array<CBlkNum2E, kBlk038Rows> material, work, indirect, rowSum, advances;
  CBlkNum2E materialTotal, workTotal, indirectTotal, inProgressTotal, advancesTotal;

 private:
  // The amounts of a row that holds a child are the child's: closed while the link lasts.
  void EnableRows();
  // The four amount columns of the row summed again, as after a change of each.
  void RecalculateRow(int row);
};
