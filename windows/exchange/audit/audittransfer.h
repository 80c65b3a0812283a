#pragma once
// The audit transfer file: the closing as it looks on paper for the audit program. Beside the transfer file (the
// ".xse" line format) the page-image file holds every printed page of the annual report's level-1 documents, the
// appendices and the bookkeeping order as recorded metafiles, one block a print job; the transfer file lists the
// pages by position and length, and names the copies of the OLE appendices and the statement templates written
// beside it. All six files are the work files of the stem (auditnames.h) in the export folder.

#include <vector>

#include "platform/base/cstring.h"

class CAbortDlg;
class CDC;
class CFile;
class IReportCtrl;
class CXseFile;
struct CMetaFileItem;

// One print job: its block into the page-image file (the page count, each page's length and metafile bytes, -1)
// and, indented by two blanks, an "EMFSIDA" record a page with the position of the page's bytes and the length up
// to the next page's bytes (the last page: its own length). The page count.
int WriteEmfPages(CXseFile& index, CFile& pages, const CMetaFileItem* items, int count);

// The annual report's pages: each level-1 document a print job behind its "RUB1" record (indented by one blank,
// the document's stored name and its title); sub-headings travel in their document's pages. Nothing without a
// report.
void WriteReportPages(CXseFile& index, CFile& pages, IReportCtrl* report);

// Writes the six work files, the pages laid out and recorded against the export's printer context (the reference
// printer when null). A failed copy is reported (unless silent) and marked in the transfer file. False when the
// transfer file or the page-image file could not be written: neither is then left, whole or in part. The names of
// the files it wrote go to made when given, so that the clean-up deletes those and nothing else.
bool ExportKortemoTransferFile(CAbortDlg* progress, CDC* printerDC, std::vector<CString>* made = nullptr);
