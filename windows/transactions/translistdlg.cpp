/*
 * Shows the closing's transactions as tab-separated lines in an owner-drawn list and keeps the
 * selected line in step with the host view's current item. Fill rebuilds the lines from the shared
 * transaction store in sorted order, and the line index is used as both the sorted position and
 * the host's item number. Selecting a line updates the host at once. Opening one only posts a
 * toggle command to the parent window, which does the switching.
 */
#include "windows/transactions/translistdlg.h"

#include "closing/transactions/transhanterare.h"
#include "framework/lists/listcolumn.h"
#include "framework/shell/dialogview.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "windows/transactions/transdlg.h"

namespace {

// LBS_HASSTRINGS makes the owner-drawn box keep the line texts, and LBS_NOTIFY makes it send the
// selection and double-click codes OnCommand relies on.
constexpr DWORD kTransListStyle =
    WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;

const DialogItemTemplate kTransListItems[] = {
    {WC_STATIC, "Fjolmarstransaktioner", IDC_TITLETEXT, 0, 0, 100, 8, 0},
    {WC_LISTBOX, "", IDC_TRANS_LIST, 5, 5, 460, 226, kTransListStyle},
};
const DialogTemplate kTransListTemplate{int(IDD_TRANS_LIST), WS_CHILD | WS_VISIBLE, 0, 0, 0, 470, 236, "",
                                        "MS Sans Serif", 8, kTransListItems};
const CDialogTemplateRegistration kTransListRegistration("Fjolmar2012", kTransListTemplate);

const AnchorEntry kTransListAnchors[] = {{IDC_TRANS_LIST, 1, 1}, {-1, 0, 0}};

// The order must match the tab-separated fields TransListLine writes.
const ColumnDef kTransListColumns[] = {
    {0, 15, 1, 1, 0, "Vernr"},  {0, 15, 1, 1, 0, "Datum"},  {0, 25, 1, 1, 0, "Text"},
    {0, 15, 1, 1, 0, "Handl"},  {0, 15, 1, 1, 0, "Sparad"}, {0, 15, 1, 1, 0, "Till bokf"},
    {kColumnDefEnd},
};
constexpr WORD kTransListHeaderStyle = 0x600;

}  // namespace

// Five tabs separate six fields. The last one holds "Intern" for kTransNotBooked, otherwise the
// export date.
CString TransListLine(const CTrans& transaction) {
  CString line = GetTransHanterare().FormatNumber(transaction) + "\t";
  line += Format("%mD\t", transaction.Datum) + Format("%s\t", transaction.Text) +
          Format("%s\t", transaction.Signatur) + Format("%mD", transaction.SparadDat);
  if (transaction.Status == kTransNotBooked) return Format("%s\tIntern", line);
  return Format("%s\t", line) + Format("%mD", transaction.ExportDat);
}

IMPLEMENT_DYNAMIC(CTransListDlg, CBaseDialog2)

CTransListDlg::CTransListDlg(ITransPageHost* host, CWnd* parent)
    : CBaseDialog2(IDD_TRANS_LIST, parent), host_(host), list_(std::make_unique<CPList>()) {}

CTransListDlg::~CTransListDlg() = default;

BOOL CTransListDlg::OnInitDialog() {
  // Measured before the base class initialises the dialog, since the anchors take this size as
  // their starting point.
  CRect before;
  GetClientRect(&before);
  CBaseDialog2::OnInitDialog();
  list_->Attach(this, IDC_TRANS_LIST, kTransListHeaderStyle);
  list_->CreateHeader(kTransListColumns);
  SetResizeTable(kTransListAnchors, before.Width(), before.Height());
  Fill();
  return TRUE;
}

void CTransListDlg::Fill() {
  // A broadcast or Reload can come before OnInitDialog has attached the list.
  if (!list_->m_hWnd) return;
  list_->ResetContent();
  CTransHanterare& store = GetTransHanterare();
  // Sorted first, because the loop reads the transactions by sorted position.
  store.SortIndex();
  for (int position = 0; position < store.GetTransCount(); ++position)
    if (const CTrans* transaction = store.GetSorted(position))
      list_->AddStringWithNumber(TransListLine(*transaction), transaction->Id);
  // After a refill the host's item may lie beyond the last line; then nothing is selected here.
  if (host_ && host_->GetCurrentItem() >= 0 && host_->GetCurrentItem() < list_->GetCount())
    list_->SetSelectedIndex(host_->GetCurrentItem());
}

void CTransListDlg::Reload() {
  Fill();
  if (host_) host_->SetTransState(kTransBrowsing);
}

bool CTransListDlg::SelectLine(int index) {
  if (list_->m_hWnd && index >= 0 && index < list_->GetCount()) list_->SetSelectedIndex(index);
  return true;
}

// An unknown Id changes nothing. Without a host the line is only selected, not opened.
void CTransListDlg::GoToId(int32_t id) {
  CTransHanterare& store = GetTransHanterare();
  if (!store.FindById(id)) return;
  const int position = store.FindSortedPos(id);
  SelectLine(position);
  if (!host_) return;
  host_->SetCurrentItem(position);
  host_->SetTransState(kTransBrowsing);
  OpenSelected();
}

void CTransListDlg::OpenSelected() {
  // Posted rather than sent, so the current handler finishes before the view reacts.
  if (CWnd* view = GetParent()) view->PostMessage(WM_COMMAND, ID_TRANS_TOGGLE_LIST, 0);
}

BOOL CTransListDlg::PreTranslateMessage(MSG* msg) {
  // Caught before the dialog's own key handling, which would treat Enter as the default button.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == list_->m_hWnd) {
    OpenSelected();
    return TRUE;
  }
  return CBaseDialog2::PreTranslateMessage(msg);
}

// Moving through the list changes nothing of the closing.
LRESULT CTransListDlg::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(DWORD(wParam)) == IDC_TRANS_LIST) return 1;
  return CBaseDialog2::OnCtrlQueryChange(wParam, lParam);
}

BOOL CTransListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(DWORD(wParam)) == UINT(IDC_TRANS_LIST)) {
    const UINT code = HIWORD(DWORD(wParam));
    if (code == LBN_SELCHANGE && host_) {
      host_->SetCurrentItem(list_->GetSelectedIndex());
      host_->SetTransState(kTransBrowsing);
      return TRUE;
    }
    if (code == LBN_DBLCLK) {
      OpenSelected();
      return TRUE;
    }
  }
  return CBaseDialog2::OnCommand(wParam, lParam);
}

LRESULT CTransListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PWM_VIEW_BROADCAST) {
    // Refills without setting the browsing state, unlike Reload.
    Fill();
    return 0;
  }
  return CBaseDialog2::WindowProc(message, wParam, lParam);
}
