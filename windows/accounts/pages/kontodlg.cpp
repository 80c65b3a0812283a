/*
 * Runs the dialog in which the chart of accounts is edited, as a page or as a step of the guide,
 * with guide_ choosing between the two throughout. Edits go straight into the shared
 * CKontoHanterare, so closing has nothing left to store, and a cancel has to put back the copy
 * taken by the constructor. OnCtrlQueryChange decides whether a change may begin; OnCtrlCommitted
 * afterwards refreshes the sums, the class check and, where needed, the row index in data_.
 * OnInitDialog attaches the controls in stages, so methods that can run earlier test a window
 * handle or initialised_ first.
 */
#include "windows/accounts/pages/kontodlg.h"

#include <algorithm>
#include <utility>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/blk000.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/shell/dialogview.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/pages/accountpagehelpers.h"
#include "windows/accounts/pages/accountpageservices.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kText = WS_VISIBLE;
// Read-only because UpdateSumFields computes these fields from the chart; right-aligned like
// figures in a column.
constexpr DWORD kSum = WS_VISIBLE | WS_BORDER | ES_RIGHT | ES_READONLY;
constexpr DWORD kGrid = kTab | WS_BORDER;

// WS_GROUP on "Alla" opens the radio group that "Endast använda" joins by lacking that style, so
// the two entries must stay next to each other and in this order. The order of the entries is also
// the tab order.
const DialogItemTemplate kPageItems[] = {
    {WC_STATIC, "Kontoplan och saldon", IDC_TITLETEXT, 0, 0, 100, 8, 0},
    {"GXWND", "", IDC_KONTO_GRID, 5, 5, 430, 200, kGrid},
    {WC_STATIC, "Diff:  ", IDC_KONTO_DIFF, 120, 211, 30, 8, kText},
    {WC_EDIT, "", IDC_KONTO_SUM_BOOKED, 190, 209, 76, 12, kSum},
    {WC_EDIT, "", IDC_KONTO_SUM_BUDGET, 268, 209, 76, 12, kSum},
    {WC_EDIT, "", IDC_KONTO_SUM_PREVIOUS, 346, 209, 76, 12, kSum},
    {WC_STATIC, "Kreditsaldo matas in med minustecken", IDC_KONTO_CREDIT_NOTE, 5, 226, 150, 8, kText},
    {WC_BUTTON, "Urval:", IDC_KONTO_SELECTION, 5, 236, 160, 24, WS_VISIBLE | BS_GROUPBOX},
    {WC_BUTTON, "A&lla", IDC_KONTO_ALL, 12, 246, 40, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&Endast använda", IDC_KONTO_USED, 60, 246, 90, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "s_CC_KOPPLINGSTABELL:", IDC_KONTO_MAPPING_PICTURE, 190, 242, 12, 12, WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON},
    {WC_STATIC, "{PB:&Kopplingstabell}", IDC_KONTO_MAPPING_LINK, 206, 244, 70, 9, kText},
    {WC_BUTTON, "s_CC_UPPSALDO:", IDC_KONTO_BALANCE_PICTURE, 290, 242, 12, 12, WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON},
    {WC_STATIC, "{PB:&Uppdatera saldo}", IDC_KONTO_BALANCE_LINK, 306, 244, 80, 9, kText},
};
const DialogTemplate kPageTemplate{int(IDD_KONTO_PAGE), WS_CHILD | WS_VISIBLE, 0, 0, 0, 440, 264, "",
                                   "MS Sans Serif", 8, kPageItems};

// The guide alone has the Enter-skip boxes, the name proposal and its own buttons, which is why
// OnInitDialog attaches those boxes only when guide_ is set. "<< Föregående" carries IDCANCEL, so
// a step back runs through OnCancel and its save question.
const DialogItemTemplate kGuideItems[] = {
    {"GXWND", "", IDC_KONTO_GRID, 7, 7, 426, 180, kGrid},
    {WC_STATIC, "Diff:  ", IDC_KONTO_DIFF, 120, 193, 30, 8, kText},
    {WC_EDIT, "", IDC_KONTO_SUM_BOOKED, 190, 191, 76, 12, kSum},
    {WC_EDIT, "", IDC_KONTO_SUM_BUDGET, 268, 191, 76, 12, kSum},
    {WC_EDIT, "", IDC_KONTO_SUM_PREVIOUS, 346, 191, 76, 12, kSum},
    {WC_STATIC, "Kreditsaldo matas in med minustecken", IDC_KONTO_CREDIT_NOTE, 7, 208, 150, 8, kText},
    {WC_BUTTON, "Enter hoppar över", IDC_KONTO_SKIP_GROUP, 7, 218, 180, 24, WS_VISIBLE | BS_GROUPBOX},
    {WC_BUTTON, "&Benämning", IDC_KONTO_SKIP_NAME, 12, 228, 52, 10, kTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "B&udget", IDC_KONTO_SKIP_BUDGET, 68, 228, 45, 10, kTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "&Saldo fg", IDC_KONTO_SKIP_PREVIOUS, 118, 228, 50, 10, kTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "F&öreslå kontonamn", IDC_KONTO_PROPOSE_NAMES, 7, 246, 90, 10, kTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "Urval:", IDC_KONTO_SELECTION, 195, 218, 120, 24, WS_VISIBLE | BS_GROUPBOX},
    {WC_BUTTON, "A&lla", IDC_KONTO_ALL, 200, 228, 36, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&Endast använda", IDC_KONTO_USED, 240, 228, 70, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "N&y", IDC_KONTO_NEW, 325, 220, 34, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Ändra", IDC_KONTO_CHANGE, 362, 220, 34, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Ta bort", IDC_KONTO_DELETE, 399, 220, 34, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "<< &Föregående", IDCANCEL, 269, 262, 60, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Nästa >>", IDC_KONTO_NEXT, 333, 262, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_KONTO_HELP, 387, 262, 46, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kGuideTemplate{int(IDD_KONTO_GUIDE),
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME,
                                    0,
                                    0,
                                    0,
                                    440,
                                    283,
                                    "Nytt Fjolmar - Kontoplan",
                                    "MS Sans Serif",
                                    8,
                                    kGuideItems};
const CDialogTemplateRegistration kRegistrations[] = {{"Fjolmar2012", kPageTemplate},
                                                     {"Fjolmar2012", kGuideTemplate}};

// Holds every control of kGuideItems once and ends with the -1 entry. A control added to the
// template needs an entry here as well if it is to follow a resize.
const AnchorEntry kGuideAnchors[] = {
    {IDC_KONTO_GRID, 1, 1},           {IDC_KONTO_NEXT, -1, -1},        {IDCANCEL, -1, -1},
    {IDC_KONTO_HELP, -1, -1},         {IDC_KONTO_DIFF, 0, -1},         {IDC_KONTO_SUM_BOOKED, 0, -1},
    {IDC_KONTO_SUM_BUDGET, 0, -1},    {IDC_KONTO_SUM_PREVIOUS, 0, -1}, {IDC_KONTO_SKIP_GROUP, 0, -1},
    {IDC_KONTO_SKIP_NAME, 0, -1},     {IDC_KONTO_SKIP_BUDGET, 0, -1},  {IDC_KONTO_SKIP_PREVIOUS, 0, -1},
    {IDC_KONTO_CREDIT_NOTE, 0, -1},   {IDC_KONTO_PROPOSE_NAMES, 0, -1}, {IDC_KONTO_SELECTION, 0, -1},
    {IDC_KONTO_ALL, 0, -1},           {IDC_KONTO_USED, 0, -1},         {IDC_KONTO_NEW, 0, -1},
    {IDC_KONTO_CHANGE, 0, -1},        {IDC_KONTO_DELETE, 0, -1},       {-1, 0, 0},
};
// Covers the controls of kPageItems except the title, which has no entry.
const AnchorEntry kPageAnchors[] = {
    {IDC_KONTO_GRID, 1, 1},           {IDC_KONTO_DIFF, -1, -1},          {IDC_KONTO_SUM_BOOKED, -1, -1},
    {IDC_KONTO_SUM_BUDGET, -1, -1},   {IDC_KONTO_SUM_PREVIOUS, -1, -1},  {IDC_KONTO_CREDIT_NOTE, 0, -1},
    {IDC_KONTO_MAPPING_LINK, 0, -1},  {IDC_KONTO_BALANCE_LINK, 0, -1},   {IDC_KONTO_ALL, 0, -1},
    {IDC_KONTO_USED, 0, -1},          {IDC_KONTO_SELECTION, 0, -1},      {IDC_KONTO_MAPPING_PICTURE, 0, -1},
    {IDC_KONTO_BALANCE_PICTURE, 0, -1}, {-1, 0, 0},
};

constexpr int kSumFlags = kEditReadOnly | kEditText;
constexpr UINT kSizeMinimized = 1;
// The grid's offset in the dialog and the part of the name column that "Diff:" takes.
constexpr int kGridOffset = 10;
constexpr int kDiffWidth = 30;

constexpr char kSaveQuestion[] = "Ska de ändringar du gjort sparas?";
constexpr char kDeleteRowQuestion[] = "Ska aktuell rad tas bort?";
constexpr char kDeleteQuestion[] = "Ska '%s' tas bort?";
// The values are the button positions in "Ja;Nej;Avbryt", counted from 1. A change in the order of
// that text in OnCancel has to be made here too.
enum SaveAnswer : int { kSaveYes = 1, kSaveNo = 2, kSaveCancel = 3 };

// Sums an amount of every account of the chart.
CNum2 SumOf(CNum2 CKonto::*amount) {
  CNum2 sum = ZeroAmount();
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i)
    if (const CKonto* account = chart.GetAccountAt(i)) CNum::Add(sum, account->*amount, sum);
  return sum;
}

// With no closing open the answer is false, not locked.
bool KontodlgIsClosingLocked() {
  const CBokfData* closing = GetBokfData();
  return closing && closing->IsLocked(0);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKontoDlg, CBaseDialog2)

CKontoDlg::CKontoDlg(UINT templateId, CWnd* parent, bool guide)
    : CBaseDialog2(templateId, parent), templateId_(templateId), guide_(guide) {
  // Must happen before the first edit, since OnCancel restores exactly this state.
  GetKontoHanterare().CopyAccountsTo(chartCopy_);
}

// data_ is declared after grid_ and is therefore destroyed first. Detaching here keeps the grid
// from holding on to a data object that is already gone.
CKontoDlg::~CKontoDlg() { grid_.DetachData(); }

// On the page no column is skipped. In the guide only name, budget and previous year have a box;
// other columns give a null box and so false. The handle test matters because OnInitDialog sets
// the grid up before it attaches the boxes.
bool CKontoDlg::SkipsColumn(int col) {
  if (!guide_) return false;
  CPCheckButton* box = col == CKontoGridData::kColName     ? &skipName_
                       : col == CKontoGridData::kColBudget ? &skipBudget_
                       : col == CKontoGridData::kColPrevious ? &skipPrevious_
                                                             : nullptr;
  return box && box->m_hWnd && box->IsChecked();
}

bool CKontoDlg::ProposesNames() { return guide_ && proposeNames_.m_hWnd && proposeNames_.IsChecked(); }

// Before the radio group is attached this is false, which stands for "Endast använda".
bool CKontoDlg::ShowsAll() const { return selection_.m_hWnd && selection_.GetGroupValue() == IDC_KONTO_ALL; }

BOOL CKontoDlg::OnInitDialog() {
  CRect before;
  GetClientRect(&before);
  // Measured before the base class initialises the dialog, and handed to SetResizeTable further
  // down for the page; the guide passes no size.
  sizeBeforeInit_ = CSize(before.Width(), before.Height());
  CBaseDialog2::OnInitDialog();
  // Only the page shares its checks with the grid; the guide passes null and shows its class
  // warning as a message box in CloseOK.
  grid_.AttachData(this, IDC_KONTO_GRID, &data_, guide_ ? nullptr : &m_checks);
  data_.SetOwner(this);
  // Has to come before the first index is built: it switches off sorting and adds the extra row
  // that GetRowCount reports.
  if (guide_) data_.EnableNewAccountRow();
  data_.SetCurrentCellProgrammatic(0, 0);
  sumBooked_.Attach(this, IDC_KONTO_SUM_BOOKED, kSumFlags);
  sumBudget_.Attach(this, IDC_KONTO_SUM_BUDGET, kSumFlags);
  sumPrevious_.Attach(this, IDC_KONTO_SUM_PREVIOUS, kSumFlags);
  selection_.AttachGroup(this, IDC_KONTO_ALL, IDC_KONTO_USED);
  if (guide_) {
    skipName_.Attach(this, IDC_KONTO_SKIP_NAME);
    skipBudget_.Attach(this, IDC_KONTO_SKIP_BUDGET);
    skipPrevious_.Attach(this, IDC_KONTO_SKIP_PREVIOUS);
    proposeNames_.Attach(this, IDC_KONTO_PROPOSE_NAMES);
    selection_.SetValue(preselectUsed_ ? IDC_KONTO_USED : IDC_KONTO_ALL);
    if (IMappingClosing* closing = GetMappingClosing()) closing->GetMappingTable();
  } else {
    selection_.SetValue(IDC_KONTO_USED);
  }
  // Id 0 belongs to no control and asks for the full refresh: sums, class check on the page, and
  // row index. It needs the selection set just above, since RebuildIndex reads it.
  OnCtrlCommitted(0, 0);
  if (guide_) {
    SetResizeTable(kGuideAnchors);
  } else {
    SetResizeTable(kPageAnchors, sizeBeforeInit_.cx, sizeBeforeInit_.cy);
    // A chart without used accounts would open as an empty grid, so the page falls back to "Alla"
    // and refreshes once more. The guide has its new-account row to start from instead.
    if (data_.GetRowCount() == 0) {
      selection_.SetValue(IDC_KONTO_ALL);
      OnCtrlCommitted(0, 0);
    }
  }
  // Filling the controls must not count as an edit, or OnCancel would ask about saving a dialog
  // nobody has touched.
  SetChangeFlags(0);
  // Set before the call below, because OnGridColumnsChanged returns at once while this is false.
  initialised_ = true;
  OnGridColumnsChanged();
  return TRUE;
}

// The sums and the class check follow every commit, but the row index is rebuilt here only for id
// 0 and the two radio buttons, the cases where the set of rows is asked for anew.
LRESULT CKontoDlg::OnCtrlCommitted(WPARAM wParam, LPARAM) {
  const int id = LOWORD(DWORD(wParam));
  UpdateSumFields();
  if (!guide_) CheckClassSumsOnPage();
  if (id == 0 || id == IDC_KONTO_ALL || id == IDC_KONTO_USED) RebuildIndex();
  return 0;
}

// Returns 1 to let a change begin and 0 to refuse it. BeginModify calls this with id 0, which
// passes by the grid test but still needs BeginEdit and the base class to agree.
LRESULT CKontoDlg::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  // Switching the selection changes only what is shown, so it neither asks for edit rights nor
  // marks the dialog as modified.
  if (id == IDC_KONTO_ALL || id == IDC_KONTO_USED) return 1;
  CBokfData* closing = GetBokfData();
  if (closing && !closing->BeginEdit(0)) return 0;
  if (id == IDC_KONTO_GRID) {
    int row = -1, col = -1;
    if (!data_.GetCurrentCell(row, col)) return 0;
    // On the page the number and the name are changed through the account dialog, so typing in
    // those columns is refused.
    if (!guide_ && col < CKontoGridData::kColBooked) return 0;
  }
  if (!CBaseDialog2::OnCtrlQueryChange(wParam, lParam)) return 0;
  // Reached only when each test above has agreed; a refused change leaves the dialog unmodified.
  SetModified();
  return 1;
}

void CKontoDlg::RebuildIndex() { data_.BuildRowIndex(ShowsAll()); }

// Another command changed the closing (a balance update, say): the rows, their sums and the class check follow.
void CKontoDlg::OnClosingChanged() {
  RebuildIndex();
  UpdateSumFields();
  if (!guide_ && initialised_) CheckClassSumsOnPage();
}

void CKontoDlg::UpdateSumFields() {
  // summing_ stops a second run from starting inside the first, should SetText lead back here. The
  // handle test covers calls made before the fields are attached.
  if (summing_ || !sumBooked_.m_hWnd) return;
  summing_ = true;
  sumBooked_.SetText(GroupedAmount(SumOf(&CKonto::bookedBalance)));
  sumBudget_.SetText(GroupedAmount(SumOf(&CKonto::budget)));
  sumPrevious_.SetText(GroupedAmount(SumOf(&CKonto::previousYearBalance)));
  summing_ = false;
}

// Both results are reset first, so what the caller passes in does not matter. An account 1930 adds
// to the first sum, 3010 to the second, and one outside both ranges to neither.
void CKontoDlg::GetClassSums(CNum2& balanceSheet, CNum2& incomeStatement) {
  balanceSheet = ZeroAmount();
  incomeStatement = ZeroAmount();
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account) continue;
    if (IsAccountInRange(account->number, 1000, 2999)) CNum::Add(balanceSheet, account->bookedBalance, balanceSheet);
    else if (IsAccountInRange(account->number, 3000, 8999))
      CNum::Add(incomeStatement, account->bookedBalance, incomeStatement);
  }
}

