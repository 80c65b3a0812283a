#include "framework/print/printreport.h"

#include <filesystem>
#include <string>
#include <vector>

#include "framework/messages/appmessages.h"
#include "framework/print/metapages.h"
#include "framework/print/printstrings.h"
#include "framework/text/textres.h"
#include "platform/base/codepage.h"
#include "platform/printer/spooler.h"

CPrintReport::CPrintReport() : spooledBefore_(GetSpooledFiles().size()) {}

CString CPrintReport::Text(int pagesSent) const {
  CString report;
  if (pagesSent == 1)
    report = LoadResString(IDS_PRINT_DONE_ONE);
  else if (pagesSent < 2)
    report = LoadResString(IDS_PRINT_DONE);
  else
    report.Format(LoadResString(IDS_PRINT_DONE_PAGES), pagesSent);
  const std::vector<std::string> files = GetSpooledFiles();
  if (files.size() <= spooledBefore_) return report;
  // The built-in printer printed: the user finds the pages in its file and nowhere else.
  const std::filesystem::path written(files.back());
  CString where;
  where.Format(LoadResString(IDS_PRINTED_TO_FILE), Utf8ToCp1252(written.filename().string()).c_str(),
               Utf8ToCp1252(written.parent_path().string()).c_str());
  return report + "\n\n" + where;
}

int PrintPagesAndReport(CMetaHandleStorage& store, bool showDialog, const CPageSelection* selection) {
  const CPrintReport report;
  const int sent = store.PrintPages(showDialog, selection);
  if (sent > 0)
    ShowInfo(report.Text(sent));
  else if (sent < 0 || !showDialog)
    ShowWarningRes(IDS_PRINT_FAILED);
  return sent;
}
