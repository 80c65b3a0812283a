/*
 * Fills a two-column table from rows that pair a label's string id with a kind number. The grid
 * model loads the label and turns the kind into text whenever a cell is asked for, so values are
 * read afresh and not cached; system facts come from Windows, the program's own folders from the
 * application support object. On Windows XP and later the model appends a security row that has no
 * SystemInfoRow behind it, so its index equals the number of supplied rows. Menu items are added
 * by the model but addressed to the dialog, whose command handlers go back to the model for the
 * folder.
 */
#include "framework/gridwindows/sysinfodlg.h"

#include <iterator>

#include "framework/controls/appsupport.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/messages/appmessages.h"
#include "framework/services/explorerwindows.h"
#include "framework/filesystem/fileops.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "framework/services/shellhelpers.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/privateprofile.h"
#include "platform/base/resources.h"
#include "platform/base/specialfolders.h"
#include "platform/base/systemstatus.h"
#include "platform/ui/controls.h"

namespace {

constexpr UINT IDS_SECURITY = 1826;
constexpr UINT IDS_SECURITY_CENTER = 1827;
constexpr UINT IDS_OPEN_SECURITY_CENTER = 1828;
constexpr UINT IDS_SECURITY_CENTER_FAILED = 1829;
constexpr UINT IDS_OPEN_FOLDER = 1821;
constexpr UINT kFrameworkQuery = 0x93A;

const StringResource kSysinfodlgStrings[] = {
    {1807, "Operativsystem"},
    {1810, "Tillgängligt användarminne"},
    {1811, "Sökväg programmet"},
    {1817, "Datakatalog"},
    {1819, "Sökväg inifil"},
    {1820, "Sökväg exporterade filer"},
    {1830, "Sökväg loggfil"},
    {61561, "Programmets datafiler"},
    {IDS_OPEN_FOLDER, "Öppna mapp ..."},
    {IDS_SECURITY, "Säkerhet"},
    {IDS_SECURITY_CENTER, "Windows Säkerhetscenter"},
    {IDS_OPEN_SECURITY_CENTER, "Öppna Säkerhetscenter"},
    {IDS_SECURITY_CENTER_FAILED, "Det gick inte att starta Windows Säkerhetscenter."},
};
const CStringTableRegistration kSysinfodlgStringRegistration("Fjolmar2012", kSysinfodlgStrings);

// Shown when the caller supplies no rows. The second number is the kind that SystemInfoValue
// switches on: 4 gives the free share of memory, 13 the support object's data folder.
const SystemInfoRow kOwnRows[] = {
    {1807, 1}, {1810, 4}, {1811, 5}, {1817, 11}, {1819, 13}, {1820, 14}, {1830, 15},
};

const DialogItemTemplate kSysinfodlgItems[] = {
    {"GXWND", "", IDC_SYSTEMINFO_GRID, 7, 7, 420, 176, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
    {WC_STATIC, "{PB:Beräkningsformler och konton ...}", IDC_SYSTEMINFO_FORMULAS, 7, 189, 150, 14, WS_VISIBLE},
    {WC_BUTTON, "Stäng", IDOK, 377, 189, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
// Label and value, 22 and 78 percent of the grid, twenty characters of input (which nothing stores).
const CPTabGridColumn kColumns[] = {{nullptr, 1, 22, 1, 20, 0, 0}, {nullptr, 1, 78, 1, 20, 0, 0}};

const DialogTemplate kSysinfodlgTemplate{int(IDD_SYSTEMINFO),
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               0, 0, 0, 434, 210, "Systeminfo", "MS Sans Serif", 8, kSysinfodlgItems, nullptr};
const CDialogTemplateRegistration kTemplateRegistration("Fjolmar2012", kSysinfodlgTemplate);

CString FolderFromBuffer(UINT (*reader)(LPSTR, UINT)) {
  // The buffer starts zeroed, so a reader that writes nothing yields empty text.
  char buffer[261] = {};
  reader(buffer, sizeof buffer);
  return buffer;
}

// GetTempPathA takes the size before the buffer, the reverse of GetWindowsDirectoryA and
// GetSystemDirectoryA; this adapter gives it the signature FolderFromBuffer expects.
UINT ReadTempPath(LPSTR buffer, UINT size) { return UINT(GetTempPathA(size, buffer)); }

// Available physical memory in whole KB: 2147483648 free bytes read "2097152 KB".
// GlobalMemoryStatusEx exists only from Windows 2000 on, so older systems take the second path.
CString AvailableMemoryText() {
  CPWinVersion version;
  version.Detect();
  if (version.IsWin2000OrLater()) {
    MEMORYSTATUSEX status;
    if (!GlobalMemoryStatusEx(&status)) return CString();
    return StrPrintf("%llu KB", static_cast<unsigned long long>(status.ullAvailPhys / 1024));
  }
  MEMORYSTATUS status;
  GlobalMemoryStatus(&status);
  return StrPrintf("%u KB", unsigned(status.dwAvailPhys / 1024));
}

// The debug log's folder: the maker's folder in the user's application data, created when missing.
CString LogFolder() {
  CString folder;
  if (!GetSpecialFolderPath(folder, CSIDL_APPDATA) || folder.IsEmpty()) return "C:\\";
  AddBackslash(folder);
  folder += LoadResString(IDS_MAKER_FOLDER);
  // Asking for this value can therefore create a folder on disk, even when a cell is only being
  // displayed. The path is returned whether or not the creation succeeded.
  if (!PathExists(folder)) CreateFolderPath(folder);
  return folder;
}

CString SupportValue(int kind) {
  CAppSupport* support = GetAppSupport();
  // Without a support object these kinds show as empty cells.
  if (!support) return CString();
  switch (kind) {
    case 5: return support->GetProgramFolder();
    case 11: return support->dataFilesFolder;
    case 12: return support->GetCommonDataFolder();
    case 13: return support->GetDataFolder();
    case 14: return support->GetDefaultFolder();
    default: return CString();
  }
}

}  // namespace

// The load is a percentage from 0 to 100. The subtraction is unsigned, so a larger value would
// wrap round to a huge number.
CString FreeMemoryText(DWORD memoryLoad) { return StrPrintf("%u%%", unsigned(100 - memoryLoad)); }

// Decides both whether a cell shows its path in the user's form and whether the row gets the
// open-folder item, so a new folder kind must be added here as well as where its value is
// produced.
bool IsFolderKind(int kind) { return (kind >= 5 && kind <= 8) || (kind >= 11 && kind <= 15); }

CString SystemInfoValue(int kind) {
  switch (kind) {
    case 1: {
      CPWinVersion version;
      version.Detect();
      char text[256] = {};
      version.GetText(text, sizeof text);
      return text;
    }
    case 2: {
      CPWinVersion version;
      version.Detect();
      return StrPrintf("%d.%d", int(version.major), int(version.minor));
    }
    case 3: return AvailableMemoryText();
    case 4: {
      MEMORYSTATUS status;
      GlobalMemoryStatus(&status);
      return FreeMemoryText(status.dwMemoryLoad);
    }
    case 6: return FolderFromBuffer(GetWindowsDirectoryA);
    case 7: return FolderFromBuffer(GetSystemDirectoryA);
    case 8: return FolderFromBuffer(ReadTempPath);
    case 15: return LogFolder();
    default: return SupportValue(kind);
  }
}

CSystemInfoGridData::CSystemInfoGridData() {
  CPWinVersion version;
  version.Detect();
  xpOrLater_ = version.IsXPOrLater();
}

CSystemInfoGridData::CSystemInfoGridData(const CPWinVersion& version) : xpOrLater_(version.IsXPOrLater()) {}

// Only the pointer is kept, so the array must outlive its use by the grid. count_ also serves as
// the index of the security row.
void CSystemInfoGridData::SetRows(const SystemInfoRow* rows, int count) {
  rows_ = rows;
  count_ = rows ? count : 0;
}

int CSystemInfoGridData::GetRowCount() { return count_ + (xpOrLater_ ? 1 : 0); }

CString CSystemInfoGridData::GetCellText(int row, int column) {
  // This test must come first: it lets row == count_ through only when the security row exists,
  // and it guards rows_[row] below. With seven rows, row 7 is the security row on XP and is
  // rejected on older systems.
  if (row < 0 || row >= GetRowCount()) return CString();
  if (row == count_) return LoadResString(column == 0 ? IDS_SECURITY : IDS_SECURITY_CENTER);
  if (column == 0) return LoadResString(UINT(rows_[row].labelId));
  if (column != 1) return CString();
  const int kind = rows_[row].kind;
  return IsFolderKind(kind) ? PathAsUserKnowsIt(SystemInfoValue(kind)) : SystemInfoValue(kind);  // as the desktop shows it
}

CString CSystemInfoGridData::FolderOfRow(int row) const {
  // The security row lies at count_ and so gives empty text, as do rows whose kind is not a
  // folder. The path is not passed through PathAsUserKnowsIt, because it is used to open the
  // folder.
  return row >= 0 && row < count_ && IsFolderKind(rows_[row].kind) ? SystemInfoValue(rows_[row].kind) : CString();
}

bool CSystemInfoGridData::StoreCellText(int, int, const char*) { return true; }

int CSystemInfoGridData::IsCellAlwaysEditable(int, int column) { return column == 0 ? 1 : 0; }

void CSystemInfoGridData::OnCellContextMenu(int row, int column) {
  CRButtonMenu* menu = GetRightButtonMenu();
  if (menu) AddRowMenuItems(row, *menu, GetOwnerWindow());
  CPTabGridData::OnCellContextMenu(row, column);
}

void CSystemInfoGridData::AddRowMenuItems(int row, CRButtonMenu& menu, CWnd* target) {
  if (row < 0 || row >= GetRowCount()) return;
  // Handled before rows_ is read, since no array entry exists at this index.
  if (row == count_) {
    menu.AddSeparator();
    menu.AddItem(LoadResString(IDS_OPEN_SECURITY_CENTER), ID_SYSTEMINFO_SECURITY_CENTER, true, target);
    return;
  }
  if (!IsFolderKind(rows_[row].kind)) return;
  const CString folder = FolderOfRow(row);
  menu.AddSeparator();
  // The item is added even for an empty or missing folder, but then with false as its third
  // argument.
  menu.AddItem(LoadResString(IDS_OPEN_FOLDER), ID_SYSTEMINFO_OPEN_FOLDER, !folder.IsEmpty() && PathExists(folder),
               target);
}

BEGIN_MESSAGE_MAP(CSystemInfoDlg, CPDialog2)
  ON_COMMAND(ID_SYSTEMINFO_OPEN_FOLDER, OnOpenFolder)
  ON_COMMAND(ID_SYSTEMINFO_SECURITY_CENTER, OnSecurityCenter)
  ON_MESSAGE(kFrameworkQuery, OnFrameworkQuery)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CSystemInfoDlg, CPDialog2)

CSystemInfoDlg::CSystemInfoDlg(CWnd* parent) : CPDialog2(IDD_SYSTEMINFO, parent) {}

void CSystemInfoDlg::SetRows(const SystemInfoRow* rows, int count) {
  // Only remembered here; OnInitDialog hands the rows to the model, so a call while the dialog is
  // open does not change the table.
  callerRows_ = rows;
  callerCount_ = count;
}

BOOL CSystemInfoDlg::OnInitDialog() {
  if (CWnd* formulas = GetDlgItem(IDC_SYSTEMINFO_FORMULAS)) {
    formulas->EnableWindow(FALSE);
    formulas->ShowWindow(SW_HIDE);
  }
  CPDialog2::OnInitDialog();
  // The rows are set before Attach, so the model can already answer for them when the grid is
  // connected. A null array or a count of 0 selects the dialog's own rows.
  if (callerRows_ && callerCount_ != 0)
    data_.SetRows(callerRows_, callerCount_);
  else
    data_.SetRows(kOwnRows, int(std::size(kOwnRows)));
  data_.Attach(this, IDC_SYSTEMINFO_GRID, int(std::size(kColumns)), kColumns, nullptr);
  return TRUE;
}

int CSystemInfoDlg::GetCurrentRow() { return m_hWnd ? data_.GetCurrentRow() : -1; }

void CSystemInfoDlg::OnOpenFolder() {
  // The command carries no row, so the grid's current row decides which folder is opened.
  const int row = GetCurrentRow();
  if (row < 0) return;
  OpenFolderInExplorer(data_.FolderOfRow(row), true, true);
}

void CSystemInfoDlg::OnSecurityCenter() {
  // Both paths are built from the system directory, so finding the program and the panel does not
  // depend on the current directory or the search path.
  CString system = FolderFromBuffer(GetSystemDirectoryA);
  AddBackslash(system);
  const CString program = system + "control";
  const CString parameter = system + "wscui.cpl";
  const int result = SafeShellExecute(nullptr, "open", program, parameter, nullptr, SW_SHOWNORMAL);
  // Follows the ShellExecute convention: values above 32 mean success, so 2 (file not found)
  // brings up the warning.
  if (result <= 32) ShowWarningRes(IDS_SECURITY_CENTER_FAILED);
}

LRESULT CSystemInfoDlg::OnFrameworkQuery(WPARAM, LPARAM) { return 0; }
