#include "windows/report/editor/arbolagtypdlg.h"

#include <array>
#include <vector>

#include "closing/report/editordata/reportkind.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/company/amountunits.h"

namespace {

constexpr DWORD kBolagTypStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kBolagTypTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kBolagTypRadio = kBolagTypTab | BS_AUTORADIOBUTTON;
constexpr int kBolagTypEditFlags = 0x401;
constexpr char kBolagTypFilter[] = "Egen årsredovisningsmall (*.USR)|*.USR|Alla filer (*.*)|*.*||";

// The path, the two units and the buttons, the same in both questions below their report kinds.
constexpr std::array<DialogItemTemplate, 9> BolagTypCommonItems(int top) {
  return {{
      {WC_EDIT, "", IDC_ARBT_PATH, 14, top, 150, 12, kBolagTypTab | WS_BORDER | ES_AUTOHSCROLL},
      {WC_BUTTON, "&Bläddra ...", IDC_ARBT_BROWSE, 168, top - 1, 50, 14, kBolagTypTab | BS_PUSHBUTTON},
      {WC_STATIC, "Visa belo&pp i ÅR i:", -1, 14, top + 22, 120, 8, WS_VISIBLE | SS_LEFT},
      {WC_COMBOBOX, "", IDC_ARBT_AMOUNT_UNIT, 148, top + 20, 50, 60, kBolagTypTab | CBS_DROPDOWN | WS_VSCROLL},
      {WC_STATIC, "Visa &disposition av årets resultat i:", -1, 14, top + 38, 130, 8, WS_VISIBLE | SS_LEFT},
      {WC_COMBOBOX, "", IDC_ARBT_APPROPRIATION_UNIT, 148, top + 36, 50, 60,
       kBolagTypTab | CBS_DROPDOWNLIST | WS_VSCROLL},
      {WC_BUTTON, "&OK", IDC_ARBT_OK, 226, 8, 50, 14, kBolagTypTab | BS_DEFPUSHBUTTON},
      {WC_BUTTON, "Avbryt", IDCANCEL, 226, 26, 50, 14, kBolagTypTab | BS_PUSHBUTTON},
      {WC_BUTTON, "&Hjälp", IDC_ARBT_HELP, 226, 44, 50, 14, kBolagTypTab | BS_PUSHBUTTON},
  }};
}

template <size_t N, size_t M>
constexpr std::array<DialogItemTemplate, N + M> BolagTypJoin(const std::array<DialogItemTemplate, N>& head,
                                                             const std::array<DialogItemTemplate, M>& tail) {
  std::array<DialogItemTemplate, N + M> items{};
  for (size_t i = 0; i < N; ++i) items[i] = head[i];
  for (size_t i = 0; i < M; ++i) items[N + i] = tail[i];
  return items;
}

constexpr auto kBolagTypItems = BolagTypJoin(
    std::array<DialogItemTemplate, 7>{{
        {WC_BUTTON, "Skapa", -1, 7, 4, 212, 70, WS_VISIBLE | BS_GROUPBOX},
        {WC_BUTTON, "Årsr&edovisning", IDC_ARBT_ANNUAL_REPORT, 14, 16, 80, 10, kBolagTypRadio | WS_GROUP},
        {WC_BUTTON, "Årsbo&kslut", IDC_ARBT_ANNUAL_ACCOUNTS, 14, 30, 80, 10, kBolagTypRadio},
        {WC_BUTTON, "De&lårsrapport", IDC_ARBT_INTERIM_REPORT, 14, 44, 80, 10, kBolagTypRadio},
        {WC_BUTTON, "St&örre företag", IDC_ARBT_LARGER, 110, 16, 70, 10, kBolagTypRadio | WS_GROUP},
        {WC_BUTTON, "&Mindre företag", IDC_ARBT_SMALLER, 110, 30, 70, 10, kBolagTypRadio},
        {WC_BUTTON, "Skapa från egen tidigare sparad årsredovisningsmall", IDC_ARBT_OWN_TEMPLATE, 14, 58, 196, 10,
         kBolagTypRadio},
    }},
    BolagTypCommonItems(78));
const DialogTemplate kBolagTypTemplate{int(kReportTypeTemplate), kBolagTypStyle, 0, 0, 0, 284, 136,
                                       "Skapa årsredovisning/delårsrapport", "MS Sans Serif", 8, kBolagTypItems};
const CDialogTemplateRegistration kBolagTypRegistration("Fjolmar2012", kBolagTypTemplate);

// The K2 closings' question: no other kinds and no size.
constexpr auto kBolagTypK2Items = BolagTypJoin(
    std::array<DialogItemTemplate, 3>{{
        {WC_BUTTON, "Skapa", -1, 7, 4, 212, 44, WS_VISIBLE | BS_GROUPBOX},
        {WC_BUTTON, "Skapa från standard&mall", IDC_ARBT_ANNUAL_REPORT, 14, 16, 120, 10, kBolagTypRadio | WS_GROUP},
        {WC_BUTTON, "Skapa från &egen tidigare sparad årsredovisningsmall", IDC_ARBT_OWN_TEMPLATE, 14, 30, 196, 10,
         kBolagTypRadio},
    }},
    BolagTypCommonItems(54));
const DialogTemplate kBolagTypK2Template{int(kReportTypeTemplateK2), kBolagTypStyle, 0, 0, 0, 284, 112,
                                         "Skapa årsredovisning", "MS Sans Serif", 8, kBolagTypK2Items};
const CDialogTemplateRegistration kBolagTypK2Registration("Fjolmar2012", kBolagTypK2Template);

void BolagTypFill(CPCombo& combo, const std::vector<CString>& items) {
  combo.ResetContent(false);
  for (const CString& item : items) combo.AddString(item);
}

bool& BolagTypNoticeBusy() {
  static bool busy = false;
  return busy;
}

}  // namespace

