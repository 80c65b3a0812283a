/*
 * Shows and edits the company facts and report settings used for the annual report, with controls
 * bound to the open closing and the current company record. OnInitDialog attaches the two grids,
 * binds the controls and runs ReactToCommit once to bring the page into a consistent state. An
 * edit first passes OnCtrlQueryChange, which may refuse it, and then OnCtrlCommitted, which marks
 * the affected report fields and calls ReactToCommit to derive units, sums and enabled states
 * again. When the page is left, CommitPage must run before ValidatePage, which stores what is not
 * bound and hands the company fields to the report.
 */
#include "windows/company/foretagsuppgar.h"

#include <memory>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/dialogview.h"
#include "framework/shell/modalcontainerdlg.h"
#include "framework/values/num.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/messagebox.h"
#include "windows/company/amountunits.h"
#include "windows/company/companypages.h"
#include "windows/company/companypageservices.h"
#include "windows/company/reportfields.h"
#include "windows/dialogs/styrelsekontaktdlg.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageservices.h"

namespace {

constexpr UINT kForetagsuppgarContainerOk = 1000;
constexpr int kForetagsuppgarTextFlags = 0x401;
constexpr int kNumberFlags = kEditEditable | 10;
// The sums use the same number as the editable counts but are read-only, because ReactToCommit
// computes them and typed text would be overwritten at the next commit.
constexpr int kSumFlags = kEditReadOnly | 10;
constexpr int kTransferRequest = 4;
constexpr char kBureauVersionWithoutTransfer[] = "5.10";

// The pointer to member lets one table name strings inside the company record without holding a
// record, so BindCompanyFields can apply it to whichever company is current.
struct BoundField {
  int id;
  CDString CNVAppData::*member;
  int flags;
};
// A field added here is bound and editable, but the report follows its changes only if the control
// also has a row in kFieldsOfControl, and a transfer refreshes it only if its name is in
// kTransferredFields.
constexpr BoundField kCompanyFields[] = {
    {IDC_FA_ADDRESS, &CNVAppData::address, kForetagsuppgarTextFlags},
    {IDC_FA_POSTAL_CODE, &CNVAppData::postalCode, kForetagsuppgarTextFlags},
    {IDC_FA_CITY, &CNVAppData::city, kForetagsuppgarTextFlags},
    {IDC_FA_VISITING_ADDRESS, &CNVAppData::visitingAddress, kForetagsuppgarTextFlags},
    {IDC_FA_PHONE, &CNVAppData::phone, kForetagsuppgarTextFlags},
    {IDC_FA_FAX, &CNVAppData::fax, kForetagsuppgarTextFlags},
    {IDC_FA_EMAIL, &CNVAppData::email, kForetagsuppgarTextFlags},
    {IDC_FA_SHARES_A, &CNVAppData::sharesA, kNumberFlags},
    {IDC_FA_SHARES_B, &CNVAppData::sharesB, kNumberFlags},
    {IDC_FA_VOTES_A, &CNVAppData::votesA, kNumberFlags},
    {IDC_FA_VOTES_B, &CNVAppData::votesB, kNumberFlags},
    {IDC_FA_WOMEN_NOW, &CNVAppData::womenNow, kNumberFlags},
    {IDC_FA_MEN_NOW, &CNVAppData::menNow, kNumberFlags},
    {IDC_FA_WOMEN_PREV, &CNVAppData::womenPrev, kNumberFlags},
    {IDC_FA_MEN_PREV, &CNVAppData::menPrev, kNumberFlags},
    {IDC_FA_BOARD_SEAT, &CNVAppData::boardSeat, kForetagsuppgarTextFlags},
    {IDC_FA_CONTACT, &CNVAppData::contact, kForetagsuppgarTextFlags},
};

// The report fields each control changes.
struct ControlFields {
  int id;
  // The second name is null when the control changes a single field, and the loop in
  // OnCtrlCommitted skips it. It is used where a derived figure depends on the input: a new number
  // of women changes both "Antal kvinnor" and the total "Antal anst".
  const char* names[2];
};
constexpr ControlFields kFieldsOfControl[] = {
    {IDC_FA_ADDRESS, {"Adress"}},
    {IDC_FA_POSTAL_CODE, {"Postnummer"}},
    {IDC_FA_CITY, {"Ort"}},
    {IDC_FA_VISITING_ADDRESS, {"Besöksadr"}},
    {IDC_FA_PHONE, {"Telefon"}},
    {IDC_FA_FAX, {"Telefax"}},
    {IDC_FA_EMAIL, {"E-post"}},
    {IDC_FA_SHARES_A, {"Antal A-aktier", "Vinst per aktie"}},
    {IDC_FA_SHARES_B, {"Antal B-aktier", "Vinst per aktie"}},
    {IDC_FA_VOTES_A, {"Röstantal A"}},
    {IDC_FA_VOTES_B, {"Röstantal B"}},
    {IDC_FA_WOMEN_NOW, {"Antal kvinnor", "Antal anst"}},
    {IDC_FA_MEN_NOW, {"Antal män", "Antal anst"}},
    {IDC_FA_WOMEN_PREV, {"Antal kvinnor fg år", "Antal anst fg år"}},
    {IDC_FA_MEN_PREV, {"Antal män fg år", "Antal anst fg år"}},
    {IDC_FA_BOARD_SEAT, {"Styrelsens säte"}},
    {IDC_FA_CONTACT, {"Kontaktperson"}},
};
// A transfer writes to the company record without passing OnCtrlCommitted, so kFieldsOfControl is
// not consulted and OnTransfer invalidates these names itself.
constexpr const char* kTransferredFields[] = {
    "Adress",        "Postnummer",          "Ort",       "Besöksadr",       "Telefon",       "Telefax",
    "E-post",        "Antal A-aktier",      "Antal B-aktier", "Röstantal A", "Röstantal B",   "Antal kvinnor",
    "Antal kvinnor fg år", "Antal män",     "Antal anst", "Antal män fg år", "Antal anst fg år",
    "Styrelsens säte", "Kontaktperson",
};

// Pairs of control and stored value: choosing the smaller company stores 0 in largerCompany,
// choosing the larger stores 1. The last pair of -1 belongs to no control.
constexpr int kLargerPairs[][2] = {{IDC_FA_SMALLER, 0}, {IDC_FA_LARGER, 1}, {-1, -1}};
// These choices are locked together by ReactToCommit as soon as the report has documents.
constexpr int kReportChoiceIds[] = {IDC_FA_LARGER,          IDC_FA_SMALLER,        IDC_FA_ANNUAL_REPORT,
                                    IDC_FA_ANNUAL_ACCOUNTS, IDC_FA_INTERIM_REPORT, IDC_FA_PARENT,
                                    IDC_FA_SUBSIDIARY};

// The rules are a snapshot of the closing. A commit can change the filing settings, so methods
// work them out anew instead of keeping them in the page.
CUnitRules RulesOf(const CBokfData& closing) {
  return {closing.IsElectronicK2Filing(), closing.IsK2WithoutElectronicFiling()};
}

// The sum of two texts read as numbers of two decimals, as that number's text.
CString SumText(const char* a, const char* b) {
  CNum2 first, second;
  first.SetText(a, 1, 1);
  second.SetText(b, 1, 1);
  first += second;
  return first.GetText(2, 1, 1);
}

// The whole name must match, though upper and lower case are treated alike. A match hides the
// transfer button.
bool IsClientHandlerProduct(const char* name) {
  const CString product(name);
  return product.CompareNoCase("KAXO Norvang") == 0 || product.CompareNoCase("Zelko Norvang") == 0;
}

// The old items go first, so filling the list again does not double them. The callers choose the
// selected text afterwards, once the new items are there.
void FillCombo(CPCombo& combo, const std::vector<CString>& items) {
  combo.ResetContent(false);
  for (const CString& item : items) combo.AddString(item);
}

}  // namespace

