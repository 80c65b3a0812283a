#include "windows/accounts/mappingtable/kopplingprintdlg.h"

#include <memory>

#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "framework/print/printreport.h"
#include "framework/print/printstrings.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/mappingtable/kontopr.h"
#include "windows/accounts/mappingtable/kopplingpr.h"
#include "windows/accounts/mappingtable/kopplingprbasnummer.h"
#include "windows/accounts/mappingtable/srupr.h"

namespace {

constexpr DWORD kKopplingprintdlgDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kKopplingprintdlgTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheck = kKopplingprintdlgTab | BS_AUTOCHECKBOX;

const DialogItemTemplate kKopplingprintdlgItems[] = {
    {WC_BUTTON, "Kopplingstabell (efter konto)", IDC_PRINT_BY_ACCOUNT, 6, 6, 103, 10, kCheck},
    {WC_BUTTON, "Kopplingstabell (efter baskonto)", IDC_PRINT_BY_BASE_ACCOUNT, 6, 18, 115, 10, kCheck},
    {WC_BUTTON, "Fältkod 1", IDC_PRINT_FIELD_CODE_1, 6, 29, 98, 10, kCheck},
    {WC_BUTTON, "Fältkod 2", IDC_PRINT_FIELD_CODE_2, 6, 40, 80, 10, kCheck},
    {WC_BUTTON, "Skriv &ut ...", IDC_PRINT_PRINT, 136, 6, 60, 14, kKopplingprintdlgTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "F&örhandsgranska", IDC_PRINT_PREVIEW, 136, 23, 60, 14, kKopplingprintdlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 136, 46, 60, 14, kKopplingprintdlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_PRINT_HELP, 136, 64, 60, 14, kKopplingprintdlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Inställning ...", IDC_PRINT_SETUP, 71, 69, 60, 14, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON},
};
const DialogTemplate kKopplingprintdlgTemplate{int(IDD_KOPPLING_PRINT), kKopplingprintdlgDialogStyle, 0, 0, 0, 202, 84, "Skriv ut",
                               "MS Sans Serif", 8, kKopplingprintdlgItems, nullptr};
const CDialogTemplateRegistration kKopplingprintdlgRegistration("Fjolmar2012", kKopplingprintdlgTemplate);

constexpr int kLastPage = 10000;

void AddList(CPrintHandler& job, CPrintData* list, uint32_t option) {
  job.AddWithHeader(list, option);
  job.AddOwned(list, option);
}

}  // namespace

bool PrintMappingLists(CPrintHandler* job, bool collectOnly, bool preview, bool byAccount, bool fieldCode1,
                       bool fieldCode2, bool byBaseAccount) {
  if (!byAccount && !fieldCode1 && !fieldCode2 && !byBaseAccount) {
    PMessageBoxInfo("Det fanns inget att skriva ut", "OK");
    return false;
  }
  std::unique_ptr<CPrintHandler> ownJob;
  if (!job) {
    ownJob = std::make_unique<CPrintHandler>();
    job = ownJob.get();
  }
  if (byAccount) AddList(*job, new CKopplingPr, 0);
  if (byBaseAccount) AddList(*job, new CKopplingPrBasNummer, 0);
  if (fieldCode1) AddList(*job, new CSRUPr, 1);
  if (fieldCode2) AddList(*job, new CSRUPr, 0);
  if (collectOnly || !ownJob) return true;
  if (!ownJob->RecordPages(1, kLastPage)) return true;
  if (preview) {
    CModalPreviewDlg dialog(std::move(ownJob));
    dialog.DoModal();
    return true;
  }
  // A print the printer did not take is told, and the dialog stays open for another try.
  return PrintPagesAndReport(ownJob->GetStore(), false, nullptr) > 0;
}

IMPLEMENT_DYNAMIC(CKopplingPrintDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CKopplingPrintDlg, CBaseDialog)
  ON_COMMAND(IDC_PRINT_PRINT, CloseOK)
  ON_COMMAND(IDC_PRINT_PREVIEW, OnPreview)
  ON_COMMAND(IDC_PRINT_HELP, OnHelp)
END_MESSAGE_MAP()

CKopplingPrintDlg::CKopplingPrintDlg(CWnd* parent) : CBaseDialog(IDD_KOPPLING_PRINT, parent) {}

BOOL CKopplingPrintDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  byAccount_.Attach(this, IDC_PRINT_BY_ACCOUNT);
  byBaseAccount_.Attach(this, IDC_PRINT_BY_BASE_ACCOUNT);
  fieldCode1_.Attach(this, IDC_PRINT_FIELD_CODE_1);
  fieldCode2_.Attach(this, IDC_PRINT_FIELD_CODE_2);
  OnCtrlCommitted(0, 0);
  return TRUE;
}

LRESULT CKopplingPrintDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlCommitted(wParam, lParam);
  const bool any =
      byAccount_.IsChecked() || byBaseAccount_.IsChecked() || fieldCode1_.IsChecked() || fieldCode2_.IsChecked();
  EnableControl(IDC_PRINT_PRINT, any);
  EnableControl(IDC_PRINT_PREVIEW, any);
  return result;
}

void CKopplingPrintDlg::PrintChosen(bool preview) {
  if (PrintMappingLists(nullptr, false, preview, byAccount_.IsChecked(), fieldCode1_.IsChecked(),
                        fieldCode2_.IsChecked(), byBaseAccount_.IsChecked()))
    EndDialog(IDOK);
}
