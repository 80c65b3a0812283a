/*
 * Shows the yearly rates in a grid, takes edits and writes them to the rate file. The constructor
 * loads the file into rates, Fill copies that table into rateData, and the grid edits rateData
 * alone. OK commits the open cell and, if something changed, saves, reloads the shared constants
 * and updates the open closing's headers. The update button has the installed download replace the
 * file and then fills the rows again.
 */
#include "windows/settings/procdlg.h"

#include "closing/document/file/bokfdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/wholefile.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/base/hook.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kProcdlgDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
constexpr DWORD kProcdlgTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kProcdlgItems[] = {
    {"GXWND", "PROCENT", IDC_PROCENT_GRID, 7, 7, 446, 214, kProcdlgTab | WS_BORDER},
    {WC_BUTTON, "&Uppdatera från internet", IDC_PROCENT_UPDATE, 7, 227, 90, 14, kProcdlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&OK", IDC_PROCENT_OK, 291, 227, 50, 14, kProcdlgTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 347, 227, 50, 14, kProcdlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_PROCENT_HELP, 403, 227, 50, 14, kProcdlgTab | BS_PUSHBUTTON},
};
const DialogTemplate kProcdlgTemplate{int(IDD_PROCENT), kProcdlgDialogStyle, 0, 0, 0, 460, 248, "Procentsatser/belopp",
                               "MS Sans Serif", 8, kProcdlgItems, nullptr};
const CDialogTemplateRegistration kProcdlgRegistration("Fjolmar2012", kProcdlgTemplate);

// WM_SIZE with a minimised window.
constexpr UINT kSizeMinimized = 1;

const AnchorEntry kAnchors[] = {
    {IDC_PROCENT_GRID, 1, 1},  {IDC_PROCENT_OK, -1, -1},    {IDCANCEL, -1, -1},
    {IDC_PROCENT_HELP, -1, -1}, {IDC_PROCENT_UPDATE, 0, -1}, {-1, 0, 0},
};

using InstalledDownload = CHook<CRatesDownload*, struct InstalledDownloadTag>;

}  // namespace

CRatesDownload* SetRatesDownload(CRatesDownload* download) { return InstalledDownload::Set(download); }

IMPLEMENT_DYNAMIC(CProcDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CProcDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_PROCENT_OK, CloseOK)
  ON_COMMAND(IDC_PROCENT_UPDATE, OnUpdateFromInternet)
  ON_COMMAND(IDC_PROCENT_HELP, OnHelp)
END_MESSAGE_MAP()

CProcDlg::CProcDlg() : CFjolmarBaseDialog(IDD_PROCENT, nullptr) { rates.Load(); }

CProcDlg::~CProcDlg() {
  // Members are destroyed in reverse order, rateData before rateGrid, so the grid must let go of
  // its data here.
  rateGrid.DetachData();
}

BOOL CProcDlg::OnInitDialog() {
  // A WM_SIZE can arrive while the base class sets up the window; OnSize leaves the columns alone
  // until the grid has its data.
  layoutDone = false;
  CFjolmarBaseDialog::OnInitDialog();
  // The rows must exist before the grid is attached: an unfilled table reports no rows.
  rateData.Fill(rates);
  rateGrid.AttachData(this, IDC_PROCENT_GRID, &rateData, nullptr);
  SetResizeTable(kAnchors);
  layoutDone = true;
  return TRUE;
}

void CProcDlg::OnSize(UINT type, int cx, int cy) {
  CFjolmarBaseDialog::OnSize(type, cx, cy);
  if (type != kSizeMinimized && layoutDone && rateGrid.m_hWnd) rateGrid.LayoutColumns();
}

bool CProcDlg::SaveRateFile() {
  const CString path = GetProcentSatsPath(kRateFileName, true);
  // An empty path skips the write and ends in the same warning. The changed flag is cleared only
  // after a successful write, so a failed save can be tried again.
  if (path.IsEmpty() || !WriteFileBytes(path, CString(rateData.FormatRateFile()))) {
    PMessageBoxWarning("Kan inte spara", "OK");
    return false;
  }
  rateData.ClearChanged();
  return true;
}

void CProcDlg::CloseOK() {
  // Must come before IsChanged: text still in the open cell sets the changed flag only when it is
  // stored.
  rateGrid.CommitCurrentCell();
  if (rateData.IsChanged()) {
    // A failed save keeps the dialog open with the edits in place.
    if (!SaveRateFile()) return;
    // Reloaded from the file just written, and before the headers are updated, so that they can
    // use the new rates.
    GetConstantHandler().Load();
    if (CBokfData* closing = GetBokfData()) closing->UpdateAllHeaders();
  }
  EndDialog(IDOK);
}

void CProcDlg::OnUpdateFromInternet() {
  CRatesDownload* download = InstalledDownload::Get();
  if (!download || !download->DownloadRates()) {
    PMessageBoxWarning("Importen misslyckades.", "OK");
    return;
  }
  rates.Load();
  SetModified();
  // Builds all rows anew from the loaded file, so earlier edits are dropped; the columns are laid
  // out again because the range of years may differ.
  rateData.Fill(rates);
  rateGrid.LayoutColumns();
  rateGrid.Redraw();
  PMessageBoxInfo("Importen klar", "OK");
}

void ShowRateTableDialog(CWnd*) {
  CProcDlg dialog;
  dialog.DoModal();
}
