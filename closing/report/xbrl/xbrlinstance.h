#pragma once
// The three XBRL instance documents of the annual report's electronic filing: the annual report, the audit report
// and the participant information. Each is built as one text (XML declaration, root with its namespaces, schema
// reference, contexts, units, cover facts, then the report's facts) and written to its file in one piece. The
// checks and the closing check they run first belong to the windows above this room, which lend them through
// CXbrlExportServices.

#include <functional>

#include "platform/base/cstring.h"

class CPXMLWriter;

// What the instance writers ask of the program's windows; a service not given passes (no findings, no refusal).
struct CXbrlExportServices {
  // The version-alternative check of the annual report (auditReport false) or of its audit report (true): false
  // refuses the export, its message shown; foundAuditReport says whether the report holds the audit report.
  std::function<bool(bool auditReport, bool& foundAuditReport)> checkAlternatives;
  // The check of element types used twice: false refuses, its message shown.
  std::function<bool()> checkDuplicates;
  // The closing check run without a window: its errors and warnings.
  std::function<void(int& errors, int& warnings)> countCheckFindings;
  // Takes the user to the closing check's page.
  std::function<void()> openClosingCheck;
};
// Installs the services and answers the previous ones.
CXbrlExportServices SetXbrlExportServices(CXbrlExportServices services);

// The documents' texts, built from the open closing and its report; false (its message shown) when a check
// refuses. The annual report's text holds the facts of the statements and of the report.
bool BuildAnnualReportXbrl(CPXMLWriter& writer);
bool BuildAuditReportXbrl(CPXMLWriter& writer);
bool BuildParticipantXbrl(CPXMLWriter& writer);

// Build the document and write it to the file (created or truncated). False when a check refuses or when the file
// cannot be written ("Kan ej skapa '%s'." shown): the filing must then stop, never send an empty document.
bool WriteAnnualReportXbrl(const CString& path);
bool WriteAuditReportXbrl(const CString& path);
bool WriteParticipantXbrl(const CString& path);

// The file names the documents take in the filing's folder.
inline constexpr const char* kAnnualReportXbrlFile = "Årsredovisning.xbrl";
inline constexpr const char* kAuditReportXbrlFile = "Revisionsberättelse.xbrl";
inline constexpr const char* kParticipantXbrlFile = "Deltagarinformation.xbrl";
