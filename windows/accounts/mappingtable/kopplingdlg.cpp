/*
 * Runs the dialog where accounts are mapped to base accounts and field codes. The grid edits the
 * rows in data_, of which a filter shows all or only the used ones. Changes stay in data_ and
 * raise the modified flags until CloseOK writes them to the chart and then saves the common table.
 * Once the window shows, a posted message offers proposals for unmapped accounts. Mode 1 works
 * with the dialog's own company instead of the closing's, and only mode 0 rebuilds the template
 * accounts on saving.
 */
#include "windows/accounts/mappingtable/kopplingdlg.h"

#include "closing/accounts/chart/chartmapping.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/accounts/chart/waitcursor.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/statementtemplates.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridcells/pgridcombo.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/griddialogcombo.h"
#include "framework/lists/listcolumn.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/values/format.h"
#include "platform/base/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/mappingtable/fieldcodelist.h"
#include "windows/accounts/mappingtable/kopplingprintdlg.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
// WS_GROUP is left out here and added at "Visa &alla" alone; that button starts the group, so
// checking one of the two clears the other.
constexpr DWORD kRadio = kTab | BS_AUTORADIOBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_STATIC,
     "#SUBINFOObservera att det finns konton som är okopplade. För att vara säker på att alla belopp hamnar på rätt "
     "plats bör alla konton vara kopplade. Konton som är okopplade är: ",
     IDC_KOPPLING_UNMAPPED_TEXT, 12, 9, 398, 26, WS_VISIBLE},
    {WC_STATIC, "#AREA", IDC_KOPPLING_UNMAPPED_AREA, 10, 8, 402, 29, WS_VISIBLE},
    {WC_STATIC, "#SUBINFOAlla konton är kopplade.", -1, 12, 43, 398, 8, WS_VISIBLE},
    {WC_STATIC, "#AREA", IDC_KOPPLING_ALL_MAPPED_AREA, 10, 40, 402, 14, WS_VISIBLE},
    {WC_STATIC,
     "#SUBINFOOm du vid ett senare tillfälle vill arbeta med kopplingstabellen hittar du den i menyn Arbeta med - "
     "Start - Kopplingstabell",
     -1, 12, 60, 398, 8, WS_VISIBLE},
    {WC_STATIC, "#INFO", IDC_KOPPLING_INFO_BOX, 8, 5, 406, 69, WS_VISIBLE},
    {"GXWND", "", IDC_KOPPLING_GRID, 6, 77, 517, 156, kTab | WS_BORDER},
    {WC_BUTTON, "b_CC_BTNNEWNOTEXT\nNytt konto", IDC_KOPPLING_NEW, 6, 239, 20, 15, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "b_CC_BTNCHANGE\nÄndra konto", IDC_KOPPLING_CHANGE, 31, 239, 20, 15, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "b_CC_BTNDELETE\nTa bort konto", IDC_KOPPLING_DELETE, 56, 239, 20, 15, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Visa &alla", IDC_KOPPLING_SHOW_ALL, 79, 238, 42, 8, kRadio | WS_GROUP},
    {WC_BUTTON, "&Endast använda", IDC_KOPPLING_SHOW_USED, 79, 248, 68, 8, kRadio},
    {WC_BUTTON, "&Spara", IDC_KOPPLING_SAVE, 149, 239, 50, 15, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 202, 239, 50, 15, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Gå till nästa o&kopplade", IDC_KOPPLING_NEXT_UNMAPPED, 254, 239, 79, 15, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "S&RU-koder ...", IDC_KOPPLING_FIELD_CODES, 336, 239, 50, 15, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Info om kopplingstabell ...", IDC_KOPPLING_INFO, 389, 239, 84, 15, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_KOPPLING_HELP, 475, 239, 50, 15, kTab | BS_PUSHBUTTON},
};
// The two %s in the caption are filled in by SetCaption, first with the fiscal year and then with
// the chart name, so a changed caption must keep both in that order.
const DialogTemplate kTemplate{int(IDD_KOPPLING), kDialogStyle, 0, 0, 0, 531, 260, "Kopplingstabell: %s (%s)",
                               "MS Sans Serif", 8, kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// The commands between first and last have no names of their own: ID_KOPPLING_FIRST + 1 is
// previous and + 2 is next, so those two values must stay free for them.
constexpr StringResource kCommandStrings[] = {
    {ID_KOPPLING_NEW, "Ny\nNy"},           {ID_KOPPLING_CHANGE, "Ändra\nÄndra"},
    {ID_KOPPLING_FIRST, "Första\nFörsta"}, {ID_KOPPLING_FIRST + 1, "Föregående\nFöregående"},
    {ID_KOPPLING_FIRST + 2, "Nästa\nNästa"}, {ID_KOPPLING_LAST, "Sista\nSista"},
    {ID_KOPPLING_FIND, "Sök\nSök"},        {ID_KOPPLING_PRINT, "Skriv ut\nSkriv ut"},
};
const CStringTableRegistration kCommandRegistration("Fjolmar2012", kCommandStrings);

const AnchorEntry kAnchors[] = {
    {IDC_KOPPLING_GRID, 1, 1},
    {IDC_KOPPLING_SAVE, -1, -1},
    {IDCANCEL, -1, -1},
    {IDC_KOPPLING_NEXT_UNMAPPED, -1, -1},
    {IDC_KOPPLING_FIELD_CODES, -1, -1},
    {IDC_KOPPLING_HELP, -1, -1},
    {IDC_KOPPLING_INFO, -1, -1},
    {IDC_KOPPLING_NEW, 0, -1},
    {IDC_KOPPLING_CHANGE, 0, -1},
    {IDC_KOPPLING_DELETE, 0, -1},
    {IDC_KOPPLING_SHOW_ALL, 0, -1},
    {IDC_KOPPLING_SHOW_USED, 0, -1},
    {-1, 0, 0},
};

// Each pair ties a radio button to a value of showAll_. The constructor sets 0, so the dialog
// opens with "Endast använda".
const int kShowPairs[][2] = {{IDC_KOPPLING_SHOW_ALL, 1}, {IDC_KOPPLING_SHOW_USED, 0}, {-1, -1}};

// Two columns, matching the two tab-separated parts of the header text and of each field-code
// entry.
const ColumnDef kFieldCodeColumns[] = {
    {0, 30, 1, 1, 0, nullptr, nullptr, 0},
    {0, 70, 1, 1, 0, nullptr, nullptr, 0},
    {kColumnDefEnd, 0, 0, 0, 0, nullptr, nullptr, 0},
};

constexpr UINT kSizeMinimized = 1;
// Posted once the window shows: the proposals are offered over the visible dialog.
constexpr UINT WM_PROPOSE_MAPPINGS = WM_APP + 0x134;
constexpr UINT kFrameworkQuery914 = 0x914;

}  // namespace

