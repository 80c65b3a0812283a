#pragma once
// The upper table that forms 072 and 073 build from the chart of accounts: 28 rows, each a field-code row (the
// code's label, its text and the summed balance of its accounts), an account row (number, name, balance) or a
// row of text with an amount, and the accounts of each code as the chart maps them.

#include <cstdint>
#include <functional>
#include <vector>

#include "closing/forms/engine/blkfields.h"

inline constexpr int kCodeTableRows = 28;
inline constexpr char kNoAccountsText[] = "Inga konton finns kopplade till ovanstående Fältkod";

enum CodeTableColumn : int32_t {
  kCodeColumn = 1000,
  kAccountColumn = 1050,
  kTextColumn = 1100,
  kAccountAmountColumn = 1150,
  kCodeAmountColumn = 1200,
};
inline constexpr int32_t kCodeTableColumns[] = {kCodeColumn, kAccountColumn, kTextColumn, kAccountAmountColumn,
                                               kCodeAmountColumn};

// The accounts mapped to a field code, in the chart's order, and their summed balance (debit positive).
struct CFieldCodeAccounts {
  int32_t code = 0;
  std::vector<int32_t> accounts;
  CNum2 sum;
};
CFieldCodeAccounts ListFieldCodeAccounts(int32_t code);

class CFieldCodeRows {
 public:
  // Binds the columns under the ids plus offset; bound is told every id.
  void Bind(CBlkData* form, int32_t offset, const std::function<void(int32_t)>& bound);
  void Clear();
  void WriteCodeRow(int row, int32_t code, const char* text, const CNum& amount);
  void WriteAccountRow(int row, int32_t account, const CNum& amount);
  void WriteTextRow(int row, const char* text, const CNum& amount);
  // The sum of the non-empty code amounts; empty when all are empty.
  CNum2 CodeAmountSum() const;
  // The account number of the row of a first-page id in one of the columns; 0 when none.
  int32_t AccountOfField(int32_t firstPageId) const;

  CBlkString code[kCodeTableRows];
  CBlkLongE account[kCodeTableRows];
  CBlkString text[kCodeTableRows];
  CBlkNum2E accountAmount[kCodeTableRows];
  CBlkNum2E codeAmount[kCodeTableRows];
};
