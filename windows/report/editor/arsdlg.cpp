/*
 * Builds the check list of standard documents, spreads ticks between parents and children, and
 * marks the ticked entries in the controller's tree. ChooseStandardDocuments drives it: it counts
 * the audit firms, runs the modal dialog, lets the controller join the chosen entries and then
 * evens out the firm name. Setup must come before DoModal, since OnInitDialog reads the controller
 * and the mode. Entries left out of the list make row and tree index differ, so each row carries
 * its index as item data. The tree is borrowed from the controller, never owned.
 */
#include "windows/report/editor/arsdlg.h"

#include <algorithm>
#include <set>
#include <string>

#include "closing/document/file/bokfdata.h"
#include "closing/report/editordata/arctrl.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/signingvisitors.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/report/editor/signingtabs.h"

namespace {

constexpr DWORD kStandardDocsStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kStandardDocsTab = WS_VISIBLE | WS_TABSTOP;
// An owner-drawn list box keeps its texts only with LBS_HASSTRINGS, and reports clicks to the
// dialog only with LBS_NOTIFY.
constexpr DWORD kStandardDocsList =
    kStandardDocsTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;

const DialogItemTemplate kStandardDocsItems[] = {
    {WC_STATIC, "Dokument och innehåll", -1, 7, 6, 200, 8, WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_ARS_LIST, 7, 16, 230, 190, kStandardDocsList},
    {WC_BUTTON, "&Skapa", IDC_ARS_CREATE, 244, 16, 50, 14, kStandardDocsTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 244, 34, 50, 14, kStandardDocsTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_ARS_HELP, 244, 52, 50, 14, kStandardDocsTab | BS_PUSHBUTTON},
};
const DialogTemplate kStandardDocsTemplate{int(IDD_AR_STANDARD_DOCUMENTS), kStandardDocsStyle, 0, 0, 0, 301, 213,
                                           "Skapa standarddokument", "MS Sans Serif", 8, kStandardDocsItems};
// Static objects of one source file are set up in the order they are declared, so the template
// must stand before its registration.
const CDialogTemplateRegistration kStandardDocsRegistration("Fjolmar2012", kStandardDocsTemplate);

// The abbreviated balance sheet gathers these notes into the documents before them.
const char* const kGatheringDocs[] = {"S7000", "S7001"};
// Only membership is tested, so the order of the ids has no meaning.
const char* const kGatheredNotes[] = {"S1330", "S1340", "S1350", "S1360", "S1370", "S1390", "S1380",
                                      "S1410", "S1420", "S1430", "S1440", "S1450", "S1460", "S1470",
                                      "S1480", "S1490", "S1500", "S1540", "S1560"};
constexpr int kAbbreviatedBalanceSheet = 2;
// The income statements the list never offers: they follow the closing's choice of statement.
const char* const kUnlistedTitles[] = {"Förkortad resultaträkning", "Resultaträkning, funktionsindelad"};
constexpr char kNonBreakingSpace = '\xA0';

bool StandardDocsIn(const CString& docId, const char* const* begin, const char* const* end) {
  return std::any_of(begin, end, [&](const char* id) { return docId.CompareNoCase(id) == 0; });
}

bool StandardDocsUnlisted(const CString& title) {
  return std::any_of(std::begin(kUnlistedTitles), std::end(kUnlistedTitles),
                     [&](const char* unlisted) { return title.CompareNoCase(unlisted) == 0; });
}

// A sub-document is indented six blanks a level behind one non-breaking space.
CString StandardDocsText(int depth, const CString& title) {
  // Depth 1 stays flush; depth 3 gets the non-breaking space and 6 * 2 = 12 blanks.
  if (depth <= 1) return title;
  return CString(std::string(1, kNonBreakingSpace).c_str()) + CString(std::string(size_t(6 * (depth - 1)), ' ').c_str()) +
         title;
}

}  // namespace