// The classes balance when the balance-sheet sum is the negated income-statement sum.
CString CKontoDlg::ClassSumProblem(const char* separator) {
  CNum2 s12, s38;
  GetClassSums(s12, s38);
  CNum2 negated;
  CNum::NegateNum(s38, negated);
  if (!s12.IsValid() || !negated.IsValid() || s12.GetRaw() == negated.GetRaw()) return CString();
  return Format("Summa kontoklass 1 och 2:  %s", GroupedAmount(s12)) + separator +
         Format("Summa kontoklass 3 till 8: %s", GroupedAmount(s38));
}

void CKontoDlg::CheckClassSumsOnPage() {
  // Earlier warnings go first, so repeated calls do not pile them up and a chart that balances
  // again loses its warning.
  m_checks.RemoveChecks(-1);
  const CString problem = ClassSumProblem(" ");
  if (!problem.IsEmpty()) m_checks.AddControlWarning(IDC_KONTO_SUM_BOOKED, CString("Varning:") + problem);
}

void CKontoDlg::CloseOK() {
  // A value still being typed must reach the chart before the sums are taken, or the balance check
  // would judge old figures.
  grid_.CommitCurrentCell();
  UpdateSumFields();
  const CString problem = ClassSumProblem("\n");
  if (!problem.IsEmpty()) {
    const CString message = CString("Varning:\n\n") + problem + "\n" + "\nFortsätt ändå";
    // A chart that does not balance may still be kept: button 1 goes on, while any other answer
    // leaves the dialog open with nothing sorted.
    if (PMessageBoxWarning(message, "OK;Avbryt", 1, 2) != 1) return;
  }
  GetKontoHanterare().SortAccounts();
  EndDialog(IDOK);
}

