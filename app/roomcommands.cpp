#include "app/roomcommands.h"

#include "framework/commands/framecommands.h"
#include "windows/exchange/assets/assetimportcommand.h"
#include "windows/exchange/assets/ledgerimportcommand.h"
#include "windows/exchange/audit/auditexport.h"
#include "windows/exchange/commands/exchangecommands.h"
#include "windows/forms/appendices/appendixcommands.h"
#include "windows/mainframe/commandrules.h"
#include "windows/opening/closingcommands.h"
#include "windows/printcentre/printcentraldlg.h"
#include "windows/programlinks/programlinkcommands.h"
#include "windows/report/filing/annualreportfiling.h"
#include "windows/sie/siebalancescommand.h"
#include "windows/startguide/newclosing.h"
#include "windows/transactions/rrfunkdlg.h"

CFrameCommandTable MakeRoomCommandTable() {
  CFrameCommandTable table;
  RegisterAppendixCommands(table);
  RegisterTransactionCommands(table);
  RegisterSieCommands(table);
  RegisterProgramLinkCommands(table);
  RegisterStartGuideCommands(table);
  RegisterOpeningCommands(table);
  RegisterPrintCentreCommands(table);
  RegisterFilingCommands(table);
  RegisterAuditCommands(table);
  RegisterExchangeCommands(table);
  RegisterFixedAssetImportCommands(table);
  RegisterLedgerImportCommands(table);
  return table;
}

void InstallRoomCommands() { SetRoomCommands(MakeRoomCommandTable()); }
