#pragma once
// CTransGridData: the rows of one closing transaction in the transaction editor's grid, plus an extra last row
// that a new row starts in. Besides account, name, balances and amounts the grid shows the dimension columns the
// closing uses (result unit, project, employee, sub-account), so it has 7 to 11 columns. Typed amounts keep one
// side empty: a negative debit becomes a credit and the other way round; typing in the extra row first fills it
// with the amount that balances the transaction. An account the chart lacks is offered for creation.

#include <cstdint>
#include <vector>

#include "framework/gridwindows/pgriddata.h"
#include "platform/base/cstring.h"

class CPComboDialogList;
class CTransHanterare;
struct CTrans;

// The grid's command of its right-button menu "Ta bort rad".
inline constexpr UINT ID_TRANS_DELETE_ROW = 33097;

// The accounts of the drop-down: "number<tab>name" with the number, and the entry to select (-1: none).
struct CTransAccountChoices {
  std::vector<CString> texts;
  std::vector<int32_t> numbers;
  int selected = -1;
};
// Every account of the chart in its order, or, unless all are asked for, those whose name, number or "number name"
// begins with the typed text. With all shown, the account typed is selected; otherwise the first entry.
CTransAccountChoices CollectTransAccountChoices(const char* typed, bool showAll);

class CTransGridData : public CPGridData {
 public:
  // The logical columns; the four dimension columns are shown only when the closing uses them.
  enum Column : int {
    kColKonto = 0, kColName, kColResEnh, kColProj, kColMedarb, kColSub, kColSaldoFore, kColDebet, kColKredit,
    kColSaldo, kColInfo, kLogicalCount
  };

  // The transaction shown (null: none) and the store that recalculates it; neither is owned.
  void SetTransaction(CTrans* transaction, const CTransHanterare* store);
  CTrans* GetTransaction() const { return transaction_; }
  // The logical column of a grid column; -1 outside.
  int LogicalColumn(int col) const;
  // The grid column of a logical one; -1 when it is not shown.
  int GridColumn(int logical) const;
  bool IsExtraRow(int row) const;
  // The account drop-down of the account column.
  void FillAccountList(CPComboDialogList* list, const char* typed, bool showAll);

  int GetRowCount() override;
  int GetColCount() override;
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  bool IsCellEditable(int row, int col) override;
  int GetCellType(int row, int col) override;
  int GetCellControlId(int row, int col) override;
  int GetColumnSizing() override { return 1; }
  int GetColumnPixelWidth(int col) override;
  int GetStretchColumn() override;
  void OnCellContextMenu(int row, int col) override;
  bool FormatCellComboText(int controlId, int row, int col, const char* text, CString& out) override;
  // Enter on the empty new row's account, or in an empty "Kredit" or "Info" after a filled cell, is the end of
  // the entry: the grid leaves it to the dialog.
  bool AcceptsTypedChar(int row, int col, UINT ch) override;
  bool OnGridKey(CWnd* window, UINT message, UINT key, UINT repeat, UINT flags) override;
  // Brings the caret back to the account cell the user left after refusing to create its account.
  void OnRowsRefreshed(int firstRow, int lastRow) override;

 private:
  std::vector<int> ShownColumns() const;
  void StoreAccount(int row, const char* text);
  void StoreAmount(int row, int logical, const char* text);

  CTrans* transaction_ = nullptr;
  const CTransHanterare* store_ = nullptr;
  // The row whose typed account was refused, and the tick of the refusal: only the move that carried the store
  // returns the caret, not one the user makes later (-1: none pending).
  int caretReturnRow_ = -1;
  DWORD caretReturnTick_ = 0;
};