void CKontoDlg::OnCancel() {
  if (GetChangeFlags() != 0) {
    switch (PMessageBoxQuestion(kSaveQuestion, "Ja;Nej;Avbryt", 1, 3)) {
      case kSaveNo:
        // The edits are already in the chart, so "Nej" copies the old accounts back and then
        // refreshes what was derived from them: totals, row index and sum fields.
        GetKontoHanterare().CopyAccountsFrom(chartCopy_);
        GetKontoHanterare().InvalidateTotals();
        RebuildIndex();
        UpdateSumFields();
        break;
      // "Ja" needs no work, since the chart already holds the edits.
      case kSaveYes: break;
      // "Avbryt" returns before the base class is called, so the dialog stays open with its edits.
      default: return;
    }
  }
  CBaseDialog2::OnCancel();
}

void CKontoDlg::CommitPage(int) {
  if (grid_.m_hWnd) grid_.CommitCurrentCell();
}

// Returns 0 in every case. The work is done only when something has changed, and clearing the
// flags at the end keeps a second call from repeating it.
int CKontoDlg::ApplyPageChanges() {
  if (!guide_) m_checks.RemoveChecks(-1);
  if (GetChangeFlags() != 0) {
    OnCtrlCommitted(0, 0);
    if (!guide_) {
      // Old totals are dropped before the appendix references and the headers are refreshed.
      GetKontoHanterare().InvalidateTotals();
      RefreshAppendixReferences(-1);
      if (CBokfData* closing = GetBokfData()) closing->UpdateAllHeaders();
    }
  }
  SetChangeFlags(0);
  return 0;
}

