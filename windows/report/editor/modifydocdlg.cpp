/*
 * Edits the properties of one document in the annual-report tree: lead text, placement, text and
 * table parts, note links and print settings. The constructor has the controller fill the document
 * parts, OnInitDialog shows them together with the heading manager's working heading, and CloseOK
 * checks the input before writing it back. The chosen parent goes to the manager already while the
 * dialog is open, whereas captions, print settings and parts wait for OK. The free functions above
 * the class work out the placement list, the preset column headings and the note-link text from
 * the same manager and closing data.
 */
#include "windows/report/editor/modifydocdlg.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "closing/checks/notechecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/editordata/arctrl.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/rrfunkdata.h"
#include "framework/controls/spin.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/lists/listcolumn.h"
#include "framework/values/tokens.h"
#include "platform/grid/gridwnd.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/report/editor/ardefaltgrid.h"
#include "windows/report/editor/kopplanotdlg.h"

namespace {

constexpr DWORD kModifyDocStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kModifyDocTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kModifyDocCheck = kModifyDocTab | BS_AUTOCHECKBOX;
constexpr DWORD kModifyDocGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kModifyDocLabel = WS_VISIBLE | SS_LEFT;
constexpr int kModifyDocLeadFlags = 1025;
constexpr int kModifyDocCountFlags = 1026;
constexpr int kModifyDocMaxColumns = 10;
constexpr int kModifyDocAnnualReportPart = 1;

const DialogItemTemplate kModifyDocItems[] = {
    {WC_BUTTON, "Här anger du dokumentets egenskaper i trädet. ", IDC_MDD_TREE_GROUP, 7, 4, 300, 48, kModifyDocGroup},
    {WC_STATIC, "&Ledtext:", IDC_MDD_LEAD_LABEL, 14, 18, 60, 8, kModifyDocLabel},
    {WC_EDIT, "", IDC_MDD_LEAD_TEXT, 78, 16, 222, 12, kModifyDocTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "&Placera inom:", IDC_MDD_PLACE_LABEL, 14, 35, 60, 8, kModifyDocLabel},
    {WC_COMBOBOX, "", IDC_MDD_PLACEMENT, 78, 33, 222, 120, kModifyDocTab | CBS_DROPDOWNLIST | WS_VSCROLL},
    {WC_BUTTON, "Här anger du vilka delar dokumentet består av", IDC_MDD_PARTS_GROUP, 7, 56, 300, 148,
     kModifyDocGroup},
    {WC_BUTTON, "Text &före tabell", IDC_MDD_TEXT_BEFORE, 14, 68, 90, 10, kModifyDocCheck},
    {WC_BUTTON, "Ta&bell", IDC_MDD_TABLE, 14, 82, 50, 10, kModifyDocCheck},
    {WC_STATIC, "Antal &kolumner:", IDC_MDD_COLUMNS_LABEL, 70, 83, 56, 8, kModifyDocLabel},
    {WC_EDIT, "", IDC_MDD_COLUMNS, 128, 81, 30, 12, kModifyDocTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "L&inje under tabellrubrik", IDC_MDD_HEADING_LINE, 176, 82, 110, 10, kModifyDocCheck},
    {CGridWnd::kWindowClass, "", IDC_MDD_GRID, 14, 97, 286, 88, kModifyDocTab | WS_BORDER},
    {WC_BUTTON, "Text &efter tabell", IDC_MDD_TEXT_AFTER, 14, 189, 90, 10, kModifyDocCheck},
    {WC_BUTTON, "Här anger du till vilken rad i balans-/ och resultaträkning som noten är kopplad till",
     IDC_MDD_NOTE_GROUP, 7, 208, 300, 34, kModifyDocGroup},
    {WC_BUTTON, "Koppl&a not ...", IDC_MDD_LINK_NOTE, 14, 222, 60, 14, kModifyDocTab | BS_PUSHBUTTON},
    {WC_EDIT, "", IDC_MDD_NOTE_LINKS, 80, 223, 220, 12, kModifyDocTab | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},
    {WC_BUTTON, "Utskriftsegenskaper", -1, 7, 246, 300, 40, kModifyDocGroup},
    {WC_BUTTON, "Skriv &ut med sidhuvud", IDC_MDD_PAGE_HEADER, 14, 258, 130, 10, kModifyDocCheck},
    {WC_BUTTON, "&Starta på ny sida", IDC_MDD_PAGE_BREAK, 150, 258, 130, 10, kModifyDocCheck},
    {WC_BUTTON, "Skriv ut med sidnu&mmer", IDC_MDD_PAGE_NUMBERS, 14, 272, 130, 10, kModifyDocCheck},
    {WC_BUTTON, "P&åbörja ny sidnumrering", IDC_MDD_NEW_NUMBERING, 150, 272, 130, 10, kModifyDocCheck},
    {WC_BUTTON, "&OK", IDC_MDD_OK, 314, 8, 50, 14, kModifyDocTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 314, 26, 50, 14, kModifyDocTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_MDD_HELP, 314, 44, 50, 14, kModifyDocTab | BS_PUSHBUTTON},
};
const DialogTemplate kModifyDocTemplate{int(IDD_AR_MODIFY_DOCUMENT), kModifyDocStyle, 0, 0, 0, 371, 292,
                                        "Ändra dokument", "MS Sans Serif", 8, kModifyDocItems};
const CDialogTemplateRegistration kModifyDocRegistration("Fjolmar2012", kModifyDocTemplate);

constexpr const char* kModifyDocCreateCaption = "Skapa dokument";
constexpr const char* kModifyDocRootCaption = "Årsredovisning";
constexpr const char* kModifyDocNoteParent = "S1000";
constexpr const char* kModifyDocK2NoteParent = "S2010";
// The order here is the order in the drop-down. The names are looked up as they stand, both as
// fields and as placeholders, so a changed spelling makes its row disappear.
constexpr const char* kModifyDocPresetNames[] = {
    "AktÅrBR", "FgÅrBR", "FFgÅrBR", "FFFgÅrBR", "FFFFgÅrBR", "AktÅrRR", "FgÅrRR", "FFgÅrRR",
    "FFFgÅrRR", "FFFFgÅrRR", "MAktÅRRR", "MFgÅrRR", "Räkår", "FgRäkår", "FFgRäkår", "FFFgRäkår",
    "FFFFgRäkår", "RäkårLångt", "FgRäkårLångt", "Räkenskapsår start", "Räkenskapsår slut", "EnhetKr", "FgRäkÅr"};
// Two list columns of half the width each.
const ColumnDef kModifyDocPresetColumns[] = {{0, 50}, {0, 50}, {kColumnDefEnd}};
// Controls that stay usable in restricted mode.
constexpr int kModifyDocRestrictedKept[] = {IDC_MDD_PAGE_BREAK, IDC_MDD_OK, IDCANCEL, IDC_MDD_HELP};
// A closing answers placeholders by index until it has no more; a bound keeps a broken source from looping.
constexpr int kModifyDocMaxPlaceholders = 10000;

template <size_t N>
bool ModifyDocIn(const CString& docId, const char* const (&ids)[N]) {
  // Document ids are compared without regard to case, here and in the other id tests below.
  return std::any_of(std::begin(ids), std::end(ids), [&](const char* id) { return docId.CompareNoCase(id) == 0; });
}

// The level-1 heading above a tree row (the row itself on level 1); null for the root row.
const CArTreeItem* ModifyDocTopItem(const CArTreeItemList& list, const CArTreeItem* item) {
  while (item && item->level > 1) item = list.GetParentItem(item);
  // The loop also stops at once for the root row, which has no heading and therefore gives null.
  return item && item->HasHeading() ? item : nullptr;
}

CString ModifyDocTopDocId(const CArTreeItemList& list, const CArTreeItem* item) {
  const CArTreeItem* top = ModifyDocTopItem(list, item);
  return top ? top->heading->docId : CString();
}

CString ModifyDocOneLine(CString text) {
  text.Remove('\r');
  text.Remove('\n');
  return text;
}

// Looks a placeholder up by asking the source index by index. Answer 0 ends the search, and an
// entry counts only with answer 1 and exactly this name. An unknown name gives an empty text.
CString ModifyDocPlaceholderText(const CString& name) {
  IArFieldSource& source = GetArFieldSource();
  for (int index = 0; index < kModifyDocMaxPlaceholders; ++index) {
    CString found, text;
    const int answer = source.GetPlaceholderText(index, found, text);
    if (answer == 0) break;
    if (answer == 1 && found == name) {
      // The text becomes one list row, so its line breaks turn into blanks.
      text.Replace("\r\n", " ");
      return text;
    }
  }
  return CString();
}

// A note reference's statement row text: the balance sheet, the income statement by kind of cost, or the income
// statement by function, whose own row texts replace the template's.
CString ModifyDocRowText(int rowId, bool byKindOfCost, const CRRFunkData* byFunction) {
  // The balance sheet is tried first, and the income statement by kind of cost only if that gave
  // no text. A match in the statement by function replaces whatever was found before.
  CString text;
  if (const CBrRrTreeNodePtrList* rows = GetBrTreeList())
    if (const CBrRrMallNodeInfo* row = rows->FindRowById(rowId)) text = row->text;
  if (text.IsEmpty() && byKindOfCost)
    if (const CBrRrTreeNodePtrList* rows = GetRrTreeList())
      if (const CBrRrMallNodeInfo* row = rows->FindRowById(rowId)) text = row->text;
  if (byFunction) {
    for (int pos = 0; pos < byFunction->GetRowCount(); ++pos)
      if (byFunction->GetRowId(pos) == rowId)
        text = GetTokenStr(byFunction->GetCellText(pos, kRrFunkText, true), 0, "\t");
  }
  return text;
}

}  // namespace

