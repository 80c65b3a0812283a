#pragma once
// CSystemInfoDlg: facts about the machine and the installation in a read-only two-column table (label, value):
// the Windows version, free memory and the folders the program uses. From the table's right-button menu the user
// opens a listed folder in the file manager or starts the system's security centre. CSystemInfoGridData holds the
// rows and answers the table's questions; the dialog shows them in the table grid 1495.

#include "framework/dialogs/pdialog2.h"
#include "framework/gridwindows/ptabgriddata.h"
#include "framework/services/versioninfo.h"

class CRButtonMenu;

inline constexpr UINT IDD_SYSTEMINFO = 1408;
inline constexpr int IDC_SYSTEMINFO_GRID = 1495;
inline constexpr int IDC_SYSTEMINFO_FORMULAS = 1496;
inline constexpr UINT ID_SYSTEMINFO_OPEN_FOLDER = 9031;
inline constexpr UINT ID_SYSTEMINFO_SECURITY_CENTER = 40830;

struct SystemInfoRow {
  int labelId;
  int kind;  // what the value column shows: 1 Windows version ... 15 the debug log's folder
};

// The value text of a kind; the empty text for kinds without a value (9, 10 and unknown ones).
CString SystemInfoValue(int kind);
// The free share of physical memory, 100 minus the memory load: "63%".
CString FreeMemoryText(DWORD memoryLoad);
// Kinds 5 to 8 and 11 to 15 name folders.
bool IsFolderKind(int kind);

class CSystemInfoGridData : public CPTabGridData {
 public:
  // The system's version is detected here; the extra security row exists from Windows XP on.
  CSystemInfoGridData();
  explicit CSystemInfoGridData(const CPWinVersion& version);

  void SetRows(const SystemInfoRow* rows, int count);
  int GetRowCount() override;
  CString GetCellText(int row, int column) override;
  // The table cannot be edited: input is accepted and nothing is stored.
  bool StoreCellText(int row, int column, const char* text) override;
  bool HasColumnHeaders() override { return false; }
  int IsCellAlwaysEditable(int row, int column) override;
  // The row's items of the shared right-button menu, addressed to the grid's dialog.
  void OnCellContextMenu(int row, int column) override;
  // Adds the row's items to the menu, addressed to target.
  void AddRowMenuItems(int row, CRButtonMenu& menu, CWnd* target);
  // The folder a folder row stands for, as the program reaches it (the cell shows it as the desktop does).
  CString FolderOfRow(int row) const;

 private:
  const SystemInfoRow* rows_ = nullptr;
  int count_ = 0;
  bool xpOrLater_;
};

class CSystemInfoDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CSystemInfoDlg)
 public:
  explicit CSystemInfoDlg(CWnd* parent = nullptr);

  // The rows to show instead of the dialog's own seven; call before showing the dialog.
  void SetRows(const SystemInfoRow* rows, int count);
  CSystemInfoGridData& GetGridData() { return data_; }
  // The table's current row, or -1.
  int GetCurrentRow();

 protected:
  BOOL OnInitDialog() override;
  void OnOpenFolder();
  void OnSecurityCenter();
  LRESULT OnFrameworkQuery(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  CSystemInfoGridData data_;
  const SystemInfoRow* callerRows_ = nullptr;
  int callerCount_ = 0;
};
