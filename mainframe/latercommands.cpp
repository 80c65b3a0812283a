// The commands whose work later parts of the program build: each has its menu entry, its key and its rule in
// the command table already, and its handler here, so that the parts that do the work fill it in one place.
// Until then they do nothing. Opening, deleting, backing up and restoring closings have their work in the
// opening room.

#include "checks/dialogs/atgardsdlg.h"
#include "dialogs/brrrvaldlg.h"
#include "forms/appendices/bilagedlg.h"
#include "forms/appendices/bilagepicker.h"
#include "mainframe/mainframe.h"
#include "mainframe/reporttemplateexport.h"
#include "opening/closingcommands.h"
#include "printcentre/printcentraldlg.h"
#include "sie/dialogs/siebalancescommand.h"
#include "statements/templateexchange.h"

namespace {

// The actions of the main closing appendix the appendix list's current row belongs to.
void RunAccountActionsCommand(CWnd* frame) {
  CFjolMarBilDlg* appendices = GetActiveAppendixDialog();
  RunAppendixActions(frame, appendices ? appendices->GetNodeAt(-1) : nullptr);
}

}  // namespace

void CMainFrame::OnLaterCommand(UINT id) {
  switch (id) {
    case kCmdFileOpen: ::OnFileOpen(this); break;
    case kCmdWelcome: ::OnWelcome(this); break;
    case kCmdDeleteClosing: ::OnDeleteClosing(this); break;
    case kCmdDeleteCompany: ::OnDeleteCompany(this); break;
    case kCmdDeleteAnnualReport: ::OnDeleteAnnualReport(this); break;
    case kCmdRestoreBackup: ::OnRestoreBackup(this); break;
    case kCmdUpdateBalancesFromSieFile: ::OnUpdateBalancesFromSie(this); break;
    case kCmdExportTemplates: ::ExportStatementTemplates(true); break;
    case kCmdPrintCentre: ShowPrintCentral(this, false); break;
    case kCmdPrintCentreForPage: ShowPrintCentral(this, true); break;
    case kCmdExportArTemplate: ::OnExportArTemplate(this); break;
    case kCmdAccountActions: RunAccountActionsCommand(this); break;
    default: break;
  }
}

void CMainFrame::OnBackup() { ::OnBackup(this); }