// Walks the tree once and collects the rows that may become the document's parent, in tree order.
// The preselected entry is the current target, unless a note has a preferred parent in the list.
// Without a tree the result comes back as it was constructed.
CArPlacementList ArPlacementList(const CArRubMan& manager, bool note, bool k2WithoutFiling) {
  CArPlacementList result;
  const CArTreeItemList* list = manager.GetTreeList();
  if (!list) return result;
  const CArTreeItem* edited = manager.GetEditedItem();
  // A new document goes below the item the manager holds as edited; an existing one is offered its
  // new parent.
  const CArTreeItem* target = manager.IsNew() ? edited : manager.GetNewParent();
  const CString ownDocId = manager.GetWorkingDocId();
  // The preferred note parent: in the K2 regime the equity-changes chapter when the note sits in it.
  CString preferredId = kModifyDocNoteParent;
  if (k2WithoutFiling && edited && ModifyDocTopDocId(*list, edited).CompareNoCase(kModifyDocK2NoteParent) == 0)
    preferredId = kModifyDocK2NoteParent;
  // An index into result.entries, not into the tree: the two drift apart as soon as a row is
  // skipped.
  int preferred = -1;
  for (int i = 0; i < list->GetCount(); ++i) {
    CArTreeItem* item = list->GetItem(i);
    if (!item) continue;
    if (!item->HasHeading()) {
      // In K2 without electronic filing the root is offered only to an existing document that is
      // on the free list or already stands on level 1. In other regimes it is open to everything.
      const bool rootAllowed = !k2WithoutFiling ||
                               (!manager.IsNew() && (ModifyDocIn(ownDocId, kArPlacementFreeDocs) ||
                                                     (edited && edited->level == 1)));
      if (!rootAllowed) continue;
      result.entries.push_back({kModifyDocRootCaption, item});
    } else {
      if (!manager.CanLinkTo(item) || !item->heading) continue;
      // Here a heading at any depth is judged by the level-1 heading above it, so a whole chapter
      // is offered or left out together.
      if (k2WithoutFiling && !ModifyDocIn(ModifyDocTopDocId(*list, item), kArK2TopParents)) continue;
      result.entries.push_back({item->heading->GetTitle(0), item});
      if (item->heading->docId.CompareNoCase(preferredId) == 0 && preferred < 0)
        preferred = int(result.entries.size()) - 1;
    }
    // The entry was pushed just above, so its index is the size minus one. If tree row 1 was
    // skipped, row 2 becomes entry 1. A skipped target never gets here and leaves the selection as
    // it was.
    if (item == target) result.selected = int(result.entries.size()) - 1;
  }
  // Comes after the loop so that the preferred note parent overrides the target found on the way.
  if (note && preferred >= 0) result.selected = preferred;
  return result;
}

