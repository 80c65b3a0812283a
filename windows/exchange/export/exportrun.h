#pragma once
// "Export till Zelko Ferdal/Lunvik/Presko...": the export of the open closing to the tax-return, group-accounts and
// analysis programs. It writes the two transfer files and the XML export file into the export folder, removes the
// work files and stamps the closing. The other programs are not started: they take the files from there.

#include <functional>

#include "platform/base/cstring.h"

class CAbortDlg;
class CDC;

inline constexpr unsigned kCmdExportToOtherPrograms = 33067;
inline constexpr unsigned kCmdExportToOtherProgramsBureau = 33090;

// What the command asks of the rooms above before it exports: closing the other windows, saving the closing and
// the annual report (false stops), and whether transactions that do not balance may be exported (false stops).
struct CExportCommandSteps {
  std::function<void()> closeChildWindows;
  std::function<bool()> saveAll;
  std::function<bool()> confirmUnbalanced;
};

// The command: path is the XML file's path or empty for its default. "Exporten är klar" unless silent.
void ExportToOtherPrograms(const CString& path, const CExportCommandSteps& steps);
// The export itself, without the command's checks. True when every file was written; only then is the closing
// stamped.
bool ShowExportToOtherProgramsDialog(bool interactive, const CString& path);

// Opens the progress window and makes the printer context that page-rendering exports record against; false,
// after telling the user unless silent, when there is no printer. The window stays open either way.
bool PrepareExportPrinting(CAbortDlg& progress);
// The printer context of the running export, or null; released by ReleaseExportPrinting.
CDC* GetExportPrinterDC();
void ReleaseExportPrinting();
