#pragma once
// CKopplingsGridData: the working copy of the mapping table, the rows of the mapping-table grid. Each account of
// the chart is a row with its base account and two field codes; an account whose mapping depends on the sign of
// its balance is two adjacent rows, "D" then "K", both holding the whole record. The grid shows a chosen subset
// of the rows (all, or only used accounts). The rows reach the chart only through ApplyToChart; the mapping
// service's proposals and the common mapping-table file are taken over and written from here.

#include <cstdint>
#include <vector>

#include "closing/accounts/chart/kopplingsrecords.h"
#include "framework/gridwindows/pgriddata.h"
#include "windows/accounts/mappingtable/mappingcompany.h"

class CKopplingsTabell;
class CPComboDialogList;

// Grid columns.
inline constexpr int kMappingAccountColumn = 0;
inline constexpr int kMappingSideColumn = 1;
inline constexpr int kMappingBaseColumn = 2;
// The cell control of the base-account column, which the dialog registers on its grid.
inline constexpr int kBaseAccountComboId = 59748;
// The text of the rows of an account with a credit mapping.
inline constexpr COLORREF kSplitAccountTextColor = RGB(128, 128, 128);

// The open closing's mapping-service client; null without an open closing.
CKopplingsTabell* GetClosingMappingTable();

// What the grid data asks of the dialog that shows it.
class IMappingTableOwner {
 public:
  virtual ~IMappingTableOwner() = default;
  // Before a cell is stored; false refuses the change silently.
  virtual bool MayModifyTable() = 0;
  // After a cell was stored: the table counts as changed and the unmapped information is refreshed.
  virtual void OnTableModified() = 0;
  // "Visa alla" rather than "Endast använda".
  virtual bool ShowsAllAccounts() = 0;
};

class CKopplingsGridData : public CPGridData {
 public:
  CKopplingsGridData();
  ~CKopplingsGridData() override;

  // Fills the rows from the chart and shows them (all without an owner); the row of account, -1 when none.
  int LoadRows(IMappingTableOwner* owner, int32_t account);
  void BuildShownRows(bool showAll);
  // The row behind a shown row (row 0 outside the shown rows), and the shown row of a row (-1 when hidden).
  int GetRowIndex(int shownRow) const;
  int FindShownRow(int rowIndex) const;

  // Writes the rows into the chart: every change is checked first and the chart is only written when all can
  // be. False, with the chart untouched, when the table holds an account twice.
  bool ApplyToChart();
  // Takes over the proposals of a reply to the mapping service's proposal command.
  void ApplyProposals(const CString& reply);

  // Stands the company and fiscal year in for the open closing's (a new closing's start guide).
  void SetOwnCompany(const CMappingCompany& company);
  CMappingCompany GetCompany() const;
  CString GetCommonFileName() const;
  // Asks before replacing a common file another program saved; false when the user cancels.
  bool SaveCommonTable(bool ask);
  void WriteCommonTable();
  // The mapping-table document; an empty saved-on date stands for today.
  CString WriteMappingDocument(const CPDate& savedOn) const;

  std::vector<CKontoplanKontoInfo>& GetRows() { return rows_; }
  const std::vector<CKontoplanKontoInfo>& GetRows() const { return rows_; }
  // Writes a row back and keeps the other row of a split account equal to it.
  void StoreRow(int rowIndex, const CKontoplanKontoInfo& row);
  // The first row of an account; -1 when the table lacks it.
  int FindAccountRow(int32_t account) const;

  // The field-code list of a cell (false without a list).
  bool FillDropList(int shownRow, int col, CPComboDialogList* list, const char* typed, bool showAll);

  // CPGridData.
  int GetRowCount() override;
  int GetColCount() override { return 5; }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  bool IsCellEditable(int row, int col) override { return col >= kMappingBaseColumn && row >= 0; }
  int GetColumnWidth(int col) override;
  int GetCellControlId(int row, int col) override;
  COLORREF GetCellTextColor(int row, int col) override;
  bool GetCurrentRowColors(COLORREF& textFocus, COLORREF& readOnlyFocus, COLORREF& editableFocus,
                           COLORREF& textNoFocus, COLORREF& backNoFocus) override;
  bool GetCellHorzAlign(int row, int col, int& align) override;

 private:
  CKontoplanKontoInfo* RowAt(int rowIndex);
  bool StoreBaseAccount(CKontoplanKontoInfo& row, const char* text);
  CString BaseAccountText(const CKontoplanKontoInfo& row) const;

  std::vector<CKontoplanKontoInfo> rows_;
  std::vector<int> shownRows_;
  bool shownBuilt_ = false;
  bool showAll_ = true;
  IMappingTableOwner* owner_ = nullptr;
  bool ownCompany_ = false;
  CMappingCompany company_;
  bool previousShading_;
};