// The rows stand in tree order with parents first, so a subtree is the unbroken run of deeper rows
// after its root. A row outside the list, such as -1 for no selection, changes nothing.
void ArSPropagateTick(std::vector<CArSRow>& rows, int row) {
  if (row < 0 || row >= int(rows.size())) return;
  const int depth = rows[size_t(row)].depth;
  const bool ticked = rows[size_t(row)].ticked;
  for (size_t i = size_t(row) + 1; i < rows.size() && rows[i].depth > depth; ++i) rows[i].ticked = ticked;
  // Unticking leaves the parents ticked, as they may hold other ticked children.
  if (!ticked) return;
  // target is the depth last reached on the way up; the nearest earlier row shallower than that is
  // the parent. With depths 1, 2, 3, 3 and the last row ticked, the other row at 3 is passed over,
  // the row at 2 is ticked and lowers target to 2, and the row at 1 ends the walk.
  int target = depth;
  for (int i = row - 1; i >= 0 && target > 1; --i) {
    if (rows[size_t(i)].depth >= target) continue;
    rows[size_t(i)].ticked = true;
    target = rows[size_t(i)].depth;
  }
}

void ArSChooseTicked(const std::vector<CArSRow>& rows, CArSTree& list) {
  for (const CArSRow& row : rows) {
    // Rows ticked because the report already has them are passed on too.
    if (!row.ticked) continue;
    // The limit is kDeepestListed less one and must follow it: with a deeper list, children left
    // unticked would be chosen anyway; with a shallower one, unlisted children would be lost.
    if (row.depth > 3)
      list.ChooseWithSubtree(row.entry);
    else
      list.Choose(row.entry);
  }
}

IMPLEMENT_DYNAMIC(CArSDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CArSDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_ARS_CREATE, OnCreate)
  ON_COMMAND(IDC_ARS_HELP, OnHelp)
END_MESSAGE_MAP()

CArSDlg::CArSDlg(CWnd* parent) : CFjolmarBaseDialog(IDD_AR_STANDARD_DOCUMENTS, parent) { m_nLockPart = 1; }

CArSDlg::~CArSDlg() = default;

// With a null ctrl the list stays empty and OnCreate does nothing.
void CArSDlg::Setup(CArCtrl* ctrl, bool firstReport) {
  ctrl_ = ctrl;
  firstReport_ = firstReport;
}

BOOL CArSDlg::OnInitDialog() {
  const bool locked = IsLocked();
  CFjolmarBaseDialog::OnInitDialog();
  CBokfData* closing = GetBokfData();
  // Without a closing or a chosen company type the dialog ends here, before it is shown and before
  // the tree is fetched.
  if (firstReport_) {
    if (!closing || !closing->ChooseReportCompanyType()) {
      EndDialog(IDCANCEL);
      return TRUE;
    }
    closing->SetModified(true);
  }
  if (ctrl_) list_ = &ctrl_->GetStandardDocTree();
  checkList.Attach(this, IDC_ARS_LIST);
  FillList(locked);
  EnableControl(IDC_ARS_CREATE, !locked);
  // A first K2 report without electronic filing is made at once from what holds for the closing.
  if (firstReport_ && GetReportRegime().IsK2WithoutElectronicFiling()) OnCreate();
  return TRUE;
}

void CArSDlg::FillList(bool locked) {
  if (!list_) return;
  const CBokfData* closing = GetBokfData();
  const bool abbreviated = closing && int(closing->balanceTemplateKind) == kAbbreviatedBalanceSheet;
  // The row of the latest gathering document met so far; -1 until one has been listed.
  int gatheringRow = -1;
  for (int i = 0; i < list_->GetCount(); ++i) {
    const CString title = list_->GetTitle(i);
    if (list_->GetDepth(i) > kDeepestListed || StandardDocsUnlisted(title)) continue;
    const int row = checkList.AddItem(StandardDocsText(list_->GetDepth(i), title), intptr_t(i));
    const CString docId = list_->GetDocId(i);
    if (abbreviated && StandardDocsIn(docId, std::begin(kGatheringDocs), std::end(kGatheringDocs))) gatheringRow = row;
    if (firstReport_) {
      // An entry without a default condition starts unticked in a first report.
      if (list_->HasDefault(i) && GetReportData().EvaluateDefaultCondition(list_->GetDefaultText(i))) {
        // A gathered note ticks the gathering row instead of its own. With S7000 in row 4 and
        // S7001 in row 9, a later S1330 ticks row 9; a note met before either ticks its own row.
        const bool gathered =
            abbreviated && StandardDocsIn(docId, std::begin(kGatheredNotes), std::end(kGatheredNotes));
        checkList.SetChecked(gathered && gatheringRow >= 0 ? gatheringRow : row, true);
      }
    } else if (list_->Exists(i)) {
      checkList.SetChecked(row, true);
    }
    // When the dialog is locked the missing documents are greyed as well.
    checkList.EnableItem(row, list_->IsMissing(i) && !locked);
  }
}