IMPLEMENT_DYNAMIC(CKopplingDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CKopplingDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_KOPPLING_SAVE, CloseOK)
  ON_COMMAND(IDC_KOPPLING_NEW, OnNewAccount)
  ON_COMMAND(ID_KOPPLING_NEW, OnNewAccount)
  ON_COMMAND(IDC_KOPPLING_CHANGE, OnChangeAccount)
  ON_COMMAND(ID_KOPPLING_CHANGE, OnChangeAccount)
  ON_COMMAND(IDC_KOPPLING_DELETE, OnDeleteAccount)
  ON_COMMAND(ID_KOPPLING_FIND, OnFindAccount)
  ON_COMMAND(ID_KOPPLING_PRINT, OnPrint)
  ON_COMMAND(ID_KOPPLING_FIRST, OnFocusGrid)
  ON_COMMAND(ID_KOPPLING_FIRST + 1, OnFocusGrid)
  ON_COMMAND(ID_KOPPLING_FIRST + 2, OnFocusGrid)
  ON_COMMAND(ID_KOPPLING_LAST, OnFocusGrid)
  ON_COMMAND(IDC_KOPPLING_NEXT_UNMAPPED, OnGotoNextUnmapped)
  ON_BN_DOUBLECLICKED(IDC_KOPPLING_NEXT_UNMAPPED, OnGotoNextUnmapped)
  ON_COMMAND(IDC_KOPPLING_FIELD_CODES, OnFieldCodes)
  ON_COMMAND(IDC_KOPPLING_INFO, OnMappingInfo)
  ON_COMMAND(IDC_KOPPLING_HELP, OnHelp)
  ON_UPDATE_COMMAND_UI(ID_KOPPLING_NEW, OnUpdateNew)
  ON_UPDATE_COMMAND_UI(ID_KOPPLING_CHANGE, OnUpdateChange)
  ON_UPDATE_COMMAND_UI(ID_KOPPLING_FIND, OnUpdateFind)
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(WM_PROPOSE_MAPPINGS, OnProposeMappings)
  ON_MESSAGE(kFrameworkQuery914, OnFrameworkQuery)
