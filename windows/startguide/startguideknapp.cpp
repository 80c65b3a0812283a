#include "windows/startguide/startguideknapp.h"

#include "closing/accounts/chart/chartmapping.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/mappingtable/kopplingdlg.h"
#include "windows/accounts/pages/kontodlg.h"

namespace {

constexpr DWORD kKnappTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kCheckChartItems[] = {
    {WC_BUTTON, "&Kontoplan ...", IDC_KNAPP_LIST, 14, 12, 90, 14, kKnappTab | BS_PUSHBUTTON},
    {WC_STATIC, "#INFO[SGuideKonto]", IDC_GUIDE_INFO, 7, 36, 263, 60, WS_VISIBLE},
    {WC_BUTTON, "<< &Föregående", IDC_GUIDE_PREVIOUS, 47, 104, 58, 14, kKnappTab | WS_GROUP | BS_PUSHBUTTON},
    {WC_BUTTON, "&Nästa >>", IDC_GUIDE_NEXT, 110, 104, 50, 14, kKnappTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 165, 104, 50, 14, kKnappTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_GUIDE_HELP, 220, 104, 50, 14, kKnappTab | BS_PUSHBUTTON},
};
const DialogItemTemplate kMappingItems[] = {
    {WC_BUTTON, "&Kopplingstabell ...", IDC_KNAPP_LIST, 14, 12, 90, 14, kKnappTab | BS_PUSHBUTTON},
    {WC_STATIC, "#INFO[SGuideKoppl]", IDC_GUIDE_INFO, 7, 36, 263, 60, WS_VISIBLE},
    {WC_BUTTON, "<< &Föregående", IDC_GUIDE_PREVIOUS, 47, 104, 58, 14, kKnappTab | WS_GROUP | BS_PUSHBUTTON},
    {WC_BUTTON, "&Slutför", IDC_GUIDE_NEXT, 110, 104, 50, 14, kKnappTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 165, 104, 50, 14, kKnappTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_GUIDE_HELP, 220, 104, 50, 14, kKnappTab | BS_PUSHBUTTON},
};
constexpr DWORD kKnappStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DialogTemplate kCheckChartTemplate{IDD_GUIDE_CHECK_CHART, kKnappStyle, 0, 0, 0, 277, 125,
                                         "Nytt Fjolmar - steg 4: Kontrollera kontoplan", "MS Sans Serif", 8,
                                         kCheckChartItems, nullptr};
const DialogTemplate kMappingTemplate{IDD_GUIDE_MAPPING, kKnappStyle, 0, 0, 0, 277, 125,
                                      "Nytt Fjolmar - steg 5: Kopplingstabell", "MS Sans Serif", 8, kMappingItems,
                                      nullptr};
const CDialogTemplateRegistration kCheckChartRegistration("Fjolmar2012", kCheckChartTemplate);
const CDialogTemplateRegistration kMappingRegistration("Fjolmar2012", kMappingTemplate);

// The mapping dialog's mode for the new closing's company.
constexpr int kKnappMappingGuideMode = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CStartGuideKnapp, CStartGuidePage)

BEGIN_MESSAGE_MAP(CStartGuideKnapp, CStartGuidePage)
  ON_COMMAND(IDC_KNAPP_LIST, OnListButton)
END_MESSAGE_MAP()

CStartGuideKnapp::CStartGuideKnapp(UINT pageId, CWnd* parent) : CStartGuidePage(pageId, parent) {}

BOOL CStartGuideKnapp::OnInitDialog() {
  CStartGuidePage::OnInitDialog();
  CInfoTextSupport::Attach(this, 0);
  // The mapping must be seen to while a booked amount has nowhere to go: the dialog opens as the page shows.
  if (GetPageId() == IDD_GUIDE_MAPPING && HasUnmappedAccountsWithBalance(GetKontoHanterare()))
    PostMessage(WM_COMMAND, IDC_KNAPP_LIST);
  GetKontoHanterare().SortAccounts();
  return TRUE;
}

void CStartGuideKnapp::OnListButton() {
  if (GetPageId() == IDD_GUIDE_CHECK_CHART) {
    CKontoDlg chart(IDD_KONTO_GUIDE, this, true);
    chart.PreselectUsed(true);
    chart.DoModal();
    return;
  }
  CKopplingDlg mapping(this, kKnappMappingGuideMode, 0);
  mapping.SetCompany(company);
  if (mapping.DoModal() == IDOK) accountsWithoutMapping = false;
}

void CStartGuideKnapp::CloseOK() { EndPage(IDOK); }
