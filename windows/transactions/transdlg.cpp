/*
 * Edits one closing transaction on a copy, either embedded in a page view, with the view as host_,
 * or standalone as a proposal in a modal container, with host_ null. ShowCopy writes the copy to
 * the controls, ReadControls reads them back, and OnControlNotify derives the sums, the difference
 * and the number shown. A user's edit passes OnCtrlQueryChange, OnCtrlChanged and OnCtrlCommitted;
 * showing_ makes these handlers ignore the program's own writes, and userChanged_ tells an edit
 * from a reload. The copy goes to the store in OnSaveInPage, OnSaveProposal or OnAddProposal.
 */
#include "windows/transactions/transdlg.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/transediting.h"
#include "closing/transactions/transhanterare.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/opendropdown.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/griddialogcombo.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/shell/dialogview2.h"
#include "framework/shell/modalcontainerdlg.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/showstate.h"

namespace {

constexpr DWORD kTransTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kTransEdit = kTransTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kTransReadOnly = WS_VISIBLE | WS_BORDER | ES_RIGHT | ES_READONLY;
constexpr DWORD kTransComment = kTransTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
constexpr DWORD kTransButton = kTransTab | BS_PUSHBUTTON;

// The controls both templates share, below the caption line; the proposal adds its buttons.
#define FJ_TRANS_COMMON_ITEMS(title)                                                                              \
  {WC_STATIC, title, IDC_TITLETEXT, 0, 0, 100, 8, 0},                                                             \
      {WC_STATIC, "Nr:", IDC_TRANS_NUMBER_LABEL, 5, 7, 15, 8, WS_VISIBLE},                                       \
      {WC_EDIT, "", IDC_TRANS_NUMBER, 22, 5, 45, 12, kTransReadOnly},                                            \
      {WC_STATIC, "Datum:", IDC_TRANS_DATE_LABEL, 75, 7, 25, 8, WS_VISIBLE},                                     \
      {WC_EDIT, "", IDC_TRANS_DATE, 102, 5, 55, 12, kTransEdit},                                                 \
      {WC_STATIC, "Text:", IDC_TRANS_TEXT_LABEL, 165, 7, 20, 8, WS_VISIBLE},                                     \
      {WC_EDIT, "", IDC_TRANS_TEXT, 187, 5, 278, 12, kTransEdit},                                                \
      {"GXWND", "TRANS", IDC_TRANS_GRID, 5, 22, 460, 140, kTransTab | WS_BORDER},                                \
      {WC_STATIC, "Kommentar:", IDC_TRANS_COMMENT_LABEL, 5, 168, 50, 8, WS_VISIBLE},                             \
      {WC_EDIT, "", IDC_TRANS_COMMENT, 5, 178, 235, 42, kTransComment},                                          \
      {WC_STATIC, "Summa:", IDC_TRANS_SUM_LABEL, 290, 168, 30, 8, WS_VISIBLE},                                   \
      {WC_EDIT, "", IDC_TRANS_DEBIT_SUM, 325, 166, 68, 12, kTransReadOnly},                                      \
      {WC_EDIT, "", IDC_TRANS_CREDIT_SUM, 397, 166, 68, 12, kTransReadOnly},                                     \
      {WC_STATIC, "Diff:", IDC_TRANS_DIFF_LABEL, 290, 182, 30, 8, WS_VISIBLE},                                   \
      {WC_EDIT, "", IDC_TRANS_DIFF, 325, 180, 68, 12, kTransReadOnly},                                           \
      {WC_BUTTON, "Till bokföring", IDC_TRANS_STATUS_GROUP, 250, 196, 215, 36, WS_VISIBLE | BS_GROUPBOX},        \
      {WC_BUTTON, "Ej exporterad", IDC_TRANS_NOT_EXPORTED, 256, 207, 62, 10,                                     \
       kTransTab | WS_GROUP | BS_AUTORADIOBUTTON},                                                                \
      {WC_BUTTON, "Bokföres ej", IDC_TRANS_NOT_BOOKED, 322, 207, 55, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},       \
      {WC_BUTTON, "Exporterad", IDC_TRANS_EXPORTED, 381, 207, 55, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},          \
  {                                                                                                               \
    WC_EDIT, "", IDC_TRANS_EXPORT_DATE, 392, 218, 55, 12, kTransEdit                                              \
  }

const DialogItemTemplate kTransPageItems[] = {FJ_TRANS_COMMON_ITEMS("Transaktion")};
const DialogTemplate kTransPageTemplate{int(IDD_TRANS_PAGE), WS_CHILD | WS_VISIBLE, 0, 0, 0, 470, 236, "",
                                        "MS Sans Serif", 8, kTransPageItems};
const CDialogTemplateRegistration kTransPageRegistration("Fjolmar2012", kTransPageTemplate);

const DialogItemTemplate kTransProposalItems[] = {
    FJ_TRANS_COMMON_ITEMS("Fjolmarstransaktion"),
    {WC_BUTTON, "&Spara", IDC_TRANS_SAVE, 5, 240, 50, 14, kTransButton},
    {WC_BUTTON, "&Lägg till", IDC_TRANS_ADD, 60, 240, 50, 14, kTransButton},
    {WC_BUTTON, "Avbryt", IDCANCEL, 115, 240, 50, 14, kTransButton},
    {WC_BUTTON, "&Töm", IDC_TRANS_CLEAR, 170, 240, 50, 14, kTransButton},
    {WC_BUTTON, "&Hjälp", IDC_TRANS_HELP, 415, 240, 50, 14, kTransButton},
};
// 24 units taller than the page template, 260 against 236, for the row of buttons at 240.
const DialogTemplate kTransProposalTemplate{int(IDD_TRANS_PROPOSAL), WS_CHILD | WS_VISIBLE, 0, 0, 0, 470, 260, "",
                                            "MS Sans Serif", 8, kTransProposalItems};
const CDialogTemplateRegistration kTransProposalRegistration("Fjolmar2012", kTransProposalTemplate);

#undef FJ_TRANS_COMMON_ITEMS

// One table for both templates, so it also names the five buttons that only the proposal has.
const AnchorEntry kTransAnchors[] = {
    {IDC_TRANS_GRID, 1, 1},          {IDC_TRANS_SUM_LABEL, -1, -1},   {IDC_TRANS_DEBIT_SUM, -1, -1},
    {IDC_TRANS_CREDIT_SUM, -1, -1},  {IDC_TRANS_DIFF_LABEL, -1, -1},  {IDC_TRANS_DIFF, -1, -1},
    {IDC_TRANS_COMMENT_LABEL, 0, -1}, {IDC_TRANS_COMMENT, 1, -1},     {IDC_TRANS_STATUS_GROUP, -1, -1},
    {IDC_TRANS_NOT_EXPORTED, -1, -1}, {IDC_TRANS_NOT_BOOKED, -1, -1}, {IDC_TRANS_EXPORTED, -1, -1},
    {IDC_TRANS_EXPORT_DATE, -1, -1},  {IDC_TRANS_SAVE, 0, -1},        {IDC_TRANS_ADD, 0, -1},
    {IDCANCEL, 0, -1},               {IDC_TRANS_CLEAR, 0, -1},        {IDC_TRANS_HELP, -1, -1},
    {-1, 0, 0},
};

// Applied twice: as the field's limit while typing, and as a cut when ReadControls takes the text.
constexpr int kTransTextLimit = 50;
constexpr int kTransTextFlags = kEditText | kEditEditable;
constexpr int kTransDateFlags = kEditDate | kEditEditable;
constexpr int kTransSumFlags = kEditDecimal | kEditReadOnly;

const char* const kTransEmpty = "Transaktionen är tom och kan därför inte sparas.";
const char* const kTransUnbalanced = "Fjolmarstransaktionen balanserar inte (differens %E kr).";
const char* const kTransStartEditing = "Starta redigering?";
const char* const kTransExportedQuestion =
    "Fjolmarstransaktionen är exporterad till bokföringen. Om du ändrar transaktionen kommer den inte längre att "
    "överensstämma med den verifikation som skapats i ekonomiprogrammet. Vill du fortsätta ändå?";
const char* const kTransAddQuestion =
    "Du har skrivit in text och eller kommentar, men sedan valt att lägga till de nya transaktionsrader till en "
    "befintlig transaktion. Texten/kommentaren tas i så fall inte med. Fortsätta?";
const char* const kTransBadDate = "Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret";
const char* const kTransDeleteRow = "Ska raden tas bort?";
// The stored transaction went away while it was edited (deleted or the closing reloaded): nothing is stored,
// and the user keeps the edits to copy them elsewhere.
const char* const kTransGone =
    "Transaktionen finns inte längre och kunde därför inte sparas. Dina ändringar finns kvar på skärmen.";

CString TransDateText(const CPDate& date) { return date.IsNull() ? CString() : date.GetTextFullYear('-'); }

void TransReadDate(CPEdit& edit, CPDateEx& date) {
  const CString text = edit.GetText();
  CPDate parsed;
  // Empty text and text that is not a date both end as a null date; OnControlNotify then blanks
  // the field.
  if (text.IsEmpty() || !parsed.Parse(text)) {
    date.SetNull();
    return;
  }
  date = parsed;
}

CString TransSumText(const CNum2& amount) { return Format("%E", amount); }

}  // namespace

