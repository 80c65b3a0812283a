#pragma once
// CVerifikationsLista: the closing transactions as a bookkeeping order ("Bokföringsorder"): one voucher per
// complete transaction with its number, date and text, below it one line per row with account, account name, the
// dimension columns the closing uses, debit and credit, and the row's information text. Every page has a head
// with the column titles and a foot for approval and date. The print centre hands it a selection.

#include <cstdint>

#include "framework/print/printdata.h"
#include "framework/print/printinfo.h"
#include "framework/values/boundnumber.h"

struct CTrans;
struct CTransRad;

// The selection: 0 all, 1 internal, 2 external transactions (any other value all), one voucher per page, and the
// number range of the chosen kind, which counts only when both its ends are given.
struct CVerListPrintInfoStruct : CPrintInfoStruct {
  CVerListPrintInfoStruct();
  int32_t selection = 0;
  int32_t onePerPage = 0;
  CDInt internalFrom, internalTo, externalFrom, externalTo;
};

class CVerifikationsLista : public CPrintData {
 public:
  // Every voucher, without a page of its own.
  int Print(uint32_t option) override;
  // The selected vouchers; 0 without a selection.
  int PrintWithContext(CPrintInfoStruct* context) override;
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int OnPageFootEx(uint32_t option, int pageIndex) override;

  // Whether the selection takes the transaction (its kind and number range).
  static bool IsSelected(const CTrans& transaction, const CVerListPrintInfoStruct& selection);

 private:
  void PrintVoucher(const CTrans& transaction, bool onePerPage);
  void PrintVoucherRow(const CTransRad& row, const CString& face, int size);
};