void CKontoDlg::OnSize(UINT type, int cx, int cy) {
  CBaseDialog2::OnSize(type, cx, cy);
  // The columns are laid out anew before OnGridColumnsChanged reads their positions. A minimised
  // window is left alone, as it has no useful size.
  if (type != kSizeMinimized && initialised_ && grid_.m_hWnd) grid_.LayoutColumns();
  if (type != kSizeMinimized) OnGridColumnsChanged();
}

// The total fields stand under their amount columns, "Diff:" at the end of the name column.
void CKontoDlg::OnGridColumnsChanged() {
  if (!initialised_ || !grid_.m_hWnd) return;
  CPEdit* fields[] = {&sumBooked_, &sumBudget_, &sumPrevious_};
  for (int i = 0; i < 3; ++i) {
    // Grid columns lie one above those of CKontoGridData, so 3, 4 and 5 are booked, budget and
    // previous year. With column.left at 200 the field goes to 210, as kGridOffset turns a
    // position in the grid into one in the dialog. Only left and width change; top and height
    // stay.
    const CRect column = grid_.GetCellRect(0, 3 + i);
    CRect rect;
    GetControlRect(fields[i]->GetDlgCtrlID(), &rect);
    fields[i]->MoveWindow(column.left + kGridOffset, rect.top, column.Width(), rect.Height(), TRUE);
  }
  // Column 2 of the grid is the name. With name.right at 150 the text starts at 150 - 30 + 10 =
  // 130 and ends at 160, level with the column's right edge in the dialog.
  const CRect name = grid_.GetCellRect(0, 2);
  CRect diff;
  GetControlRect(IDC_KONTO_DIFF, &diff);
  if (CWnd* text = GetDlgItem(IDC_KONTO_DIFF))
    text->MoveWindow(name.right - kDiffWidth + kGridOffset, diff.top, kDiffWidth, diff.Height(), TRUE);
  Invalidate();
}