IMPLEMENT_DYNAMIC(CForetagsUppgAR, CBaseDialog2)

BEGIN_MESSAGE_MAP(CForetagsUppgAR, CBaseDialog2)
  ON_COMMAND(kForetagsuppgarContainerOk, OnCloseOK)
  ON_COMMAND(IDC_FA_TRANSFER, OnTransfer)
  ON_COMMAND(IDC_FA_BOARD_NEW, OnContactNew)
  ON_COMMAND(IDC_FA_BOARD_CHANGE, OnContactChange)
  ON_COMMAND(IDC_FA_BOARD_DELETE, OnContactDelete)
END_MESSAGE_MAP()

CForetagsUppgAR::CForetagsUppgAR(CWnd* parent) : CBaseDialog2(IDD_FORETAGSUPPGAR, parent) {
  if (GetStartState()) freeFieldData.Reload(GetCurrentCompanyData());
  // The count is taken once, when the page is constructed. Locking of the report choices rests on
  // this number, so documents added while the page is open do not lock them until it is opened
  // anew.
  if (IReportCompanyFields* report = GetReportCompanyFields()) reportDocumentCount = report->GetDocumentCount();
}

CForetagsUppgAR::~CForetagsUppgAR() {
  // Both grids work on data objects that are members of this page. They are detached here, while
  // those objects still exist, so that no grid is left pointing at data already destroyed.
  freeFieldGrid.DetachData();
  contactGrid.DetachData();
}