END_MESSAGE_MAP()

CKopplingDlg::CKopplingDlg(CWnd* parent, int mode, int32_t accountToShow)
    : CFjolmarBaseDialog(IDD_KOPPLING, parent), mode_(mode), accountToShow_(accountToShow) {
  // Copied before the dialog can touch the chart, so the copy holds the accounts as they were when
  // it was created.
  GetKontoHanterare().CopyAccountsTo(chartCopy_);
  showAll_ = 0;
}

// The grid was given a pointer to data_ and has to let go of it before the members are destroyed.
CKopplingDlg::~CKopplingDlg() { grid_.DetachData(); }

CMappingCompany CKopplingDlg::DialogCompany() const { return mode_ == 1 ? company_ : GetClosingMappingCompany(); }

void CKopplingDlg::SetCaption() {
  const CMappingCompany company = DialogCompany();
  const int32_t chartType = GetMappingClosing() ? GetMappingClosing()->GetChartType() : kChartTypeNone;
  CString caption;
  // The window text serves as the format. After this call its placeholders are gone, so the method
  // works once, on the caption from the template.
  GetWindowText(caption);
  SetWindowText(Format(caption, FormatDashedPeriod(company.yearStart, company.yearEnd), GetChartNameText(chartType)));
}

BOOL CKopplingDlg::OnInitDialog() {
  // Size messages may arrive while the dialog is being built. OnSize leaves the columns alone
  // until this flag is set at the end, when the grid has its data.
  layoutDone_ = false;
  SetCaption();
  CFjolmarBaseDialog::OnInitDialog();
  // Replaces the template's button text "S&RU-koder ...".
  SetDlgItemText(IDC_KOPPLING_FIELD_CODES, "Fält-kode&r ...");
  // Rows are loaded before the grid is attached to them. The result is the index of the account to
  // show, negative if there is none to go to.
  const int located = data_.LoadRows(this, accountToShow_);
  if (mode_ == 1) data_.SetOwnCompany(company_);
  ConnectRadioGroup(&showAll_, kShowPairs);
  grid_.AttachData(this, IDC_KOPPLING_GRID, &data_, nullptr);
  CGridDialogCombo::RegisterFor(&grid_);
  // Only possible after AttachData, because MoveToRow does nothing while the grid has no window.
  if (located >= 0) MoveToRow(located, kMappingBaseColumn);
  CreateBaseAccountList();
  SetResizeTable(kAnchors);
  CPDialogMarkup::ConvertMarkupControls(*this);
  // The information box is the backdrop of the texts it frames.
  ::SetWindowPos(::GetDlgItem(m_hWnd, IDC_KOPPLING_INFO_BOX), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  UpdateUnmappedInfo();
  // Id 0 matches neither radio button, so the rows are not built again; the call runs the base
  // class's handling and, in mode 1, updates the controls.
  OnCtrlCommitted(0, 0);
  layoutDone_ = true;
  return TRUE;
}

void CKopplingDlg::CreateBaseAccountList() {
  baseAccountList_ = CPGridCombo::CreateCombo(&grid_, kBaseAccountComboId, false, false);
  if (!baseAccountList_) return;
  for (const CString& line : GetBaseAccountLines(GetClosingMappingTable())) baseAccountList_->AddItem(line, line);
}

void CKopplingDlg::OnSize(UINT type, int cx, int cy) {
  CFjolmarBaseDialog::OnSize(type, cx, cy);
  // A minimized window has no useful width to share out among the columns.
  if (type != kSizeMinimized && layoutDone_ && grid_.m_hWnd) grid_.LayoutColumns();
}

void CKopplingDlg::OnShowWindow(BOOL show, UINT status) {
  CFjolmarBaseDialog::OnShowWindow(show, status);
  if (show) PostMessage(WM_PROPOSE_MAPPINGS);
}

LRESULT CKopplingDlg::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  const int id = lParam ? ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) : 0;
  if (id == IDC_KOPPLING_SHOW_ALL || id == IDC_KOPPLING_SHOW_USED) return 1;  // a view, not a change
  // Changes in the grid depend on MayModifyTable, whereas the two view buttons above work even in
  // a table that may not be modified.
  if (id == IDC_KOPPLING_GRID) return MayModifyTable() ? 1 : 0;
  return CFjolmarBaseDialog::OnCtrlQueryChange(wParam, lParam);
}

