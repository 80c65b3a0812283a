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
#include "framework/shell/bokbaseapp.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/base/hook.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageservices.h"

namespace {

constexpr char kArRtfNotCreated[] = "Årsredovisningshandlingarna har inte skapats i detta företag ännu.";
constexpr int kClosingCheckPage = 14002;
enum ECheckAnswer : int { kExportAnyway = 1, kDoNotExport = 2, kGoToCheck = 3 };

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
  if (!ExportToRtf(*document, request, error)) return false;
  const auto* report = dynamic_cast<const CRepVisitorPrint*>(document.get());
  if (!automated && report && !report->GetUnresolvedFields().empty()) {
    CString fields;
    for (const CString& field : report->GetUnresolvedFields()) fields += "\n" + field;
    PMessageBoxWarning("Följande fält i årsredovisningen kunde inte fyllas i och står kvar som de är skrivna:" + fields,
                       "OK");
  }
  return true;
}

bool ConfirmExportDespiteClosingCheck() {
  const auto& count = GetPageServices().countClosingCheckFindings;
  if (!GetProgramPrintSettings().checkBeforeLockExport || !count) return true;
  int errors = 0, warnings = 0;
  CWinApp* app = AfxGetApp();
  if (app) app->BeginWaitCursor();
  const bool counted = count(errors, warnings);
  if (app) app->EndWaitCursor();
  if (!counted || (errors == 0 && warnings == 0)) return true;
  const int answer = PMessageBoxQuestion(
      "Fjolmarskontrollen innehåller " + FindingCountText(errors, warnings) + ".\r\n\r\nVill du ändå exportera?",
      "Ja;Nej;Gå till fjolmarskontrollen ...", kExportAnyway, kDoNotExport);
  if (answer == kGoToCheck) NavigateToPage(kClosingCheckPage, true);
  return answer == kExportAnyway;
}

void OnExportArToRtf(CWnd* parent) {
  if (!ConfirmExportDespiteClosingCheck()) return;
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