IMPLEMENT_DYNAMIC(CTransDlg, CBaseDialog2)

CTransDlg::CTransDlg(CWnd* parent, UINT templateId, ITransPageHost* host)
    : CBaseDialog2(templateId, parent),
      templateId_(templateId),
      host_(templateId == IDD_TRANS_PROPOSAL ? nullptr : host),
      store_(GetTransHanterare()),
      copy_(store_.MakeTransaction()) {
  // data_ works directly on copy_, so loading assigns into the copy instead of replacing the
  // object; the grid shows the new rows after a redraw.
  data_.SetTransaction(&copy_, &store_);
}

CTransDlg::~CTransDlg() { grid_.DetachData(); }

int CTransDlg::GetState() { return host_ ? host_->GetTransState() : ownState_; }

// Standalone, the value 1 in ownState_ stands for new and 2 for changed; embedded, the host's
// record state holds both.
bool CTransDlg::IsNew() { return host_ ? (GetState() & kTransNew) != 0 : (ownState_ & 1) != 0; }

bool CTransDlg::IsEditing() { return host_ ? (GetState() & kTransChangedBit) != 0 : (ownState_ & 2) != 0; }

void CTransDlg::MarkChanged() {
  if (!host_) {
    ownState_ |= 2;
    return;
  }
  // A new transaction stays new when changed, so that a discard still deletes it rather than
  // reloads it.
  host_->SetTransState((GetState() & kTransNew) ? kTransChangedNew : kTransChangedOld);
}

