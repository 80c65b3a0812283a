/*
 * Lets the user mark a heading as a numbered note and tick the statement rows that refer to it.
 * FillList builds the check list from the balance sheet and the income statement, with row ids as
 * item data, and MarkNoteRows ticks the rows found in the working heading's note definition.
 * CloseOK carries the ticks back the same way, id by id, into the heading manager. The list takes
 * part only when the heading is new or has a parent to be placed under; listUsable_ holds that
 * answer from OnInitDialog on.
 */
#include "windows/report/editor/kopplanotdlg.h"

#include "closing/checks/notechecks.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/report/editordata/arrubman.h"
#include "closing/report/model/reportrub.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/rrfunkdata.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kKopplaNotStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kKopplaNotTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kKopplaNotList =
    kKopplaNotTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
constexpr int kKopplaNotAnnualReportPart = 1;
constexpr int kKopplaNotChoiceAll = 1;
// Item data of a line that stands for no statement row; marking and storing both test for it so
// that it never becomes a reference.
constexpr intptr_t kKopplaNotNoRow = -1;

const DialogItemTemplate kKopplaNotItems[] = {
    {WC_STATIC, "Koppla noten till aktuell rad i balans-/resultaträkning i listan", -1, 7, 6, 240, 8,
     WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "&Numrerad not", IDC_KNB_NUMBERED, 7, 20, 100, 10, kKopplaNotTab | BS_AUTOCHECKBOX},
    {WC_LISTBOX, "", IDC_KNB_ROWS, 7, 34, 240, 150, kKopplaNotList},
    {WC_STATIC, "Urval:", -1, 7, 190, 30, 8, WS_VISIBLE | SS_LEFT},
    {WC_BUTTON, "A&lla", IDC_KNB_ALL, 40, 189, 50, 10, kKopplaNotTab | BS_AUTORADIOBUTTON | WS_GROUP},
    {WC_BUTTON, "&Endast använda", IDC_KNB_USED, 95, 189, 80, 10, kKopplaNotTab | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&OK", IDC_KNB_OK, 254, 6, 50, 14, kKopplaNotTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 254, 24, 50, 14, kKopplaNotTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_KNB_HELP, 254, 42, 50, 14, kKopplaNotTab | BS_PUSHBUTTON},
};
const DialogTemplate kKopplaNotTemplate{int(IDD_AR_LINK_NOTE), kKopplaNotStyle, 0, 0, 0, 311, 206,
                                        "Koppla notreferens", "MS Sans Serif", 8, kKopplaNotItems};
const CDialogTemplateRegistration kKopplaNotRegistration("Fjolmar2012", kKopplaNotTemplate);

// A row's caption on one line: line feeds go, carriage returns become blanks.
CString KopplaNotOneLine(CString text) {
  // "Summa\r\ntillgångar" first loses its line feed and then becomes "Summa tillgångar" with a
  // single blank.
  text.Remove('\n');
  text.Replace("\r", " ");
  return text;
}

// The closing's show-all setting for the time of a fill, put back afterwards.
class CKopplaNotShowAll {
 public:
  explicit CKopplaNotShowAll(bool showAll) : closing_(GetClosingData()) {
    // Without an open closing there is no setting to change, and the destructor then has nothing
    // to put back.
    if (!closing_) return;
    saved_ = closing_->appendixListOption;
    closing_->appendixListOption = showAll ? 1 : 0;
  }
  ~CKopplaNotShowAll() {
    if (closing_) closing_->appendixListOption = saved_;
  }
  // A copy would write the saved value back a second time, at the end of its own life.
  CKopplaNotShowAll(const CKopplaNotShowAll&) = delete;
  CKopplaNotShowAll& operator=(const CKopplaNotShowAll&) = delete;

 private:
  CBaseBokfData* closing_;
  int saved_ = 0;
};

}  // namespace

void AddStatementRowsToList(CAppendixCheckList& list, const CBrRrTreeNodePtrList& rows, bool showAll,
                            bool headingsCheckable) {
  for (int i = 0; i < rows.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = rows.GetRow(i);
    // The end row closes the offered part of the template, so rows after it are not looked at.
    if (!row || row->kind == kTemplateRowEnd) break;
    const bool heading = row->kind == kTemplateRowTopHeading || row->kind == kTemplateRowHeading;
    // A sum without a text would give an empty line in the list, so it is passed over.
    const bool sum = row->kind == kTemplateRowSum && !row->text.IsEmpty();
    if (!heading && !sum) continue;
    bool shown = false;
    {
      // The inner block ends the changed setting right after the test, before the list is touched.
      const CKopplaNotShowAll setting(showAll);
      shown = row->IsShown(rows);
    }
    if (!shown) continue;
    const int item = list.AddItem(KopplaNotOneLine(row->text), intptr_t(row->id));
    // The heading stays visible as a divider but cannot be ticked.
    if (!headingsCheckable && row->kind == kTemplateRowTopHeading) list.EnableItem(item, false);
  }
}

IMPLEMENT_DYNAMIC(CKopplaNot2BrRr, CBaseDialog)

BEGIN_MESSAGE_MAP(CKopplaNot2BrRr, CBaseDialog)
  ON_COMMAND(IDC_KNB_OK, CloseOK)
  ON_COMMAND(IDC_KNB_HELP, OnHelp)
END_MESSAGE_MAP()

CKopplaNot2BrRr::CKopplaNot2BrRr(CArRubMan& manager, bool tickNote, CWnd* parent)
    : CBaseDialog(IDD_AR_LINK_NOTE, parent), manager_(manager), tickNote_(tickNote) {}

CKopplaNot2BrRr::~CKopplaNot2BrRr() = default;

