#include "windows/exchange/export/exportfolder.h"

#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "closing/settings/wholefile.h"
#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/fileapi.h"

namespace {

constexpr char kExportFolderName[] = "SIE-Lager";

}  // namespace

CString GetSieExportFolder(bool fromIni) {
  CString folder;
  if (IsStandaloneStart()) {
    if (fromIni) folder = GetProgramSetting("SiePath");
    if (folder.IsEmpty()) {
      folder = GetCurrentCompanyData().dataFolder.GetString();
      if (folder.IsEmpty()) return CString();
      AddBackslash(folder);
      folder += kExportFolderName;
    }
  } else {
    folder = GetDataParentFolder();
    AddBackslash(folder);
    folder += kExportFolderName;
  }
  AddBackslash(folder);
  CreateFolder(folder.Left(folder.GetLength() - 1));
  return folder;
}

CString GetCompanyFileName() { return MakeFileNamePart(GetCurrentCompanyData().companyName.GetString()); }

CString ExportFileNamePart(const char* text) { return MakeFileNamePart(text); }

CString GetFerdalBaseName() {
  const CBokfData* closing = GetBokfData();
  const int taxYear = closing && closing->fiscalYearEnd.HasValue() ? closing->fiscalYearEnd.GetYear() + 1 : 0;
  return Format("Fjolmar inför Tax %d", taxYear);
}

void DeleteTransferWorkFiles() {
  const CString folder = GetSieExportFolder();
  if (folder.IsEmpty()) return;
  std::vector<CString> found;
  CPFileFind find;
  if (find.FindFile(folder + GetFerdalBaseName() + ".*"))
    while (find.FindNextFile())
      if (!find.IsDirectory()) found.push_back(find.GetFilePath());
  for (const CString& path : found) DeleteFileA(path);
  for (const char* name : {kLunvikTransferFile, kLunvikBalanceFile, kLunvikIncomeFile, kLunvikFunctionFile})
    DeleteFileA(folder + name);
}

void StampClosingExport(int dateIndex) {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  closing->statusTexts[dateIndex] = CPDate::Today().GetTextFullYear('-');
  closing->statusTexts[dateIndex + 1] = GetCurrentCompanyData().signature.GetString();
  closing->SetModified(true);
}

bool IsExportSilent() {
  CAppSupport* app = GetAppSupport();
  return app && app->IsSilentMode();
}

void ShowExportWarning(const CString& text) {
  if (!IsExportSilent()) PMessageBoxWarning(text, "OK");
}

bool WriteExportFileWhole(const CString& path, const CString& text) {
  // A full disk or a locked file leaves the target as it was: nobody takes half a file for an export.
  const CString temporary = path + ".tmp~";
  if (WriteFileBytes(temporary, text) && MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(temporary);
  return false;
}