int CForetagsUppgAR::RunModal(bool modal) {
  // Nothing is opened in this case, as the page is already shown by its view. IDOK lets the caller
  // go on.
  if (!modal) return IDOK;
  CModalContainerDlg container(this, nullptr);
  return int(container.DoModal());
}

BOOL CForetagsUppgAR::OnInitDialog() {
  CBaseDialog2::OnInitDialog();
  CBokfData* closing = GetBokfData();
  // The bindings below need both a company and an open closing, so the page closes itself before
  // anything is attached.
  if (!GetStartState() || !closing) {
    CloseDialog(IDCANCEL);
    return FALSE;
  }
  CNVAppData& company = GetCurrentCompanyData();
  freeFieldGrid.AttachData(this, IDC_FA_FREE_FIELDS, &freeFieldData, nullptr);
  // The grid data points at the company's own list, so contacts added, changed or removed by the
  // buttons are in the record at once and need only a redraw.
  contactData.SetList(&company.board);
  // Editing from within the grid takes the same way as the change button, including the marking of
  // the closing as changed.
  contactData.SetOnEdit([this] { OnContactChange(); });
  contactGrid.AttachData(this, IDC_FA_BOARD, &contactData, nullptr);
  BindReportChoices(*closing);
  BindCompanyFields(company);
  const bool transfer = !IsStandaloneStart() && !IsClientHandlerProduct(company.productName);
  ShowControl(IDC_FA_TRANSFER, transfer);
  // Id 0 stands for no control: states, units and sums are set up, but the steps tied to the share
  // fields and the filing boxes are passed over.
  ReactToCommit(0, *closing, company);
  return TRUE;
}

void CForetagsUppgAR::BindReportChoices(CBokfData& closing) {
  reportTypeRadio.AttachGroup(this, IDC_FA_ANNUAL_REPORT, IDC_FA_ANNUAL_ACCOUNTS, IDC_FA_INTERIM_REPORT);
  const int type = closing.reportCompanyType;
  // The report type is not bound like the fields below: it is read here and written back by
  // ValidatePage. A stored value other than annual accounts or interim report shows as annual
  // report.
  reportTypeRadio.SelectValue(type == kReportTypeAnnualAccounts  ? IDC_FA_ANNUAL_ACCOUNTS
                              : type == kReportTypeInterimReport ? IDC_FA_INTERIM_REPORT
                                                                 : IDC_FA_ANNUAL_REPORT);
  ConnectControl(&closing.reportSetup.parentCompany, IDC_FA_PARENT);
  ConnectControl(&closing.reportSetup.subsidiary, IDC_FA_SUBSIDIARY);
  ConnectRadioGroup(&closing.reportSetup.largerCompany, kLargerPairs);
  reportUnitCombo.Attach(this, IDC_FA_REPORT_UNIT);
  FillReportUnits(closing);
  const CUnitRules rules = RulesOf(closing);
  dispositionUnitCombo.Attach(this, IDC_FA_DISPOSITION_UNIT);
  FillCombo(dispositionUnitCombo, DispositionUnitItems(rules));
  // The text is selected after the list has been filled and before ReactToCommit runs, because
  // ReadUnits reads the unit back from this box and stores it.
  dispositionUnitCombo.SelectString(UnitText(closing.amountUnit2));
  EnableControl(IDC_FA_DISPOSITION_UNIT, !rules.electronicK2);
  ConnectControl(&closing.electronicFiling, IDC_FA_ELECTRONIC_FILING);
  ConnectControl(&closing.k2, IDC_FA_K2);
  EnableControl(IDC_FA_ELECTRONIC_FILING, FALSE);
  // The box is open only while the closing follows K2 without electronic filing, so here K2 can be
  // left but not taken up. LeftFilingChoice disables it again once it has been left.
  EnableControl(IDC_FA_K2, rules.k2WithoutElectronicFiling);
}

void CForetagsUppgAR::BindCompanyFields(CNVAppData& company) {
  // The control gets the address of the string inside the record, which is why ValidatePage has no
  // step that copies these fields back. The record must stay in place as long as the controls are
  // bound to it.
  for (const BoundField& field : kCompanyFields) ConnectControl(&(company.*field.member), field.id, field.flags);
  ConnectControl(&employeesSum, IDC_FA_EMPLOYEES_SUM, kSumFlags);
  ConnectControl(&employeesSumPrev, IDC_FA_EMPLOYEES_SUM_PREV, kSumFlags);
}

// The items depend on the filing rules, so the list is rebuilt from the closing and the stored
// unit is selected again. ReadUnits must therefore have read the user's choice before it calls
// this.
void CForetagsUppgAR::FillReportUnits(CBokfData& closing) {
  const CUnitRules rules = RulesOf(closing);
  FillCombo(reportUnitCombo, ReportUnitItems(rules));
  reportUnitCombo.SelectString(ReportUnitText(closing.amountUnit, rules));
}