// Returns a copy in list order; changed ticks reach the control only when written back, as
// OnCommand does.
std::vector<CArSRow> CArSDlg::Rows() const {
  std::vector<CArSRow> rows;
  for (int row = 0; row < checkList.GetItemCount(); ++row) {
    const int entry = int(checkList.GetData(row));
    rows.push_back({entry, list_ ? list_->GetDepth(entry) : 1, checkList.IsChecked(row)});
  }
  return rows;
}

BOOL CArSDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(DWORD(wParam)) == IDC_ARS_LIST && HIWORD(DWORD(wParam)) == kCheckListChanged) {
    // The changed row is taken to be the selected one, and its tick is read as the control holds
    // it when the notice arrives.
    std::vector<CArSRow> rows = Rows();
    ArSPropagateTick(rows, checkList.GetCurSel());
    for (size_t i = 0; i < rows.size(); ++i) checkList.SetChecked(int(i), rows[i].ticked);
    return TRUE;
  }
  return CFjolmarBaseDialog::OnCommand(wParam, lParam);
}

void CArSDlg::OnCreate() {
  // Drop clears the pointer, so a second call after the dialog has begun to end does nothing.
  if (!list_) return;
  CWinApp* app = AfxGetApp();
  if (app) app->BeginWaitCursor();
  // The rows must be read before Drop empties the check list.
  ArSChooseTicked(Rows(), *list_);
  if (app) app->EndWaitCursor();
  Drop();
  EndDialog(IDOK);
}

void CArSDlg::OnCancel() {
  Drop();
  EndDialog(IDCANCEL);
}

void CArSDlg::Drop() {
  if (checkList.m_hWnd) checkList.Clear();
  list_ = nullptr;
}

namespace {

// The audit firm's names in the signature documents: how many documents hold one and the first non-empty name.
struct ArSAuditFirms {
  int count = 0;
  CString name;
};

// A null report gives count 0, so no name is copied after a first report is made.
ArSAuditFirms ArSReadAuditFirms(CReportCtrl* report) {
  ArSAuditFirms firms;
  if (!report) return firms;
  CRepVisitorGetValues values(kSignAuditFirmElement);
  report->Accept(values);
  firms.count = values.count;
  firms.name = values.firstValue.IsEmpty() ? values.secondValue : values.firstValue;
  return firms;
}

}  // namespace

// Only a step from one firm to two leads to a copy; 0 to 2 or 2 to 2 leaves the names as they are.
void CopyAuditFirmToJoinedSignatures(CReportCtrl* report, int countBefore) {
  if (!report || !GetReportRegime().IsElectronicK2() || countBefore != 1) return;
  const ArSAuditFirms now = ArSReadAuditFirms(report);
  // The second signature document came with the join; the filing names one firm in both.
  if (now.count != 2) return;
  CRepVisitorChangeValueForElementName change(kSignAuditFirmElement, now.name);
  report->Accept(change);
}

bool ChooseStandardDocuments(CWnd* parent, CArCtrl& ctrl) {
  // Counted before the join, because afterwards the old and the new signature document can't be
  // told apart by number.
  const int firmsBefore = ArSReadAuditFirms(ctrl.GetReportCtrl()).count;
  CArSDlg dialog(parent);
  dialog.Setup(&ctrl, !ctrl.HasDocument());
  dialog.DoModal();
  // Cancelled or not, the join decides: nothing chosen also drops a document made only for the list.
  if (!ctrl.ApplyChosenStandardDocuments()) return false;
  CopyAuditFirmToJoinedSignatures(ctrl.GetReportCtrl(), firmsBefore);
  return true;
}
