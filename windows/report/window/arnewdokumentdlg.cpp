/*
 * Builds a small modal dialog from a template held in code and lets the user pick one of three
 * radio buttons. The caller runs DoModal and, after IDOK, reads the picked control id from
 * GetChoice. OnOK copies that id out of the radio group, so it outlives the dialog's window.
 */
#include "windows/report/window/arnewdokumentdlg.h"

#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"

namespace {

constexpr DWORD kNewDocStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kNewDocTab = WS_VISIBLE | WS_TABSTOP;

// WS_GROUP on the first radio button and again on OK bounds the radio group, so automatic checking
// and the arrow keys stay within the three buttons between them.
const DialogItemTemplate kNewDocItems[] = {
    {WC_BUTTON, "&Skapa fler standarddokument", IDC_ARNEW_STANDARD, 10, 10, 140, 10,
     kNewDocTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Skapa egen not", IDC_ARNEW_NOTE, 10, 24, 140, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Skapa &eget dokument", IDC_ARNEW_OWN, 10, 38, 140, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "OK", IDOK, 160, 8, 50, 14, kNewDocTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 160, 26, 50, 14, kNewDocTab | BS_PUSHBUTTON},
};
const DialogTemplate kNewDocTemplate{int(IDD_AR_NEW_DOCUMENT), kNewDocStyle, 0, 0, 0, 218, 56, "Skapa nytt dokument",
                                     "MS Sans Serif", 8, kNewDocItems};
const CDialogTemplateRegistration kNewDocRegistration("Fjolmar2012", kNewDocTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CARNewDokumentDlg, CFjolmarBaseDialog)

CARNewDokumentDlg::CARNewDokumentDlg(bool electronicK2, CWnd* parent)
    : CFjolmarBaseDialog(IDD_AR_NEW_DOCUMENT, parent), electronicK2_(electronicK2) {
  m_nLockPart = 1;
}

CARNewDokumentDlg::~CARNewDokumentDlg() = default;

BOOL CARNewDokumentDlg::OnInitDialog() {
  CFjolmarBaseDialog::OnInitDialog();
  choice.AttachGroup(this, IDC_ARNEW_STANDARD, IDC_ARNEW_NOTE, IDC_ARNEW_OWN);
  // The preselected button is the one left enabled in every regime.
  choice.SelectValue(IDC_ARNEW_STANDARD);
  // Own notes and documents would carry no XBRL facts.
  for (int id : {IDC_ARNEW_NOTE, IDC_ARNEW_OWN})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(!electronicK2_);
  return TRUE;
}

void CARNewDokumentDlg::OnOK() {
  // Read while the radio buttons still exist, before the dialog is ended.
  choice_ = choice.GetGroupValue();
  EndDialog(IDOK);
}