int CForetagsUppgAR::ReportType() const { return reportTypeRadio.GetValue(); }

BOOL CForetagsUppgAR::IsRepaintOnEnable(int id) {
  if (reportDocumentCount == 0) return FALSE;
  // This test must come before the range test below, since both ids also lie in its second range.
  // The size choice counts only when the report is an annual report.
  if (id == IDC_FA_LARGER || id == IDC_FA_SMALLER) return ReportType() == IDC_FA_ANNUAL_REPORT;
  // The comparison relies on the numeric order of the ids: the three report types lie in one range
  // and the choices from larger company to subsidiary in another. A control whose id falls between
  // them is included as well.
  return (id >= IDC_FA_ANNUAL_REPORT && id <= IDC_FA_INTERIM_REPORT) || (id >= IDC_FA_LARGER && id <= IDC_FA_SUBSIDIARY);
}

LRESULT CForetagsUppgAR::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  if (!CBaseDialog2::OnCtrlQueryChange(wParam, lParam)) return 0;
  CBokfData* closing = GetBokfData();
  // The lock on the closing is needed before a value may change. If it is not granted the edit is
  // refused with 0, and the user is not asked about the filing.
  if (!closing || !closing->BeginEdit(kLockPartClosing)) return 0;
  if (!AskToLeaveFiling(LOWORD(DWORD(wParam)), *closing)) return 0;
  // Reached only when the base class, the lock and the user have all agreed, so a refused edit
  // leaves that view open.
  ClosePageView(kViewAR);
  return 1;
}

// Unticking electronic filing or K2 is asked first, since the closing's checks and other windows change with it.
bool CForetagsUppgAR::AskToLeaveFiling(int id, CBokfData& closing) {
  // The question comes before the new value is stored. If the closing still counts as electronic
  // K2 filing when its box is about to change, the change can only be an untick.
  const bool leavingFiling = id == IDC_FA_ELECTRONIC_FILING && closing.IsElectronicK2Filing();
  const bool leavingK2 = id == IDC_FA_K2 && closing.IsK2WithoutElectronicFiling();
  if (!leavingFiling && !leavingK2) return true;
  // Button 1 is "Fortsätt ändå". With another answer the method returns false, OnCtrlQueryChange
  // refuses the edit and the closing is left as it was.
  if (PMessageBox(leavingFiling ? kLeaveElectronicFiling : kLeaveK2, "&Fortsätt ändå;&Avbryt", MB_ICONQUESTION, 1,
                  2) != 1)
    return false;
  if (leavingFiling) {
    closing.electronicFilingChosen = CInt(1);
  } else {
    closing.k2Chosen = CInt(1);
    // Leaving K2 also resets the kind of balance template, which leaving electronic filing does
    // not touch.
    closing.balanceTemplateKind = CInt(0);
  }
  // This only announces it: the windows are closed later by LeftFilingChoice, when the change has
  // been committed.
  PMessageBoxInfo(kOtherWindowsClose);
  return true;
}

LRESULT CForetagsUppgAR::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  // Asked before the base class handles the commit, because the answer concerns the state before
  // that handling.
  const bool valueChanged = IsChangedSinceCommit();
  CBokfData* closing = GetBokfData();
  if (!closing || !GetStartState()) return CBaseDialog2::OnCtrlCommitted(wParam, lParam);
  // Moving through a field without changing it marks nothing. A new number of A shares marks both
  // "Antal A-aktier" and "Vinst per aktie".
  if (valueChanged)
    for (const ControlFields& fields : kFieldsOfControl)
      if (fields.id == id)
        for (const char* name : fields.names)
          if (name) InvalidateReportField(name);
  CBaseDialog2::OnCtrlCommitted(wParam, lParam);
  // The result is 1 when a filing choice was left and the page is being opened anew, otherwise 0.
  return ReactToCommit(id, *closing, GetCurrentCompanyData());
}