void CTransDlg::SetViewState() {
  if (host_)
    host_->SetTransState(kTransBrowsing);
  else
    ownState_ = 0;
}

// Alt+S saves from anywhere in the page, as the view's "Spara" button does.
BOOL CTransDlg::PreTranslateMessage(MSG* msg) {
  if (host_ && msg->message == WM_SYSKEYDOWN && (msg->wParam == 'S' || msg->wParam == 's')) {
    host_->PressSave();
    return TRUE;
  }
  return CBaseDialog2::PreTranslateMessage(msg);
}

BOOL CTransDlg::OnInitDialog() {
  CRect before;
  GetClientRect(&before);
  CBaseDialog2::OnInitDialog();
  number_.Attach(this, IDC_TRANS_NUMBER, kEditText | kEditReadOnly);
  date_.Attach(this, IDC_TRANS_DATE, kTransDateFlags);
  text_.Attach(this, IDC_TRANS_TEXT, kTransTextFlags);
  text_.LimitText(kTransTextLimit);
  comment_.Attach(this, IDC_TRANS_COMMENT, kTransTextFlags);
  exportDate_.Attach(this, IDC_TRANS_EXPORT_DATE, kTransDateFlags);
  debitSum_.Attach(this, IDC_TRANS_DEBIT_SUM, kTransSumFlags);
  creditSum_.Attach(this, IDC_TRANS_CREDIT_SUM, kTransSumFlags);
  difference_.Attach(this, IDC_TRANS_DIFF, kTransSumFlags);
  status_.AttachGroup(this, IDC_TRANS_NOT_EXPORTED, IDC_TRANS_NOT_BOOKED, IDC_TRANS_EXPORTED);
  grid_.AttachData(this, IDC_TRANS_GRID, &data_, &m_checks);
  if (IsStandalone()) {
    ShowControl(IDC_TRANS_NUMBER, FALSE);
    ShowControl(IDC_TRANS_NUMBER_LABEL, FALSE);
    EnableControl(IDC_TRANS_NUMBER, FALSE);
  }
  SetResizeTable(kTransAnchors, before.Width(), before.Height());
  // Resets the host's state too, so whoever builds this page for a new transaction has to set
  // kTransNew afterwards.
  SetViewState();
  LoadTransaction();
  text_.SetFocus();
  // FALSE tells the dialog manager that the focus has been set here; with TRUE it would choose the
  // control itself.
  return FALSE;
}

