#pragma once
// The names of the audit export: the stem every audit work file carries (the fiscal year's last day and the
// organisation number), the six work files in the export folder, the package file the user saves and the rule its
// name must keep, and the fiscal-year text the data-exchange component is given.

#include <array>

#include "platform/base/cstring.h"

class CPDate;

// The fiscal year's last day as YYYY-MM-DD followed at once by the organisation number, every blank made "_".
// Of the number only what a file name may hold is taken (FileNameCharsOf), here and in the package names.
CString AuditFileStem(const CPDate& yearEnd, const CString& orgNumber);
// The stem of the open closing and the current company.
CString GetAuditFileStem();

// The six work files of the audit transfer, by name inside the export folder.
struct CAuditWorkFiles {
  CString transfer;  // the transfer file listing the pages
  CString pages;     // the page images
  CString ole;       // copy of the OLE appendices
  CString br;        // copy of the balance-sheet template
  CString rr;        // copy of the income-statement template
  CString rrFunk;    // the function-divided income statement
  std::array<const CString*, 6> All() const { return {&transfer, &pages, &ole, &br, &rr, &rrFunk}; }
};
CAuditWorkFiles AuditWorkFiles(const CString& stem);

// The audit program reads the file number from the package name after its last underscore: a name without one
// is refused. IsKtrFileName only tests; ValidateKtrFileName also shows the warning.
bool IsKtrFileName(const CString& path);
bool ValidateKtrFileName(const CString& path);

// The user's default package name, "<org nr>_<YYYY-MM-DD>_1.KTR".
CString DefaultKtrFileName(const CString& orgNumber, const CPDate& yearEnd);

// The fiscal year for the component: both days as YYYYMMDD, joined by "-".
CString AuditFiscalYearText(const CPDate& first, const CPDate& last);
