#pragma once
// The shared shape of the computing appendices: the standard closing-transaction proposal, which books the header
// account to what every appendix on it says, the standard closing check of that account, and the label under which a
// listing parent shows a child: its appendix number, a blank and its title.

#include <cstdint>
#include <span>
#include <vector>

#include "closing/forms/kit/blkdata2.h"

class CComputingForm : public CBlkData2 {
  DECLARE_DYNAMIC(CComputingForm)

 public:
  int OnButton(int /*fieldId*/) override { return 1; }
  void OnChildChanged(int /*childType*/, int /*childIndex*/, int /*arg*/) override {}

 protected:
  static bool IsFullRecalculation(int group, int fieldId) { return group == 0 && fieldId == 0; }
  // The ledger of the header account booked to the sum of every appendix on it.
  int ProposeAgainstAppendices(std::vector<CKontoBelopp>& lines);
  // The header account named and the appendices agreeing with its ledger.
  void CheckHeaderAccountAndLedger(CCheckList& findings);
  // Appendix number, a blank and title.
  CString ListingLabel() const;
  CString AppendixNumberOf() const { return header_.appendixNumber.GetString(); }
  // The account of each row whose account is set checked again (after the form's account links were dropped).
  void CheckAccountColumn(std::span<const CBlkLongE> accounts);
  // The row of the id among the column bases, -1 when it lies in none.
  int RowInColumns(int fieldId, std::span<const int> bases, int rows, int* base = nullptr);
};

// Every form of the room is made by the catalog; called once at start-up.
void RegisterComputingForms();