// Electronic filing under K2 lists SEK alone, so a stored unit other than SEK cannot show in the list: it is read
// as stored, and so refused with its warning.
void CForetagsUppgAR::ReadUnits(CBokfData& closing) {
  const CUnitRules rules = RulesOf(closing);
  // Example: the closing is under electronic K2 filing but stores thousands. The box could not
  // show that, so the text is taken from the stored unit, the refusal below is not empty, and the
  // unit becomes SEK with a warning.
  const bool storedNotListed = rules.electronicK2 && closing.amountUnit != kAmountUnitSek;
  const CString reportText = storedNotListed ? UnitText(closing.amountUnit) : reportUnitCombo.GetText();
  const int unit = UnitOfText(reportText);
  // A negative result means the text names no unit, for instance when nothing is selected. The
  // stored unit is then kept.
  if (unit >= 0) closing.amountUnit = unit;
  // Filled again after the unit has been stored, so the selection shows the new value and the
  // items suit the rules as they are after the commit.
  FillReportUnits(closing);
  if (rules.electronicK2) {
    const CString refusal = ElectronicFilingUnitRefusal(reportText);
    if (!refusal.IsEmpty()) {
      closing.amountUnit = kAmountUnitSek;
      reportUnitCombo.SelectString("SEK");
      ShowWarning(refusal);
    }
    // Selected before the box is read below, so the same path that stores a user's choice also
    // stores SEK as the disposition unit.
    dispositionUnitCombo.SelectString("SEK");
  }
  const int disposition = UnitOfText(dispositionUnitCombo.GetText());
  if (disposition >= 0) closing.amountUnit2 = disposition;
  // Under K2 without electronic filing, a report in "kkr" forces the dispositions to "kkr" too and
  // locks their box. When the report goes back to SEK the box opens again, still showing "kkr"
  // until the user picks another unit.
  const bool thousandsOnly = rules.k2WithoutElectronicFiling && reportUnitCombo.GetText() == "kkr";
  if (thousandsOnly) {
    dispositionUnitCombo.SelectString("kkr");
    closing.amountUnit2 = kAmountUnitThousands;
  }
  EnableControl(IDC_FA_DISPOSITION_UNIT, !thousandsOnly && !rules.electronicK2);
  EnableControl(IDC_FA_REPORT_UNIT, !rules.electronicK2);
}

// Derives the page from the closing and the company, so it can be run at any time, as OnInitDialog
// and OnTransfer do with id 0. The id matters only for the share fields and the two filing boxes.
int CForetagsUppgAR::ReactToCommit(int id, CBokfData& closing, CNVAppData& company) {
  const CUnitRules rules = RulesOf(closing);
  // Once the report has documents its type and size are fixed. Without documents, the size can be
  // chosen only for an annual report, and electronic K2 filing rules out annual accounts and
  // interim reports.
  if (reportDocumentCount > 0) {
    for (const int choice : kReportChoiceIds) EnableControl(choice, FALSE);
  } else {
    const bool annualReport = ReportType() == IDC_FA_ANNUAL_REPORT;
    EnableControl(IDC_FA_LARGER, annualReport);
    EnableControl(IDC_FA_SMALLER, annualReport);
    EnableControl(IDC_FA_ANNUAL_ACCOUNTS, !rules.electronicK2);
    EnableControl(IDC_FA_INTERIM_REPORT, !rules.electronicK2);
  }
  ReadUnits(closing);
  employeesSum = SumText(company.womenNow, company.menNow);
  employeesSumPrev = SumText(company.womenPrev, company.menPrev);
  const auto& deriveShareTexts = GetCompanyPageServices().deriveShareTexts;
  // Other texts depend on the number of shares, so they are derived again after a commit in either
  // share field. The service is optional and is skipped when it has not been set.
  if ((id == IDC_FA_SHARES_A || id == IDC_FA_SHARES_B) && deriveShareTexts) deriveShareTexts();
  m_checks.RemoveChecks(-1);
  // The bound value has been stored by now, so a closing that no longer counts as electronic
  // filing after a commit of this box has just left it. The K2 box below works the same way.
  if (id == IDC_FA_ELECTRONIC_FILING && !closing.IsElectronicK2Filing())
    return LeftFilingChoice(closing.electronicFilingChosen, id) ? 1 : 0;
  if (id == IDC_FA_K2 && !closing.IsK2WithoutElectronicFiling())
    return LeftFilingChoice(closing.k2Chosen, id) ? 1 : 0;
  return 0;
}

// Every other window shows what the filing choice decided: they are closed and this page is opened anew.
bool CForetagsUppgAR::LeftFilingChoice(CDInt& chosen, int id) {
  EnableControl(id, FALSE);
  chosen = CInt(1);
  if (CAppMainFrame* frame = GetAppMainFrame()) frame->CloseChildFrames(GetPageViewTable().GetView(kViewTidvy));
  // Comes last, because it opens the page anew. ReactToCommit returns directly afterwards and does
  // nothing more to the controls.
  NavigateToPage(kPageCompanyReportData, true);
  return true;
}

void CForetagsUppgAR::CommitPage(int) {
  CommitFocusedControl();
  // Text being typed in a grid cell is not covered by the focused control's commit. Without this
  // step ValidatePage would save the free fields without the last entry.
  freeFieldGrid.CommitCurrentCell();
}