std::vector<CString> ArPresetHeadingRows(const CArFieldMan& fields) {
  std::vector<CString> rows;
  for (const char* name : kModifyDocPresetNames) {
    // Presets the report does not define as fields are left out of the list.
    if (!fields.HasField(name)) continue;
    CString row;
    // The tab divides the row into the drop-down's two columns: the placeholder between number
    // signs, and the text it currently stands for.
    row.Format("#%s#\t%s", name, ModifyDocPlaceholderText(name).c_str());
    rows.push_back(row);
  }
  return rows;
}

// Turns the working heading's comma-separated references into the row texts shown beside the link
// button. A heading that is not a note gives an empty text, whatever references it still holds.
CString ArNoteLinkText(const CArRubMan& manager) {
  const CReportRub& rub = manager.GetWorkingRub();
  if (!rub.isNote) return CString();
  bool byKindOfCost = false, byFunction = false;
  GetIncomeStatementKindFlags(byKindOfCost, byFunction);
  // Calculated once before the loop and used for every reference. It stays null when the income
  // statement is not divided by function, which makes ModifyDocRowText skip that source.
  std::unique_ptr<CRRFunkData> functionRows;
  if (byFunction) {
    functionRows = std::make_unique<CRRFunkData>(RrFunkSigns::kReport);
    functionRows->Recalculate(kRrFunkReportMode, true);
  }
  CString shown;
  const std::string refs = rub.notDef.refText.str();
  size_t start = 0;
  while (start <= refs.size()) {
    // With "12, ,15" the commas at 2 and 4 give "12" and a blank part, which is skipped; then the
    // end at 7 stands in for a comma and gives "15". The next start, 8, ends the loop.
    const size_t comma = std::min(refs.find(',', start), refs.size());
    CString ref(refs.substr(start, comma - start).c_str());
    start = comma + 1;
    ref.Trim();
    if (ref.IsEmpty()) continue;
    const CString text = ModifyDocOneLine(ModifyDocRowText(ResolveRowRef(ref), byKindOfCost, functionRows.get()));
    // A reference without a row text is left out, which also avoids a stray comma in the result.
    if (text.IsEmpty()) continue;
    if (!shown.IsEmpty()) shown += ", ";
    shown += text;
  }
  return shown;
}

