#pragma once
// ExportToRtf: a print document written as an RTF file that a word processor opens, in the order every export
// of the program follows: the file, the installed fonts as its font table (the preferred face as default), the
// company name and organisation number in the running page header, A4 portrait with one-inch margins, the
// document's own print, the end. The file is written beside the target under a temporary name and takes the
// target's place only when every write succeeded, so a failed export leaves an existing file as it was.

#include <cstdint>

#include "platform/base/cstring.h"

class CPrintDataRTF;

struct RtfExportRequest {
  const char* path = nullptr;  // a Windows path
  const char* companyName = "";
  const char* orgNo = "";
  uint32_t option = 0;  // the document's print option word
  // Started for automation: failures are answered in the error text only, and nothing is shown.
  bool silent = false;
  // Shown as information after a successful export unless silent or empty.
  const char* completionText = nullptr;
};

// True when the file was written. The error text is emptied first and holds the failure otherwise.
bool ExportToRtf(CPrintDataRTF& document, const RtfExportRequest& request, CString& error);