BOOL CKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only clicks and menu commands: a button also reports its focus changes with its id.
  if (HIWORD(DWORD(wParam)) != 0) return CBaseDialog2::OnCommand(wParam, lParam);
  switch (LOWORD(DWORD(wParam))) {
    // The menu command and the guide's button share one handler, so both take the same checks.
    case ID_ACCOUNT_NEW: case IDC_KONTO_NEW: OnNewAccount(); return TRUE;
    case ID_ACCOUNT_CHANGE: case IDC_KONTO_CHANGE: OnChangeAccount(); return TRUE;
    case ID_ACCOUNT_DELETE: case IDC_KONTO_DELETE: OnDeleteAccount(); return TRUE;
    case ID_ACCOUNT_FIRST: case ID_ACCOUNT_PREVIOUS: case ID_ACCOUNT_NEXT: case ID_ACCOUNT_LAST:
      MoveToRow(LOWORD(DWORD(wParam)));
      return TRUE;
    case ID_ACCOUNT_MAPPING: SendToMainWindow(kCmdMappingTable); return TRUE;
    case IDC_KONTO_NEXT: CloseOK(); return TRUE;
    default: return CBaseDialog2::OnCommand(wParam, lParam);
  }
}

LRESULT CKontoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PWM_GRID_WIDTHS: OnGridColumnsChanged(); return 0;
    case PWM_TEXT_BUTTON_COMMAND: OnLinkClicked(int(wParam)); return 0;
    case PWM_VIEW_BROADCAST: OnClosingChanged(); return 0;
    default: return CBaseDialog2::WindowProc(message, wParam, lParam);
  }
}

