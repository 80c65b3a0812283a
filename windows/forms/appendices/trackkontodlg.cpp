#include "windows/forms/appendices/trackkontodlg.h"

#include <algorithm>

#include "closing/accounts/chart/dependentblocks.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/transactions/transhanterare.h"
#include "framework/controls/pcombo.h"
#include "framework/lists/listcolumn.h"
#include "framework/lists/plist.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"
#include "windows/forms/appendices/appendixseams.h"


namespace {

constexpr DWORD kTrackkontodlgStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr DWORD kTrackkontodlgTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kTrackkontodlgLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kTrackkontodlgList = kTrackkontodlgTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;

const DialogItemTemplate kTrackkontodlgItems[] = {
    {WC_STATIC, "&Konto", -1, 7, 8, 30, 9, kTrackkontodlgLabel},
    {WC_COMBOBOX, "", IDC_TRACK_ACCOUNT, 40, 6, 163, 120, kTrackkontodlgTab | CBS_DROPDOWN | WS_VSCROLL | CBS_AUTOHSCROLL},
    {WC_STATIC, "UB kr:", -1, 7, 24, 30, 9, kTrackkontodlgLabel},
    {WC_EDIT, "", IDC_TRACK_CLOSING, 40, 22, 60, 12, WS_VISIBLE | WS_BORDER | ES_RIGHT | ES_READONLY},
    {WC_STATIC, "IB kr:", -1, 110, 24, 30, 9, kTrackkontodlgLabel},
    {WC_EDIT, "", IDC_TRACK_OPENING, 143, 22, 60, 12, WS_VISIBLE | WS_BORDER | ES_RIGHT | ES_READONLY},
    {WC_STATIC, "&Transaktioner", -1, 7, 40, 80, 9, kTrackkontodlgLabel},
    {WC_STATIC, "Nr\tText\tDebet\tKredit", IDC_TRACK_TRANSACTION_HEADER, 7, 50, 196, 11, SS_LEFT},
    {WC_LISTBOX, "", IDC_TRACK_TRANSACTIONS, 7, 50, 196, 62, kTrackkontodlgList},
    {WC_STATIC, "&Bilagor", -1, 7, 117, 80, 9, kTrackkontodlgLabel},
    {WC_STATIC, "Nr\tNamn\tStatus", IDC_TRACK_APPENDIX_HEADER, 7, 127, 196, 11, SS_LEFT},
    {WC_LISTBOX, "", IDC_TRACK_APPENDICES, 7, 127, 196, 50, kTrackkontodlgList},
    {WC_BUTTON, "&Gå till", IDC_TRACK_GOTO, 7, 183, 50, 14, kTrackkontodlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Stäng", IDC_TRACK_CLOSE, 80, 183, 50, 14, kTrackkontodlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 153, 183, 50, 14, kTrackkontodlgTab | BS_PUSHBUTTON},
};
const DialogTemplate kTrackkontodlgTemplate{int(IDD_ACCOUNT_TRACKER), kTrackkontodlgStyle, 0, 0, 0, 210, 204, "Visa konto", "MS Sans Serif", 8,
                               kTrackkontodlgItems, nullptr};
const CDialogTemplateRegistration kTrackkontodlgRegistration("Fjolmar2012", kTrackkontodlgTemplate);

const ColumnDef kTransactionColumns[] = {{0, 15}, {0, 41}, {2, 22}, {2, 22}, {kColumnDefEnd}};
// The status ("Klar", "Ändrad") has a column of its own: a third piece of a line would show nowhere else.
const ColumnDef kAppendixColumns[] = {{0, 15}, {0, 65}, {0, 20}, {kColumnDefEnd}};
constexpr int kHeaderNotification = 1;

CTrackKontoDlg*& Tracker() {
  static CTrackKontoDlg* tracker = nullptr;
  return tracker;
}

int32_t& Remembered() {
  static int32_t account = 0;
  return account;
}

CString Grouped(const CNum2& amount) { return amount.GetText(kStyleGrouped, GetDecimalSeparator(), GetThousandSeparator()); }

// The main account of a sub-account of five or six digits is its first four.
int32_t MainAccountOf(int32_t account) {
  while (account >= 10000) account /= 10;
  return account;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTrackKontoDlg, CPDialog2)

CTrackKontoDlg::CTrackKontoDlg() : CPDialog2(IDD_ACCOUNT_TRACKER, nullptr) {}

CTrackKontoDlg::~CTrackKontoDlg() {
  if (Tracker() == this) Tracker() = nullptr;
}

BOOL CTrackKontoDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  // The window stands in the main window's top right corner, over the pages it follows, not at the screen's edge
  // where a main window smaller than the screen would leave it outside; without a main window, at the screen's.
  CRect window;
  GetWindowRect(&window);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && main->IsWindowVisible()) {
    main->GetClientRect(&area);
    main->ClientToScreen(&area);
  }
  const int left = std::max(0, int(area.right) - window.Width());
  MoveWindow(left, std::max(0, int(area.top)), window.Width(), window.Height(), FALSE);
  account_ = std::make_unique<CPCombo>();
  account_->AttachAutoComplete(this, IDC_TRACK_ACCOUNT);
  transactions_ = std::make_unique<CPList>();
  transactions_->Attach(this, IDC_TRACK_TRANSACTIONS, 0);
  transactions_->CreateHeaderInPlaceOf(IDC_TRACK_TRANSACTION_HEADER, kTransactionColumns, false);
  appendices_ = std::make_unique<CPList>();
  appendices_->Attach(this, IDC_TRACK_APPENDICES, 0);
  appendices_->CreateHeaderInPlaceOf(IDC_TRACK_APPENDIX_HEADER, kAppendixColumns, false);
  FillAccountChoice();
  UpdateGoTo();
  return TRUE;
}

