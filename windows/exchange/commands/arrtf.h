#pragma once
// The annual report as an RTF file a word processor opens ("Årsredovisning till textfil..."), and the deletion of
// the annual report that keeps such a copy first when the closing stopped filing it electronically. The report
// is rendered by its print document; the file itself (fonts, page heading, A4 page, the temporary file that
// replaces the target) is ExportToRtf's.

#include "platform/base/cstring.h"

class CWnd;

inline constexpr unsigned kCmdExportArToRtf = 33034;

// Writes the report to the path; true when the file was written. The error text is emptied first and holds the
// failure otherwise. Automated (the automation server's text export) shows no box: failures are only in the
// error text. reportCompletion shows "Export av årsredovisningshandlingar är klar." after success.
bool ExportArToRtf(const CString& path, CString& error, bool reportCompletion, bool automated = false);

// Before the report goes out: when the closing check finds errors or warnings (and the program setting asks for
// the check), says how many and asks whether to go on; "Gå till fjolmarskontrollen ..." opens the check's page.
// True when the export may go on.
bool ConfirmExportDespiteClosingCheck();

// The menu command, after ConfirmExportDespiteClosingCheck: proposes "Årsredovisning.rtf" in the folder "Dokument" beside the data folder.
void OnExportArToRtf(CWnd* parent);

// Removes the open closing's annual report, writing it to rtfPath first when that is not empty. Nothing is removed
// when a window of the closing stays open or the promised copy could not be written (the user was told); true
// when the report went.
bool DeleteAnnualReport(const CString& rtfPath);
