#include "windows/exchange/assets/importvendrodlg.h"

#include "closing/assetimport/ledgerimport.h"
#include "framework/dialogs/pdialogapp.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kVendroTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kVendroListStyle = kVendroTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
const DialogItemTemplate kVendroItems[] = {
    {WC_STATIC, "Markera de &bilagor som ska skapas", -1, 7, 7, 180, 8, WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_IMPORT_VENDRO_LIST, 7, 18, 180, 40, kVendroListStyle},
    {WC_BUTTON, "&OK", IDC_IMPORT_VENDRO_OK, 194, 18, 50, 14, kVendroTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 194, 36, 50, 14, kVendroTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_IMPORT_VENDRO_HELP, 194, 54, 50, 14, kVendroTab | BS_PUSHBUTTON},
};
const DialogTemplate kVendroTemplate{int(IDD_IMPORT_VENDRO), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                               251, 75, "Import från Zelko Vendra/Mivox", "MS Sans Serif", 8, kVendroItems, nullptr};
const CDialogTemplateRegistration kVendroRegistration("Fjolmar2012", kVendroTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CImportVendroDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CImportVendroDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_IMPORT_VENDRO_OK, CloseOK)
  ON_COMMAND(IDC_IMPORT_VENDRO_HELP, OnHelpButton)
  ON_LBN_DBLCLK(IDC_IMPORT_VENDRO_LIST, CloseOK)
END_MESSAGE_MAP()

CImportVendroDlg::CImportVendroDlg(CWnd* parent) : CFjolmarBaseDialog(IDD_IMPORT_VENDRO, parent) {}

BOOL CImportVendroDlg::OnInitDialog() {
  CFjolmarBaseDialog::OnInitDialog();
  if (!list_.Attach(this, IDC_IMPORT_VENDRO_LIST)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  customerItem_ = list_.AddItem(kCustomerLedgerTitle, 0);
  supplierItem_ = list_.AddItem(kSupplierLedgerTitle, 1);
  list_.SetChecked(customerItem_, customers);
  list_.SetChecked(supplierItem_, suppliers);
  list_.SetCurSel(0);
  return TRUE;
}

BOOL CImportVendroDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_IMPORT_VENDRO_LIST && HIWORD(wParam) == kCheckListChanged) {
    customers = list_.IsChecked(customerItem_);
    suppliers = list_.IsChecked(supplierItem_);
    return TRUE;
  }
  return CFjolmarBaseDialog::OnCommand(wParam, lParam);
}

void CImportVendroDlg::OnHelpButton() {
  CallAppHelp(kHelpForceFile, 0);
  CallAppHelp(kHelpContext, m_nIDHelp);
}