CArBolagTypSetup CArBolagTypSetup::FromClosing(CBokfData& closing) {
  EnsureReportKind(closing);
  CArBolagTypSetup setup;
  setup.electronicK2 = closing.IsElectronicK2Filing();
  setup.k2WithoutElectronicFiling = closing.IsK2WithoutElectronicFiling();
  setup.reportKind = closing.reportCompanyType;
  setup.amountUnit = closing.amountUnit;
  setup.appropriationUnit = closing.amountUnit2;
  setup.sizeChosen = closing.reportSetup.chosen != 0;
  setup.larger = int(closing.reportSetup.largerCompany) == 1;
  return setup;
}

IMPLEMENT_DYNAMIC(CARBolagTypDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CARBolagTypDlg, CBaseDialog)
  ON_COMMAND(IDC_ARBT_OK, CloseOK)
  ON_COMMAND(IDC_ARBT_BROWSE, OnBrowse)
  ON_COMMAND(IDC_ARBT_HELP, OnHelp)
END_MESSAGE_MAP()

CARBolagTypDlg::CARBolagTypDlg(CWnd* owner, UINT templateId, const CArBolagTypSetup& setup)
    : CBaseDialog(templateId, owner), setup_(setup) {}

CARBolagTypDlg::~CARBolagTypDlg() = default;

int CARBolagTypDlg::InitialKindButton(const CArBolagTypSetup& setup) {
  if (setup.IsK2()) return IDC_ARBT_ANNUAL_REPORT;
  if (setup.reportKind == kReportTypeAnnualAccounts) return IDC_ARBT_ANNUAL_ACCOUNTS;
  if (setup.reportKind == kReportTypeInterimReport) return IDC_ARBT_INTERIM_REPORT;
  return IDC_ARBT_ANNUAL_REPORT;
}

BOOL CARBolagTypDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const bool ordinary = !setup_.IsK2();
  if (ordinary) sizeRadio.AttachGroup(this, IDC_ARBT_LARGER, IDC_ARBT_SMALLER);
  const CUnitRules rules{setup_.electronicK2, setup_.k2WithoutElectronicFiling};
  amountCombo.Attach(this, IDC_ARBT_AMOUNT_UNIT);
  BolagTypFill(amountCombo, ReportUnitItems(rules));
  if (ordinary)
    kindRadio.AttachGroup(this, IDC_ARBT_ANNUAL_REPORT, IDC_ARBT_ANNUAL_ACCOUNTS, IDC_ARBT_INTERIM_REPORT,
                          IDC_ARBT_OWN_TEMPLATE);
  else
    kindRadio.AttachGroup(this, IDC_ARBT_ANNUAL_REPORT, IDC_ARBT_OWN_TEMPLATE);
  appropriationCombo.Attach(this, IDC_ARBT_APPROPRIATION_UNIT);
  BolagTypFill(appropriationCombo, DispositionUnitItems(rules));
  pathEdit.Attach(this, IDC_ARBT_PATH, kBolagTypEditFlags);
  if (setup_.electronicK2)
    for (int id : {IDC_ARBT_OWN_TEMPLATE, IDC_ARBT_PATH, IDC_ARBT_BROWSE, IDC_ARBT_APPROPRIATION_UNIT})
      SetEnabled(id, false);
  kindRadio.SelectValue(InitialKindButton(setup_));
  appropriationCombo.SelectString(setup_.electronicK2 ? CString("SEK") : UnitText(setup_.appropriationUnit));
  if (ordinary) {
    sizeRadio.SelectValue(setup_.sizeChosen && setup_.larger ? IDC_ARBT_LARGER : IDC_ARBT_SMALLER);
    if (setup_.sizeFixed) sizeRadio.EnableButton(-1, false);
  }
  amountCombo.SelectString(ReportUnitText(setup_.amountUnit, rules));
  ReactToCommit(0);
  return TRUE;
}

