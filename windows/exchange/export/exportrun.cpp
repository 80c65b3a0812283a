#include "windows/exchange/export/exportrun.h"

#include <memory>

#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/winapp.h"
#include "platform/base/globalmemory.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/spooler.h"
#include "windows/exchange/export/exportfolder.h"
#include "windows/exchange/export/exportxml.h"
#include "windows/exchange/export/transferfiles.h"

namespace {

std::unique_ptr<CDC>& ExportPrinterDC() {
  static std::unique_ptr<CDC> dc;
  return dc;
}

// The application's printer, or the platform's default printer when no application object runs.
bool CreateDefaultPrinterDC(CDC& dc) {
  if (CWinApp* app = AfxGetApp()) return app->CreatePrinterDC(dc) != FALSE;
  PRINTDLGA defaults;
  defaults.Flags = PD_RETURNDEFAULT;
  if (!PrintDlgA(&defaults)) return false;
  const bool made = dc.Attach(::CreatePrinterDC(defaults.hDevNames, nullptr)) != FALSE;
  GlobalFree(defaults.hDevNames);
  GlobalFree(defaults.hDevMode);
  return made;
}

bool HasDefaultPrinter() {
  if (CWinApp* app = AfxGetApp()) {
    PRINTDLGA data;
    return app->GetPrinterDeviceDefaults(&data) != FALSE;
  }
  PRINTDLGA defaults;
  defaults.Flags = PD_RETURNDEFAULT;
  if (!PrintDlgA(&defaults)) return false;
  GlobalFree(defaults.hDevNames);
  GlobalFree(defaults.hDevMode);
  return true;
}

// The transfers and the XML file; false at the first part that failed (each part told the user why).
bool RunExportSteps(CAbortDlg& progress, const CString& path) {
  if (!PrepareExportPrinting(progress)) return false;
  progress.SetMessage(IDC_ABORT_MESSAGE, "Export till andra program...");
  if (!ExportFerdalTransferFile(&progress, true, nullptr, true)) return false;
  const bool lunvik = ExportLunvikTransferFile(&progress);
  ReleaseExportPrinting();
  progress.Close();
  return lunvik && WriteExportXml(false, path);
}

}  // namespace

bool PrepareExportPrinting(CAbortDlg& progress) {
  progress.Open(IDD_ABORT);
  progress.HideCancel();
  progress.SetMessage(IDC_ABORT_MESSAGE, "Förbereder export ...");
  ReleaseExportPrinting();
  if (!HasDefaultPrinter()) {
    ShowExportWarning("Exporten misslyckades för att det krävs att en skrivare är installerad");
    return false;
  }
  auto dc = std::make_unique<CDC>();
  if (!CreateDefaultPrinterDC(*dc)) {
    ShowExportWarning("Exporten misslyckades");
    return false;
  }
  dc->m_bPrinting = TRUE;
  ExportPrinterDC() = std::move(dc);
  return true;
}

CDC* GetExportPrinterDC() { return ExportPrinterDC().get(); }

void ReleaseExportPrinting() {
  if (ExportPrinterDC()) ExportPrinterDC()->DeleteDC();
  ExportPrinterDC().reset();
}

bool ShowExportToOtherProgramsDialog(bool /*interactive*/, const CString& path) {
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return false;
  CAbortDlg progress;
  const bool exported = RunExportSteps(progress, path);
  ReleaseExportPrinting();
  progress.Close();
  // The XML file carries everything the work files held; they are not left for anyone to take as an export.
  DeleteTransferWorkFiles();
  // Only an export that was written whole is recorded in the closing.
  if (exported) StampClosingExport(kStatusExportDate);
  return exported;
}

void ExportToOtherPrograms(const CString& path, const CExportCommandSteps& steps) {
  if (steps.closeChildWindows) steps.closeChildWindows();
  if (steps.saveAll && !steps.saveAll()) return;
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return;
  if (steps.confirmUnbalanced && !steps.confirmUnbalanced()) return;
  if (ShowExportToOtherProgramsDialog(false, path) && !IsExportSilent()) PMessageBoxInfo("Exporten är klar", "OK");
}
