/*
 * Fills and reads the table that lists field codes with their accounts. ListFieldCodeAccounts gets
 * a code's accounts and sum from the chart, Bind ties the cells to field ids, and the Write
 * methods fill one row each. A writer sets just the columns of its own kind of row, so Clear has
 * to run before rows are reused.
 */
#include "closing/appendices/taxadjust/fieldcoderows.h"

#include <cstdlib>

#include "closing/accounts/chart/fieldcodetables.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxadjust/adjustlinks.h"

CFieldCodeAccounts ListFieldCodeAccounts(int32_t code) {
  CFieldCodeAccounts list;
  list.code = code;
  CString numbers;
  GetKontoHanterare().ListAccountsByFieldCode(code, numbers, list.sum);
  // Tokenize sets start to -1 when no token is left, which ends the loop; an empty string gives no
  // accounts.
  int start = 0;
  for (CString number = numbers.Tokenize("\t", start); start >= 0; number = numbers.Tokenize("\t", start))
    if (!number.IsEmpty()) list.accounts.push_back(std::atoi(number));
  return list;
}

void CFieldCodeRows::Bind(CBlkData* form, int32_t offset, const std::function<void(int32_t)>& bound) {
  for (int row = 0; row < kCodeTableRows; ++row) {
    code[row].Bind(form, offset + kCodeColumn + row, 0, kBlkText, 9999);
    account[row].Bind(form, offset + kAccountColumn + row, 0, kBlkLong, 9999);
    text[row].Bind(form, offset + kTextColumn + row, 0, kBlkText, 50);
    accountAmount[row].Bind(form, offset + kAccountAmountColumn + row, 0, kBlkNum2, 100000000);
    codeAmount[row].Bind(form, offset + kCodeAmountColumn + row, 0, kBlkNum2, 100000000);
    // An id is offset + column + row: at offset 0, row 3 of the account amounts is 1153. Columns
    // lie 50 apart, so 28 rows never reach the next one.
    for (const int32_t column : kCodeTableColumns) bound(offset + column + row);
  }
}

void CFieldCodeRows::Clear() {
  for (int row = 0; row < kCodeTableRows; ++row) {
    code[row] = "";
    account[row].SetNull();
    text[row] = "";
    accountAmount[row].SetNull();
    codeAmount[row].SetNull();
  }
}

void CFieldCodeRows::WriteCodeRow(int row, int32_t fieldCode, const char* rowText, const CNum& amount) {
  CString label;
  GetFieldCodeText(label, fieldCode);
  code[row].AssignString(label);
  text[row].AssignText(rowText);
  codeAmount[row] = CNum2(amount);
}

void CFieldCodeRows::WriteAccountRow(int row, int32_t number, const CNum& amount) {
  account[row] = number;
  text[row].AssignString(GetKontoHanterare().GetAccountName(number));
  accountAmount[row] = CNum2(amount);
}

void CFieldCodeRows::WriteTextRow(int row, const char* rowText, const CNum& amount) {
  text[row].AssignText(rowText);
  accountAmount[row] = CNum2(amount);
}

CNum2 CFieldCodeRows::CodeAmountSum() const {
  CNum2 sum;
  sum.SetNull();
  // Account amounts are left out, as a code's row already holds the sum of its accounts.
  for (const CBlkNum2E& amount : codeAmount) AddIfPresent(sum, amount);
  return sum;
}

// The caller removes the page's offset first. Id 1153 lies in the column from 1150 and gives the
// account of row 3.
int32_t CFieldCodeRows::AccountOfField(int32_t firstPageId) const {
  for (const int32_t column : kCodeTableColumns)
    if (firstPageId >= column && firstPageId < column + kCodeTableRows) {
      const CBlkLongE& number = account[firstPageId - column];
      return number.IsNull() ? 0 : number.GetValue();
    }
  return 0;
}
