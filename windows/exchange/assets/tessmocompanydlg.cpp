#include "windows/exchange/assets/tessmocompanydlg.h"

#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pdialogapp.h"
#include "framework/lists/listcolumn.h"
#include "framework/lists/plist.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kCompanyTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCompanyListStyle = kCompanyTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
const DialogItemTemplate kCompanyItems[] = {
    {WC_STATIC, "Välj &företag:", -1, 7, 7, 200, 8, WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_TESSMO_COMPANY_LIST, 7, 18, 250, 110, kCompanyListStyle},
    {WC_STATIC, "", IDC_TESSMO_COMPANY_NOTE, 7, 132, 250, 8, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "OK", IDC_TESSMO_COMPANY_OK, 264, 18, 50, 14, kCompanyTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 264, 36, 50, 14, kCompanyTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_TESSMO_COMPANY_HELP, 264, 54, 50, 14, kCompanyTab | BS_PUSHBUTTON},
};
const DialogTemplate kCompanyTemplate{int(IDD_TESSMO_COMPANY), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                               321, 146, "Välj företag i Zelko Tessmo", "MS Sans Serif", 8, kCompanyItems, nullptr};
const CDialogTemplateRegistration kCompanyRegistration("Fjolmar2012", kCompanyTemplate);

const ColumnDef kCompanyColumns[] = {{0, 30, 1, 1, 0, "Orgnr"}, {0, 70, 1, 1, 0, "Namn"}, {kColumnDefEnd}};

}  // namespace

IMPLEMENT_DYNAMIC(CImportTavixComDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CImportTavixComDlg, CPDialog2)
  ON_COMMAND(IDC_TESSMO_COMPANY_OK, CloseOK)
  ON_COMMAND(IDC_TESSMO_COMPANY_HELP, OnHelpButton)
  ON_LBN_SELCHANGE(IDC_TESSMO_COMPANY_LIST, OnSelChange)
  ON_LBN_DBLCLK(IDC_TESSMO_COMPANY_LIST, CloseOK)
END_MESSAGE_MAP()

CImportTavixComDlg::CImportTavixComDlg(const std::vector<CForetagsInfo>& companies, CWnd* parent)
    : CPDialog2(IDD_TESSMO_COMPANY, parent), companies_(&companies) {}

CImportTavixComDlg::~CImportTavixComDlg() = default;

BOOL CImportTavixComDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  list_ = std::make_unique<CPList>();
  list_->Attach(this, IDC_TESSMO_COMPANY_LIST, 0);
  FillList();
  list_->CreateHeader(kCompanyColumns);
  return TRUE;
}

void CImportTavixComDlg::FillList() {
  const CString own = GetCurrentCompanyData().orgNumber.GetText();
  list_->ResetContent();
  for (const CForetagsInfo& company : *companies_)
    if (IsClosingCompany(own, company)) list_->AddStringWithNumber(Format("%s\t%s", company.orgNo, company.name), company.id);
  if (list_->GetCount() > 0) list_->SetCurSel(0);
  EnableControl(IDC_TESSMO_COMPANY_OK, list_->GetCount() > 0);
}

LRESULT CImportTavixComDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CPDialog2::OnCtrlChanged(wParam, lParam);
  OnSelChange();
  return result;
}

void CImportTavixComDlg::OnSelChange() { EnableControl(IDC_TESSMO_COMPANY_OK, list_ && list_->GetCurSel() >= 0); }

void CImportTavixComDlg::CloseOK() {
  int id = -1;
  if (!list_ || list_->GetCurSel() < 0 || list_->GetSelectedNumber(&id) < 0) return;
  chosenId_ = id;
  EndDialog(IDOK);
}

void CImportTavixComDlg::OnHelpButton() {
  CallAppHelp(kHelpForceFile, 0);
  CallAppHelp(kHelpContext, m_nIDHelp);
}
