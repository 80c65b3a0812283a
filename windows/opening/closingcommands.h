#pragma once
// The main window's commands that open, delete, back up and restore closings, as plain functions of the window
// that owns them, and the start-up's open of a closing named on the command line. The room registers them with
// the main window's command table: 33061 OnFileOpen, 33150 OnWelcome, 33083 OnDeleteClosing, 33133
// OnDeleteCompany, 33123 OnDeleteAnnualReport, 33086 OnBackup, 33087 OnRestoreBackup.

#include <functional>

#include "platform/base/cstring.h"

class CFrameCommandTable;
class CWnd;

inline constexpr unsigned kCmdFileOpen = 33061;
inline constexpr unsigned kCmdReceiveClosing = 33085;
inline constexpr unsigned kCmdWelcome = 33150;
inline constexpr unsigned kCmdDeleteClosing = 33083;
inline constexpr unsigned kCmdDeleteCompany = 33133;
inline constexpr unsigned kCmdDeleteAnnualReport = 33123;
inline constexpr unsigned kCmdBackup = 33086;
inline constexpr unsigned kCmdRestoreBackup = 33087;

// Fills the open's hooks for the main window: its windows closed but the information page, the closing saved, the
// copy before a conversion, the navigation tree rebuilt; and the restore's reading of each restored closing.
void InstallClosingCommands(CWnd* mainWindow);
void RemoveClosingCommands();
// The commands above with their rules: 33133 only in a standalone start, 33123 while the annual report is loaded.
void RegisterOpeningCommands(CFrameCommandTable& table);

void OnFileOpen(CWnd* parent);
void OnWelcome(CWnd* parent);
void OnDeleteClosing(CWnd* parent);
void OnDeleteCompany(CWnd* parent);
void OnDeleteAnnualReport(CWnd* parent);
void OnBackup(CWnd* parent);
void OnRestoreBackup(CWnd* parent);
// Closes the closing's windows but the information page, saves the closing and empties the document, so that a
// command may change its files; false, after the user was told, when a window stayed open or saving failed.
bool CloseSaveAndClearClosing();
// Update rules: 33133 only in a standalone start; 33123 while the annual report is loaded.
bool CanDeleteCompany();
bool CanDeleteAnnualReport();

// Opens a closing chosen in a dialog: the closing, then the company data's folder, signature and company type.
void BeginOpenClosing(const CString& closingFolder, const CString& companyFolder, const CString& signature,
                      const CString& companyFolderName);
// The closing folder named on the command line (a host or Windows path, with or without its trailing backslash);
// true when it was opened. A folder that is missing or holds no closing is said.
bool OpenClosingFromCommandLine(const CString& folder);

// The annual report's deletion, filled by the annual report's commands: whether the closing stopped filing it
// electronically under K2 (so it is kept as an RTF file first), and its deletion with the RTF file's path (empty:
// none). Without the deletion nothing can be deleted.
struct CAnnualReportDeletion {
  std::function<bool()> stoppedElectronicK2Filing;
  std::function<void(const CString& rtfPath)> deleteReport;
};
void SetAnnualReportDeletion(CAnnualReportDeletion deletion);