IMPLEMENT_DYNAMIC(CModifyDocDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CModifyDocDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_MDD_OK, CloseOK)
  ON_COMMAND(IDC_MDD_LINK_NOTE, OnLinkNote)
  ON_COMMAND(IDC_MDD_HELP, OnHelp)
END_MESSAGE_MAP()

CModifyDocDlg::CModifyDocDlg(CArCtrl& ctrl, bool isNew, bool note, bool restricted, CWnd* parent)
    : CFjolmarBaseDialog(IDD_AR_MODIFY_DOCUMENT, parent),
      ctrl_(ctrl),
      manager_(ctrl.GetHeadingManager()),
      parts_(ctrl.GetDocumentParts()),
      isNew_(isNew),
      note_(note),
      restricted_(restricted) {
  // Ties the dialog to the annual-report part of the closing; CloseOK asks IsLocked before it
  // stores anything.
  m_nLockPart = kModifyDocAnnualReportPart;
  // The template's grid item and the grid's heading drop-down need their window classes before the dialog opens.
  CGridWnd::RegisterWindowClass();
  // Being static, the registration is made by the first dialog and kept for later ones.
  static const CRegisterDialogCombo comboClass;
  // Has to run before the dialog opens, since OnInitDialog takes the check boxes and the grid's
  // columns from these parts.
  ctrl_.FillDocumentParts(isNew);
}

