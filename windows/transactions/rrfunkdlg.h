#pragma once
// CRRFunkDlg: the specification of the income statement divided by function (dialog 64), as command 33037's
// modal dialog and as page 11007. Its grid lists the statement's 25 rows with their balances; on input rows the
// user types the additions that distribute the costs booked by nature (base accounts 7000-7899) over the
// functions, and the fields below show the amount to distribute and what is left of it. Additions and row texts
// go straight into the closing's record of the statement.

#include "closing/statements/rrfunkdata.h"
#include "framework/controls/pbutton.h"
#include "framework/controls/pedit.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"
#include "framework/shell/basedialog2.h"

class CFrameCommandTable;
class CRRFunkDlg;

inline constexpr UINT IDD_RRFUNK = 64;
inline constexpr int kRrFunkPageId = 11007;
inline constexpr UINT ID_RRFUNK_SPECIFICATION = 33037;

enum RrFunkDlgControl : int {
  IDC_RRFUNK_GRID = 1164,
  IDC_RRFUNK_TO_DISTRIBUTE_LABEL = 2691,
  IDC_RRFUNK_TO_DISTRIBUTE = 2052,
  IDC_RRFUNK_PREV_LABEL = 2693,
  IDC_RRFUNK_TO_DISTRIBUTE_PREV = 1301,
  IDC_RRFUNK_REMAINING_LABEL = 2692,
  IDC_RRFUNK_REMAINING = 1266,
  IDC_RRFUNK_PREV_LABEL2 = 2694,
  IDC_RRFUNK_REMAINING_PREV = 1767,
  IDC_RRFUNK_PREVIEW = 8110,
};

// The grid's rows are the statement's cells in account signs; a cell takes a text when the closing is not
// locked and its row allows the column.
class CRRFunkGridData : public CPGridData {
 public:
  CRRFunkGridData();
  void SetOwner(CRRFunkDlg* owner) { owner_ = owner; }
  CRRFunkData& GetModel() { return model_; }

  int GetRowCount() override { return CRRFunkData::kCellCount; }
  int GetColCount() override { return 5; }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  bool IsCellEditable(int row, int col) override;
  int GetCellType(int row, int col) override;
  bool IsCellBold(int row, int col) override;
  int GetColumnSizing() override { return 1; }
  int GetColumnWidth(int col) override;
  COLORREF GetBackgroundColor() override { return RGB(255, 255, 255); }

 private:
  CRRFunkData model_{RrFunkSigns::kAccount};
  CRRFunkDlg* owner_ = nullptr;
};

class CRRFunkDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CRRFunkDlg)
 public:
  explicit CRRFunkDlg(CWnd* parent = nullptr);
  ~CRRFunkDlg() override;

  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  // Shows the amounts left: the amount to distribute less the additions, year by year.
  void UpdateRemaining();
  // "Förhandsgranska": the statement's print in the program's modal preview; false when there was nothing to show.
  bool ShowPreview();
  CRRFunkGridData& GetGridData() { return data_; }
  CPGrid& GetGrid() { return grid_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRRFunkGridData data_;
  CPGrid grid_;
  CPEdit toDistribute_, toDistributePrev_, remaining_, remainingPrev_;
  CPButton preview_;
  CNum2 amount_, amountPrev_;
};

// Command 33037: the specification as a modal dialog, when a closing is open.
void RunRrFunkSpecification(CWnd* parent);
// Registers command 33037 with the main window's command table: a loaded closing.
void RegisterTransactionCommands(CFrameCommandTable& table);