void CKontoDlg::OnLinkClicked(int id) {
  if (id == IDC_KONTO_MAPPING_LINK) {
    SendToMainWindow(kCmdMappingTable);
    // The mapping command may have altered accounts, so sums, checks and rows are all read again
    // afterwards.
    OnCtrlCommitted(0, 0);
  } else if (id == IDC_KONTO_BALANCE_LINK) {
    const int choice = GetAccountPageServices().RunImportChoice(this);
    // The choice dialog answers 1 for SIE and the value of ID_ACCOUNT_MAPPING for the accounting
    // program; another answer, such as a cancel, does nothing.
    if (choice == 1) SendToMainWindow(kCmdUpdateBalancesFromSie);
    else if (choice == int(ID_ACCOUNT_MAPPING)) SendToMainWindow(kCmdUpdateBalancesFromProgram);
  }
}

void CKontoDlg::MoveToRow(UINT command) {
  int row = -1, col = 0;
  if (!data_.GetCurrentCell(row, col)) return;
  const int last = data_.GetRowCount() - 1;
  const int target = command == ID_ACCOUNT_FIRST      ? 0
                     : command == ID_ACCOUNT_PREVIOUS ? row - 1
                     : command == ID_ACCOUNT_NEXT     ? row + 1
                                                      : last;
  // Steps past either end are dropped: "previous" on row 0 gives -1. In an empty grid last is -1,
  // so not even "first" moves. The column is kept.
  if (target >= 0 && target <= last) data_.SetCurrentCell(target, col);
}

