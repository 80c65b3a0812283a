#pragma once
// "Revisionsunderlag till Zelko Kortemo...": everything the auditor needs in one package for the audit program.
// The audit transfer file with its page images, the tax-return and group-accounts transfer files, the two
// action-list XML files and the XML export file are written into the export folder; the data-exchange component
// packs them into a ".KTR" package; the work files go, the package is moved to the file the user chose and the
// closing is stamped.

#include "platform/base/cstring.h"

class CFrameCommandTable;
class CWnd;

inline constexpr unsigned kCmdExportToKortemo = 33044;

// interactive: the user waits for the package (the menu command), which in a standalone start is moved to the
// file chosen first. path: empty, or the file the automation server wants the package in (not interactive); the
// package is moved there. The main window's child windows close first, but the information page's. True when the
// package was made and, where a file was chosen or given, lies there.
bool ExportToKortemo(bool interactive, const CString& path, CWnd* owner = nullptr);
// Registers the menu command with the main window's command table: a loaded closing.
void RegisterAuditCommands(CFrameCommandTable& table);
