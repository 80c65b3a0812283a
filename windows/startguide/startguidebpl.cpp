#include "windows/startguide/startguidebpl.h"

#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kBplTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kManualBaseItems[] = {
    {WC_BUTTON, "&BAS95/96", IDC_BPL_BAS95, 14, 10, 150, 10, kBplTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "B&AS2012", IDC_BPL_BAS2012, 14, 23, 150, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "N&E2012 (K1)", IDC_BPL_NE, 14, 36, 150, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "F&öreslå konto", IDC_BPL_PROPOSE, 14, 54, 150, 10, kBplTab | WS_GROUP | BS_AUTOCHECKBOX},
    {WC_STATIC, "#INFO[SGuideMan]", IDC_GUIDE_INFO, 7, 70, 263, 40, WS_VISIBLE},
    {WC_BUTTON, "<< &Föregående", IDC_GUIDE_PREVIOUS, 47, 116, 58, 14, kBplTab | WS_GROUP | BS_PUSHBUTTON},
    {WC_BUTTON, "&Nästa >>", IDC_GUIDE_NEXT, 110, 116, 50, 14, kBplTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 165, 116, 50, 14, kBplTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_GUIDE_HELP, 220, 116, 50, 14, kBplTab | BS_PUSHBUTTON},
};
const DialogItemTemplate kImportedBaseItems[] = {
    {WC_BUTTON, "&BAS95/96", IDC_BPL_BAS95, 14, 10, 150, 10, kBplTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "B&AS2011", IDC_BPL_BAS2012, 14, 23, 150, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "N&E2011 (K1)", IDC_BPL_NE, 14, 36, 150, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_STATIC, "#INFO[SGuideBas]", IDC_GUIDE_INFO, 7, 70, 263, 40, WS_VISIBLE},
    {WC_BUTTON, "<< &Föregående", IDC_GUIDE_PREVIOUS, 47, 116, 58, 14, kBplTab | WS_GROUP | BS_PUSHBUTTON},
    {WC_BUTTON, "&Nästa >>", IDC_GUIDE_NEXT, 110, 116, 50, 14, kBplTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 165, 116, 50, 14, kBplTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_GUIDE_HELP, 220, 116, 50, 14, kBplTab | BS_PUSHBUTTON},
};
constexpr DWORD kBplStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DialogTemplate kManualBaseTemplate{IDD_GUIDE_MANUAL_BASE, kBplStyle, 0, 0, 0, 277, 137,
                                         "Nytt Fjolmar - steg 3: Ange baskontoplan", "MS Sans Serif", 8,
                                         kManualBaseItems, nullptr};
const DialogTemplate kImportedBaseTemplate{IDD_GUIDE_IMPORTED_BASE, kBplStyle, 0, 0, 0, 277, 137,
                                           "Nytt Fjolmar - Ange baskontoplan", "MS Sans Serif", 8,
                                           kImportedBaseItems, nullptr};
const CDialogTemplateRegistration kManualBaseRegistration("Fjolmar2012", kManualBaseTemplate);
const CDialogTemplateRegistration kImportedBaseRegistration("Fjolmar2012", kImportedBaseTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CStartGuideBPL, CStartGuidePage)

BEGIN_MESSAGE_MAP(CStartGuideBPL, CStartGuidePage)
END_MESSAGE_MAP()

CStartGuideBPL::CStartGuideBPL(UINT pageId, CWnd* parent) : CStartGuidePage(pageId, parent) {}

int CStartGuideBPL::ChartTypeOfRadio(int radio) {
  return radio == IDC_BPL_BAS95 ? 1 : radio == IDC_BPL_NE ? 3 : 2;
}

int CStartGuideBPL::RadioOfChartType(int chartType) {
  return chartType == 1 ? IDC_BPL_BAS95 : chartType == 3 ? IDC_BPL_NE : IDC_BPL_BAS2012;
}

BOOL CStartGuideBPL::OnInitDialog() {
  CStartGuidePage::OnInitDialog();
  AttachRadios({IDC_BPL_BAS95, IDC_BPL_BAS2012, IDC_BPL_NE}, choice);
  if (GetPageId() == IDD_GUIDE_MANUAL_BASE) {
    CheckDlgButton(IDC_BPL_PROPOSE, propose ? 1 : 0);
    EnableControl(IDC_BPL_PROPOSE, !basedOnPrevious);
  }
  CInfoTextSupport::Attach(this, 0);
  FocusWhenShown(choice);
  return FALSE;
}

void CStartGuideBPL::KeepValues() {
  choice = ChosenRadio(choice);
  if (GetPageId() == IDD_GUIDE_MANUAL_BASE) propose = IsChecked(IDC_BPL_PROPOSE);
}

void CStartGuideBPL::CloseOK() { EndPage(IDOK); }
