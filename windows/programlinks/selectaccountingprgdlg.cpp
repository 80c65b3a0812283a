#include "windows/programlinks/selectaccountingprgdlg.h"

#include "closing/document/file/bokfdata.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/programlinks/accountingprograms.h"

namespace {

constexpr DWORD kPrgTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kPrgItems[] = {
    {WC_BUTTON, "Välj ekonomiprogram att integrera mot", -1, 7, 7, 170, 72, WS_VISIBLE | BS_GROUPBOX},
    {WC_BUTTON, "Zelko Vendra", IDC_PRG_VENDRA, 16, 22, 150, 10, kPrgTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Zelko Pellor", IDC_PRG_PELLOR, 16, 36, 150, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Zelko Mivox", IDC_PRG_MIVOX, 16, 50, 150, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Valfritt ekonomiprogram via SIE-fil", IDC_PRG_NONE, 16, 64, 150, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "&OK", IDC_PRG_OK, 185, 7, 50, 14, kPrgTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 185, 25, 50, 14, kPrgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_PRG_HELP, 185, 43, 50, 14, kPrgTab | BS_PUSHBUTTON},
};
const DialogTemplate kPrgTemplate{int(IDD_SELECT_ACCOUNTING_PROGRAM),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  0,
                                  0,
                                  0,
                                  242,
                                  86,
                                  "Zelko Fjolmar - Välj ekonomiprogram",
                                  "MS Sans Serif",
                                  8,
                                  kPrgItems,
                                  nullptr};
const CDialogTemplateRegistration kPrgRegistration("Fjolmar2012", kPrgTemplate);

constexpr int kPrgPairs[][2] = {{IDC_PRG_VENDRA, kProgramVendra},
                                {IDC_PRG_PELLOR, kProgramPellor},
                                {IDC_PRG_MIVOX, kProgramMivox},
                                {IDC_PRG_NONE, kProgramNone},
                                {-1, -1}};

}  // namespace

IMPLEMENT_DYNAMIC(CSelectAccountingPrgDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CSelectAccountingPrgDlg, CBaseDialog)
  ON_COMMAND(IDC_PRG_OK, CloseOK)
END_MESSAGE_MAP()

CSelectAccountingPrgDlg::CSelectAccountingPrgDlg(CWnd* parent) : CBaseDialog(IDD_SELECT_ACCOUNTING_PROGRAM, parent) {}

BOOL CSelectAccountingPrgDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const CBokfData* closing = GetBokfData();
  int kind = closing ? int(closing->accountingProgram) : kProgramNone;
  if (requireProgram_ && kind == kProgramNone) kind = kProgramVendra;
  kind_ = CInt(kind);
  ConnectRadioGroup(&kind_, kPrgPairs);
  EnableControl(IDC_PRG_VENDRA, IsVendraInstalled());
  EnableControl(IDC_PRG_PELLOR, IsPellorInstalled());
  EnableControl(IDC_PRG_MIVOX, IsMivoxInstalled());
  if (requireProgram_) ShowControl(IDC_PRG_NONE, false);
  return TRUE;
}

void CSelectAccountingPrgDlg::CloseOK() {
  UpdateData(TRUE);
  if (CBokfData* closing = GetBokfData()) closing->accountingProgram = CInt(int(kind_));
  EndDialogChecked(IDOK);
}
