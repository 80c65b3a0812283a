#include "windows/programlinks/programbalances.h"

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/sie/expsie.h"
#include "closing/sie/importfilename.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/shell/dialogview.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/fileapi.h"
#include "windows/programlinks/accountingprograms.h"
#include "windows/programlinks/mivoxdatabase.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/programlinks/pellorintegration.h"
#include "windows/programlinks/selectaccountingprgdlg.h"
#include "windows/programlinks/vendraexchange.h"
#include "windows/sie/siebalancescommand.h"

namespace {

bool AskAboutExportedOrders() {
  if (!HaveVouchersBeenExported()) return true;
  return PMessageBoxQuestion("Export av bokföringsorder till bokföringen har tidigare skett.\nOm de saldon som nu "
                             "importeras innehåller dessa transaktioner bör\nkorrigering göras så att saldona inte "
                             "medräknas två gånger. Fortsätt?",
                             "&Ja;&Nej", 1, 2) == 1;
}

void RefreshPageViews() { GetPageViewTable().Broadcast(nullptr, 0, 0); }

// A closing can name a program that this computer lacks (made elsewhere): the user is told rather than met with
// silence.
void SayProgramMissing(int kind) {
  PMessageBoxWarning(Format("Funktionen kräver att %s är installerad.", GetAccountingProgramName(kind)), "OK");
}

// Vendra's export of the year into a fresh temporary file beside the folder siePath names.
bool FetchVendraSieForNewClosing(CString& siePath, const CString& yearStartText, const CString& orgNo) {
  CString program, company;
  if (IsStandaloneStart()) {
    if (!LocateVendraCompany(program, company, orgNo) || program.IsEmpty() || company.IsEmpty()) return false;
  } else {
    program = GetCurrentCompanyData().accountingExe.GetString();
    company = GetCurrentCompanyData().accountingFolder.GetString();
    if (program.IsEmpty()) return false;
  }
  const CString temporary = MakeTempSieFilePath(siePath);
  if (temporary.IsEmpty() || !FetchSieFromVendra(program, temporary, company, yearStartText, orgNo)) return false;
  siePath = temporary;
  return true;
}

// The closing's program: the user's choice when there is one to make, else Vendra; a client-handler start's own.
bool ChooseProgramForNewClosing(CWnd* frame, CBokfData& closing) {
  if (!IsStandaloneStart()) {
    closing.accountingProgram = CInt(GetStartAccountingProgram());
    return BureauGrantsAccountingAccess(int(closing.accountingProgram), CPDate(closing.fiscalYearStart),
                                        CPDate(closing.periodEnd), true);
  }
  if (!IsMivoxInstalled() && !IsPellorInstalled()) {
    closing.accountingProgram = CInt(kProgramVendra);
    return true;
  }
  CSelectAccountingPrgDlg dialog(frame);
  dialog.RequireProgram();
  return dialog.DoModal() == IDOK;
}

}  // namespace

CString MakeTempSieFilePath(const CString& folder) {
  CString store = folder.IsEmpty() ? GetSieStoreFolder(true) : CombineFolderPath(folder, "SIE-Lager");
  AddBackslash(store);
  CreateDirectoryA(store.Left(store.GetLength() - 1), nullptr);
  return MakeFreeSieImportName(store);
}

CString GetTempSieFilePath() {
  return MakeTempSieFilePath(GetStartState() ? GetCurrentCompanyData().dataFolder.GetString() : CString());
}

bool FetchBalancesForNewClosing(CWnd* frame, CString& siePath, const CString& yearStartText, const CString& orgNo) {
  CBokfData* closing = GetBokfData();
  if (!closing || !ChooseProgramForNewClosing(frame, *closing)) return false;
  switch (int(closing->accountingProgram)) {
    case kProgramVendra: return FetchVendraSieForNewClosing(siePath, yearStartText, orgNo);
    case kProgramMivox: return IsMivoxInstalled() && CMivoxDatabase().FetchSieFile(siePath, yearStartText);
    case kProgramPellor: {
      CIntegrationPellor pellor;
      if (!IsPellorInstalled() || !pellor.CheckVersion()) return false;
      return pellor.FetchSieFile(siePath, yearStartText);
    }
    default: break;
  }
  if (!IsStandaloneStart())
    PMessageBoxWarning("Kan ej hämta redovisningsuppgifter från det bokföringsprogram som är valt för kunden i Zelko "
                       "Ombudsnav.",
                       "OK");
  return false;
}

void UpdateBalancesFromVendra() {
  CBokfData* closing = GetBokfData();
  if (!closing || !AskAboutExportedOrders()) return;
  CString program, company;
  if (!LocateVendraCompany(program, company, CString()) || program.IsEmpty() || company.IsEmpty()) return;
  const CString path = GetTempSieFilePath();
  if (path.IsEmpty()) return;
  const CPDate yearStart(closing->fiscalYearStart);
  const CString orgNo = GetStartState() ? GetCurrentCompanyData().orgNumber.GetText() : CString();
  if (FetchSieFromVendra(program, path, company, yearStart.GetTextFullYear('-'), orgNo) &&
      ImportBalancesFromSieFile(path, true, yearStart))
    closing->extraText3 = GetImportedFromText(kProgramVendra);
  // The fetched file is the program's copy of the books: it is not left lying in the folder.
  DeleteFileA(path);
  RefreshPageViews();
}

// The small-business program's link fetches and imports the file itself and asks nothing about exported orders.
void UpdateBalancesFromMivox() {
  if (!IsMivoxInstalled()) {
    SayProgramMissing(kProgramMivox);
    return;
  }
  CMivoxDatabase().FetchBalances();
  RefreshPageViews();
}

void UpdateBalancesFromPellor() {
  if (!GetBokfData() || !AskAboutExportedOrders()) return;
  if (!IsPellorInstalled()) {
    SayProgramMissing(kProgramPellor);
    return;
  }
  CIntegrationPellor().FetchBalances();
  RefreshPageViews();
}

void OnUpdateBalancesFromProgram(CWnd* frame) {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  if (int(closing->accountingProgram) == kProgramNone) {
    CSelectAccountingPrgDlg dialog(frame);
    if (dialog.DoModal() != IDOK) return;
  }
  switch (int(closing->accountingProgram)) {
    case kProgramVendra: UpdateBalancesFromVendra(); break;
    case kProgramMivox: UpdateBalancesFromMivox(); break;
    case kProgramPellor: UpdateBalancesFromPellor(); break;
    default: break;
  }
}
