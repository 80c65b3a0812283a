#include "windows/report/editor/arformathooks.h"

#include "closing/report/model/arformat.h"
#include "closing/report/model/reportregime.h"
#include "closing/settings/settings.h"
#include "platform/appfw/winapp.h"
#include "windows/report/editor/arformatdlg.h"
#include "windows/settings/appsetup.h"
#include "windows/statements/templateeditorhooks.h"

namespace {

// The row's print properties; a K2 report filed electronically prints its statements as filed, so the row is
// shown locked there.
class CArTemplateRowProperties : public ITemplateRowProperties {
 public:
  bool EditRowPrintProperties(CWnd* parent, CBrRrMallNodeInfo& row, bool balanceSheet) override {
    CEgenskapBrRrRad dialog(row, balanceSheet ? 1 : 0, GetReportRegime().IsElectronicK2(), parent);
    return dialog.DoModal() == IDOK;
  }
};

}  // namespace

void EditGlobalReportFormat(CWnd* parent) {
  if (GetReportRegime().IsElectronicK2()) return;
  CArEgenskaper& settings = GetReportFontSettings();
  CEgenskaperGlobalDlg dialog(settings, parent);
  if (dialog.DoModal() != IDOK) return;
  // The printer reads the settings in memory; the ini file keeps them for the next start.
  if (const CWinApp* app = AfxGetApp(); app && !app->m_pszProfileName.IsEmpty())
    settings.Write(kProgramSection, app->m_pszProfileName);
}

void InstallReportFormatDialogs() {
  static CArTemplateRowProperties rowProperties;
  SetTemplateRowProperties(&rowProperties);
  SetAnnualReportPropertiesCommand(&EditGlobalReportFormat);
}
