#pragma once
// CHuvudBok: the general ledger "Huvudbok" of the print centre. For every account of a range it prints the booked
// balance, the closing transactions booked on the account with their sums and the closing balance after them;
// an account without closing transactions gets a single balance line, and one without balance or transactions is
// left out. Debit amounts stand in the "Debet" column, credit amounts and negative balances (without sign) in the
// "Kredit" column.

#include <cstdint>
#include <map>
#include <vector>

#include "framework/print/printdata.h"
#include "framework/print/printinfo.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

// The print centre's choices: "Endast externa" and the account range "Konto" from-to (0: open).
struct CHuvudBokPrintInfoStruct : CPrintInfoStruct {
  int32_t onlyExternal = 0;
  int32_t fromAccount = 0;
  int32_t toAccount = 0;
};

// One closing-transaction row of an account, with what the ledger prints of its transaction.
struct CHuvudBokRow {
  CString date;
  CString text;
  CNum2 debit;
  CNum2 credit;
  int32_t internal = 0;
  int32_t internalNumber = 0;
  int32_t number = 0;
};

class CHuvudBok : public CPrintData {
 public:
  int PrintWithContext(CPrintInfoStruct* context) override;
  // The page header; the option is the only-external flag.
  int OnNewPageEx(uint32_t option, int pageIndex) override;

  // The main-account range the options choose: 0-9999 without options; an empty or lower end gives the start
  // account alone (when there is one) or the rest of the chart.
  static void ChooseRange(const CHuvudBokPrintInfoStruct* options, int32_t& from, int32_t& to);
  // The lines to keep together before an account: 3 without rows, else 6 plus the rows but no more than 12.
  static int LinesToKeep(int rows);

 private:
  void BuildAccountMap();
  void PrintAccount(int32_t number, const CString& name, const CNum2& booked, bool onlyExternal);
  void PrintRows(const std::vector<CHuvudBokRow>& rows, bool onlyExternal, CNum2& debit, CNum2& credit);
  // A positive amount ending in "Debet", a negative one without sign in "Kredit"; nothing for 0.
  void PrintBalance(const CNum2& amount);

  std::map<int32_t, std::vector<CHuvudBokRow>> accounts_;
};