// True when there is a row above the current one; without a current cell it is false.
bool CKontoDlg::UpdateFirstPrevious() {
  int row = -1, col = 0;
  return data_.GetCurrentCell(row, col) && row > 0;
}

bool CKontoDlg::UpdateNextLast() {
  int row = -1, col = 0;
  return data_.GetCurrentCell(row, col) && row < data_.GetRowCount() - 1;
}

void CKontoDlg::GoToAccount(int32_t number) { data_.GoToAccount(number); }

void CKontoDlg::FillComboDialogList(int, CPComboDialogList* list, const char* typedText, bool notTyped) {
  // The search list follows the selection, so with "Endast använda" it offers only accounts that
  // have amounts.
  const bool onlyUsed = !ShowsAll();
  FillAccountSearchList(list, typedText, notTyped,
                        [onlyUsed](const CKonto& account) { return !onlyUsed || HasChartAmounts(account); });
}

void CKontoDlg::OnNewAccount() {
  if (!BeginModify()) return;
  if (guide_) {
    // In the guide the last row is the new-account row, so the user is simply taken to its number
    // cell and the account is created when a number is stored there.
    data_.SetCurrentCell(data_.GetRowCount() - 1, CKontoGridData::kColNumber);
    return;
  }
  const int32_t number = RunNewAccountDialog(this);
  // 0 means that the dialog created no account.
  if (number == 0) return;
  // Must precede RebuildIndex: a new account has no amounts yet and would be left out under
  // "Endast använda" unless it is known as created. GoToAccount comes last because it searches the
  // rebuilt index.
  data_.AddCreatedAccount(number);
  RebuildIndex();
  data_.InvalidateGrid();
  data_.GoToAccount(number);
}