BOOL CKopplaNot2BrRr::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  rowList.Attach(this, IDC_KNB_ROWS);
  choiceRadio.AttachGroup(this, IDC_KNB_ALL, IDC_KNB_USED);
  choiceRadio.SelectValue(IDC_KNB_USED);
  numberedCheck.Attach(this, IDC_KNB_NUMBERED);
  // For a heading that is neither new nor about to be placed, the list stays disabled and
  // unfilled; EnableList and OnCtrlCommitted test the same flag to keep it so.
  listUsable_ = manager_.GetNewParent() || manager_.IsNew();
  if (!listUsable_) {
    EnableControl(IDC_KNB_ROWS, FALSE);
    return TRUE;
  }
  FillList();
  if (manager_.GetWorkingRub().isNote || tickNote_) {
    numberedCheck.SetCheck(1);
    MarkNoteRows();
  }
  // Must follow the tick above, because it reads the check box to decide whether the list is open.
  EnableList();
  return TRUE;
}

// Rebuilds the list from nothing: the balance sheet first, then one form of income statement. The
// division by function wins if both flags are set, and with neither flag the list ends after the
// balance sheet. The show-all choice affects template rows; rows by function are chosen by their
// content instead.
void CKopplaNot2BrRr::FillList() {
  rowList.Clear();
  const bool showAll = choiceRadio.GetValue() == IDC_KNB_ALL;
  if (const CBrRrTreeNodePtrList* balance = GetBrTreeList()) AddStatementRowsToList(rowList, *balance, showAll, true);
  bool byKindOfCost = false, byFunction = false;
  GetIncomeStatementKindFlags(byKindOfCost, byFunction);
  if (byFunction) {
    // A divider line: it carries no row id and cannot be ticked.
    rowList.EnableItem(rowList.AddItem(kFunctionDividedLine, kKopplaNotNoRow), false);
    CRRFunkData statement(RrFunkSigns::kReport);
    // The rows are read from this local statement, so it has to be calculated before the loop asks
    // for content and texts.
    statement.Recalculate(kRrFunkReportMode, true);
    for (int pos = 0; pos < statement.GetRowCount(); ++pos)
      if (statement.RowHasContent(pos))
        rowList.AddItem(KopplaNotOneLine(statement.GetCellText(pos, kRrFunkText, true)),
                        intptr_t(statement.GetRowId(pos)));
  } else if (byKindOfCost) {
    if (const CBrRrTreeNodePtrList* income = GetRrTreeList()) AddStatementRowsToList(rowList, *income, showAll, false);
  }
}

void CKopplaNot2BrRr::MarkNoteRows() {
  const CRepNotDef& note = manager_.GetWorkingRub().notDef;
  int first = -1;
  for (int i = 0; i < rowList.GetItemCount(); ++i) {
    const intptr_t id = rowList.GetData(i);
    // The divider is ruled out before its -1 could be looked up as a row id.
    const bool ticked = id != kKopplaNotNoRow && note.RefersTo(int(id));
    rowList.SetChecked(i, ticked);
    // With the first tick on item 5 the list scrolls to item 4; with it on item 0 it starts at 0.
    if (ticked && first < 0) first = i;
  }
  // The first ticked row shows as the second line, with the row above it for context.
  if (first >= 0 && rowList.m_hWnd) rowList.SendMessage(LB_SETTOPINDEX, WPARAM(first > 0 ? first - 1 : 0));
}

void CKopplaNot2BrRr::EnableList() {
  if (listUsable_) EnableControl(IDC_KNB_ROWS, numberedCheck.IsChecked() ? TRUE : FALSE);
}

LRESULT CKopplaNot2BrRr::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlCommitted(wParam, lParam);
  switch (LOWORD(DWORD(wParam))) {
    case IDC_KNB_NUMBERED:
      EnableList();
      break;
    case IDC_KNB_ALL:
    case IDC_KNB_USED:
      // Refilling drops the items together with their ticks, so the ticks are set again from the
      // working heading afterwards.
      if (!listUsable_) break;
      FillList();
      if (manager_.GetWorkingRub().isNote) MarkNoteRows();
      break;
    default:
      break;
  }
  return result;
}

void CKopplaNot2BrRr::CloseOK() {
  const bool numbered = numberedCheck.IsChecked();
  manager_.SetWorkingIsNote(numbered ? 1 : 0);
  if (numbered) {
    // Only answer 1 goes on without a ticked row; otherwise the dialog stays open and no reference
    // is touched.
    if (rowList.CountChecked() == 0 && PMessageBoxQuestion(kNoRowQuestion, "OK;Avbryt", 2, 2) != 1) return;
    for (int i = 0; i < rowList.GetItemCount(); ++i) {
      const intptr_t id = rowList.GetData(i);
      if (id == kKopplaNotNoRow) continue;
      // Unticked rows are removed explicitly, so a reference the user has cleared does not
      // survive. References to rows outside the current list are not visited here.
      if (rowList.IsChecked(i))
        manager_.AddWorkingNoteRef(int(id));
      else
        manager_.RemoveWorkingNoteRef(int(id));
    }
  }
  EndDialog(IDOK);
}

bool LinkNoteToStatementRows(CWnd* parent, CArRubMan& manager, bool /*unused*/, bool tickNote) {
  CBaseBokfData* closing = GetClosingData();
  // A refusal gives the same false as leaving the dialog without OK, so the caller has one case in
  // which nothing is to be shown anew.
  if (closing && !closing->BeginEdit(kKopplaNotAnnualReportPart)) return false;
  CKopplaNot2BrRr dialog(manager, tickNote, parent);
  return dialog.DoModal() == IDOK;
}
