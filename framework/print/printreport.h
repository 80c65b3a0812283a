#pragma once
// What a print run tells the user once the printer has taken its pages: how many went, and, for the built-in
// printer, which prints to PDF files, which file it wrote and in which folder, as the desktop names them.

#include <cstddef>

#include "platform/base/cstring.h"

class CMetaHandleStorage;
struct CPageSelection;

class CPrintReport {
 public:
  // Notes the files the built-in printer has written so far; make it before the run.
  CPrintReport();

  // The report of a run that sent that many pages (1 and more; below 2 without a count for 0).
  CString Text(int pagesSent) const;

 private:
  size_t spooledBefore_;
};

// Prints the recorded pages (through the print dialog when asked) and tells the user how it went: the report, or
// that the printer did not take them; a cancelled print dialog is not told. Answers the pages sent, 0 when nothing
// went, below 0 on failure, as the store's PrintPages does.
int PrintPagesAndReport(CMetaHandleStorage& store, bool showDialog, const CPageSelection* selection);
