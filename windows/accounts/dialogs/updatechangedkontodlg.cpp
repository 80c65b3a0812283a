/*
 * Shows the imported accounts that differ from the chart, with old and new booked balance, and
 * writes them into the chart once the user goes ahead. The caller supplies the import with two
 * parallel lists, row indexes and change flags; the list box holds empty items, and GetRowText
 * supplies the text of a row. CloseOK saves a copy of the chart and takes the rows one at a time
 * through UpdateAccount, which opens the create dialog for unknown accounts until approveAll_ is
 * set. An interrupted run copies the saved chart back, and both outcomes pass through FinishUpdate
 * before the dialog ends.
 */
#include "windows/accounts/dialogs/updatechangedkontodlg.h"

#include <utility>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/accounts/dialogs/accountdialogs.h"
#include "windows/accounts/dialogs/updatechangedlistbox.h"

namespace {

constexpr DWORD kUpdatechangedkontodlgDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
constexpr DWORD kUpdatechangedkontodlgTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kUpdatechangedkontodlgListStyle =
    kUpdatechangedkontodlgTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT;
constexpr int kLongestImportedName = 50;
// Answers count the buttons from 1 in the order of the question in CloseOK; the third, to go on
// with the next account, is whatever is neither of these.
constexpr int kAnswerInterrupt = 1;
constexpr int kAnswerRetry = 2;

const DialogItemTemplate kUpdatechangedkontodlgItems[] = {
    {WC_STATIC, "Kontonr", IDC_UC_NUMBER_HEADING, 7, 7, 40, 16, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "Benämning", IDC_UC_NAME_HEADING, 50, 7, 150, 16, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "Tidigare\nsaldo bokf.", IDC_UC_OLD_HEADING, 212, 7, 62, 16, WS_VISIBLE | SS_RIGHT},
    {WC_STATIC, "Nytt \nsaldo bokf.", IDC_UC_NEW_HEADING, 278, 7, 62, 16, WS_VISIBLE | SS_RIGHT},
    {WC_LISTBOX, "", IDC_UC_LIST, 7, 25, 348, 70, kUpdatechangedkontodlgListStyle},
    {WC_BUTTON, "&Kontrollera", IDC_UC_CHECK, 361, 7, 50, 14, kUpdatechangedkontodlgTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "&Skriv ut", IDC_UC_PRINT, 361, 24, 50, 14, WS_DISABLED | BS_PUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 361, 24, 50, 14, kUpdatechangedkontodlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Godkänn alla", IDC_UC_APPROVE_ALL, 361, 41, 50, 14, kUpdatechangedkontodlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_UC_HELP, 361, 81, 50, 14, kUpdatechangedkontodlgTab | BS_PUSHBUTTON},
};
const DialogTemplate kUpdatechangedkontodlgTemplate{int(IDD_UPDATE_CHANGED), kUpdatechangedkontodlgDialogStyle, 0, 0, 0, 417, 102, "Saldo/kontoförändringar",
                               "MS Sans Serif", 8, kUpdatechangedkontodlgItems, nullptr};
const CDialogTemplateRegistration kUpdatechangedkontodlgRegistration("Fjolmar2012", kUpdatechangedkontodlgTemplate);

const AnchorEntry kAnchors[] = {
    {IDC_UC_NUMBER_HEADING, 0, 0}, {IDC_UC_NAME_HEADING, 0, 0}, {IDC_UC_OLD_HEADING, -1, 0},
    {IDC_UC_NEW_HEADING, -1, 0},   {IDC_UC_LIST, 1, 1},         {IDC_UC_CHECK, -1, 0},
    {IDC_UC_PRINT, -1, 0},         {IDCANCEL, -1, 0},           {IDC_UC_HELP, -1, -1},
    {IDC_UC_APPROVE_ALL, -1, 0},   {-1, 0, 0},
};
// The columns are given by their headings' ids, ended by -1. Their order must match kFormats and
// the four tab-separated parts from GetRowText.
const int kColumns[] = {IDC_UC_NUMBER_HEADING, IDC_UC_NAME_HEADING, IDC_UC_OLD_HEADING, IDC_UC_NEW_HEADING, -1};
const UINT kFormats[] = {DT_LEFT, DT_LEFT, DT_RIGHT, DT_RIGHT};

// One callback shared by the program, created at first use so that it can be set before this
// file's other statics are ready.
std::function<void()>& TransactionRecalculation() {
  static std::function<void()> recalculate;
  return recalculate;
}

CString GroupedAmount(const CNum2& amount) { return amount.GetText(1, 1, 1); }

// A last year's balance of 0 is kept empty.
CNum2 PreviousYearValue(const CNum2& amount) {
  // Null is tested first, so a null amount is never compared.
  return amount.IsNull() || amount.Compare(CNum(0)) == 0 ? CKonto::EmptyAmount() : amount;
}

}  // namespace

// Hands back the previous callback so that a caller can restore it; an empty function turns the
// recalculation off.
std::function<void()> SetTransactionRecalculation(std::function<void()> recalculate) {
  return std::exchange(TransactionRecalculation(), std::move(recalculate));
}

IMPLEMENT_DYNAMIC(CUpdateChangedKontoDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CUpdateChangedKontoDlg, CBaseDialog)
  ON_COMMAND(IDC_UC_CHECK, CloseOK)
  ON_COMMAND(IDC_UC_APPROVE_ALL, OnApproveAll)
  ON_COMMAND(IDC_UC_HELP, OnHelp)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CUpdateChangedKontoDlg::CUpdateChangedKontoDlg(IImportedAccounts& import, const std::vector<int32_t>& rowIndexes,
                                               const std::vector<uint32_t>& changeFlags, bool updatePreviousYear)
    : CBaseDialog(IDD_UPDATE_CHANGED, nullptr),
      import_(import),
      rowIndexes_(rowIndexes),
      changeFlags_(changeFlags),
      rowCount_(int32_t(std::min(rowIndexes.size(), changeFlags.size()))),
      updatePreviousYear_(updatePreviousYear),
      list_(std::make_unique<CUpdateChangedListBox>(*this)) {}

// The list object goes away with the dialog, so a window still attached to it is released first;
// otherwise its messages would reach a destroyed object.
CUpdateChangedKontoDlg::~CUpdateChangedKontoDlg() {
  if (list_ && list_->m_hWnd) list_->UnsubclassWindow();
}

BOOL CUpdateChangedKontoDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The list window exists only after the base class has run. Subclassing and columns come before
  // the rows, because Windows asks for the height of a variable-height item when it is added.
  list_->SubclassDlgItem(IDC_UC_LIST, this);
  list_->SetColumns(kColumns, kFormats);
  for (int row = 0; row < rowCount_; ++row) list_->SendMessage(LB_ADDSTRING, 0, LPARAM(""));
  SetResizeTable(kAnchors);
  return TRUE;
}

