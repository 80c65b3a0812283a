#include "windows/exchange/audit/xalpackage.h"

#include <memory>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "windows/backups/backup.h"
#include "windows/exchange/audit/auditnames.h"
#include "windows/exchange/export/exportfolder.h"
#include "framework/filesystem/paths.h"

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
  package.namn = start.companyName.GetString();
  // A standalone start has no parameter naming the company: the open company names itself.
  if (package.namn.IsEmpty()) package.namn = GetCurrentCompanyData().companyName.GetString();
  if (closing) package.rakAr = AuditFiscalYearText(closing->fiscalYearStart, closing->fiscalYearEnd);
  if (standalone) {
    // The component packs the export folder of the folder Path + KundNr, which in a standalone start is the
    // closing's own folder: the organisation number names no folder here (and as free text could name any).
    CString closingFolder = GetCurrentCompanyData().dataFolder.GetString();
    RemoveBackslash(closingFolder);
    package.kundNr = GetFileNameOfPath(closingFolder);
    package.path = GetFolderOfPath(closingFolder);
  } else {
    package.kundNr = start.customerNumber.GetString();
    package.path = WithTrailingBackslash(start.norvangData);
  }
  package.sendEmail = false;
  package.savePathIn = silent ? callerPath : GetLastDiskPath();
  package.ftgVersion = standalone;
  package.embedded = silent || standalone;
  return package;
}

CString AuditPackageFileName(const CAuditPackage& package) { return package.kundNr + "_1.KTR"; }

bool CreateXalExchangeObject(CString& path, CString* packageName) {
  const bool silent = IsExportSilent();
  const CAuditPackage package = MakeAuditPackage(silent, path);
  if (packageName) *packageName = AuditPackageFileName(package);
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