CModifyDocDlg::~CModifyDocDlg() = default;

BOOL CModifyDocDlg::OnInitDialog() {
  CFjolmarBaseDialog::OnInitDialog();
  if (isNew_) SetWindowText(kModifyDocCreateCaption);
  textBeforeCheck.Attach(this, IDC_MDD_TEXT_BEFORE);
  tableCheck.Attach(this, IDC_MDD_TABLE);
  textAfterCheck.Attach(this, IDC_MDD_TEXT_AFTER);
  headingLineCheck.Attach(this, IDC_MDD_HEADING_LINE);
  columnCountEdit.Attach(this, IDC_MDD_COLUMNS, kModifyDocCountFlags);
  CPMScroll::AttachTo(&columnCountEdit, true);
  noteLinksEdit.Attach(this, IDC_MDD_NOTE_LINKS, kModifyDocLeadFlags);

  // The grid is created over the column parts here because the column count below is taken from
  // its rows.
  grid_ = std::make_unique<CArDefAltGrid>(&parts_.columns, this, IDC_MDD_GRID);
  grid_->SetupControls();
  if (parts_.hasTable) headingLineCheck.SetCheck(parts_.hasLines ? 1 : 0);
  textBeforeCheck.SetCheck(parts_.hasTextBefore ? 1 : 0);
  tableCheck.SetCheck(parts_.hasTable ? 1 : 0);
  textAfterCheck.SetCheck(parts_.hasTextAfter ? 1 : 0);
  // The wanted parts start out equal to the existing ones; StoreParts later compares the two sets
  // to find out whether anything changed.
  parts_.wantTextBefore = parts_.hasTextBefore;
  parts_.wantTable = parts_.hasTable;
  parts_.wantTextAfter = parts_.hasTextAfter;
  parts_.wantLines = parts_.hasLines;
  CString count;
  count.Format("%d", parts_.hasTable ? grid_->GetDataRowCount() : 0);
  columnCountEdit.SetText(count);

  leadEdit.Attach(this, IDC_MDD_LEAD_TEXT, kModifyDocLeadFlags);
  placementCombo.Attach(this, IDC_MDD_PLACEMENT);
  pageHeaderCheck.Attach(this, IDC_MDD_PAGE_HEADER);
  pageBreakCheck.Attach(this, IDC_MDD_PAGE_BREAK);
  pageNumbersCheck.Attach(this, IDC_MDD_PAGE_NUMBERS);
  newNumberingCheck.Attach(this, IDC_MDD_NEW_NUMBERING);
  // True when the heading has a place in the tree to be edited: it is new or has a new parent.
  // CloseOK makes the same test, and without it the heading's own fields are disabled and not
  // stored.
  const bool placed = manager_.GetNewParent() || manager_.IsNew();
  if (placed) {
    leadEdit.SetText(manager_.GetWorkingCaption());
    FillPlacementList();
    const CArTreeItem* edited = manager_.GetEditedItem();
    // In this regime an existing level-1 heading outside the free list keeps its place, so the
    // placement is shown but locked. A new document is not affected.
    if (GetReportRegime().IsK2WithoutElectronicFiling() && !isNew_ && edited && edited->level == 1 &&
        !ModifyDocIn(manager_.GetWorkingDocId(), kArPlacementFreeDocs)) {
      EnableControl(IDC_MDD_PLACE_LABEL, FALSE);
      EnableControl(IDC_MDD_PLACEMENT, FALSE);
    }
    pageBreakCheck.SetCheck(manager_.GetWorkingRub().pageBreak == 1 ? 1 : 0);
  } else {
    for (int id : {IDC_MDD_LEAD_TEXT, IDC_MDD_PLACEMENT, IDC_MDD_PAGE_BREAK}) EnableControl(id, FALSE);
  }
  // Runs after FillPlacementList, which may have given the manager the parent that decides whether
  // these boxes apply.
  ShowPrintProperties(placed);
  // An empty grid has no data row to place the cursor in.
  if (grid_->GetDataRowCount() > 0) grid_->SetCurrentCell(1, 1, kGridMoveByProgram);
  ShowNoteLinks();
  // Stays last: the steps before it enable some controls again, which would undo the restriction.
  if (restricted_) Restrict();
  return TRUE;
}

