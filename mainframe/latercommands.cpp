// The commands whose work later parts of the program build: each has its menu entry, its key and its rule in
// the command table already, and its handler here, so that the parts that do the work fill it in one place.
// Until then they do nothing. Opening, deleting, backing up and restoring closings have their work in the
// opening room.

#include "checks/dialogs/atgardsdlg.h"
#include "dialogs/brrrvaldlg.h"
#include "exchange/actionfiles.h"
#include "exchange/arrtf.h"
#include "exchange/audit/auditexport.h"
#include "exchange/downloads.h"
#include "exchange/export/exportrun.h"
#include "exchange/receiveclosing.h"
#include "exchange/sendclosing.h"
#include "exchange/sieexport.h"
#include "exchange/voucherprogramexport.h"
#include "filing/annualreportfiling.h"
#include "forms/appendices/bilagedlg.h"
#include "forms/appendices/bilagepicker.h"
#include "framework/shell/dialogview.h"
#include "mainframe/mainframe.h"
#include "mainframe/reporttemplateexport.h"
#include "opening/closingcommands.h"
#include "pages/fjolmarnavigate.h"
#include "printcentre/printcentraldlg.h"
#include "programlinks/norvanglink.h"
#include "programlinks/programbalances.h"
#include "sie/dialogs/siebalancescommand.h"
#include "startguide/newclosing.h"
#include "statements/templateexchange.h"
#include "transactions/dialogs/rrfunkdlg.h"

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
