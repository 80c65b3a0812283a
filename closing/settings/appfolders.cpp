#include "closing/settings/appfolders.h"

#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/controls/appsupport.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/messages/appmessages.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "platform/base/specialfolders.h"

namespace {

constexpr char kMakerFolder[] = "KAXO\\KAXO Fjolmar\\";
constexpr char kFixedClosingFolder[] = "C:\\KAXOData\\Fjolmar\\";

CString& BaseFolderOverride() {
  static CString folder;
  return folder;
}

CString VersionFolder() { return StrPrintf("%s%d\\", kMakerFolder, kProgramVersionYear); }

// The special folder joined with the sub-folder, created; empty when the system names no such folder.
CString SpecialSubFolder(int csidl, const CString& sub) {
  CString base;
  if (!GetSpecialFolderPath(base, csidl)) return CString();
  const CString folder = CombineFolderPath(base, sub);
  EnsureFolderPath(folder);
  return folder;
}

}  // namespace

bool EnsureFolderPath(const CString& folder) { return PathExists(folder) || CreateFolderPath(folder); }

CString GetAppDataFolder() { return SpecialSubFolder(CSIDL_APPDATA, kMakerFolder); }

CString GetAppDefaultFolder() {
  const CString documents = SpecialSubFolder(CSIDL_PERSONAL, VersionFolder());
  if (!documents.IsEmpty()) return documents;
  if (EnsureFolderPath(kFixedClosingFolder)) return kFixedClosingFolder;
  ShowWarning(StrPrintf("Kan inte skapa katalogen '%s'.", PathAsUserKnowsIt(kFixedClosingFolder).c_str()));
  return CString();
}

CString GetSharedVersionFolder() {
  const CString shared = SpecialSubFolder(CSIDL_COMMON_APPDATA, VersionFolder());
  return shared.IsEmpty() ? GetProgramBaseFolder() : shared;
}

CString GetDefaultDataFolder() {
  if (!IsStandaloneStart()) {
    const CString folder = GetDataParentFolder() + "Dokument\\";
    CreateFolder(folder);
    return folder;
  }
  CString documents;
  if (!GetSpecialFolderPath(documents, CSIDL_PERSONAL)) return CString();
  const CString folder = CombineFolderPath(documents, VersionFolder());
  return EnsureFolderPath(folder) ? folder : documents;
}

CString GetProgramBaseFolder() {
  if (!BaseFolderOverride().IsEmpty()) return BaseFolderOverride();
  CAppSupport* support = GetAppSupport();
  return support ? support->GetProgramFolder() : CString();
}

void SetProgramBaseFolder(const CString& folder) {
  BaseFolderOverride() = folder;
  AddBackslash(BaseFolderOverride());
}

CString GetMallFilePath(const char* name) { return GetProgramBaseFolder() + "mall\\" + (name ? name : ""); }

CString MakeDataFolderPath(const char* name) {
  CString path = GetCurrentCompanyData().dataFolder.GetString();
  AppendPathSimple(path, name);
  return path;
}