LRESULT CKopplingDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CFjolmarBaseDialog::OnCtrlCommitted(wParam, lParam);
  // The sender is known by its window handle when there is one, else by the id in the low word of
  // wParam.
  const int id = lParam ? ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) : int(LOWORD(DWORD(wParam)));
  if (id == IDC_KOPPLING_SHOW_ALL || id == IDC_KOPPLING_SHOW_USED) {
    // The shown rows are rebuilt before the redraw, since the grid takes its rows from data_.
    data_.BuildShownRows(ShowsAllAccounts());
    grid_.Redraw();
    UpdateUnmappedInfo();
  }
  if (mode_ == 1) UpdateDialogControls(this, FALSE);
  return result;
}

bool CKopplingDlg::BeginTableChange() {
  CBokfData* closing = GetBokfData();
  // Without an open closing there is nothing to lock and the change may go on. Otherwise the edit
  // has to be granted for m_nLockPart; on false CloseOK gives up and leaves the dialog open.
  return !closing || closing->BeginEdit(m_nLockPart);
}

// CloseOK and OnCancel test the first flag to see whether there is anything to save. A change that
// does not come through here is lost without a question.
void CKopplingDlg::MarkTableChanged() { modified_[0] = modified_[1] = true; }

void CKopplingDlg::OnTableModified() {
  MarkTableChanged();
  UpdateUnmappedInfo();
}

// Turns the grid's current row into an index into all the rows of data_. The two differ when the
// filter hides rows: with two hidden above it, grid row 3 is row 5. Answers -1 without a current
// cell.
int CKopplingDlg::CurrentRowIndex() {
  int row = -1, col = -1;
  if (!grid_.GetCurrentCell(row, col) || row < 0) return -1;
  return data_.GetRowIndex(row);
}

void CKopplingDlg::MoveToRow(int rowIndex, int col) {
  // The opposite translation: a row hidden by the filter has no place in the grid, and the current
  // cell then stays where it is.
  const int shown = data_.FindShownRow(rowIndex);
  if (shown >= 0 && grid_.m_hWnd) grid_.SetCurrentCell(shown, col);
}

void CKopplingDlg::RefreshRows() {
  data_.BuildShownRows(ShowsAllAccounts());
  grid_.Redraw();
  UpdateUnmappedInfo();
}

// A locked table stops new accounts but leaves the change command enabled; mode 1 disables both.
void CKopplingDlg::OnUpdateNew(CCmdUI* command) { command->Enable(!IsLocked() && mode_ != 1); }
void CKopplingDlg::OnUpdateChange(CCmdUI* command) { command->Enable(mode_ != 1); }
void CKopplingDlg::OnUpdateFind(CCmdUI* command) { command->Enable(TRUE); }

void CKopplingDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  int row = -1, col = -1;
  // The row and column decide which field codes are listed, so without a current cell the request
  // goes to the base class.
  if (id != kGridDialogComboCtrl || !grid_.GetCurrentCell(row, col)) {
    CFjolmarBaseDialog::FillComboDialogList(id, list, typedText, notTyped);
    return;
  }
  data_.FillDropList(row, col, list, typedText, notTyped);
}

void CKopplingDlg::GetComboDialogHeader(CString& header, int id) {
  if (id == kGridDialogComboCtrl) header = "Fältkod\tBeskrivning";
  else CFjolmarBaseDialog::GetComboDialogHeader(header, id);
}

const ColumnDef* CKopplingDlg::GetComboDialogColumns(int id) {
  return id == kGridDialogComboCtrl ? kFieldCodeColumns : CFjolmarBaseDialog::GetComboDialogColumns(id);
}

void CKopplingDlg::FormatComboDialogText(CString& text, int id, const char* rowText) {
  // The cell receives just the part before the tab: a row "A\tB" gives "A". A null row counts as
  // empty.
  if (id == kGridDialogComboCtrl) text = FieldTextOfEntry(rowText ? rowText : "");
  else CFjolmarBaseDialog::FormatComboDialogText(text, id, rowText);
}

