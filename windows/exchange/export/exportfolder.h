#pragma once
// The export folder "SIE-Lager" that every transfer, work and XML file of the exports is written to, the names the
// files take there, the clean-up of the transfers' work files and the closing's export stamps.
//
// Names built from the closing's data (its company name, organisation number, tax year) go through
// ExportFileNamePart, so that no such name can lead out of the export folder.

#include "platform/base/cstring.h"

// The export folder with a trailing backslash, created (one level) when missing. Standalone: "SIE-Lager" in the
// current company's data folder, or with fromIni the ini setting "SiePath" when set. Started by the client
// handler: "SIE-Lager" beside the company folders. Empty when the company has no data folder.
CString GetSieExportFolder(bool fromIni = false);

// The company name of the start parameters made one valid file name (MakeFileNamePart): nothing in it can lead a
// name out of its folder, also where it stands alone.
CString GetCompanyFileName();
// A text made fit to be one file name inside a folder: the characters above and control characters removed,
// trailing dots and blanks dropped, and a name of nothing or of dots alone replaced by "_".
CString ExportFileNamePart(const char* text);

// The tax-return transfer's base name, "Fjolmar inför Tax " and the tax year (the year of the fiscal year's end
// plus one).
CString GetFerdalBaseName();

// The group-accounts transfer's files in the export folder.
inline constexpr char kLunvikTransferFile[] = "Fjm2Kon.xse";
inline constexpr char kLunvikBalanceFile[] = "Fjm2KonBr.bin";
inline constexpr char kLunvikIncomeFile[] = "Fjm2KonRr.bin";
inline constexpr char kLunvikFunctionFile[] = "Fjm2KonRrFunk.bin";

// Deletes the work files of the tax-return and group-accounts transfers from the export folder: every file named
// the tax-return base name, a dot and any extension, and the four group-accounts files. A file that is missing or
// cannot be deleted is passed over.
void DeleteTransferWorkFiles();

// Stamps the open closing with today's date (YYYY-MM-DD) and the current signature in the status pair that
// begins at dateIndex (kStatusExportDate, kStatusAuditExportDate), and marks it modified.
void StampClosingExport(int dateIndex);

// A warning of the exports with the single button "OK"; none while the program runs for automation.
void ShowExportWarning(const CString& text);
// Whether the program runs for automation, when the exports show no message boxes but those they must.
bool IsExportSilent();

// Writes the text to the path through a temporary file beside it that then takes the path's place: false when it
// could not be written, and then the path is as it was before and no temporary file is left.
bool WriteExportFileWhole(const CString& path, const CString& text);
