#include "windows/dialogs/valjnysidadlg.h"

#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kNewPageStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kNewPageTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kNewPageRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
// The change-flag bits under which a control may take a change.
constexpr int32_t kMayChangeFlags = 0x10 | 0x01;

// The buttons come first: the first control takes the focus, and a radio button that takes it is checked.
const DialogItemTemplate kNewPageItems[] = {
    {WC_BUTTON, "&OK", IDC_NEW_PAGE_OK, 190, 7, 50, 14, kNewPageTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 190, 24, 50, 14, kNewPageTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 190, 41, 50, 14, kNewPageTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Skapa ny sida med &transportsumma", IDC_NEW_PAGE_WITH_CARRIED_SUM, 14, 14, 160, 10,
     kNewPageRadio | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, "Skapa ny bilaga för s&amma konto", IDC_NEW_APPENDIX_SAME_ACCOUNT, 14, 30, 160, 10, kNewPageRadio},
    {WC_BUTTON, "Skapa ny bilaga för a&nnat konto", IDC_NEW_APPENDIX_OTHER_ACCOUNT, 14, 46, 160, 10, kNewPageRadio},
    {WC_BUTTON, "Skapa annan &bilaga ", IDC_OTHER_APPENDIX, 14, 62, 160, 10, kNewPageRadio},
};
const DialogTemplate kNewPageTemplate{int(IDD_VALJ_NY_SIDA), kNewPageStyle, 0, 0, 0, 247, 82, "Ny bilaga/sida",
                               "MS Sans Serif", 8, kNewPageItems, nullptr};
const CDialogTemplateRegistration kNewPageRegistration("Fjolmar2012", kNewPageTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CValjNySidaDlg, CBaseDialog)

// "&OK" is no IDOK button, so the dialog ends it itself: without this the user could only cancel.
BEGIN_MESSAGE_MAP(CValjNySidaDlg, CBaseDialog)
  ON_COMMAND(IDC_NEW_PAGE_OK, CloseOK)
END_MESSAGE_MAP()

LRESULT CValjNySidaDlg::OnCtrlQueryChange(WPARAM, LPARAM) { return (GetChangeFlags() & kMayChangeFlags) ? 1 : 0; }

void RunNewPageChoice() {
  CValjNySidaDlg dialog;
  dialog.DoModal();
}
