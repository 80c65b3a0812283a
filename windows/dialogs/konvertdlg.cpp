#include "windows/dialogs/konvertdlg.h"

#include "framework/dialogs/pmessagebox.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/dialogs/printlaunch.h"

namespace {

constexpr DWORD kKonvertdlgDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr char kTitle[] = "Konverteringsinformation";

const DialogItemTemplate kReportItems[] = {
    {WC_LISTBOX, "", IDC_KONVERT_LIST, 7, 7, 306, 150, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
    {WC_BUTTON, "&Stäng", IDC_KONVERT_CLOSE, 7, 164, 60, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "S&kriv ut ...", IDC_KONVERT_PRINT, 73, 164, 60, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_KONVERT_HELP, 253, 164, 60, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kReportTemplate{int(IDD_KONVERT), kKonvertdlgDialogStyle, 0, 0, 0, 320, 185, kTitle,
                                     "MS Sans Serif", 8, kReportItems, nullptr};
const CDialogTemplateRegistration kReportRegistration("Fjolmar2012", kReportTemplate);

const DialogItemTemplate kExportItems[] = {
    {WC_STATIC, "Meddelanden från Zelko Pellor vid export av bokföringsorder:", -1, 7, 7, 306, 8,
     WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_KONVERT_LIST, 7, 18, 306, 139, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
    {WC_BUTTON, "&Fortsätt med exporten", IDC_KONVERT_CLOSE, 7, 164, 90, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 253, 164, 60, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kExportTemplate{int(IDD_EXPORT_MESSAGES), kKonvertdlgDialogStyle, 0, 0, 0, 320, 185,
                                     "Export av bokföringsorder", "MS Sans Serif", 8, kExportItems, nullptr};
const CDialogTemplateRegistration kExportRegistration("Fjolmar2012", kExportTemplate);

constexpr char kNotPrinted[] = "Utskrift har inte gjorts. Tryck 'Avbryt' för att återgå till konverteringslistan.";
constexpr int kBackToList = 2;

}  // namespace

IMPLEMENT_DYNAMIC(CKonvertDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CKonvertDlg, CPDialog2)
  ON_COMMAND(IDC_KONVERT_CLOSE, CloseOK)
  ON_COMMAND(IDC_KONVERT_PRINT, OnPrint)
  ON_COMMAND(IDC_KONVERT_HELP, OnHelp)
END_MESSAGE_MAP()

CKonvertDlg::CKonvertDlg(UINT templateId) : CPDialog2(templateId, nullptr) {}

CKonvertDlg::~CKonvertDlg() = default;

BOOL CKonvertDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  const HWND list = ::GetDlgItem(m_hWnd, IDC_KONVERT_LIST);
  if (lines)
    for (const CString& line : *lines)
      if (!line.IsEmpty()) ::SendMessage(list, LB_ADDSTRING, 0, LPARAM(static_cast<const char*>(line)));
  return TRUE;
}

void CKonvertDlg::CloseOK() {
  const bool asks = GetTemplateId() != int(IDD_EXPORT_MESSAGES) && !printed;
  if (asks && PMessageBoxWarning(kNotPrinted, "Fortsätt...;Avbryt", 1) == kBackToList) return;
  CPDialog2::CloseOK();
}

void CKonvertDlg::OnPrint() {
  PrintOrPreview(this, true, kLastPrintPage, true, nullptr);
  printed = true;
}

int CKonvertDlg::OnNewPageEx(uint32_t /*option*/, int /*pageIndex*/) {
  PrintLine12(kTitle, 0);
  return 1;
}

int CKonvertDlg::Print(uint32_t /*option*/) {
  SetTextStyle(0);
  if (lines)
    for (const CString& line : *lines)
      if (!line.IsEmpty()) PrintLine10(line, 0);
  return 1;
}

void RunConversionReport(const std::vector<CString>& lines) {
  CKonvertDlg dialog(IDD_KONVERT);
  dialog.lines = &lines;
  dialog.DoModal();
}
