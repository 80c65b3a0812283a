/*
 * Lets the user start a closing from nothing or base it on one already in the company folder. The
 * list is filled when the dialog opens and can be used only while the second radio button is
 * chosen. On closing, the controls are read back into members, and folderText carries the answer
 * out: the company folder itself, or the chosen closing's folder below it.
 */
#include "windows/startguide/startguide0.h"

#include "closing/settings/companyfiles.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kSourceTab = WS_VISIBLE | WS_TABSTOP;
// WS_GROUP on the first radio button and on the list encloses the two radio buttons in one group,
// so choosing one clears the other.
const DialogItemTemplate kSourceItems[] = {
    {WC_BUTTON, "N&ytt fjolmar", IDC_GUIDE0_NEW, 7, 7, 200, 10, kSourceTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Ny&tt fjolmar baserat på tidigare fjolmar", IDC_GUIDE0_BASED, 7, 21, 200, 10,
     WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_LISTBOX, "", IDC_GUIDE0_LIST, 20, 35, 250, 70,
     kSourceTab | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {WC_STATIC, "#INFO[SGuide0]", IDC_GUIDE_INFO, 7, 112, 263, 40, WS_VISIBLE},
    {WC_BUTTON, "&Nästa >>", IDC_GUIDE_NEXT, 110, 160, 50, 14, kSourceTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 165, 160, 50, 14, kSourceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_GUIDE_HELP, 220, 160, 50, 14, kSourceTab | BS_PUSHBUTTON},
};
const DialogTemplate kSourceTemplate{IDD_GUIDE_SOURCE, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                                     277, 181, "Nytt Fjolmar - Välj källa för fjolmar", "MS Sans Serif", 8,
                                     kSourceItems, nullptr};
const CDialogTemplateRegistration kSourceRegistration("Fjolmar2012", kSourceTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CStartGuide0, CStartGuidePage)

BEGIN_MESSAGE_MAP(CStartGuide0, CStartGuidePage)
END_MESSAGE_MAP()

CStartGuide0::CStartGuide0(CWnd* parent) : CStartGuidePage(IDD_GUIDE_SOURCE, parent) {}

BOOL CStartGuide0::OnInitDialog() {
  CStartGuidePage::OnInitDialog();
  // Taken only while empty: CloseOK may point folderText at a closing's folder, and a page shown
  // again must still list the company folder.
  if (companyFolder_.IsEmpty()) companyFolder_ = folderText;
  AttachRadios({IDC_GUIDE0_NEW, IDC_GUIDE0_BASED}, choice);
  // Each closing goes to the top, so the list shows the folder search's last one first.
  for (const CString& name : ListSubfolders(companyFolder_)) {
    if (!HasClosingData(CombinePath(companyFolder_, name))) continue;
    SendDlgItemMessage(IDC_GUIDE0_LIST, LB_INSERTSTRING, 0, LPARAM(name.c_str()));
  }
  // Selects the earlier choice again; -1 makes the search start at the top of the list.
  if (!chosen_.IsEmpty())
    SendDlgItemMessage(IDC_GUIDE0_LIST, LB_SELECTSTRING, WPARAM(-1), LPARAM(chosen_.c_str()));
  CInfoTextSupport::Attach(this, 0);
  EnableControl(IDC_GUIDE0_LIST, choice == IDC_GUIDE0_BASED);
  // A radio button that gets the focus is chosen: the focus starts on the one chosen before.
  FocusWhenShown(choice);
  // FALSE keeps the dialog manager from moving the focus to its own default control.
  return FALSE;
}

LRESULT CStartGuide0::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CStartGuidePage::OnCtrlChanged(wParam, lParam);
  if (IsRadio(LOWORD(DWORD(wParam)))) EnableControl(IDC_GUIDE0_LIST, ChosenRadio(choice) == IDC_GUIDE0_BASED);
  return result;
}

void CStartGuide0::KeepValues() {
  choice = ChosenRadio(choice);
  // The selection is read whichever radio button is chosen. With none, LB_GETCURSEL answers LB_ERR
  // (-1) and chosen_ stays empty, which CloseOK tests.
  const LRESULT item = SendDlgItemMessage(IDC_GUIDE0_LIST, LB_GETCURSEL, 0, 0);
  chosen_.Empty();
  if (item >= 0) {
    char text[512] = {};
    SendDlgItemMessage(IDC_GUIDE0_LIST, LB_GETTEXT, WPARAM(item), LPARAM(text));
    chosen_ = text;
  }
}

void CStartGuide0::CloseOK() {
  KeepValues();
  // Starts from the company folder each time, so an earlier closing's path is not extended: with
  // "2011" chosen, folderText becomes the company folder followed by "2011\".
  folderText = companyFolder_;
  if (choice == IDC_GUIDE0_BASED) {
    if (chosen_.IsEmpty()) {
      PMessageBoxWarning("Du måste välja ett fjolmar ur listan eller skapa ett helt nytt.");
      GotoControl(IDC_GUIDE0_LIST);
      return;
    }
    folderText = CombineFolderPath(companyFolder_, chosen_);
    AddBackslash(folderText);
  }
  EndDialogChecked(IDOK);
}