void CKontoDlg::OnChangeAccount() {
  if (!BeginModify()) return;
  int row = -1, col = 0;
  if (!data_.GetCurrentCell(row, col)) return;
  CKonto* account = data_.GetAccountOfRow(row);
  // The new-account row has no account behind it, so there is nothing to change.
  if (!account) return;
  RunChangeAccountDialog(this, *account);
  data_.InvalidateGrid();
}

// The amounts a deletion takes with it, each beside its column's title: no balance is to go unasked.
CString CKontoDlg::AmountsLostWithRow(int row) {
  const CKonto* account = data_.GetAccountOfRow(row);
  if (!account) return CString();
  const std::pair<int, const CNum2*> columns[] = {{CKontoGridData::kColBooked, &account->bookedBalance},
                                                  {CKontoGridData::kColBudget, &account->budget},
                                                  {CKontoGridData::kColPrevious, &account->previousYearBalance}};
  CString amounts;
  for (const auto& [col, amount] : columns)
    if (DiffersFromZero(*amount)) amounts += "\n" + data_.GetColumnTitle(col) + ": " + GroupedAmount(*amount);
  return amounts.IsEmpty() ? amounts : "\n\nKontots belopp tas bort med det:" + amounts;
}

void CKontoDlg::OnDeleteAccount() {
  // The lock is tested in addition to BeginModify, so a locked closing stops a deletion before any
  // question is asked.
  if (!BeginModify() || KontodlgIsClosingLocked()) return;
  int row = -1, col = 0;
  if (!data_.GetCurrentCell(row, col)) return;
  // Number and name are read before the removal, because afterwards the same row index can belong
  // to another account.
  const CString number = data_.GetCellText(row, CKontoGridData::kColNumber);
  const CString name = data_.GetCellText(row, CKontoGridData::kColName);
  CString label = number;
  if (!number.IsEmpty() && !name.IsEmpty()) label += " ";
  label += name;
  CString question = label.IsEmpty() ? CString(kDeleteRowQuestion) : Format(kDeleteQuestion, label);
  question += AmountsLostWithRow(row);
  // Button 1 is "Ja"; any other answer leaves the chart as it was.
  if (PMessageBoxQuestion(question, "&Ja;&Nej", 1, 2) != 1) return;
  CKontoHanterare& chart = GetKontoHanterare();
  chart.RemoveAccount(IntegerOf(number));
  UpdateSumFields();
  if (!guide_) GetAccountPageServices().RemoveStatementRowsForAccount(number);
  RebuildIndex();
  data_.InvalidateGrid();
  // The current cell's control still holds the deleted account's value: it is set up anew on the row now there.
  grid_.ResetCurrentCell();
  // The cursor stays on the same row index, now the following account. After deleting row 4 of
  // five rows, four remain and min(4, 3) moves it to row 3.
  if (data_.GetRowCount() > 0) data_.SetCurrentCell(std::min(row, data_.GetRowCount() - 1), col);
  data_.CommitCurrentCell();
  chart.InvalidateTotals();
  SetModified();
}

INT_PTR RunChartOfAccountsGuideStep(CWnd* parent, bool preselectUsed) {
  CKontoDlg dialog(IDD_KONTO_GUIDE, parent, true);
  // Must be set before DoModal, since OnInitDialog reads it once to choose the radio button.
  dialog.PreselectUsed(preselectUsed);
  return dialog.DoModal();
}
