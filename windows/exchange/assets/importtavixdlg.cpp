#include "windows/exchange/assets/importtavixdlg.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/assetimport/importtavix.h"
#include "framework/dialogs/pdialogapp.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kSelectionTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kSelectionListStyle = kSelectionTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
const DialogItemTemplate kSelectionItems[] = {
    {WC_STATIC, "Markera de &bilagor som ska skapas", -1, 7, 7, 250, 8, WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_IMPORT_TAVIX_LIST, 7, 18, 300, 130, kSelectionListStyle},
    {WC_BUTTON, "&OK", IDC_IMPORT_TAVIX_OK, 314, 18, 50, 14, kSelectionTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 314, 36, 50, 14, kSelectionTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_IMPORT_TAVIX_HELP, 314, 54, 50, 14, kSelectionTab | BS_PUSHBUTTON},
};
const DialogTemplate kSelectionTemplate{int(IDD_IMPORT_TAVIX), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                               371, 155, "Import från Zelko Tessmo", "MS Sans Serif", 8, kSelectionItems, nullptr};
const CDialogTemplateRegistration kSelectionRegistration("Fjolmar2012", kSelectionTemplate);

constexpr int kGroupItemData = 0, kSummaryItemData = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CImportTavixDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CImportTavixDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_IMPORT_TAVIX_OK, CloseOK)
  ON_COMMAND(IDC_IMPORT_TAVIX_HELP, OnHelpButton)
  ON_LBN_DBLCLK(IDC_IMPORT_TAVIX_LIST, CloseOK)
END_MESSAGE_MAP()

CImportTavixDlg::CImportTavixDlg(CImportTavix* importer, CWnd* parent)
    : CFjolmarBaseDialog(IDD_IMPORT_TAVIX, parent), importer_(importer) {}

BOOL CImportTavixDlg::OnInitDialog() {
  CFjolmarBaseDialog::OnInitDialog();
  if (!importer_ || !list_.Attach(this, IDC_IMPORT_TAVIX_LIST)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CKontoHanterare& accounts = GetKontoHanterare();
  for (const auto& group : importer_->GetGroups()) {
    const int item = list_.AddItem(group->GetDescription(), kGroupItemData);
    list_.SetChecked(item, group->selected && accounts.AccountExists(group->GetAccount()));
  }
  for (int kind = 0; kind < kImportTaxKindCount; ++kind) {
    const CImportTaxValues& summary = importer_->GetTaxSummary(ImportTaxKind(kind));
    if (!summary.IsPresent()) continue;
    summaryItems_[kind] = list_.AddItem(summary.GetTitle(), kSummaryItemData);
    const bool partialTicked = (kind == kTaxTotal) && ((summaryItems_[kTaxMachinery] >= 0 &&
                                                        list_.IsChecked(summaryItems_[kTaxMachinery])) ||
                                                       (summaryItems_[kTaxPatents] >= 0 &&
                                                        list_.IsChecked(summaryItems_[kTaxPatents])));
    list_.SetChecked(summaryItems_[kind], summary.selected && !partialTicked);
  }
  if (list_.GetItemCount() > 0) list_.SetCurSel(0);
  return TRUE;
}

BOOL CImportTavixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_IMPORT_TAVIX_LIST && HIWORD(wParam) == kCheckListChanged) {
    OnItemTicked(list_.GetCurSel());
    return TRUE;
  }
  return CFjolmarBaseDialog::OnCommand(wParam, lParam);
}

void CImportTavixDlg::OnItemTicked(int item) {
  if (item < 0 || !list_.IsChecked(item)) return;
  const int total = summaryItems_[kTaxTotal];
  if ((item == summaryItems_[kTaxMachinery] || item == summaryItems_[kTaxPatents]) && total >= 0)
    list_.SetChecked(total, false);
  if (item == total)
    for (int partial : {summaryItems_[kTaxMachinery], summaryItems_[kTaxPatents]})
      if (partial >= 0) list_.SetChecked(partial, false);
}

void CImportTavixDlg::CloseOK() {
  int item = 0;
  for (const auto& group : importer_->GetGroups()) group->selected = list_.IsChecked(item++);
  for (int kind = 0; kind < kImportTaxKindCount; ++kind)
    if (summaryItems_[kind] >= 0)
      importer_->GetTaxSummary(ImportTaxKind(kind)).selected = list_.IsChecked(summaryItems_[kind]);
  EndDialog(IDOK);
}

void CImportTavixDlg::OnHelpButton() {
  CallAppHelp(kHelpForceFile, 0);
  CallAppHelp(kHelpContext, m_nIDHelp);
}
