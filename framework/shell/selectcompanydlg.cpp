#include "framework/shell/selectcompanydlg.h"

#include <cstdlib>

#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/lists/listcolumn.h"
#include "framework/shell/webdomain.h"
#include "framework/text/textres.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/base/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kSelectcompanydlgItems[] = {
    {WC_STATIC, "Välj vilket företag som %s ska knytas till för uppgifterna på Min sida:", IDC_SELECT_PROMPT, 7, 7,
     226, 18, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_STATIC, "", IDC_SELECT_COMPANY, 7, 30, 226, 12, kTab},
    {WC_BUTTON, "&OK", IDC_SELECT_OK, 127, 52, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 183, 52, 50, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kSelectcompanydlgTemplate{int(IDD_SELECT_COMPANY), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                               240, 73, "Välj företag för Min sida", "MS Sans Serif", 8, kSelectcompanydlgItems, nullptr};
const CDialogTemplateRegistration kSelectcompanydlgRegistration("Fjolmar2012", kSelectcompanydlgTemplate);

const StringResource kSelectcompanydlgStrings[] = {
    {IDS_NO_COMPANY_CHOSEN, "<Företag ej valt>"},
    {IDS_COMPANY_COLUMNS, "Orgnr.\tNamn"},
    {IDS_YES_NO_LABELS, "&Ja;&Nej"},  // also the labels of the update's hang-up question
};
const CStringTableRegistration kSelectcompanydlgStringRegistration("Fjolmar2012", kSelectcompanydlgStrings);

// The organisation number takes 30 percent of the drop-down, the name the rest.
const ColumnDef kColumns[] = {{0, 30}, {0, 70}, {kColumnDefEnd}};

// A line "name\torganisation number" as a row "organisation number\tname".
CString RowOfLine(const CString& line) {
  const int tab = line.Find('\t');
  if (tab < 0) return "\t" + line;
  return line.Mid(tab + 1) + "\t" + line.Left(tab);
}

}  // namespace

IMPLEMENT_DYNAMIC(NQCommSelectCompanyDlg, CPDialog2)

BEGIN_MESSAGE_MAP(NQCommSelectCompanyDlg, CPDialog2)
  ON_COMMAND(IDC_SELECT_OK, CloseOK)
END_MESSAGE_MAP()

NQCommSelectCompanyDlg::NQCommSelectCompanyDlg(const std::vector<CString>& lines, CWnd* parent)
    : CPDialog2(IDD_SELECT_COMPANY, parent), m_arrCompanies(lines) {}

NQCommSelectCompanyDlg::~NQCommSelectCompanyDlg() = default;

BOOL NQCommSelectCompanyDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  m_comboCompany.Create(this, IDC_SELECT_COMPANY, nullptr);
  m_comboCompany.SetText(LoadResString(IDS_NO_COMPANY_CHOSEN));
  CString prompt;
  GetDlgItemText(IDC_SELECT_PROMPT, prompt);
  prompt.Replace("%s", m_strUser);
  SetDlgItemText(IDC_SELECT_PROMPT, prompt);
  EnableControl(IDC_SELECT_OK, FALSE);
  return TRUE;
}

CString NQCommSelectCompanyDlg::ChosenKey() {
  CString key;
  if (m_comboCompany.IsCreated()) m_comboCompany.GetKeyText(key);
  return key;
}

int NQCommSelectCompanyDlg::GetSelection() { return std::atoi(ChosenKey()); }

LRESULT NQCommSelectCompanyDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CPDialog2::OnCtrlChanged(wParam, lParam);
  EnableControl(IDC_SELECT_OK, !ChosenKey().IsEmpty());
  return result;
}

void NQCommSelectCompanyDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText,
                                                 bool notTyped) {
  if (!list) return;
  list->ResetContent();
  if (id != IDC_SELECT_COMPANY) return;
  const CString typed = typedText ? typedText : "";
  int select = -1;
  for (size_t i = 0; i < m_arrCompanies.size(); ++i) {
    const CString row = RowOfLine(m_arrCompanies[i]);
    CString shown = row;
    shown.Replace("\t", " - ");
    // A row also stays for its whole shown text, which a choice writes into the chooser.
    const bool matches = MatchesTabField(row, typed) || shown.CompareNoCase(typed) == 0;
    if (!notTyped && !matches) continue;
    const int added = list->AddStringWithText(row, StrPrintf("%d", int(i)));
    if (select < 0 && !typed.IsEmpty() && matches) select = added;
  }
  if (select >= 0) list->SetCurSel(select);
}

int NQCommSelectCompanyDlg::GetComboDisplayColumn(int id) {
  return id == IDC_SELECT_COMPANY ? -1 : CPDialog2::GetComboDisplayColumn(id);
}

void NQCommSelectCompanyDlg::GetComboDialogHeader(CString& header, int id) {
  header = id == IDC_SELECT_COMPANY ? LoadResString(IDS_COMPANY_COLUMNS) : CString();
}

const ColumnDef* NQCommSelectCompanyDlg::GetComboDialogColumns(int id) {
  return id == IDC_SELECT_COMPANY ? kColumns : CPDialog2::GetComboDialogColumns(id);
}

void NQCommSelectCompanyDlg::CloseOK() {
  if (ChosenKey().IsEmpty()) return;  // Enter while OK is disabled
  const CString question = CString("Är du riktigt säker på att du har valt rätt företag för Min sida på ") +
                           kWebDomain + "?\r\nDet går inte att ändra detta val senare.";
  if (PMessageBoxQuestion(question, LoadResString(IDS_YES_NO_LABELS), 2, 2) == 1) EndDialog(kWebDialogOk);
}
