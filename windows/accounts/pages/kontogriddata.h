#pragma once
// CKontoGridData: the rows of the chart-of-accounts grid. Each row is an account of the chart, reached through a
// row index of chart positions that is built for "all" or "only used" accounts and sorted by the clicked column;
// the cells read and write the account records directly. In the start guide a last, empty row creates an account
// from the number typed into it, and every cell is editable; on the page only the amounts are, and a sideways
// cursor move passes over the number and name columns while a move up or down stays in them.

#include <cstdint>
#include <set>
#include <vector>

#include "framework/gridwindows/pgriddata.h"

class CKontoDlg;
struct CKonto;

class CKontoGridData : public CPGridData {
 public:
  enum Column : int { kColNumber = 0, kColName = 1, kColBooked = 2, kColBudget = 3, kColPrevious = 4 };
  static constexpr int kColumnCount = 5;
  static constexpr COLORREF kCreditMappedColor = RGB(128, 128, 128);

  void SetOwner(CKontoDlg* owner) { owner_ = owner; }
  // The guide's new-account row; the rows then keep the chart's order.
  void EnableNewAccountRow();
  bool HasNewAccountRow() const { return newAccountRow_; }

  // Lists every account (show all) or the used and created ones, sorted, keeping the current cell's account.
  void BuildRowIndex(bool showAll);
  bool IsShowingAll() const { return showAll_; }
  // The row whose number is the account's becomes current in the booked-balance column; false when none is.
  bool GoToAccount(int32_t number);
  void AddCreatedAccount(int32_t number) { created_.insert(number); }
  // The chart position of a row; the chart's account count for a row that shows no account.
  int GetAccountIndex(int row) const;
  // The account of a row; null for the new-account row and rows past the index.
  CKonto* GetAccountOfRow(int row) const;
  int GetSortColumn() const { return sortColumn_; }
  bool IsDescending() const { return descending_; }

  int GetRowCount() override;
  int GetColCount() override { return kColumnCount; }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  bool IsCellEditable(int row, int col) override;
  int GetCellType(int row, int col) override;
  bool GetCellHorzAlign(int row, int col, int& align) override;
  int GetColumnSizing() override { return 1; }
  int GetColumnWidth(int col) override;
  int GetStretchColumn() override { return kColName; }
  COLORREF GetCellTextColor(int row, int col) override;
  COLORREF GetBackgroundColor() override;
  void OnCellContextMenu(int row, int col) override;
  bool OnCellDoubleClick(int row, int col) override;
  bool OnColumnTitleClick(int col, int& row) override;
  void OnCurrentCellMoved(int oldRow, int oldCol, int newRow, int newCol) override;
  int SkipsReadOnlyCells() override;
  bool CanMoveCurrentCell(UINT key, int fromRow, int fromCol, int toRow, int toCol) override;

 private:
  bool CompareRows(int a, int b) const;
  bool StoreIntoAccount(CKonto& account, int col, const char* text);
  bool StoreNewAccount(const char* text);
  void ProposeName(CKonto& account);
  void AfterAccountChange(int32_t number);
  bool IsNewAccountRow(int row) const { return newAccountRow_ && row == int(index_.size()); }
  void RefreshSortMark();

  bool descending_ = false;
  int sortColumn_ = kColNumber;
  bool showAll_ = false;
  bool indexBuilt_ = false;
  std::vector<int> index_;
  CKontoDlg* owner_ = nullptr;
  std::set<int32_t> created_;
  bool newAccountRow_ = false;
};

// An account with that number exists: the warning "Konto %s finns redan." with the typed text.
void WarnAccountExists(const char* typed);