void CUpdateChangedKontoDlg::OnSize(UINT type, int cx, int cy) {
  CBaseDialog::OnSize(type, cx, cy);
  // Size messages can arrive before OnInitDialog has attached the list, hence the window test.
  if (list_ && list_->m_hWnd) list_->Invalidate(TRUE);
}

void CUpdateChangedKontoDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (id == IDC_UC_LIST && item && list_->m_hWnd) list_->DrawItem(*item);
}

void CUpdateChangedKontoDlg::OnMeasureItem(int id, MEASUREITEMSTRUCT* item) {
  if (id == IDC_UC_LIST && item) list_->MeasureItem(*item);
}

// The row is a position in the list, and rowIndexes_ turns it into the import's own index. An
// invalid row or a missing record gives an empty text and flags of 0. An account not yet in the
// chart has "Nytt Konto" in place of its old balance.
CString CUpdateChangedKontoDlg::GetRowText(int row, uint32_t* flags) {
  if (flags) *flags = 0;
  if (row < 0 || row >= rowCount_) return CString();
  const CImportedAccount* record = import_.GetRecord(rowIndexes_[size_t(row)]);
  if (!record) return CString();
  if (flags) *flags = changeFlags_[size_t(row)];
  CKontoHanterare& chart = GetKontoHanterare();
  const CString old =
      chart.AccountExists(record->number) ? GroupedAmount(chart.GetBookedBalanceRaw(record->number)) : "Nytt Konto";
  return Format("%d\t%s\t%s\t%s", record->number, record->name, old, GroupedAmount(record->bookedBalance));
}

