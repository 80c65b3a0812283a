#pragma once
// The exports the automation object runs on the open closing: each kind writes one file under a fixed name into a
// new numbered folder "KAXOFjolmarComTemp<n>" of the temporary folder, and answers the file's path or the reason
// it has none. The folders are never removed: the calling program takes the file from there.

#include <functional>

#include "platform/base/cstring.h"

inline constexpr char kExportTempFolderName[] = "KAXOFjolmarComTemp";
inline constexpr char kNoTempFolder[] = "Det gick inte att skapa en temporär katalog.";

// A new export folder: the first "KAXOFjolmarComTemp<n>" (n = 0, 1 ...) that names nothing in the temporary
// folder, made and given with a trailing backslash; empty when it cannot be made.
CString CreateExportTempFolder();

// What an export leaves for the reply: the file's path, or an empty path and the error text.
struct CAutomationExportResult {
  CString path;
  CString errorText;
};

// The exports' own work on the open closing, one a kind; each writes the file at the path and answers true when
// it did (the text export and the audit package may leave their own error text). The program's exports unless
// replaced (tests).
struct CAutomationExportRunners {
  std::function<bool(const CString& path)> xml;
  std::function<bool(const CString& path, bool orders)> sie;
  std::function<bool(const CString& path)> auditPackage;
  std::function<bool(const CString& path)> statementTemplates;
  std::function<bool(const CString& path, CString& error)> reportText;
  std::function<bool()> reportLoaded;
  std::function<bool(const CString& path)> reportData;
};
CAutomationExportRunners SetAutomationExportRunners(CAutomationExportRunners runners);

// Runs the export of the kind ("XML", "SIE", "TransSIE", "KTR", "BrRrMall", "ArsRedoText", "ArsRedoData", in any
// case); false for any other kind, which is a bad request.
bool RunAutomationExport(const CString& kind, CAutomationExportResult& result);