// A proposal has no host, so its copy keeps the rows filled in before the window opened. With a
// host, a position without a stored transaction leaves the copy unchanged. userChanged_ is cleared
// before OnControlNotify, which would otherwise mark the loaded transaction as changed.
void CTransDlg::LoadTransaction() {
  store_.SortIndex();
  if (host_) {
    if (const CTrans* stored = store_.GetSorted(host_->GetCurrentItem())) {
      copy_.Assign(*stored);
      store_.Recalculate(copy_);
    }
  }
  userChanged_ = false;
  if (!m_hWnd) return;
  ShowCopy();
  OnControlNotify(0);
}

bool CTransDlg::SelectTransaction(int position) {
  // A transaction that is new or being changed may only be left with the user's consent; on
  // kRecordStay neither the position nor the copy is replaced.
  if (host_ && (GetState() & (kTransNew | kTransEditing | kTransChangedBit | 8)) != 0 &&
      host_->AskLeaveRecord() == kRecordStay)
    return false;
  if (host_) host_->SetCurrentItem(position);
  userChanged_ = false;
  LoadTransaction();
  return true;
}

void CTransDlg::ShowCopy() {
  // Setting the fields can raise the same notifications as typing; without the flag, half-filled
  // controls would be read back into the copy.
  showing_ = true;
  date_.SetText(TransDateText(copy_.Datum));
  text_.SetText(copy_.Text);
  comment_.SetText(copy_.Kommentar);
  exportDate_.SetText(TransDateText(copy_.ExportDat));
  const int radio = copy_.Status == kTransNotBooked ? IDC_TRANS_NOT_BOOKED
                    : copy_.Status == kTransExported ? IDC_TRANS_EXPORTED
                                                     : IDC_TRANS_NOT_EXPORTED;
  status_.SetValue(radio);
  grid_.Redraw();
  showing_ = false;
}

void CTransDlg::ReadControls() {
  if (!m_hWnd || showing_) return;
  TransReadDate(date_, copy_.Datum);
  copy_.Text = text_.GetText().Left(kTransTextLimit);
  copy_.Kommentar = comment_.GetText();
  TransReadDate(exportDate_, copy_.ExportDat);
  const int radio = status_.GetGroupValue();
  copy_.Status = radio == IDC_TRANS_NOT_BOOKED ? kTransNotBooked
                 : radio == IDC_TRANS_EXPORTED  ? kTransExported
                                                : kTransNotExported;
}

int32_t CTransDlg::ChosenStatus(int controlId) const {
  switch (controlId) {
    case IDC_TRANS_NOT_EXPORTED: return kTransNotExported;
    case IDC_TRANS_NOT_BOOKED: return kTransNotBooked;
    case IDC_TRANS_EXPORTED: return kTransExported;
    // A notification from any other control, or 0 for none, makes no choice of status.
    default: return kNoStatusChoice;
  }
}