// Page header, page numbers and new numbering apply to a document directly below the root.
// Elsewhere the three boxes are cleared and disabled, whatever values the working heading holds.
void CModifyDocDlg::ShowPrintProperties(bool placed) {
  const CArTreeItem* parent = manager_.GetNewParent();
  const bool topLevel = placed && parent && !parent->HasHeading();
  const CReportRub& rub = manager_.GetWorkingRub();
  pageHeaderCheck.SetCheck(topLevel && rub.showPageHeader == 1 ? 1 : 0);
  pageNumbersCheck.SetCheck(topLevel && rub.showPageNumber == 1 ? 1 : 0);
  newNumberingCheck.SetCheck(topLevel && rub.restartPageNumbering == 1 ? 1 : 0);
  for (int id : {IDC_MDD_PAGE_HEADER, IDC_MDD_PAGE_NUMBERS, IDC_MDD_NEW_NUMBERING})
    EnableControl(id, topLevel ? TRUE : FALSE);
}

void CModifyDocDlg::Restrict() {
  // Goes through the child windows themselves rather than a list of ids, so a control added to the
  // template is restricted too unless it is entered in kModifyDocRestrictedKept.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    // Items without an id of their own, such as the group box with id -1, are left as they are.
    if (id == -1 || id == 0xFFFF || id == 0) continue;
    if (std::find(std::begin(kModifyDocRestrictedKept), std::end(kModifyDocRestrictedKept), id) !=
        std::end(kModifyDocRestrictedKept))
      continue;
    ::EnableWindow(child, FALSE);
  }
}

// Fills the combo box and placementItems_ in step: an entry's code is its index in the vector.
// That is how SelectedPlacement gets from the chosen line to the tree item, even if two headings
// share a caption.
void CModifyDocDlg::FillPlacementList() {
  placementCombo.ResetContent(false);
  placementItems_.clear();
  const CArPlacementList list =
      ArPlacementList(manager_, note_, GetReportRegime().IsK2WithoutElectronicFiling());
  for (const CArPlacementEntry& entry : list.entries) {
    placementCombo.AddItemWithCode(entry.text, int(placementItems_.size()));
    placementItems_.push_back(entry.item);
  }
  // With nothing to preselect, the manager keeps the parent it had.
  if (list.selected < 0) return;
  placementCombo.SetCurSel(list.selected);
  // The manager must know the preselected parent at once, because the user may press OK without
  // touching the combo box.
  manager_.SetNewParent(placementItems_[size_t(list.selected)]);
}

CArTreeItem* CModifyDocDlg::SelectedPlacement() {
  int code = 0;
  // A negative answer means no selection. Null is an expected result here: CloseOK refuses it and
  // OnPlacementCommitted ignores it.
  if (placementCombo.GetSelectedCode(code) < 0) return nullptr;
  return code >= 0 && code < int(placementItems_.size()) ? placementItems_[size_t(code)] : nullptr;
}

void CModifyDocDlg::ShowNoteLinks() { noteLinksEdit.SetText(ArNoteLinkText(manager_)); }

void CModifyDocDlg::OnLinkNote() {
  // The link dialog writes into the manager's working heading, so the text is built anew from
  // there, and only after OK.
  if (LinkNoteToStatementRows(this, manager_, false, false)) ShowNoteLinks();
}

LRESULT CModifyDocDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CFjolmarBaseDialog::OnCtrlCommitted(wParam, lParam);
  switch (LOWORD(DWORD(wParam))) {
    case IDC_MDD_COLUMNS: OnColumnCountCommitted(); break;
    case IDC_MDD_PLACEMENT: OnPlacementCommitted(); break;
    default: break;
  }
  return result;
}