LRESULT CARBolagTypDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlCommitted(wParam, lParam);
  ReactToCommit(LOWORD(DWORD(wParam)));
  return result;
}

// Only a change of state is passed on: disabling the control that is taking the focus moves the focus on, which
// commits again.
void CARBolagTypDlg::SetEnabled(int id, bool enabled) {
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (control && (::IsWindowEnabled(control) != FALSE) != enabled) EnableControl(id, enabled ? TRUE : FALSE);
}

void CARBolagTypDlg::ReactToCommit(int id) {
  const int kind = kindRadio.GetValue();
  if (!setup_.IsK2() && !setup_.sizeFixed) {
    SetEnabled(IDC_ARBT_LARGER, kind == IDC_ARBT_ANNUAL_REPORT);
    SetEnabled(IDC_ARBT_SMALLER, kind == IDC_ARBT_ANNUAL_REPORT);
  }
  if (!setup_.electronicK2) {
    SetEnabled(IDC_ARBT_PATH, kind == IDC_ARBT_OWN_TEMPLATE);
    SetEnabled(IDC_ARBT_BROWSE, kind == IDC_ARBT_OWN_TEMPLATE);
  }
  if (setup_.electronicK2) {
    SetEnabled(IDC_ARBT_AMOUNT_UNIT, false);
    SetEnabled(IDC_ARBT_APPROPRIATION_UNIT, false);
  } else if (setup_.k2WithoutElectronicFiling && amountCombo.GetText() == "kkr") {
    if (appropriationCombo.GetText() != "kkr") appropriationCombo.SelectString("kkr");
    SetEnabled(IDC_ARBT_APPROPRIATION_UNIT, false);
  } else {
    SetEnabled(IDC_ARBT_APPROPRIATION_UNIT, true);
  }
  // "KSEK" is no item of the list; it can only be typed. One notice at a time.
  const bool ksek = amountCombo.GetText().CompareNoCase("KSEK") == 0;
  if (id != IDC_ARBT_AMOUNT_UNIT || !ksek || setup_.amountUnit != kAmountUnitSek || BolagTypNoticeBusy()) return;
  BolagTypNoticeBusy() = true;
  noticeShown_ = true;
  PMessageBoxInfo(kKsekNotice, "OK");
  BolagTypNoticeBusy() = false;
}

void CARBolagTypDlg::OnBrowse() {
  CPFileDialog dialog(TRUE, "*.USR", nullptr, OFN_HIDEREADONLY, kBolagTypFilter, this, nullptr);
  if (dialog.DoModal() == IDOK) pathEdit.SetText(dialog.GetPathName());
}

CReportTypeAnswer CARBolagTypDlg::GetAnswer() {
  CReportTypeAnswer answer;
  answer.option = kindRadio.GetValue();
  answer.largerCompany = sizeRadio.GetValue() == IDC_ARBT_LARGER;
  answer.amountUnitText = amountCombo.GetText();
  answer.appropriationUnitText = appropriationCombo.GetText();
  answer.templatePath = pathEdit.GetText();
  return answer;
}

void InstallReportTypeQuestion() {
  SetReportTypeQuestion([](int templateId, CReportTypeAnswer& answer) {
    CBokfData* closing = GetBokfData();
    if (!closing) return false;
    CARBolagTypDlg dialog(AfxGetMainWnd(), UINT(templateId), CArBolagTypSetup::FromClosing(*closing));
    if (dialog.DoModal() != IDOK) return false;
    answer = dialog.GetAnswer();
    return true;
  });
}