void CTrackKontoDlg::FillAccountChoice() { GetKontoHanterare().FillAccountCombo(GetDlgItem(IDC_TRACK_ACCOUNT), true); }

int32_t CTrackKontoDlg::SelectAccount(int32_t account) {
  const int32_t before = current_;
  if (account == 0) {
    Clear();
    return before;
  }
  const int32_t main = MainAccountOf(account);
  if (main < 1000 || main > 9999) return before;
  const CKonto* known = GetKontoHanterare().FindAccount(account);
  const CString text = Format("%d %s", account, known ? known->name : CString());
  const int row = int(SendDlgItemMessage(IDC_TRACK_ACCOUNT, CB_FINDSTRING, WPARAM(-1), LPARAM(text.c_str())));
  if (row < 0) {
    Clear();
  } else {
    SendDlgItemMessage(IDC_TRACK_ACCOUNT, CB_SETCURSEL, WPARAM(row));
    current_ = account;
  }
  Refresh();
  return before;
}

void CTrackKontoDlg::Clear() {
  current_ = 0;
  SendDlgItemMessage(IDC_TRACK_ACCOUNT, CB_SETCURSEL, WPARAM(-1));
  SetDlgItemText(IDC_TRACK_ACCOUNT, "");
  SetDlgItemText(IDC_TRACK_CLOSING, "");
  SetDlgItemText(IDC_TRACK_OPENING, "");
}

void CTrackKontoDlg::Refresh() {
  CKontoHanterare& chart = GetKontoHanterare();
  if (!chart.FindAccount(current_)) {
    Clear();
    transactions_->ResetContent();
    appendices_->ResetContent();
    UpdateGoTo();
    return;
  }
  SetDlgItemText(IDC_TRACK_CLOSING, Grouped(chart.GetBalance(current_)));
  SetDlgItemText(IDC_TRACK_OPENING, Grouped(chart.GetPreviousYearBalance(current_)));
  RefillLists();
}

void CTrackKontoDlg::RefillLists() {
  FillAppendixList();
  FillTransactionList();
  UpdateGoTo();
}

// The blocks that show the account, as the chart lists them for this window: number, title and status.
void CTrackKontoDlg::FillAppendixList() {
  GetKontoHanterare().FillDependentBlockList(this, appendices_.get(), current_, true, true);
}

// One line per closing transaction with rows on the account, in the store's display order: voucher number, text,
// debit and credit sums.
void CTrackKontoDlg::FillTransactionList() {
  transactions_->ResetContent();
  const CBokfData* closing = GetBokfData();
  const CTransHanterare& store = GetTransHanterare();
  for (int position = 0; position < store.GetTransCount(); ++position) {
    const CTrans* transaction = store.GetSorted(position);
    CNum2 debit, credit;
    debit.SetNull();
    credit.SetNull();
    if (!transaction || !transaction->AddAccountTotals(current_, debit, credit)) continue;
    const bool internal = transaction->Status == kTransNotBooked;
    const bool ownSeries = closing && int(closing->separateClosingSeries) != 0 && internal;
    const int32_t number = ownSeries ? transaction->VerNrBokEj : transaction->VerNrBokas;
    const CString voucher = closing ? closing->FormatVoucherNumber(number, internal) : Format("%d", number);
    transactions_->AddStringWithNumber(Format("%s\t%s\t%E\t%E", voucher, transaction->Text, debit, credit),
                                       transaction->Id);
  }
}

