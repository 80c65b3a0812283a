#include "windows/exchange/commands/arrtf.h"

#include <memory>

#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/print/repvisitorprint.h"
#include "closing/settings/settings.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/fileops.h"
#include "framework/print/printdatartf.h"
#include "framework/print/rtfexport.h"
#include "platform/base/hook.h"

namespace {

constexpr char kArRtfNotCreated[] = "Årsredovisningshandlingarna har inte skapats i detta företag ännu.";

}  // namespace

bool ExportArToRtf(const CString& path, CString& error, bool reportCompletion, bool automated) {
  error.Empty();
  CBokfData* closing = GetBokfData();
  if (!closing || !GetClosingReportCtrl()) {
    error = kArRtfNotCreated;
    return false;
  }
  std::unique_ptr<CPrintDataRTF> document = NewAnnualReportPrint();
  if (!document) {
    // A report that cannot be rendered is said like one that is missing: there is nothing to write.
    error = kArRtfNotCreated;
    if (!automated) PMessageBoxWarning(error, "OK");
    return false;
  }
  const CString company = closing->CheckCompanyName();
  const CString orgNo = closing->GetOrgNumberText();
  RtfExportRequest request;
  request.path = path;
  request.companyName = company;
  request.orgNo = orgNo;
  request.silent = automated;
  request.completionText = reportCompletion ? "Export av årsredovisningshandlingar är klar." : nullptr;
  return ExportToRtf(*document, request, error);
}

void OnExportArToRtf(CWnd* parent) {
  CString folder = GetDataParentFolder() + "Dokument";
  CreateFolderPath(folder);
  CPFileDialog dialog(FALSE, "*.rtf", "Årsredovisning.rtf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "RTF-filer (*.rtf)|*.rtf|Alla filer (*.*)|*.*||", parent, folder);
  dialog.SetTitle("Export av årsredovisningshandlingar");
  if (dialog.DoModal() != IDOK) return;
  CString error;
  ExportArToRtf(dialog.GetPathName(), error, true);
}

bool DeleteAnnualReport(const CString& rtfPath) {
  // A report window that stays open would go on showing, and saving, the report being removed.
  if (const CClosingOpenHooks& hooks = GetClosingOpenHooks(); hooks.closeWindows && !hooks.closeWindows())
    return false;
  if (!GetClosingReportCtrl()) return false;
  CString error;
  // The copy was promised in the question: without it the report is kept.
  if (!rtfPath.IsEmpty() && !ExportArToRtf(rtfPath, error, false)) return false;
  DeleteClosingReport();
  return true;
}