// Brings everything derived from the copy up to date after an edit, a load or a commit; controlId
// is the control that changed, or 0 when none did. The status choice comes first because the
// export date's field and its enabling are set from the copy afterwards.
void CTransDlg::OnControlNotify(int controlId) {
  if (userChanged_) MarkChanged();
  ApplyStatusChoice(store_, copy_, ChosenStatus(controlId), userChanged_);
  if (!m_hWnd) return;
  EnableControl(IDC_TRANS_EXPORT_DATE, copy_.Status == kTransExported);
  showing_ = true;
  exportDate_.SetText(TransDateText(copy_.ExportDat));
  if (controlId == IDC_TRANS_DATE && copy_.Datum.IsNull()) date_.SetText("");
  showing_ = false;
  const CBaseBokfData* closing = GetClosingData();
  // Both ends count as inside: with a year from 1 January to 31 December, those two days pass.
  // Only a date the user has changed is tested, so loading an old one does not warn.
  if (controlId == IDC_TRANS_DATE && !copy_.Datum.IsNull() && userChanged_ && closing &&
      (copy_.Datum < closing->fiscalYearStart || copy_.Datum > closing->periodEnd)) {
    // Cleared before the box opens, so that a notification arriving while it is up does not warn
    // again.
    userChanged_ = false;
    PMessageBoxWarning(kTransBadDate, "OK");
  }
  // The sums count only rows whose account the chart has; the saving questions use this difference.
  CNum2 debit(CNum(0)), credit(CNum(0));
  CKontoHanterare& chart = GetKontoHanterare();
  for (const CTransRad& row : copy_.Rows) {
    // Rows of 1000 debit and 800 credit leave 200; another 200 credit on an account the chart
    // lacks is skipped, and the difference stays 200.
    if (!chart.FindAccount(row.Konto)) continue;
    debit += row.Debet;
    credit += row.Kredit;
  }
  copy_.Differens = debit - credit;
  debitSum_.SetText(TransSumText(debit));
  creditSum_.SetText(TransSumText(credit));
  difference_.SetText(TransSumText(copy_.Differens));
  number_.SetText(store_.FormatNumber(copy_));
}

// Gate for a change, run before it takes effect. With a loaded closing BeginEdit is asked each
// time, but the two questions come only at the first change, since a changed or new transaction
// returns before them; a proposal gets neither. False means the change must not happen.
bool CTransDlg::OnBeginModify(int controlId) {
  CBokfData* closing = GetBokfData();
  if (closing && closing->IsClosingLoaded() && !closing->BeginEdit(0)) return false;
  if (IsStandalone() || IsEditing() || IsNew()) return true;
  if (GetProgramPrintSettings().askBeforeStartModify &&
      PMessageBoxQuestion(kTransStartEditing, "&Ja;&Nej", 1, 2) != 1)
    return false;
  if (copy_.Status == kTransExported && PMessageBoxQuestion(kTransExportedQuestion, "&Ja;&Nej", 2, 2) != 1)
    return false;
  (void)controlId;
  SetClosingModified();
  return true;
}

LRESULT CTransDlg::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  // 1 lets the change through and 0 stops it; the program's own writes pass without questions.
  if (showing_) return 1;
  if (!OnBeginModify(LOWORD(DWORD(wParam)))) return 0;
  return CBaseDialog2::OnCtrlQueryChange(wParam, lParam);
}

LRESULT CTransDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog2::OnCtrlChanged(wParam, lParam);
  if (showing_) return result;
  const int id = LOWORD(DWORD(wParam));
  if (id != 0) userChanged_ = true;
  // The grid's edits mark the transaction at once, while the other fields wait for the commit,
  // where OnControlNotify does it.
  if (id == IDC_TRANS_GRID) MarkChanged();
  return result;
}

LRESULT CTransDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  CBaseDialog2::OnCtrlCommitted(wParam, lParam);
  if (showing_) return 0;
  ReadControls();
  OnControlNotify(LOWORD(DWORD(wParam)));
  return 0;
}

void CTransDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  if (id != kGridDialogComboCtrl) {
    CBaseDialog2::FillComboDialogList(id, list, typedText, notTyped);
    return;
  }
  data_.FillAccountList(list, typedText, notTyped);
}

void CTransDlg::FormatComboDialogText(CString& text, int id, const char* rowText) {
  if (id != kGridDialogComboCtrl) {
    CBaseDialog2::FormatComboDialogText(text, id, rowText);
    return;
  }
  text = rowText ? rowText : "";
  // List rows part their columns with tabs; in the single line of the cell they become spaces.
  text.Replace("\t", " ");
}

void CTransDlg::OnSize(UINT type, int cx, int cy) {
  CBaseDialog2::OnSize(type, cx, cy);
  if (type != SIZE_MINIMIZED && grid_.m_hWnd) grid_.LayoutColumns();
}

BOOL CTransDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Button clicks have BN_CLICKED, which is 0, in the high word, as do menu commands and the save
  // and discard commands the view sends. Other notifications with the same ids go to the base
  // class.
  if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
    switch (id) {
      case IDC_TRANS_SAVE: OnSaveProposal(); return TRUE;
      case IDC_TRANS_ADD: OnAddProposal(); return TRUE;
      case IDC_TRANS_CLEAR: OnClearProposal(); return TRUE;
      case ID_TRANS_PAGE_SAVE: OnSaveInPage(); return TRUE;
      case ID_TRANS_PAGE_DISCARD: OnDiscardInPage(); return TRUE;
      case ID_TRANS_DELETE_ROW: OnDeleteGridRow(); return TRUE;
      default: break;
    }
  }
  return CBaseDialog2::OnCommand(wParam, lParam);
}

void CTransDlg::CommitEdits() {
  // The cell still open in the grid goes first, as its text is not yet in the rows that
  // OnControlNotify adds up. CTransDialogView::SaveChanges calls this before it tests for an empty
  // or unbalanced copy.
  if (grid_.m_hWnd) grid_.CommitCurrentCell();
  ReadControls();
  OnControlNotify(0);
}

// A refresh of the page views reloads the transaction, unless the user is changing it: an account created from
// the grid refreshes every page, and reloading then would throw away the rows just typed.
LRESULT CTransDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PWM_VIEW_BROADCAST && m_hWnd) {
    if (host_ && (GetState() & kRecordUnsaved) == 0) {
      LoadTransaction();
    } else {
      // Keeps the rows on screen and only recalculates them; a proposal comes here too, having
      // nothing stored to reload.
      store_.Recalculate(copy_);
      grid_.Redraw();
      OnControlNotify(0);
    }
    return 0;
  }
  return CBaseDialog2::WindowProc(message, wParam, lParam);
}

bool CTransDlg::ConfirmBalance() {
  // No value or exactly zero passes without a question. Embedded, the view asks the same thing
  // itself before it sends the save.
  if (!copy_.Differens.HasValue() || copy_.Differens.GetRaw() == 0) return true;
  return PMessageBoxQuestion(Format(kTransUnbalanced, copy_.Differens), "&Fortsätt ändå;Avbryt", 2, 2) == 1;
}

void CTransDlg::OnSaveProposal() {
  // Commits first, so that the tests below see the last cell typed. Each refusal returns with the
  // dialog open and the proposal intact.
  CommitEdits();
  CBokfData* closing = GetBokfData();
  if (closing && closing->IsClosingLoaded() && !closing->BeginEdit(0)) return;
  if (copy_.IsEmpty()) {
    PMessageBoxWarning(kTransEmpty, "OK");
    return;
  }
  if (!ConfirmBalance()) return;
  SaveProposal(store_, copy_);
  CloseDialog(IDOK);
}

void CTransDlg::OnAddProposal() {
  if (store_.GetTransCount() == 0) {
    OnSaveProposal();  // nothing to add to: the proposal becomes the first transaction
    return;
  }
  CommitEdits();
  CBokfData* closing = GetBokfData();
  if (closing && closing->IsClosingLoaded() && !closing->BeginEdit(0)) return;
  if (copy_.IsEmpty()) {
    PMessageBoxWarning(kTransEmpty, "OK");
    return;
  }
  if ((!copy_.Text.IsEmpty() || !copy_.Kommentar.IsEmpty()) &&
      PMessageBoxQuestion(kTransAddQuestion, "&Ja;&Nej", 1, 2) != 1)
    return;
  if (!ConfirmBalance()) return;
  AddProposalToLast(store_, copy_);
  CloseDialog(IDOK);
}

