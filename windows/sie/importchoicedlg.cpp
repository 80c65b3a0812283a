/*
 * Asks which of two ways an import should take and reports the answer as the dialog's result. One
 * class serves both questions: the templates share their control ids, and the template id given to
 * the constructor sets balances_, which decides how OnInitDialog enables the second button. The
 * first button ends with 1 and not with its own id, while the second ends with its id. The
 * question icon is drawn by the dialog itself.
 */
#include "windows/sie/importchoicedlg.h"

#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/pdialogapp.h"
#include "framework/dialogs/pmessageboxicon.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kChoiceDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChoiceTab = WS_VISIBLE | WS_TABSTOP;
// Owner-drawn, so Windows asks the dialog to paint it through WM_DRAWITEM; disabled, so it can't
// be clicked or take the focus.
constexpr DWORD kChoiceIconStyle = WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW;

const DialogItemTemplate kChoiceBalanceItems[] = {
    {WC_BUTTON, "#icon", IDC_IMPORT_CHOICE_ICON, 7, 7, 22, 22, kChoiceIconStyle},
    {WC_STATIC, "Hur ska importen ske? Från en SIE-fil eller direkt ifrån Zelko Vendra/Pellor/Mivox?",
     IDC_IMPORT_CHOICE_TEXT, 38, 9, 230, 18, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "SIE-fil ...", IDC_IMPORT_CHOICE_FIRST, 7, 38, 60, 14, kChoiceTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Zelko Vendra/Pellor/Mivox ...", IDC_IMPORT_CHOICE_SECOND, 71, 38, 110, 14,
     kChoiceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 185, 38, 40, 14, kChoiceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_IMPORT_CHOICE_HELP, 229, 38, 40, 14, kChoiceTab | BS_PUSHBUTTON},
};
const DialogItemTemplate kChoiceAssetItems[] = {
    {WC_BUTTON, "#icon", IDC_IMPORT_CHOICE_ICON, 7, 7, 22, 22, kChoiceIconStyle},
    {WC_STATIC, "Hur ska importen ske? Från en exporterad fil eller direkt ifrån\nZelko Tessmo?",
     IDC_IMPORT_CHOICE_TEXT, 38, 9, 230, 18, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "Exporterad fil", IDC_IMPORT_CHOICE_FIRST, 7, 38, 60, 14, kChoiceTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Zelko Tessmo", IDC_IMPORT_CHOICE_SECOND, 71, 38, 60, 14, kChoiceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 135, 38, 40, 14, kChoiceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_IMPORT_CHOICE_HELP, 179, 38, 40, 14, kChoiceTab | BS_PUSHBUTTON},
};
const DialogTemplate kChoiceBalanceTemplate{int(IDD_IMPORT_CHOICE_BALANCES), kChoiceDialogStyle, 0, 0, 0, 276, 59,
                                            "Zelko Fjolmar", "MS Sans Serif", 8, kChoiceBalanceItems, nullptr};
const DialogTemplate kChoiceAssetTemplate{int(IDD_IMPORT_CHOICE_FIXED_ASSETS), kChoiceDialogStyle, 0, 0, 0, 276, 59,
                                          "Zelko Fjolmar", "MS Sans Serif", 8, kChoiceAssetItems, nullptr};
// Objects in one source file are initialised in the order they are defined, so a registration has
// to stand below the template it refers to.
const CDialogTemplateRegistration kChoiceBalanceRegistration("Fjolmar2012", kChoiceBalanceTemplate);
const CDialogTemplateRegistration kChoiceAssetRegistration("Fjolmar2012", kChoiceAssetTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CImportTavixComVilkenDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CImportTavixComVilkenDlg, CPDialog2)
  ON_WM_DRAWITEM()
  ON_COMMAND(IDC_IMPORT_CHOICE_FIRST, OnFirst)
  ON_COMMAND(IDC_IMPORT_CHOICE_SECOND, OnSecond)
  ON_COMMAND(IDC_IMPORT_CHOICE_HELP, OnHelpButton)
END_MESSAGE_MAP()

CImportTavixComVilkenDlg::CImportTavixComVilkenDlg(UINT templateId, CWnd* parent)
    : CPDialog2(templateId, parent), balances_(templateId == IDD_IMPORT_CHOICE_BALANCES) {}

BOOL CImportTavixComVilkenDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  // The icon is a picture drawn here (OnDrawItem).
  ReleaseFrameworkButton(IDC_IMPORT_CHOICE_ICON);
  const CBokfData* closing = GetBokfData();
  // The balance question needs an open closing whose accounting program isn't 0, and it ignores
  // secondChoiceUnavailable. The fixed-asset question looks at that flag alone, so the caller must
  // set it before DoModal.
  const bool second = balances_ ? closing && int(closing->accountingProgram) != 0 : !secondChoiceUnavailable;
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_IMPORT_CHOICE_SECOND), second);
  return TRUE;
}

void CImportTavixComVilkenDlg::OnHelpButton() {
  // Sent before the context call, so that the right help file is open when the topic is looked up.
  CallAppHelp(kHelpForceFile, 0);
  CallAppHelp(kHelpContext, m_nIDHelp);
}

void CImportTavixComVilkenDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (id != IDC_IMPORT_CHOICE_ICON) {
    // Other owner-drawn controls get the standard handling; only the icon is painted here.
    Default();
    return;
  }
  const RECT& area = item->rcItem;
  // The icon gets a rectangle of the item's size starting at 0, 0: an item from 2 to 34 across
  // gives a width of 32.
  DrawMessageBoxIcon(item->hDC, RECT{0, 0, area.right - area.left, area.bottom - area.top}, kMessageIconQuestion);
}

int AskBalanceUpdateSource(CWnd* parent) {
  CImportTavixComVilkenDlg dialog(IDD_IMPORT_CHOICE_BALANCES, parent);
  // DoModal can also return a failure value, so callers should compare with the two choices and
  // treat every other result as cancelled.
  return int(dialog.DoModal());
}