void CUpdateChangedKontoDlg::OnApproveAll() {
  approveAll_ = true;
  CloseOK();
}

// An interrupted check ends with the cancel result after it put the chart back, so that the import does not
// report itself done.
void CUpdateChangedKontoDlg::CloseOK() {
  std::vector<CKonto> saved;
  // The copy is taken before any row is handled, so an interruption at the last row also undoes
  // the first.
  GetKontoHanterare().CopyAccountsTo(saved);
  // Comes before the loop, since AddImportedAccount copies base accounts and field codes from the
  // records.
  import_.ProposeBaseAccounts();
  bool interrupted = false;
  for (int row = 0; row < rowCount_ && !interrupted; ++row) {
    const CImportedAccount* record = import_.GetRecord(rowIndexes_[size_t(row)]);
    if (!record) continue;
    // approveAll_ may also be set midway, from the create dialog, so the progress window opens at
    // the first row that finds it set.
    if (approveAll_) {
      if (!progress_) OpenProgress();
      ShowProgress(Format("Importerar konto: %d %s", record->number, record->name));
    }
    // False here means that the create dialog was left without a result. Retry takes the same row
    // again, interrupt ends both loops, and the third answer skips only this account.
    while (!UpdateAccount(record)) {
      const int answer = PMessageBoxQuestion(
          "Är du säker på att du vill avbryta inläsningen av kontoplanen?",
          "&Ja - avbryt;Nej - f&örsök igen;Nej - f&ortsätt med nästa", kAnswerRetry, kAnswerInterrupt);
      if (answer == kAnswerRetry) continue;
      interrupted = answer == kAnswerInterrupt;
      break;
    }
  }
  // Accounts added by approving all never met the create dialog's demand for a base account, hence
  // the reminder. The progress window is closed first so that it doesn't compete with the message.
  if (!interrupted && approveAll_) {
    CloseProgress();
    PMessageBoxInfo("Tänk på att det kan finnas konton som saknar koppling till baskonto.\n\nNär importen är klar, gå "
                    "in under Arbeta med - Start - Kopplingstabell och välj Gå till nästa okopplade.",
                    "OK");
  }
  CloseProgress();
  OpenProgress();
  if (interrupted) {
    ShowProgress("Återställer kontoplanen.");
    // The chart is put back before FinishUpdate, so that its notifications and recalculation see
    // the restored accounts.
    GetKontoHanterare().CopyAccountsFrom(saved);
  } else {
    ShowProgress("Uppdaterar kontoplanen.");
  }
  FinishUpdate();
  CloseProgress();
  EndDialogChecked(interrupted ? IDCANCEL : IDOK);
}

// Reports each account by its imported number, then marks the reports once for the whole list. The
// recalculation comes last, when the chart has been told of every change.
void CUpdateChangedKontoDlg::FinishUpdate() {
  CKontoHanterare& chart = GetKontoHanterare();
  std::vector<int32_t> numbers;
  for (int row = 0; row < rowCount_; ++row) {
    const CImportedAccount* record = import_.GetRecord(rowIndexes_[size_t(row)]);
    if (!record) continue;
    chart.OnAccountChanged(record->number);
    numbers.push_back(record->number);
  }
  chart.MarkReportForAccounts(numbers);
  if (CBokfData* closing = GetBokfData()) closing->SetModified(true);
  if (TransactionRecalculation()) TransactionRecalculation()();
}

