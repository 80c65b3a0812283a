// The commands whose work later parts of the program build: each has its menu entry, its key and its rule in
// the command table already, and its handler here, so that the parts that do the work fill it in one place.
// Until then they do nothing. Opening, deleting, backing up and restoring closings have their work in the
// opening room.

#include "closing/statements/templateexchange.h"
#include "framework/shell/dialogview.h"
#include "windows/checks/atgardsdlg.h"
#include "windows/dialogs/brrrvaldlg.h"
#include "windows/exchange/audit/auditexport.h"
#include "windows/exchange/commands/actionfiles.h"
#include "windows/exchange/commands/arrtf.h"
#include "windows/exchange/commands/downloads.h"
#include "windows/exchange/commands/receiveclosing.h"
#include "windows/exchange/commands/sendclosing.h"
#include "windows/exchange/commands/sieexport.h"
#include "windows/exchange/commands/voucherprogramexport.h"
#include "windows/exchange/export/exportrun.h"
#include "windows/forms/appendices/bilagedlg.h"
#include "windows/forms/appendices/bilagepicker.h"
#include "windows/mainframe/mainframe.h"
#include "windows/mainframe/reporttemplateexport.h"
#include "windows/opening/closingcommands.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/printcentre/printcentraldlg.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/programlinks/programbalances.h"
#include "windows/report/filing/annualreportfiling.h"
#include "windows/sie/siebalancescommand.h"
#include "windows/startguide/newclosing.h"
#include "windows/transactions/rrfunkdlg.h"

namespace {

// The actions of the main closing appendix the appendix list's current row belongs to.
void RunAccountActionsCommand(CWnd* frame) {
  CFjolMarBilDlg* appendices = GetActiveAppendixDialog();
  RunAppendixActions(frame, appendices ? appendices->GetNodeAt(-1) : nullptr);
}

// The export to the other programs: the information page stays open, the closing is saved first and transactions
// that do not balance are asked about.
void RunExportToOtherPrograms(CMainFrame* frame) {
  CExportCommandSteps steps;
  steps.closeChildWindows = [frame] { frame->CloseChildFrames(GetPageViewTable().GetView(kViewTidvy)); };
  steps.saveAll = [frame] { return frame->SaveAll(); };
  steps.confirmUnbalanced = [] { return ConfirmUnbalancedTransactions(); };
  ExportToOtherPrograms(CString(), steps);
}

}  // namespace

void CMainFrame::OnLaterCommand(UINT id) {
  switch (id) {
    case kCmdFileOpen: ::OnFileOpen(this); break;
    case kCmdWelcome: ::OnWelcome(this); break;
    // A finished guide saved the new closing: the autosave counts from there.
    case kCmdNewClosing:
      if (::OnNewClosing(this)) ResetAutoSaveTicks();
      break;
    case kCmdDeleteClosing: ::OnDeleteClosing(this); break;
    case kCmdDeleteCompany: ::OnDeleteCompany(this); break;
    case kCmdDeleteAnnualReport: ::OnDeleteAnnualReport(this); break;
    case kCmdRestoreBackup: ::OnRestoreBackup(this); break;
    case kCmdUpdateBalancesFromSieFile: ::OnUpdateBalancesFromSie(this); break;
    case kCmdUpdateBalancesFromProgram: ::OnUpdateBalancesFromProgram(this); break;
    case kCmdExportTemplates: ::ExportStatementTemplates(true); break;
    case kCmdPrintCentre: ShowPrintCentral(this, false); break;
    case kCmdPrintCentreForPage: ShowPrintCentral(this, true); break;
    case kCmdExportArTemplate: ::OnExportArTemplate(this); break;
    case kCmdUpdateTemplatesFromInternet: ::OnUpdateTemplatesFromInternet(this); break;
    case kCmdUpdateRatesFromInternet: ::OnUpdateRatesFromInternet(this); break;
    case kCmdExportActions: ::OnExportActions(this); break;
    case kCmdImportActions: ::OnImportActions(this); break;
    case kCmdImportStatementTemplates: ::OnImportStatementTemplates(this); break;
    case kCmdExportArToRtf: ::OnExportArToRtf(this); break;
    case kCmdImportArTemplate: ::OnImportArTemplate(this); break;
    case kCmdExportVouchersToSie: ::ExportSie(this, true); break;
    case kCmdExportSieBalances: ::ExportSie(this, false); break;
    case kCmdExportVouchersToProgram: ::OnExportVouchersToProgram(this); break;
    case kCmdReceiveClosing: ::OnReceiveClosing(this); break;
    case kCmdSendClosing: ::OnSendClosing(this); break;
    case kCmdExportToKortemo: ::ExportToKortemo(true, CString(), this); break;
    case ID_RRFUNK_SPECIFICATION: RunRrFunkSpecification(this); break;
    case kCmdAccountActions: RunAccountActionsCommand(this); break;
    case kCmdShowMonitoringActivity: ::OnShowMonitoringActivity(this); break;
    case kCmdStartOmbudsnav: ::OnStartOmbudsnav(this); break;
    case kCmdUpdateFromOmbudsnav: ::OnUpdateFromOmbudsnav(this); break;
    case kCmdFileAnnualReport: ::FileAnnualReport(); break;
    case kCmdExportToOtherPrograms:
    case kCmdExportToOtherProgramsBureau: RunExportToOtherPrograms(this); break;
    default: break;
  }
}

void CMainFrame::OnBackup() { ::OnBackup(this); }
