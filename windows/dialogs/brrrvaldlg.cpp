#include "windows/dialogs/brrrvaldlg.h"

#include "closing/statements/templateexchange.h"
#include "framework/dialogs/pfiledialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kBrrrvalDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kBrrrvalTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kBrrrvalItems[] = {
    {WC_STATIC, "Välj vad som ska exporteras", IDC_BRRRVAL_LABEL, 7, 7, 160, 8, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "Balansräkningsmall", IDC_BRRRVAL_BALANCE, 14, 22, 150, 10, kBrrrvalTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "Resultaträkningsmall", IDC_BRRRVAL_INCOME, 14, 36, 150, 10, kBrrrvalTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "&OK", IDC_BRRRVAL_OK, 53, 56, 55, 14, kBrrrvalTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 112, 56, 55, 14, kBrrrvalTab | BS_PUSHBUTTON},
};
const DialogTemplate kBrrrvalTemplate{int(IDD_BRRRVAL), kBrrrvalDialogStyle, 0, 0, 0, 174, 77, kBrRrValTitle,
                                      "MS Sans Serif", 8, kBrrrvalItems, nullptr};
const CDialogTemplateRegistration kBrrrvalRegistration("Fjolmar2012", kBrrrvalTemplate);

bool ChooseTemplateStatements(bool import, bool& balanceSheet, bool& incomeStatement) {
  CBrRrValDlg dialog(nullptr, import ? CBrRrValDlg::kImport : CBrRrValDlg::kExport);
  dialog.balanceSheet = balanceSheet;
  dialog.incomeStatement = incomeStatement;
  if (dialog.DoModal() != IDOK) return false;
  balanceSheet = dialog.balanceSheet;
  incomeStatement = dialog.incomeStatement;
  return true;
}

bool ChooseTemplateFile(CTemplateFileChoice& choice) {
  const int slash = choice.path.ReverseFind('\\');
  const CString folder = choice.path.Left(slash + 1);
  const CString name = choice.path.Mid(slash + 1);
  const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  CPFileDialog dialog(choice.save ? FALSE : TRUE, choice.defaultExtension, name, flags, choice.filter, nullptr,
                      folder);
  dialog.SetTitle(choice.title);
  if (dialog.DoModal() != IDOK) return false;
  choice.path = dialog.GetPathName();
  return true;
}

}  // namespace

IMPLEMENT_DYNAMIC(CBrRrValDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CBrRrValDlg, CPDialog2)
  ON_COMMAND(IDC_BRRRVAL_BALANCE, OnBoxClicked)
  ON_COMMAND(IDC_BRRRVAL_INCOME, OnBoxClicked)
  ON_COMMAND(IDC_BRRRVAL_OK, OnOK)
END_MESSAGE_MAP()

CBrRrValDlg::CBrRrValDlg(CWnd* parent, int mode) : CPDialog2(IDD_BRRRVAL, parent), mode_(mode) {}

BOOL CBrRrValDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  if (mode_ == kImport) ::SetDlgItemText(m_hWnd, IDC_BRRRVAL_LABEL, "Välj vad som ska importeras");
  ::CheckDlgButton(m_hWnd, IDC_BRRRVAL_BALANCE, balanceSheet ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_BRRRVAL_INCOME, incomeStatement ? BST_CHECKED : BST_UNCHECKED);
  OnBoxClicked();
  return TRUE;
}

void CBrRrValDlg::OnBoxClicked() {
  const bool any = ::IsDlgButtonChecked(m_hWnd, IDC_BRRRVAL_BALANCE) || ::IsDlgButtonChecked(m_hWnd, IDC_BRRRVAL_INCOME);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BRRRVAL_OK), any);
}

void CBrRrValDlg::OnOK() {
  balanceSheet = ::IsDlgButtonChecked(m_hWnd, IDC_BRRRVAL_BALANCE) != 0;
  incomeStatement = ::IsDlgButtonChecked(m_hWnd, IDC_BRRRVAL_INCOME) != 0;
  if (!balanceSheet && !incomeStatement) return;
  CPDialog2::CloseOK();
}

void InstallTemplateExchangeDialogs() {
  CTemplateExchangeDialogs dialogs;
  dialogs.chooseStatements = ChooseTemplateStatements;
  dialogs.chooseFile = ChooseTemplateFile;
  SetTemplateExchangeDialogs(dialogs);
}