void CModifyDocDlg::OnColumnCountCommitted() {
  const int typed = int(std::strtol(columnCountEdit.GetText(), nullptr, 10));
  // Typing 25 gives 10 and typing 0 gives 1. Text without a leading number is read as 0 and also
  // ends as 1.
  const int count = std::clamp(typed, 1, kModifyDocMaxColumns);
  CString text;
  text.Format("%d", count);
  // The field is rewritten only if it differs from the value used, so "03" is shown as "3" while
  // "3" is left alone.
  if (columnCountEdit.GetText() != text) columnCountEdit.SetText(text);
  if (grid_) grid_->SetColumnCount(count);
  // Giving a number of columns implies a table; a negative entry does not tick the box.
  if (typed >= 0) tableCheck.SetCheck(1);
}

void CModifyDocDlg::OnPlacementCommitted() {
  if (CArTreeItem* item = SelectedPlacement()) manager_.SetNewParent(item);
}

BOOL CModifyDocDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(DWORD(wParam));
  // A zero lParam marks a menu or accelerator command, as opposed to a control's notification. The
  // grid's row commands arrive at the dialog and are passed on from here.
  if (grid_ && lParam == 0 && (id == ID_ARDEFALT_DELETE_ROW || id == ID_ARDEFALT_INSERT_ROW)) {
    if (id == ID_ARDEFALT_DELETE_ROW)
      grid_->OnDeleteRow();
    else
      grid_->OnInsertRow();
    return TRUE;
  }
  return CFjolmarBaseDialog::OnCommand(wParam, lParam);
}

bool CModifyDocDlg::Refuse(const char* message, int focusId) {
  PMessageBoxWarning(message, "OK");
  // The focus moves after the message box has closed, so it ends up in the field the user has to
  // correct.
  if (CWnd* control = GetDlgItem(focusId)) control->SetFocus();
  return false;
}

// Checks in a fixed order and stays open at the first refusal: placement, name, then column
// widths. Lead text, print settings and parts are written only after the last check has passed. A
// locked dialog leaves as if cancelled and stores nothing.
void CModifyDocDlg::CloseOK() {
  if (IsLocked()) {
    EndDialog(IDCANCEL);
    return;
  }
  // Takes over the cell still being edited; otherwise the width check and StoreParts would work
  // with its old value.
  if (grid_) grid_->StoreCurrentCell();
  CArTreeItem* placement = SelectedPlacement();
  const bool placed = manager_.GetNewParent() || manager_.IsNew();
  if (placed) {
    if (!placement) {
      Refuse(kNoPlacement, IDC_MDD_PLACEMENT);
      return;
    }
    if (!manager_.CanLinkTo(placement)) {
      Refuse(kOwnPlacement, IDC_MDD_PLACEMENT);
      return;
    }
    // The parent is set before the name is tested, so the manager already knows the chosen
    // placement when it answers.
    manager_.SetNewParent(placement);
    if (!manager_.IsNameUnique(leadEdit.GetText())) {
      Refuse(kNameNotUnique, IDC_MDD_LEAD_TEXT);
      return;
    }
  }
  // Widths of 60 and 40 pass, while 60 and 41 make 101 and are refused. The rows count here
  // whether or not the table box is ticked.
  if (grid_ && grid_->GetDataRowCount() > 0 && grid_->GetRows().GetWidthSum() > 100) {
    CString message;
    message.Format(kWidthsTooLarge, grid_->GetRows().GetWidthSum());
    PMessageBoxWarning(message, "OK");
    return;
  }
  if (placed) {
    const CString lead = leadEdit.GetText();
    manager_.SetWorkingName(lead);
    // A new document takes its title from the lead text; for an existing one only the name changes
    // and the title is kept.
    if (manager_.IsNew()) manager_.SetWorkingTitle(lead);
    manager_.SetWorkingPageBreak(pageBreakCheck.IsChecked() ? 1 : 0);
    manager_.SetWorkingShowPageHeader(pageHeaderCheck.IsChecked() ? 1 : 0);
    manager_.SetWorkingShowPageNumber(pageNumbersCheck.IsChecked() ? 1 : 0);
    manager_.SetWorkingRestartPageNumbering(newNumberingCheck.IsChecked() ? 1 : 0);
    manager_.confirmed = true;
    StoreParts();
  } else {
    // The dialog still ends with IDOK, so this flag is what tells the manager's users that no
    // heading data was confirmed.
    manager_.confirmed = false;
  }
  EndDialog(IDOK);
}

