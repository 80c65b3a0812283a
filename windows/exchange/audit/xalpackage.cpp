#include "windows/exchange/audit/xalpackage.h"

#include <memory>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "windows/backups/backup.h"
#include "windows/exchange/audit/auditnames.h"
#include "windows/exchange/export/exportfolder.h"

namespace {

CString WithTrailingBackslash(const CString& folder) {
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '\\') return folder;
  return folder + "\\";
}

}  // namespace

CAuditPackage MakeAuditPackage(bool silent, const CString& callerPath) {
  const CNVAppData& start = GetStartParameterData();
  CBokfData* closing = GetBokfData();
  const bool standalone = IsStandaloneStart();
  CAuditPackage package;
  package.orgNr = closing ? closing->GetOrgNumberText() : CString();
  package.kundNr = standalone ? package.orgNr : start.customerNumber.GetString();
  package.namn = start.companyName.GetString();
  if (closing) package.rakAr = AuditFiscalYearText(closing->fiscalYearStart, closing->fiscalYearEnd);
  package.path = WithTrailingBackslash(standalone ? start.dataFolder.GetString() : start.norvangData);
  package.sendEmail = false;
  package.savePathIn = silent ? callerPath : GetLastDiskPath();
  package.ftgVersion = standalone;
  package.embedded = silent || standalone;
  return package;
}

bool CreateXalExchangeObject(CString& path) {
  const bool silent = IsExportSilent();
  const CAuditPackage package = MakeAuditPackage(silent, path);
  CExchangeFailure failure;
  CString savePathOut;
  // The component lives for this call alone: it is released when the pointer goes, also after a failure.
  const std::unique_ptr<IClosingExchange> exchange = CreateClosingExchange(failure);
  if (exchange && exchange->SetHeaderText("Zelko Fjolmar", failure) &&
      exchange->SendRevisionUtanXAL(package, savePathOut, failure)) {
    if (!silent) SetLastDiskPath(savePathOut);
    path = savePathOut;
    return true;
  }
  if (!failure.text.IsEmpty()) ShowExportWarning(failure.text);
  return false;
}