// Works in two passes: the first finds out whether there is anything to propose, the second fills
// the rows after the user has agreed. No question is asked when the table may not be modified or
// has no proposal.
LRESULT CKopplingDlg::OnProposeMappings(WPARAM, LPARAM) {
  if (!MayModifyTable()) return 0;
  CKopplingsTabell* table = GetClosingMappingTable();
  if (!table) return 0;
  std::vector<int32_t> unmapped;
  // A base account below 1 means unmapped. Credit rows are not counted here.
  for (const CKontoplanKontoInfo& row : data_.GetRows())
    if (row.baseAccount < 1 && !row.creditRow) unmapped.push_back(row.account);
  // Proposals are loaded once. The flag is raised only if at least one account got an answer other
  // than -1, so a fruitless attempt is repeated the next time the window shows.
  if (!proposalsFetched_ && !unmapped.empty()) {
    table->LoadKopplaKonto(unmapped);
    int32_t code1 = 0, code2 = 0;
    CString name;
    for (int32_t account : unmapped)
      if (table->FindProposedMapping(account, code1, code2, name) != -1) proposalsFetched_ = true;
  }
  if (!proposalsFetched_) return 0;
  if (PMessageBoxQuestion("Ska koppling till baskontoplanen föreslås för de konton som ännu inte är kopplade?",
                          "&Ja;&Nej", 1, 2) != 1)
    return 0;
  MarkTableChanged();
  std::vector<CKontoplanKontoInfo>& rows = data_.GetRows();
  for (CKontoplanKontoInfo& row : rows) {
    int32_t code1 = 0, code2 = 0;
    CString name;
    // A row that already has a base account gets -1 here and is passed over, so proposals never
    // replace an existing mapping.
    const int32_t proposed = row.baseAccount < 1 ? table->FindProposedMapping(row.account, code1, code2, name) : -1;
    if (proposed <= 0) continue;
    row.baseAccount = proposed;
    // The field codes are taken from the proposed base account; what the lookup left in code1,
    // code2 and name is not used.
    table->GetFieldCodes(proposed, row.fieldCode1, row.fieldCode2);
  }
  grid_.Redraw();
  UpdateUnmappedInfo();
  return 0;
}

// The order matters: the right to edit comes first, then the question about unmapped accounts, and
// only then is anything written. Each refusal returns with the dialog still open.
void CKopplingDlg::CloseOK() {
  if (!BeginTableChange()) return;
  // With nothing changed the dialog closes without a warning about unmapped accounts and without
  // writing.
  if (!modified_[0]) {
    EndDialog(IDOK);
    return;
  }
  CString message;
  if (GetUnmappedMessage(message) && PMessageBoxQuestion(message + "Fortsätt ändå?", "&Ja;&Nej", 1, 2) != 1) return;
  bool written = false;
  {
    // The inner block ends the wait cursor before the warning below can appear.
    CMappingWaitCursor wait;
    written = data_.ApplyToChart();
  }
  // The modified flags are still set after a failure, so the user can try to save again.
  if (!written) {
    PMessageBoxWarning("Kunde inte spara kopplingstabellen.", "OK");
    return;
  }
  // Done only once the chart has taken the rows, and before the common table is saved.
  if (mode_ == 0) RebuildTemplateAccounts();
  // If the common table is not saved the dialog stays open, although the chart has already been
  // written.
  if (data_.SaveCommonTable(false)) EndDialog(IDOK);
}

void CKopplingDlg::OnCancel() {
  // An entry still being typed in a cell is committed first; otherwise the test below could miss
  // it and close without asking.
  grid_.CommitCurrentCell();
  if (!modified_[0]) {
    EndDialog(IDCANCEL);
    return;
  }
  switch (PMessageBoxQuestion("Ska gjorda ändringar sparas?", "Ja;Nej;Avbryt", 2, 3)) {
    case 1:
      // Saving takes the same path as the save button, so a refused edit, a no to the unmapped
      // question or a failed write keeps the dialog open.
      CloseOK();
      break;
    case 2:
      EndDialog(IDCANCEL);
      break;
    default:
      GetKontoHanterare().CopyAccountsFrom(chartCopy_);
      break;
  }
}

void CKopplingDlg::OnPrint() {
  CKopplingPrintDlg dialog(this);
  dialog.DoModal();
}