// Returns 0 on every path, so this page never reports findings. The call serves to store what the
// bindings do not cover.
int CForetagsUppgAR::ValidatePage() {
  CBokfData* closing = GetBokfData();
  if (!closing || !GetStartState()) return 0;
  const int type = ReportType();
  closing->reportCompanyType = type == IDC_FA_ANNUAL_ACCOUNTS  ? kReportTypeAnnualAccounts
                               : type == IDC_FA_INTERIM_REPORT ? kReportTypeInterimReport
                                                               : kReportTypeAnnualReport;
  CNVAppData& company = GetCurrentCompanyData();
  // The free fields must be in the company record before it is pushed to the report, and the push
  // must come before the report stores its fields in the document.
  freeFieldData.SaveFreeFields(company, false);
  PushCompanyFieldsToReport(company);
  if (IReportCompanyFields* report = GetReportCompanyFields()) report->StoreFieldsInDoc();
  BroadcastClosingChanged();
  NoteClosingChanged();
  return 0;
}

void CForetagsUppgAR::OnTransfer() {
  if (IsStandaloneStart() || !GetBokfData()) return;
  CBokfData& closing = *GetBokfData();
  CNVAppData& company = GetCurrentCompanyData();
  if (company.bureauVersion == kBureauVersionWithoutTransfer) {
    ShowWarning("Knappen Överför uppgifter från Zelko Ombudsnav fungerar inte tillsammans med version 5.1 av Zelko "
                "Ombudsnav. Det kommer att åtgärdas till nästa version av Zelko Ombudsnav.");
    return;
  }
  const auto& invoke = GetPageServices().invokeClientHandler;
  // The client handler answers with a start key. A service that is not set and a request that
  // failed both give an empty key, and end in the same warning with the company record untouched.
  const CString startKey =
      invoke ? invoke(kTransferRequest, {company.customerNumber.GetString(), closing.fiscalYearStart.GetText(2, '-'),
                                         closing.periodEnd.GetText(2, '-'), company.signature.GetString(), "FM", "0"})
             : CString();
  if (startKey.IsEmpty()) {
    CString warning;
    warning.Format("Gick ej att uppdatera från %s", company.productName.GetString().c_str());
    ShowWarning(warning);
    return;
  }
  CString commandLine;
  commandLine.Format("-k %s %s", startKey.c_str(), company.dataFolder.GetString().c_str());
  // Each of the two readers gets a string of its own, so whatever the first does to its text
  // cannot reach the second.
  CString again = commandLine;
  company.ReadStartParameters(commandLine);
  GetStartParameterData().ReadStartParameters(again);
  // The free fields are loaded from the record just read, before they are saved and pushed. Saving
  // first would put the page's old values over the transferred ones.
  freeFieldData.Reload(company);
  freeFieldData.SaveFreeFields(company, false);
  PushCompanyFieldsToReport(company);
  if (IReportCompanyFields* report = GetReportCompanyFields()) report->StoreFieldsInDoc();
  NoteClosingChanged();
  freeFieldGrid.Redraw();
  for (const char* name : kTransferredFields) InvalidateReportField(name);
  // The free fields have names that vary between companies, so they cannot be in the fixed table
  // and are taken from the pairs just loaded.
  for (const CUserValue& pair : freeFieldData.GetPairs()) InvalidateReportField(pair.name);
  // The numbers of employees may have changed without a commit, so the sums and the enabled states
  // are derived again.
  ReactToCommit(0, closing, company);
}

// Gives the marked row, or -1 after telling the user to mark a contact first. Callers therefore
// just return on a negative row without a message of their own.
int CForetagsUppgAR::CurrentContactRow() {
  int row = -1, col = -1;
  if (!contactData.GetCurrentCell(row, col) || row < 0) {
    ShowInfo(kMarkContactFirst);
    return -1;
  }
  return row;
}

// The list is stored with the closing: a change marks it changed and the grid shows the list as it is now.
void CForetagsUppgAR::ContactsChanged() {
  NoteClosingChanged();
  contactGrid.Redraw();
}

void CForetagsUppgAR::OnContactNew() {
  if (!GetStartState()) return;
  auto record = std::make_unique<CStyrelseKontakt>();
  CStyrelseKontaktDlg dialog(this);
  // The page owns the new record until OK hands it over to the list. If the dialog is cancelled,
  // the record is freed when the method ends.
  if (dialog.EditContact(*record) == IDOK) GetCurrentCompanyData().board.Add(std::move(record));
  ContactsChanged();
}

void CForetagsUppgAR::OnContactChange() {
  if (!GetStartState()) return;
  const int row = CurrentContactRow();
  if (row < 0) return;
  CStyrelseKontakt* record = GetCurrentCompanyData().board.GetAt(row);
  if (!record) {
    ShowWarning(kCannotChangeContact);
  } else {
    CStyrelseKontaktDlg dialog(this);
    // The dialog works on the record in the list itself, so there is nothing to put back
    // afterwards.
    dialog.EditContact(*record);
  }
  ContactsChanged();
}

