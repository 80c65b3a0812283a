#include "windows/statements/brrrmalldlg.h"

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/blk000.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementintervals.h"
#include "closing/statements/statementtemplates.h"
#include "closing/statements/templateexchange.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"
#include "windows/accounts/pages/accountpagehelpers.h"
#include "windows/checks/checkdekldlg.h"
#include "windows/forms/appendices/bilagetreelist.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"
#include "windows/statements/brrrskaparad.h"
#include "windows/statements/brrrtreelist.h"
#include "windows/statements/forkortadrrdlg.h"
#include "windows/statements/templateeditorhooks.h"
#include "windows/statements/templaterowdialogs.h"

namespace {

constexpr DWORD kMallTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kMallListStyle = kMallTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY;

const DialogItemTemplate kMallItems[] = {
    {WC_STATIC, "", IDC_TITLETEXT, 0, 0, 100, 8, 0},
    {WC_STATIC, "{b:Text/konto}", IDC_TEMPLATE_TEXT_COLUMN, 8, 3, 150, 9, WS_VISIBLE},
    {WC_STATIC, "{b:Innev.år}", IDC_TEMPLATE_YEAR_COLUMN, 290, 3, 70, 9, WS_VISIBLE | SS_RIGHT},
    {WC_STATIC, "{b:Fg år}", IDC_TEMPLATE_PREV_COLUMN, 362, 3, 65, 9, WS_VISIBLE | SS_RIGHT},
    {WC_STATIC, "{b:Övrigt}", IDC_TEMPLATE_OTHER_COLUMN, 433, 3, 40, 9, WS_VISIBLE},
    {WC_LISTBOX, "", IDC_BRRRMALL_TREE, 5, 13, 470, 196, kMallListStyle},
    {WC_BUTTON, "b_CC_DOWNARROW:", IDC_BRRRMALL_DOWN, 5, 214, 16, 14, WS_VISIBLE | BS_OWNERDRAW},
    {WC_BUTTON, "b_CC_UPARROW:", IDC_BRRRMALL_UP, 23, 214, 16, 14, WS_VISIBLE | BS_OWNERDRAW},
    {WC_STATIC, "Urval:", IDC_BRRRMALL_SELECTION, 48, 217, 24, 9, WS_VISIBLE},
    {WC_BUTTON, "A&lla", IDC_BRRRMALL_ALL, 74, 216, 34, 10, kMallTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&Endast använda", IDC_BRRRMALL_USED, 110, 216, 72, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Förk. &RR", IDC_BRRRMALL_ABBREVIATED, 190, 214, 50, 14, kMallTab | BS_PUSHBUTTON},
    {WC_BUTTON, "F&örhandsgranska ...", IDC_BRRRMALL_PREVIEW, 245, 214, 120, 14,
     kMallTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Ångra", IDC_BRRRMALL_UNDO, 420, 214, 55, 14, kMallTab | BS_PUSHBUTTON},
    {WC_STATIC, "{PB:Expandera alla}", IDC_BRRRMALL_EXPAND_ALL, 5, 234, 70, 9, WS_VISIBLE},
    {WC_STATIC, "{PB:Endast rubriker}", IDC_BRRRMALL_HEADINGS_ONLY, 80, 234, 70, 9, WS_VISIBLE},
    {WC_STATIC, "{PB:Exportera mall...}", IDC_BRRRMALL_EXPORT, 300, 234, 80, 9, WS_VISIBLE},
    {WC_STATIC, "{PB:Importera mall...}", IDC_BRRRMALL_IMPORT, 390, 234, 80, 9, WS_VISIBLE},
};
const DialogTemplate kMallTemplate{int(IDD_BRRRMALL), WS_CHILD | WS_VISIBLE, 0, 0, 0, 480, 248, "", "MS Sans Serif",
                                   8, kMallItems};
const CDialogTemplateRegistration kMallRegistration("Fjolmar2012", kMallTemplate);

const AnchorEntry kMallAnchors[] = {
    {IDC_BRRRMALL_TREE, 1, 1},          {IDC_BRRRMALL_DOWN, 0, -1},         {IDC_BRRRMALL_UP, 0, -1},
    {IDC_BRRRMALL_SELECTION, 0, -1},    {IDC_BRRRMALL_ALL, 0, -1},          {IDC_BRRRMALL_USED, 0, -1},
    {IDC_BRRRMALL_ABBREVIATED, 0, -1},  {IDC_BRRRMALL_PREVIEW, 0, -1},      {IDC_BRRRMALL_UNDO, -1, -1},
    {IDC_BRRRMALL_EXPAND_ALL, 0, -1},   {IDC_BRRRMALL_HEADINGS_ONLY, 0, -1}, {IDC_BRRRMALL_EXPORT, -1, -1},
    {IDC_BRRRMALL_IMPORT, -1, -1},      {IDC_TEMPLATE_YEAR_COLUMN, -1, 0},  {IDC_TEMPLATE_PREV_COLUMN, -1, 0},
    {IDC_TEMPLATE_OTHER_COLUMN, -1, 0}, {-1, 0, 0},
};

// The columns the row texts stand under: text, this year (right-aligned), last year (right-aligned), other.
const int kMallColumns[] = {IDC_TEMPLATE_TEXT_COLUMN, -IDC_TEMPLATE_YEAR_COLUMN, -IDC_TEMPLATE_PREV_COLUMN,
                            IDC_TEMPLATE_OTHER_COLUMN, -1};

bool MallAbbreviatedIncome() {
  const CBokfData* closing = GetBokfData();
  return closing && int(closing->incomeStatementKind) == 2;
}

bool MallAbbreviatedBalance() {
  const CBokfData* closing = GetBokfData();
  return closing && int(closing->balanceTemplateKind) == 2;
}

int MallAccountNumber(const CBrRrMallNodeInfo* row) {
  return row && row->kind == kTemplateRowAccount ? std::atoi(row->text.c_str()) : 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CBrRrMallDlg, CBaseDialog2)

CBrRrMallDlg::CBrRrMallDlg(bool balanceSheet, CWnd* parent)
    : CBaseDialog2(IDD_BRRRMALL, parent), balanceSheet_(balanceSheet), tree_(std::make_unique<CBrRrTreeList>(balanceSheet)) {}

CBrRrMallDlg::~CBrRrMallDlg() = default;

CBrRrTreeNodePtrList* CBrRrMallDlg::GetList() const { return tree_->GetTemplateList(); }

BOOL CBrRrMallDlg::OnInitDialog() {
  // The base takes the page's caption, which the page band's title box shows, from the title text as it starts.
  SetDlgItemText(IDC_TITLETEXT, balanceSheet_ ? "Balansräkningsmall" : "Resultaträkningsmall");
  CBaseDialog2::OnInitDialog();
  EnsureArrowPictures();
  if (balanceSheet_ && MallAbbreviatedBalance())
    SetDlgItemText(IDC_BRRRMALL_PREVIEW, "F&örhandsgranska förkortad BR...");
  if (!balanceSheet_ && MallAbbreviatedIncome())
    SetDlgItemText(IDC_BRRRMALL_PREVIEW, "F&örhandsgranska förkortad RR...");
  const CTemplateRules rules = CTemplateRules::FromClosing();
  const bool abbreviatedButton = !balanceSheet_ && MallAbbreviatedIncome() && !rules.k2WithoutElectronic;
  if (CWnd* button = GetDlgItem(IDC_BRRRMALL_ABBREVIATED)) button->ShowWindow(abbreviatedButton ? SW_SHOW : SW_HIDE);
  tree_->Attach(this, IDC_BRRRMALL_TREE);
  tree_->SetColumnIds(kMallColumns);
  tree_->SetOwner(this);
  selection_.AttachGroup(this, IDC_BRRRMALL_ALL, IDC_BRRRMALL_USED);
  selection_.SelectValue(ShowsAll() ? IDC_BRRRMALL_ALL : IDC_BRRRMALL_USED);
  // Under electronic filing nothing moves: the arrows go and the choice of rows takes their place.
  if (rules.electronicK2) {
    CRect down, label;
    if (CWnd* arrow = GetDlgItem(IDC_BRRRMALL_DOWN)) arrow->GetWindowRect(&down);
    if (CWnd* urval = GetDlgItem(IDC_BRRRMALL_SELECTION)) urval->GetWindowRect(&label);
    const int shift = label.left - down.left;
    for (int id : {IDC_BRRRMALL_DOWN, IDC_BRRRMALL_UP})
      if (CWnd* arrow = GetDlgItem(id)) arrow->ShowWindow(SW_HIDE);
    for (int id : {IDC_BRRRMALL_SELECTION, IDC_BRRRMALL_ALL, IDC_BRRRMALL_USED})
      if (CWnd* control = GetDlgItem(id)) {
        CRect place;
        control->GetWindowRect(&place);
        ScreenToClient(&place);
        control->MoveWindow(place.left - shift, place.top, place.Width(), place.Height());
      }
  }
  SetResizeTable(kMallAnchors);
  Reload();
  if (CBrRrTreeNodePtrList* list = GetList()) undo_.Push(*list, 0);
  UpdateControls();
  return TRUE;
}

bool CBrRrMallDlg::ShowsAll() const {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->appendixListOption != 0;
}

LRESULT CBrRrMallDlg::OnCtrlCommitted(WPARAM wParam, LPARAM) {
  const int id = LOWORD(DWORD(wParam));
  if (id == IDC_BRRRMALL_ALL || id == IDC_BRRRMALL_USED) {
    if (CBaseBokfData* closing = GetClosingData())
      closing->appendixListOption = selection_.GetGroupValue() == IDC_BRRRMALL_ALL ? 1 : 0;
  }
  RedrawKeepSelection();
  UpdateControls();
  return 0;
}

void CBrRrMallDlg::UpdateControls() {
  const CTemplateRules rules = CTemplateRules::FromClosing();
  const CBrRrMallNodeInfo* row = tree_->m_hWnd ? tree_->GetSelectedRow() : nullptr;
  bool movable = !rules.electronicK2 && row && row->kind != kTemplateRowAccount && row->kind != kTemplateRowEnd;
  if (movable && rules.k2WithoutElectronic) movable = IsDraggableKind(row->kind);
  for (int id : {IDC_BRRRMALL_DOWN, IDC_BRRRMALL_UP})
    if (CWnd* arrow = GetDlgItem(id)) arrow->EnableWindow(movable);
}

bool CBrRrMallDlg::BeginModify() {
  CBaseBokfData* closing = GetClosingData();
  return !closing || closing->BeginEdit(0);
}

// A change of the template is a change of the closing at once, so that closing the program without leaving the
// page cannot lose it.
void CBrRrMallDlg::MarkChanged() {
  changed_ = true;
  if (CBrRrTreeNodePtrList* list = GetList()) undo_.Push(*list, tree_->GetCurSel());
  SetClosingModified();
}

void CBrRrMallDlg::PlaceAndRecalc() {
  if (CBrRrTreeNodePtrList* list = GetList()) PlaceAccountsInTemplate(*list, balanceSheet_);
  tree_->RecalcList();
  RedrawKeepSelection();
}

void CBrRrMallDlg::Reload() {
  if (CBrRrTreeNodePtrList* list = GetList()) rowCount_ = list->GetRowCount();
  tree_->RecalcList();
  RedrawKeepSelection();
}

void CBrRrMallDlg::RedrawKeepSelection() {
  if (!tree_->m_hWnd) return;
  const CSetRedrawHandler quiet(tree_.get());
  const int index = tree_->GetCurSel();
  tree_->FillList();
  if (index >= 0 && index < tree_->GetCount()) tree_->SetCurSel(index);
  else if (tree_->GetCount() > 0) tree_->SetCurSel(0);
}

bool CBrRrMallDlg::SelectRow(const CBrRrMallNodeInfo* row) {
  if (!row || !tree_->SelectVisibleNode(row)) return false;
  UpdateControls();
  return true;
}

bool CBrRrMallDlg::SelectAccount(int number) {
  CBrRrTreeNodePtrList* list = GetList();
  for (int i = 0; list && number != 0 && i < list->GetRowCount(); ++i)
    if (MallAccountNumber(list->GetRow(i)) == number) return SelectRow(list->GetRow(i));
  return false;
}

void CBrRrMallDlg::OnNewRow() {
  if (!GetList() || CTemplateRules::FromClosing().electronicK2 || !BeginModify()) return;
  CBrRrMallNodeInfo working;
  CBrRrSkapaRad dialog(tree_.get(), &working, true, balanceSheet_, this);
  if (dialog.DoModal() != IDOK) return UpdateControls();
  PlaceAndRecalc();
  MarkChanged();
  SelectRow(dialog.GetCreatedRow());
}

void CBrRrMallDlg::OnChangeRow() {
  CBrRrMallNodeInfo* row = tree_->GetSelectedRow();
  if (!row || row->kind == kTemplateRowEnd) return;
  const int account = MallAccountNumber(row);
  if (row->kind == kTemplateRowAccount) {
    // The account's own dialog; what it changes reaches the template through the chart.
    if (CKonto* konto = GetKontoHanterare().FindAccount(account)) RunChangeAccountDialog(this, *konto);
    return;
  }
  const int id = int(row->id);
  if (!BeginModify()) return;
  CBrRrSkapaRad dialog(tree_.get(), row, false, balanceSheet_, this);
  if (dialog.DoModal() != IDOK) return UpdateControls();
  MarkChanged();
  PlaceAndRecalc();
  if (!SelectAccount(account)) SelectRow(GetList()->FindRowById(id));
}

void CBrRrMallDlg::OnDeleteRow() {
  CBrRrTreeNodePtrList* list = GetList();
  CBrRrMallNodeInfo* row = tree_->GetSelectedRow();
  if (!list || !row || CTemplateRules::FromClosing().electronicK2) return;
  const ETemplateDelete verdict = CheckRowDelete(*list, *row, CTemplateRules::FromClosing());
  if (verdict == ETemplateDelete::kK2Fixed) return void(PMessageBoxWarning(DeleteRefusalText(verdict)));
  if (verdict == ETemplateDelete::kHasChildren) return void(PMessageBoxInfo(DeleteRefusalText(verdict)));
  if (verdict == ETemplateDelete::kEndRow) return;
  if (PMessageBoxQuestion(DeleteQuestionText(*list, *row), "&Ja;&Nej", 1, 2) != 1 || !BeginModify()) return;
  const CBrRrMallNodeInfo* selectAfter = DeleteTemplateRow(*list, *row);
  PlaceAndRecalc();
  MarkChanged();
  if (selectAfter && selectAfter != row) SelectRow(selectAfter);
  UpdateControls();
}

void CBrRrMallDlg::OnSave() {
  changed_ = false;
  if (CBrRrTreeNodePtrList* list = GetList()) undo_.Push(*list, tree_->GetCurSel());
  RefreshAppendixReferences(-1);
  SetClosingModified();
}

void CBrRrMallDlg::OnUndo() {
  CBrRrTreeNodePtrList* list = GetList();
  if (!list) return;
  const CTemplateUndoStack::CUndoResult result = undo_.Undo(*list);
  if (result.unchanged) changed_ = false;
  if (!result.restored) return;
  RefreshAppendixReferences(-1);
  tree_->RecalcList();
  tree_->FillList();
  tree_->SetCurSel(result.selection < tree_->GetCount() ? result.selection : 0);
  UpdateControls();
}

void CBrRrMallDlg::OnMoveRow(bool down) {
  CBrRrTreeNodePtrList* list = GetList();
  CBrRrMallNodeInfo* row = tree_->GetSelectedRow();
  if (!list || !row || row->kind == kTemplateRowAccount || !BeginModify()) return;
  if (!MoveRowStep(*list, *row, down)) return;
  MarkChanged();
  tree_->FillList();
  SelectRow(row);
}

void CBrRrMallDlg::OnLastYearRounding() {
  CBrRrTreeNodePtrList* list = GetList();
  CBaseBokfData* closing = GetClosingData();
  CBrRrMallNodeInfo* row = tree_->GetSelectedRow();
  if (!list || !closing || !row) return;
  const CBrRrMallNodeInfo* standing = row->kind == kTemplateRowAccount ? GetParentRow(*list, row) : row;
  if (!standing) return;
  if (HasLastYearRoundingRow(*closing, RoundingColumnOf(*list, *standing, balanceSheet_)) &&
      PMessageBoxQuestion("Ska avrundningsdifferensen för föregående år flyttas?", "&Ja;&Nej", 1, 2) != 1)
    return;
  if (!BeginModify()) return;
  const ERoundingChoice choice = SetLastYearRoundingRow(*list, row, balanceSheet_, *closing);
  if (choice == ERoundingChoice::kNoAccountsBelow) return void(PMessageBoxWarning(kRoundingNeedsAccounts));
  if (choice != ERoundingChoice::kDone) return;
  MarkChanged();
  Reload();
}

// A deletion's question defaults to "Nej", as the program's other deletions do: Enter keeps the rows.
constexpr int kNoToDeletion = 2;

void CBrRrMallDlg::OnRemoveRounding() {
  CBrRrTreeNodePtrList* list = GetList();
  CBaseBokfData* closing = GetClosingData();
  if (!list || !closing || !BeginModify()) return;
  bool removed = false;
  if (HasThisYearRoundingRow(*closing, balanceSheet_) &&
      PMessageBoxQuestion(balanceSheet_ ? "Ska balansräkningens avrundningsdifferens tas bort?"
                                        : "Ska resultaträkningens avrundningsdifferens tas bort?",
                          "&Ja;&Nej", kNoToDeletion, 2) == 1) {
    RemoveRoundingRows(*list, balanceSheet_, true, *closing);
    removed = true;
  }
  const bool lastYear = balanceSheet_ ? HasLastYearRoundingRow(*closing, 0) || HasLastYearRoundingRow(*closing, 1)
                                      : HasLastYearRoundingRow(*closing, 2);
  if (lastYear && PMessageBoxQuestion(removed ? "Ska även avrundningsdifferens för föregående år tas bort?"
                                              : "Ska avrundningsdifferens för föregående år tas bort?",
                                      "&Ja;&Nej", kNoToDeletion, 2) == 1) {
    RemoveRoundingRows(*list, balanceSheet_, false, *closing);
    removed = true;
  }
  if (!removed) return;
  MarkChanged();
  Reload();
}

void CBrRrMallDlg::OnRoundingDialog() {
  if (!GetList() || !BeginModify()) return;
  CAvrDiffMallDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  Reload();
  MarkChanged();
}

void CBrRrMallDlg::OnConnectRow() {
  CBrRrTreeNodePtrList* list = GetList();
  CBrRrMallNodeInfo* row = tree_->GetSelectedRow();
  if (!list || !row || row->kind != kTemplateRowAccount) return;
  const int account = MallAccountNumber(row);
  const int base = GetBaseAccountForRow(*row);
  CKontoKopplaRadDlg dialog(this);
  dialog.baseAccount = base == 0 ? -1 : base;
  dialog.balanceSheet = balanceSheet_;
  if (dialog.DoModal() != IDOK) return;
  CBrRrMallNodeInfo* chosen = list->FindRowById(dialog.chosenRowId);
  CBrRrMallNodeInfo* parent = GetParentRow(*list, row);
  if (!chosen || chosen == parent || !BeginModify()) return;
  chosen->intervals = AddAccountToInterval(chosen->intervals, base);
  if (parent) parent->intervals = RemoveAccountFromInterval(parent->intervals, base);
  MarkChanged();
  PlaceAndRecalc();
  SelectAccount(account);
  UpdateControls();
}

void CBrRrMallDlg::OnAbbreviatedSettings() {
  CForkortadRRDlg dialog(this);
  if (dialog.DoModal() == IDOK) Reload();
}

void CBrRrMallDlg::OnPreview() {
  CBrRrTreeNodePtrList* list = GetList();
  if (!list) return;
  // A copy prints, so that the rounded print leaves the editor's amounts as they are.
  CBrRrTreeNodePtrList copy;
  copy.Assign(*list);
  copy.printsEditorPreview = true;
  int flags = CBrRrTreeNodePtrList::kPrintWithoutAccounts | CBrRrTreeNodePtrList::kPrintRounded;
  if (balanceSheet_ && MallAbbreviatedBalance()) flags |= CBrRrTreeNodePtrList::kPrintAbbreviatedBalance;
  if (!balanceSheet_) flags |= CBrRrTreeNodePtrList::kPrintIncome;
  if (!balanceSheet_ && MallAbbreviatedIncome()) flags |= CBrRrTreeNodePtrList::kPrintAbbreviatedIncome;
  auto job = std::make_unique<CPrintHandler>();
  job->preview = true;
  job->AddWithHeader(&copy, uint32_t(flags));
  job->Add(&copy, uint32_t(flags));
  if (job->RecordPages(1, 10000)) {
    CModalPreviewDlg preview(std::move(job));
    preview.DoModal();
  }
  UpdateControls();
}

void CBrRrMallDlg::OnPrintList() {
  auto job = std::make_unique<CPrintHandler>();
  job->preview = true;
  job->AddWithHeader(static_cast<CPrintData*>(tree_.get()), 0u);
  job->Add(static_cast<CPrintData*>(tree_.get()), 0u);
  if (!job->RecordPages(1, 10000)) return;
  CModalPreviewDlg preview(std::move(job));
  preview.DoModal();
}

void CBrRrMallDlg::OnRowDropped() {
  const int account = MallAccountNumber(tree_->GetSelectedRow());
  PlaceAndRecalc();
  MarkChanged();
  SelectAccount(account);
}

bool CBrRrMallDlg::CheckTemplate(bool showAllClear) {
  return RunTemplateCheckDialog(this, balanceSheet_, showAllClear);
}

int CBrRrMallDlg::ValidatePage() {
  if (!changed_) return 0;
  // With findings the check dialog shows them; the page stays unless the user closes it with OK.
  if (!CheckTemplate(false)) return 2;
  // The template passes: it is saved as it stands, and the display marks of new subheadings go.
  if (CBrRrTreeNodePtrList* list = GetList())
    for (int i = 0; i < list->GetRowCount(); ++i) list->GetRow(i)->marked = 0;
  OnSave();
  return 0;
}

BOOL CBrRrMallDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_BRRRMALL_TREE) {
    if (HIWORD(wParam) == LBN_SELCHANGE) UpdateControls();
    return TRUE;
  }
  // Buttons also tell of their focus; only a click or a menu command counts.
  if (HIWORD(wParam) != BN_CLICKED) return CBaseDialog2::OnCommand(wParam, lParam);
  switch (id) {
    case ID_BRRRMALL_NEW: OnNewRow(); return TRUE;
    case ID_BRRRMALL_CHANGE:
    case ID_TEMPLATE_EDIT: OnChangeRow(); return TRUE;
    case ID_BRRRMALL_DELETE: OnDeleteRow(); return TRUE;
    case ID_BRRRMALL_SAVE: OnSave(); return TRUE;
    case IDC_BRRRMALL_UNDO: OnUndo(); return TRUE;
    case IDC_BRRRMALL_DOWN: OnMoveRow(true); return TRUE;
    case IDC_BRRRMALL_UP: OnMoveRow(false); return TRUE;
    case ID_BRRRMALL_FIRST: tree_->MoveSelection(CPTreeList::kMoveFirst); return TRUE;
    case ID_BRRRMALL_PREVIOUS: tree_->MoveSelection(CPTreeList::kMovePrev); return TRUE;
    case ID_BRRRMALL_NEXT: tree_->MoveSelection(CPTreeList::kMoveNext); return TRUE;
    case ID_BRRRMALL_LAST: tree_->MoveSelection(CPTreeList::kMoveLast); return TRUE;
    case ID_BRRRMALL_PRINT: OnPrintList(); return TRUE;
    case ID_TEMPLATE_CONNECT_ROW: OnConnectRow(); return TRUE;
    case IDC_BRRRMALL_ABBREVIATED: OnAbbreviatedSettings(); return TRUE;
    case IDC_BRRRMALL_PREVIEW: OnPreview(); return TRUE;
    case ID_BRRRMALL_TOGGLE:
      if (CNodeInfo* node = tree_->GetSelectedNode()) tree_->ToggleNode(node, tree_->GetCurSel());
      return TRUE;
    case ID_TEMPLATE_LAST_YEAR_ROUNDING: OnLastYearRounding(); return TRUE;
    case ID_TEMPLATE_REMOVE_ROUNDING: OnRemoveRounding(); return TRUE;
    case ID_BRRRMALL_ROUNDING_DIALOG: OnRoundingDialog(); return TRUE;
    case IDC_BRRRMALL_EXPORT:
    case ID_BRRRMALL_EXPORT_VIEW: ExportStatementTemplates(true); return TRUE;
    case IDC_BRRRMALL_IMPORT:
    case ID_BRRRMALL_IMPORT_VIEW:
      if (ImportTemplates(balanceSheet_)) Reload();
      return TRUE;
    default: return CBaseDialog2::OnCommand(wParam, lParam);
  }
}

LRESULT CBrRrMallDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PWM_TEMPLATE_ROW_DROPPED: OnRowDropped(); return 0;
    case PWM_TEMPLATE_REPLACE: PlaceAndRecalc(); return 0;
    case PWM_TREELIST_OPEN_DOCUMENT: return 0;
    case PWM_TEXT_BUTTON_COMMAND:
      if (int(wParam) == IDC_BRRRMALL_EXPAND_ALL) tree_->ExpandAll();
      else if (int(wParam) == IDC_BRRRMALL_HEADINGS_ONLY) tree_->ShowFolders();
      else if (int(wParam) == IDC_BRRRMALL_EXPORT || int(wParam) == IDC_BRRRMALL_IMPORT)
        SendMessage(WM_COMMAND, WPARAM(wParam));
      return 0;
    default: return CBaseDialog2::WindowProc(message, wParam, lParam);
  }
}

void InstallTemplatePages() {
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewMall && (pageId == kPageBalanceTemplateId || pageId == kPageIncomeTemplateId))
      return std::make_unique<CBrRrMallDlg>(pageId == kPageBalanceTemplateId);
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