// Records which parts are wanted and decides whether the document differs from what the dialog
// opened with. The columns are handed back only in that case.
void CModifyDocDlg::StoreParts() {
  parts_.wantTextBefore = textBeforeCheck.IsChecked();
  parts_.wantTable = tableCheck.IsChecked();
  parts_.wantTextAfter = textAfterCheck.IsChecked();
  parts_.wantLines = headingLineCheck.IsChecked() ? 1 : 0;
  const CArDefAltRows& rows = grid_->GetRows();
  // The column count is compared here as well, and the loop below relies on it: with equal counts,
  // every row index is also valid in parts_.columns.
  bool changed = parts_.wantTextBefore != parts_.hasTextBefore || parts_.wantTable != parts_.hasTable ||
                 parts_.wantTextAfter != parts_.hasTextAfter || parts_.wantLines != parts_.hasLines ||
                 rows.GetActiveCount() != int(parts_.columns.size());
  for (int i = 0; !changed && i < rows.GetActiveCount(); ++i) {
    const CArDefAltRad& row = rows.GetRow(i);
    const CArColumnPart& column = parts_.columns[size_t(i)];
    changed = row.heading != column.heading || row.yearType != column.yearType || row.kind != column.kind ||
              row.width != column.width;
  }
  parts_.changed = changed;
  // Cleared only now, because the comparison needed the old columns. An unchanged document
  // therefore leaves the list empty with changed set to false, and readers have to look at that
  // flag first.
  parts_.columns.clear();
  if (!changed) return;
  for (int i = 0; i < rows.GetActiveCount(); ++i) {
    const CArDefAltRad& row = rows.GetRow(i);
    parts_.columns.push_back({row.heading, row.yearType, row.kind, row.width});
  }
}

void CModifyDocDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  // Only the grid's heading drop-down gets the presets; other combo boxes in the dialog are served
  // by the base class.
  if (id != kArGridHeadingComboCtrl) {
    CFjolmarBaseDialog::FillComboDialogList(id, list, typedText, notTyped);
    return;
  }
  FillPresetHeadings(list);
}

void CModifyDocDlg::FillPresetHeadings(CPComboDialogList* list) {
  if (!list) return;
  // Emptied before the report is looked up, so without a report the user sees an empty list and
  // not the rows of an earlier opening.
  list->ResetContent();
  CReportCtrl* report = ctrl_.GetReportCtrl();
  if (!report) return;
  for (const CString& row : ArPresetHeadingRows(report->GetFieldMan())) list->AddString(row);
}

void CModifyDocDlg::GetComboDialogHeader(CString& header, int id) {
  if (id == kArGridHeadingComboCtrl)
    header = kPresetTitles;
  else
    CFjolmarBaseDialog::GetComboDialogHeader(header, id);
}

const ColumnDef* CModifyDocDlg::GetPresetLayout() { return kModifyDocPresetColumns; }

const ColumnDef* CModifyDocDlg::GetComboDialogColumns(int id) {
  return id == kArGridHeadingComboCtrl ? GetPresetLayout() : CFjolmarBaseDialog::GetComboDialogColumns(id);
}

bool EditDocumentDialog(CWnd* parent, CArCtrl& ctrl, bool isNew, bool note, bool restricted) {
  CModifyDocDlg dialog(ctrl, isNew, note, restricted, parent);
  // True says that the dialog was left with OK, which also happens when the heading had no place
  // to be stored in; the manager's confirmed flag separates the two.
  return dialog.DoModal() == IDOK;
}