void CTransDlg::OnClearProposal() {
  copy_.Clear();
  ShowCopy();
  OnControlNotify(0);
}

// The stored transaction is looked up by the copy's Id and the view state changes only once it is stored: when
// it is gone, the user stays in the changed transaction with the edits.
void CTransDlg::OnSaveInPage() {
  // Without a change there is nothing to store; a new transaction that has not been touched stops
  // here too.
  if (!IsEditing()) return;
  if (grid_.m_hWnd) grid_.CommitCurrentCell();
  ReadControls();
  if (copy_.IsEmpty()) {
    PMessageBoxWarning(kTransEmpty, "OK");
    return;
  }
  // A failure keeps the changed state, and that is how CTransDialogView::SaveChanges learns that
  // the save did not succeed.
  if (StoreEditedTransaction(store_, copy_) == TransStoreResult::kNotFound) {
    PMessageBoxWarning(kTransGone, "OK");
    return;
  }
  // Must be false before the OnControlNotify below, or it would mark the saved transaction as
  // changed again.
  userChanged_ = false;
  // The saved transaction is only shown now: no cell's editor, nor the list dropped down from it, stays open over
  // the rows.
  CloseOpenDialogCombo();
  if (grid_.m_hWnd) grid_.ResetCurrentCell();
  SetViewState();
  if (m_hWnd) {
    ShowCopy();
    OnControlNotify(0);
  }
}

void CTransDlg::OnDiscardInPage() {
  if (IsNew()) {
    // CreateTransaction puts a new transaction in the store before it is edited, so discarding it
    // means deleting it there. Its position is looked up from the Id, since Delete takes a
    // position.
    if (store_.FindById(copy_.Id)) store_.Delete(store_.FindSortedPos(copy_.Id), false);
  } else {
    LoadTransaction();
  }
  userChanged_ = false;
  SetViewState();
}

void CTransDlg::OnDeleteGridRow() {
  if (!OnBeginModify(0)) return;
  int row = -1, col = -1;
  // No current cell, or one on a row beyond those in the copy, has nothing to delete: with three
  // rows only 0 to 2 pass.
  if (!data_.GetCurrentCell(row, col) || row < 0 || row >= int(copy_.Rows.size())) return;
  if (PMessageBoxQuestion(kTransDeleteRow, "&Ja;&Nej", 1, 2) != 1) return;
  copy_.Rows.erase(copy_.Rows.begin() + row);
  // The erase bypasses the grid, so the recalculation, redraw and change mark that an edit brings
  // have to be done here.
  store_.Recalculate(copy_);
  grid_.Redraw();
  MarkChanged();
  OnControlNotify(0);
}

INT_PTR CTransDlg::ProposeClosingTransaction(const std::vector<CKontoBelopp>& rows) {
  // Filled before the window exists; OnInitDialog then shows this copy as it is, because
  // LoadTransaction loads nothing without a host.
  FillProposal(store_, copy_, rows);
  CModalContainerDlg container(this, GetParent());
  return container.DoModal();
}

INT_PTR ProposeTransactionWithText(const CString& text, const std::vector<CKontoBelopp>& rows) {
  CTransDlg dialog(nullptr, IDD_TRANS_PROPOSAL);
  dialog.GetCopy().Text = text;
  const INT_PTR result = dialog.ProposeClosingTransaction(rows);
  // The totals are dropped before the broadcast, so that pages that recalculate during it do not
  // use the old ones. Both happen after a cancel too.
  GetKontoHanterare().InvalidateTotals();
  GetPageViewTable().Broadcast(nullptr, 0, 0);
  return result;
}

void BookYearResult() { ProposeTransactionWithText("Årets resultat", YearResultRows()); }