void CForetagsUppgAR::OnContactDelete() {
  if (!GetStartState()) return;
  const int row = CurrentContactRow();
  if (row < 0) return;
  CStyrelseKontaktArray& board = GetCurrentCompanyData().board;
  const CStyrelseKontakt* record = board.GetAt(row);
  if (!record) {
    ShowWarning(kCannotRemoveContact);
  } else {
    CString question;
    question.Format(kAskRemoveContact, record->firstName.GetString().c_str(), record->lastName.GetString().c_str());
    // Removal is tried only after "Ja", which is button 1, and the warning appears only if that
    // attempt fails. The names are already in the question, so the record is not used after it has
    // been removed.
    if (PMessageBox(question, "Ja;Nej", MB_ICONQUESTION, 2, 2) == 1 && !board.RemoveAt(row))
      ShowWarning(kCannotRemoveContact);
  }
  ContactsChanged();
}

namespace {

// The page's dialog template, kept in the page's own file so that the library keeps its registration.

constexpr DWORD kForetagsuppgarPageStyle = WS_CHILD | 0x40;
constexpr DWORD kForetagsuppgarTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kForetagsuppgarLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kForetagsuppgarEdit = kForetagsuppgarTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kForetagsuppgarGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kForetagsuppgarCheck = kForetagsuppgarTab | BS_AUTOCHECKBOX;
// WS_GROUP starts a new set of radio buttons and the tab stop lets the keyboard reach it. Buttons
// that follow with the plain radio style belong to the same set, and choosing one clears the
// others.
constexpr DWORD kForetagsuppgarRadioFirst = kForetagsuppgarTab | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kForetagsuppgarRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = kForetagsuppgarTab | BS_PUSHBUTTON;
// A drop-down list without an edit field: the text can only be one of the filled items, or empty
// when nothing is selected, which is what ReadUnits relies on.
constexpr DWORD kDropList = kForetagsuppgarTab | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kGrid = kForetagsuppgarTab | WS_BORDER;

// The order of the rows is the tab order and also decides the radio sets: the three report types
// must stay together, and so must larger and smaller company. The height of 60 for the combo boxes
// includes the opened list.
const DialogItemTemplate kForetagsuppgarItems[] = {
    {WC_STATIC, "Grunduppgifter årsredovisning", IDC_TITLETEXT, 0, 0, 10, 8, 0},
    {WC_STATIC, "Adress:", -1, 7, 9, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_ADDRESS, 66, 7, 150, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Postnr:", -1, 7, 24, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_POSTAL_CODE, 66, 22, 40, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Ort:", -1, 112, 24, 16, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_CITY, 130, 22, 86, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Besöksadress:", -1, 7, 39, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_VISITING_ADDRESS, 66, 37, 150, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Telefon:", -1, 7, 54, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_PHONE, 66, 52, 62, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Fax:", -1, 134, 54, 16, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_FAX, 154, 52, 62, 12, kForetagsuppgarEdit},
    {WC_STATIC, "E-post:", -1, 7, 69, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_EMAIL, 66, 67, 150, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Antal", -1, 66, 84, 40, 8, kForetagsuppgarLabel},
    {WC_STATIC, "Röster/aktie", -1, 130, 84, 50, 8, kForetagsuppgarLabel},
    {WC_STATIC, "A-aktier:", -1, 7, 96, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_SHARES_A, 66, 94, 56, 12, kForetagsuppgarEdit},
    {WC_EDIT, "", IDC_FA_VOTES_A, 130, 94, 40, 12, kForetagsuppgarEdit},
    {WC_STATIC, "B-aktier:", -1, 7, 111, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_SHARES_B, 66, 109, 56, 12, kForetagsuppgarEdit},
    {WC_EDIT, "", IDC_FA_VOTES_B, 130, 109, 40, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Innev. år", -1, 66, 126, 40, 8, kForetagsuppgarLabel},
    {WC_STATIC, "Fg. år", -1, 130, 126, 40, 8, kForetagsuppgarLabel},
    {WC_STATIC, "Kvinnor:", -1, 7, 138, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_WOMEN_NOW, 66, 136, 56, 12, kForetagsuppgarEdit},
    {WC_EDIT, "", IDC_FA_WOMEN_PREV, 130, 136, 56, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Män.", -1, 7, 153, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_MEN_NOW, 66, 151, 56, 12, kForetagsuppgarEdit},
    {WC_EDIT, "", IDC_FA_MEN_PREV, 130, 151, 56, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Summa:", -1, 7, 168, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_EMPLOYEES_SUM, 66, 166, 56, 12, kForetagsuppgarEdit},
    {WC_EDIT, "", IDC_FA_EMPLOYEES_SUM_PREV, 130, 166, 56, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Styrelsens säte:", -1, 7, 185, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_BOARD_SEAT, 66, 183, 150, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Kontaktperson:", -1, 7, 200, 58, 8, kForetagsuppgarLabel},
    {WC_EDIT, "", IDC_FA_CONTACT, 66, 198, 150, 12, kForetagsuppgarEdit},
    {WC_STATIC, "Styrelse/Kontakter", -1, 7, 216, 100, 8, kForetagsuppgarLabel},
    {"GXWND", "FTGUPPGAR", IDC_FA_BOARD, 7, 226, 209, 60, kGrid},
    {WC_BUTTON, "&Ny", IDC_FA_BOARD_NEW, 7, 290, 50, 14, kButton},
    {WC_BUTTON, "&Ändra", IDC_FA_BOARD_CHANGE, 61, 290, 50, 14, kButton},
    {WC_BUTTON, "&Ta bort", IDC_FA_BOARD_DELETE, 115, 290, 50, 14, kButton},
    {WC_BUTTON, "Rapporttyp", -1, 228, 4, 236, 62, kForetagsuppgarGroup},
    {WC_BUTTON, "Årsr&edovisning", IDC_FA_ANNUAL_REPORT, 236, 16, 90, 10, kForetagsuppgarRadioFirst},
    {WC_BUTTON, "Årsfjolmar", IDC_FA_ANNUAL_ACCOUNTS, 236, 28, 90, 10, kForetagsuppgarRadio},
    {WC_BUTTON, "De&lårsrapport", IDC_FA_INTERIM_REPORT, 236, 40, 90, 10, kForetagsuppgarRadio},
    {WC_BUTTON, "St&örre företag", IDC_FA_LARGER, 340, 16, 100, 10, kForetagsuppgarRadioFirst},
    {WC_BUTTON, "&Mindre företag", IDC_FA_SMALLER, 340, 28, 100, 10, kForetagsuppgarRadio},
    {WC_BUTTON, "Moderföretag", IDC_FA_PARENT, 340, 40, 100, 10, BS_AUTOCHECKBOX | WS_DISABLED},
    {WC_BUTTON, "&Dotterföretag", IDC_FA_SUBSIDIARY, 340, 52, 100, 10, BS_AUTOCHECKBOX | WS_DISABLED},
    {WC_BUTTON, "Visa belopp", -1, 228, 70, 236, 46, kForetagsuppgarGroup},
    {WC_STATIC, "I årsredovisningen:", -1, 236, 84, 120, 8, kForetagsuppgarLabel},
    {WC_COMBOBOX, "", IDC_FA_REPORT_UNIT, 376, 82, 60, 60, kDropList},
    {WC_STATIC, "I dispositioner av årets resultat i:", -1, 236, 100, 136, 8, kForetagsuppgarLabel},
    {WC_COMBOBOX, "", IDC_FA_DISPOSITION_UNIT, 376, 98, 60, 60, kDropList},
    {WC_BUTTON, "Inställningar", -1, 228, 120, 236, 40, kForetagsuppgarGroup},
    {WC_BUTTON, "Mindre aktiebolag K2", IDC_FA_K2, 236, 132, 200, 10, kForetagsuppgarCheck},
    {WC_BUTTON, "Elektronisk årsredovisning K2", IDC_FA_ELECTRONIC_FILING, 236, 144, 200, 10, kForetagsuppgarCheck},
    {WC_STATIC, "Övriga fält:", -1, 228, 166, 100, 8, kForetagsuppgarLabel},
    {"GXWND", "FTGUPPGAR", IDC_FA_FREE_FIELDS, 228, 176, 236, 110, kGrid},
    {WC_BUTTON, "Överför uppgifter från Zelko Ombudsnav", IDC_FA_TRANSFER, 228, 290, 160, 14, kButton},
};
// The page measures 472 by 310 dialog units. The right column ends at 228 + 236 = 464 and the
// bottom buttons at 290 + 14 = 304, so there is little room for more without enlarging it.
const DialogTemplate kForetagsuppgarTemplate{int(IDD_FORETAGSUPPGAR), kForetagsuppgarPageStyle, 0, 0, 0, 472, 310, "", "MS Sans Serif", 8,
                               kForetagsuppgarItems, nullptr};
// Constructing this object at program start registers the template. It must stand after the
// template and its items, since objects in one source file are initialised in the order they are
// written.
const CDialogTemplateRegistration kForetagsuppgarRegistration("Fjolmar2012", kForetagsuppgarTemplate);

}  // namespace
