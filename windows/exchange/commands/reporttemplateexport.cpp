#include "windows/exchange/commands/reporttemplateexport.h"

#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/reportctrl.h"
#include "closing/settings/appfolders.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/base/fileapi.h"

namespace {

const char kTemplateExportFilter[] = "Egen årsredovisningsmall (*.USR)|*.USR|Alla filer (*.*)|*.*||";

// The proposed file, in the program's template folder; a closing under K2 without electronic filing has its own.
// The dialog takes the bare name and starts in the folder.
const char* ProposedTemplateFile(const CBokfData* closing) {
  return closing && closing->IsK2WithoutElectronicFiling() ? "K2ArDok.usr" : "ArDok.usr";
}

}  // namespace

void OnExportArTemplate(CWnd* parent) {
  const CBokfData* closing = GetBokfData();
  if (closing && closing->IsElectronicK2Filing()) {
    PMessageBoxWarning("Kan ej exportera årsredovisningsmall när elektronisk inlämning används.", "OK");
    return;
  }
  CReportCtrl* report = GetClosingReportCtrl();
  if (!report || !IsClosingReportLoaded()) {
    PMessageBoxWarning("Årsredovisningshandlingarna har inte skapats i detta företag ännu.", "OK");
    return;
  }
  // The export writes the document as it is; the company's own file gets the same state first.
  SaveClosingReport();
  if (PMessageBoxQuestion("Export av fil med text och tabeller från årsredovisningen. Filen kan läsas in i ett "
                          "annat fjolmar via menyn Arkiv/Import.\n\nI nästa dialogruta namnger du mallen och vart du "
                          "vill exportera den.",
                          "Fortsätt...;Avbryt", 1, 2) != 1)
    return;
  CPFileDialog dialog(FALSE, "*.usr", ProposedTemplateFile(closing), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      kTemplateExportFilter, parent, GetMallFilePath(""));
  dialog.SetTitle("Export av årsredovisningsmall");
  if (dialog.DoModal() != IDOK) return;
  if (report->ExportDataDoc(dialog.GetPathName()))
    PMessageBoxInfo("Export av fil klar.", "OK");
  else
    PMessageBoxWarning("Export av fil misslyckades.", "OK");
}

void OnImportArTemplate(CWnd* parent) {
  const CBokfData* closing = GetBokfData();
  CReportCtrl* report = GetClosingReportCtrl();
  if (closing && closing->IsElectronicK2Filing()) return;
  if (!report) {
    PMessageBoxWarning("Fjolmarets årsredovisning är inte inläst. Mallen kan inte importeras.", "OK");
    return;
  }
  // A report window that stayed open would show, and save over, the imported report.
  if (const CClosingOpenHooks& hooks = GetClosingOpenHooks(); hooks.closeWindows && !hooks.closeWindows()) return;
  if (GetFileAttributesA(report->GetDataPath()) != INVALID_FILE_ATTRIBUTES &&
      PMessageBoxQuestion("Varning: Alla nuvarande årsredovisningshandlingar kommer att ersättas. Fortsätta?",
                          "OK;Avbryt", 2, 2) != 1)
    return;
  CPFileDialog dialog(TRUE, "*.usr", ProposedTemplateFile(closing),
                      OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kTemplateExportFilter, parent,
                      GetMallFilePath(""));
  dialog.SetTitle("Import av årsredovisningsmall");
  if (dialog.DoModal() != IDOK) return;
  if (report->ImportDoc(dialog.GetPathName()))
    PMessageBoxInfo("Import av datafil är klar.", "OK");
  else
    PMessageBoxWarning("Import av datafil misslyckades.", "OK");
}
