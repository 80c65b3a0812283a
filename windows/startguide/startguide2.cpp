#include "windows/startguide/startguide2.h"

#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kChartSourceTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kChartSourceItems[] = {
    {WC_BUTTON, "Inläsning / inmatning", -1, 7, 7, 263, 52, WS_VISIBLE | BS_GROUPBOX},
    {WC_BUTTON, "Import från &SIE-fil", IDC_GUIDE_FROM_SIE, 14, 19, 200, 10,
     kChartSourceTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Import från Zelko ekonomip&rogram", IDC_GUIDE_FROM_PROGRAM, 14, 31, 200, 10,
     WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Manuell &inmatning", IDC_GUIDE_MANUAL, 14, 43, 200, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_STATIC, "#INFO[SGuide2]", IDC_GUIDE_INFO, 7, 66, 263, 40, WS_VISIBLE},
    {WC_BUTTON, "<< &Föregående", IDC_GUIDE_PREVIOUS, 47, 114, 58, 14, kChartSourceTab | WS_GROUP | BS_PUSHBUTTON},
    {WC_BUTTON, "&Nästa >>", IDC_GUIDE_NEXT, 110, 114, 50, 14, kChartSourceTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 165, 114, 50, 14, kChartSourceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_GUIDE_HELP, 220, 114, 50, 14, kChartSourceTab | BS_PUSHBUTTON},
};
const DialogTemplate kChartSourceTemplate{IDD_GUIDE_CHART_SOURCE,
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          0,
                                          0,
                                          0,
                                          277,
                                          135,
                                          "Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen",
                                          "MS Sans Serif",
                                          8,
                                          kChartSourceItems,
                                          nullptr};
const CDialogTemplateRegistration kChartSourceRegistration("Fjolmar2012", kChartSourceTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CStartGuide2, CStartGuidePage)

BEGIN_MESSAGE_MAP(CStartGuide2, CStartGuidePage)
END_MESSAGE_MAP()

CStartGuide2::CStartGuide2(CWnd* parent) : CStartGuidePage(IDD_GUIDE_CHART_SOURCE, parent) {}

BOOL CStartGuide2::OnInitDialog() {
  CStartGuidePage::OnInitDialog();
  AttachRadios({IDC_GUIDE_FROM_SIE, IDC_GUIDE_FROM_PROGRAM, IDC_GUIDE_MANUAL}, choice);
  CInfoTextSupport::Attach(this, 0);
  // A radio button that gets the focus is chosen: the focus starts on the one chosen before.
  FocusWhenShown(choice);
  return FALSE;
}

void CStartGuide2::KeepValues() {
  choice = ChosenRadio(choice);
}

void CStartGuide2::CloseOK() { EndPage(IDOK); }