void CTrackKontoDlg::UpdateGoTo() {
  CPList* list = lastList_ == IDC_TRACK_APPENDICES ? appendices_.get()
                 : lastList_ == IDC_TRACK_TRANSACTIONS ? transactions_.get() : nullptr;
  EnableControl(IDC_TRACK_GOTO, list && list->GetSelectedIndex() >= 0);
}

void CTrackKontoDlg::OnListCommitted(int listId) {
  lastList_ = listId;
  UpdateGoTo();
}

LRESULT CTrackKontoDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CPDialog2::OnCtrlCommitted(wParam, lParam);
  const int id = int(wParam);
  if (id == IDC_TRACK_ACCOUNT) {
    current_ = int32_t(std::atoi(account_->GetText().c_str()));
    Refresh();
  }
  if (id == IDC_TRACK_APPENDICES || id == IDC_TRACK_TRANSACTIONS) lastList_ = id;
  UpdateGoTo();
  return result;
}

void CTrackKontoDlg::GoToSelected() {
  if (lastList_ == IDC_TRACK_APPENDICES) {
    CString key;
    int32_t type = 0, uid = 0;
    CBokfData* closing = GetBokfData();
    if (appendices_->GetSelectedDataText(key) < 0 || !ParseDependentBlockKey(key, type, uid) || !closing) return;
    if (const int index = GetFormIndexByUid(type, uid); index >= 0) closing->OpenForm(type, index);
    return;
  }
  if (lastList_ == IDC_TRACK_TRANSACTIONS) {
    int id = 0;
    if (transactions_->GetSelectedNumber(&id) >= 0) OpenClosingTransaction(id);
  }
}

BOOL CTrackKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_TRACK_TRANSACTION_HEADER && code == kHeaderNotification) return TRUE;
  if (id == IDC_TRACK_GOTO && code == BN_CLICKED) return GoToSelected(), TRUE;
  if (id == IDC_TRACK_CLOSE && code == BN_CLICKED) return DestroyWindow(), TRUE;
  if ((id == IDC_TRACK_APPENDICES || id == IDC_TRACK_TRANSACTIONS) && code == LBN_SELCHANGE) {
    OnListCommitted(id);
    return TRUE;
  }
  if ((id == IDC_TRACK_APPENDICES || id == IDC_TRACK_TRANSACTIONS) && code == LBN_DBLCLK) {
    lastList_ = id;
    GoToSelected();
    return TRUE;
  }
  return CPDialog2::OnCommand(wParam, lParam);
}

void CTrackKontoDlg::PostNcDestroy() {
  if (Tracker() == this) Tracker() = nullptr;
  delete this;
}

CTrackKontoDlg* GetAccountTracker() { return Tracker(); }

int32_t GetRememberedTrackerAccount() { return Remembered(); }

CTrackKontoDlg* OpenAccountTracker(bool bringToFront) {
  if (CTrackKontoDlg* tracker = Tracker()) {
    if (bringToFront) tracker->SetFocus();
    return tracker;
  }
  auto made = std::make_unique<CTrackKontoDlg>();
  if (!made->Create(IDD_ACCOUNT_TRACKER, nullptr)) return nullptr;
  Tracker() = made.release();  // the window deletes itself when it is destroyed
  if (Remembered() != 0) Tracker()->SelectAccount(Remembered());
  return Tracker();
}

bool ShowAccountInTracker(int32_t account, bool open) {
  if (!Tracker() && !open) {
    Remembered() = account;
    return false;
  }
  CTrackKontoDlg* tracker = Tracker() ? Tracker() : OpenAccountTracker(false);
  if (!tracker) return false;
  tracker->SelectAccount(account);
  return true;
}

void UpdateAccountTracker(int32_t account, int32_t otherAccount) {
  CTrackKontoDlg* tracker = Tracker();
  if (!tracker || tracker->GetCurrentAccount() == 0) return;
  const int32_t shown = tracker->GetCurrentAccount();
  if ((account == 0 && otherAccount == 0) || account == shown || otherAccount == shown) tracker->RefillLists();
}

void CloseAccountTracker() {
  if (CTrackKontoDlg* tracker = Tracker(); tracker && tracker->m_hWnd) tracker->DestroyWindow();
}