void CUpdateChangedKontoDlg::OpenProgress() {
  progress_ = std::make_unique<CAbortDlg>();
  progress_->Open(IDD_ABORT, this);
  // The run isn't stopped from the progress window, so its cancel button is hidden.
  progress_->HideCancel();
}

// May be called with no window open, which CloseOK relies on when no row opened one.
void CUpdateChangedKontoDlg::CloseProgress() {
  if (!progress_) return;
  progress_->Close();
  progress_.reset();
}

void CUpdateChangedKontoDlg::ShowProgress(const CString& text) {
  if (progress_ && progress_->m_hWnd) progress_->SetMessage(IDC_ABORT_MESSAGE, text);
}

// Returns false only for a null record or a create dialog that ended with neither OK nor approve
// all; CloseOK then asks the user how to go on.
bool CUpdateChangedKontoDlg::UpdateAccount(const CImportedAccount* record) {
  if (!record) return false;
  CKontoHanterare& chart = GetKontoHanterare();
  int32_t number = record->number;
  bool added = false;
  if (!chart.AccountExists(number)) {
    if (!approveAll_) {
      CCreateAccountPreset preset;
      preset.number = Format("%d", number);
      preset.name = record->name;
      // The create dialog answers an unchanged OK as Cancel, so the preset counts as a change and
      // can be accepted as it stands.
      preset.changed = true;
      preset.showApproveAll = true;
      CString created;
      const int32_t result = RunCreateAccountDialog(preset, &created, nullptr, this);
      // Approving all from the create dialog also covers the account it was opened for, which is
      // added just below. After a plain OK the number is read back, since the user may have
      // changed it.
      if (result == kResultApproveAll) approveAll_ = true;
      else if (result == IDOK) number = std::atoi(created);
      else return false;
    }
    if (approveAll_) {
      AddImportedAccount(*record);
      added = true;
    }
  }
  // Accounts already in the chart, or just made in the create dialog, take name and amounts but
  // keep their mapping.
  if (!added) {
    if (CKonto* account = chart.FindAccount(number)) TakeImportedValues(*account, *record, false);
  }
  chart.SortAccounts();
  return true;
}

void CUpdateChangedKontoDlg::AddImportedAccount(const CImportedAccount& record) {
  CKonto* account = GetKontoHanterare().FindOrAddAccount(record.number);
  TakeImportedValues(*account, record, true);
  account->baseAccount = record.baseAccount;
  account->fieldCode1 = record.fieldCode1;
  account->fieldCode2 = record.fieldCode2;
  account->appendixText.Empty();
  account->inStatements = true;
  // Without a credit base account the credit fields stay as FindOrAddAccount left them.
  if (record.creditBaseAccount != 0) {
    account->creditBaseAccount = record.creditBaseAccount;
    account->creditFieldCode1 = record.creditFieldCode1;
    account->creditFieldCode2 = record.creditFieldCode2;
  }
}

// An added account takes its name cut to the name's room; an existing one keeps last year's 0 empty.
void CUpdateChangedKontoDlg::TakeImportedValues(CKonto& account, const CImportedAccount& record, bool added) {
  // A new account with a name of 60 characters keeps the first 50.
  account.name = added ? record.name.Left(kLongestImportedName) : record.name;
  account.bookedBalance = record.bookedBalance;
  account.budget = record.budget;
  // Last year's balance is touched only when the caller asked for it at construction; otherwise
  // the chart's value stays.
  if (updatePreviousYear_)
    account.previousYearBalance = added ? record.previousYearBalance : PreviousYearValue(record.previousYearBalance);
}
