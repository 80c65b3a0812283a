#include "closing/settings/settings.h"

#include "closing/settings/appfolders.h"
#include "closing/settings/startstate.h"
#include "closing/settings/wholefile.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/dialogs/selectfolderdialog.h"
#include "framework/filesystem/appprofile.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/inifile.h"
#include "framework/filesystem/paths.h"
#include "framework/messages/appmessages.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "platform/base/privateprofile.h"
#include "platform/base/registry.h"
#include "platform/base/specialfolders.h"
#include "platform/base/versionres.h"

namespace {

constexpr char kRecentCompanyKey[] = "SenastOpenedBolag";
constexpr char kRecentClosingKey[] = "SenastOpenedFjolmar";
constexpr char kSignatureKey[] = "Signatur";
constexpr char kDataFolderKey[] = "DataFiler";
constexpr char kMappingFolderKey[] = "KopplingsTabellFiler";
constexpr char kRateFolderKey[] = "ProcentSatsPath";
constexpr char kTidvyKey[] = "Software\\KAXO\\Tidvy";
constexpr char kSettingsFixedClosingFolder[] = "C:\\KAXOData\\Fjolmar\\";
constexpr int kRegistryTextLimit = 250;

CString IniPath() { return GetApplicationProfile().iniPath; }

CString InFolderForm(CString folder) { return AddBackslash(folder); }

// The folder when it exists or could be made (one level).
void MakeFolderOneLevel(const CString& folder) {
  if (!PathExists(folder)) CreateFolder(folder);
}

// The SIE store folder of a client-handler start: the data folder's parent + "SIE-Lager\".
CString ClientSieStoreFolder() {
  const CString folder = GetDataParentFolder() + "SIE-Lager\\";
  MakeFolderOneLevel(folder);
  return folder;
}

CString ReadTidvyValue(const char* name) {
  if (!IsStandaloneStart()) return CString();
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kTidvyKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  char buffer[kRegistryTextLimit + 1] = {};
  DWORD size = kRegistryTextLimit;
  DWORD type = 0;
  const LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_SZ ? CString(buffer) : CString();
}

void WriteTidvyValue(const char* name, const char* text) {
  if (!IsStandaloneStart()) return;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kTidvyKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  const CString value = text ? text : "";
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.GetLength() + 1));
  RegCloseKey(key);
}

CFolderPrompts& DefaultPrompts() {
  static CFolderPrompts prompts;
  return prompts;
}

using InstalledPrompts = CHook<CFolderPrompts*, struct InstalledPromptsTag>;

CFolderPrompts& Prompts() { return InstalledPrompts::Get() ? *InstalledPrompts::Get() : DefaultPrompts(); }

// Opens the file for writing without truncating it, as a proof that the folder takes it; a file made for the
// proof is removed again.
bool ProveWritable(const CString& path) {
  const bool existed = FileExists(path);
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone))
    return false;
  file.Abort();
  if (!existed) DeleteFileSafe(path, false);
  return true;
}

void RememberRateFolder(const CString& folder) {
  const bool isTemplates = folder.CompareNoCase(GetMallFilePath("")) == 0;
  WriteProgramSetting(kRateFolderKey, isTemplates ? nullptr : folder.c_str());
}

}  // namespace

CString GetProgramSetting(const char* key) { return IniReadString(kProgramSection, key, "", IniPath()); }

void WriteProgramSetting(const char* key, const char* value) {
  if (value)
    IniWriteString(kProgramSection, key, value, IniPath());
  else
    IniDeleteKey(kProgramSection, key, IniPath());
}

void GetRecentClosing(CString& company, CString& closing) {
  if (!IsStandaloneStart()) return;
  company = GetProgramSetting(kRecentCompanyKey);
  closing = GetProgramSetting(kRecentClosingKey);
}

void SetRecentClosing(const char* company, const char* closing) {
  if (!IsStandaloneStart()) return;
  WriteProgramSetting(kRecentCompanyKey, company);
  WriteProgramSetting(kRecentClosingKey, closing);
}

void WriteLastDiskPath(const char* folder) { WriteProgramSetting("SenastDiskPath", folder); }

CString GetSignature() { return IsStandaloneStart() ? GetProgramSetting(kSignatureKey) : CString(); }

void SetSignature(const char* text) {
  if (IsStandaloneStart()) WriteProgramSetting(kSignatureKey, text);
}

CString GetDataFolderSetting() {
  const CString folder = GetProgramSetting(kDataFolderKey);
  return folder.IsEmpty() ? GetDefaultClosingFolder() : InFolderForm(folder);
}

void SetDataFolderSetting(const char* folder) { WriteProgramSetting(kDataFolderKey, folder); }

CString GetDefaultClosingFolder() {
  CString common;
  if (GetSpecialFolderPath(common, CSIDL_COMMON_APPDATA)) {
    const CString folder = CombineFolderPath(common, "KAXOData\\Fjolmar\\");
    EnsureFolderPath(folder);
    return folder;
  }
  if (EnsureFolderPath(kSettingsFixedClosingFolder)) return kSettingsFixedClosingFolder;
  ShowWarning(StrPrintf("Kan inte skapa katalogen '%s'.", PathAsUserKnowsIt(kSettingsFixedClosingFolder).c_str()));
  return CString();
}

CString GetMappingTableFolder() {
  if (!IsStandaloneStart()) return ClientSieStoreFolder();
  CString folder = GetProgramSetting(kMappingFolderKey);
  if (folder.IsEmpty()) {
    folder = GetDataFolderSetting();
    RemoveBackslash(folder);
    if (EndsWith(folder, "Fjolmar", false)) folder = folder.Left(folder.GetLength() - 7);
    AppendPath(folder, "Kopplingstabell");
  }
  AddBackslash(folder);
  MakeFolderOneLevel(folder);
  return folder;
}

CString GetDataParentFolder() {
  const CString& data = GetCurrentCompanyData().dataFolder.GetString();
  const CString withoutLast = data.Left(data.GetLength() - 1);
  return withoutLast.Left(withoutLast.ReverseFind('\\') + 1);
}

CString GetProcentSatsPath(const char* fileName, bool test) {
  CString folder = InFolderForm(GetProgramSetting(kRateFolderKey));
  if (folder.IsEmpty() || !FileExists(folder + fileName)) {
    folder = GetMallFilePath("");
    EnsureFolderPath(folder);
  }
  if (!test) return folder + fileName;
  for (;;) {
    const CString path = folder + fileName;
    if (ProveWritable(path)) {
      RememberRateFolder(folder);
      return path;
    }
    if (!Prompts().AskForAnotherFolder(path)) return CString();
    const CString chosen = Prompts().ChooseFolder(folder);
    if (chosen.IsEmpty()) return CString();
    folder = InFolderForm(chosen);
  }
}

bool CFolderPrompts::AskForAnotherFolder(const CString& path) {
  return PMessageBoxQuestion(StrPrintf("Kan ej skriva '%s'.", PathAsUserKnowsIt(path).c_str()), "&Ange ny sökväg;Avbryt", 1, 2) == 1;
}

CString CFolderPrompts::ChooseFolder(const CString& folder) {
  const CString current = GetCurrentDir();
  CSelectFolderDialog dialog(0, "Mappar|*.~~XXX~~||||", nullptr, folder);
  const bool chosen = dialog.DoModal() == IDOK;
  SetCurrentDirectoryA(current);
  return chosen ? dialog.GetChosenFolder() : CString();
}

CFolderPrompts* SetFolderPrompts(CFolderPrompts* prompts) { return InstalledPrompts::Set(prompts); }

CString GetTidvyEmail() { return ReadTidvyValue("E-mail"); }
void SetTidvyEmail(const char* text) { WriteTidvyValue("E-mail", text); }
CString GetTidvyCompanyGuid() { return ReadTidvyValue("MyPageCompanyGuid"); }
void SetTidvyCompanyGuid(const char* text) { WriteTidvyValue("MyPageCompanyGuid", text); }
const char* GetLastTidvyDateKey() { return "LastTidvyDate"; }

bool AddOldIniComment(const char* iniPath) {
  CString text;
  if (!ReadFileBytes(iniPath, text) || StartsWith(text, kOldIniComment, false)) return false;
  return WriteFileBytes(iniPath, kOldIniComment + text);
}

bool RemoveOldIniComment(const char* iniPath) {
  CString text;
  if (!ReadFileBytes(iniPath, text) || !StartsWith(text, kOldIniComment, false)) return false;
  return WriteFileBytes(iniPath, text.Mid(int(sizeof kOldIniComment) - 1));
}

void MarkOldWindowsIni() {
  OSVERSIONINFOEXA version;
  if (!GetVersionExA(&version) || version.dwMajorVersion >= 6) return;
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  AddOldIniComment(CombinePath(windows, "FJOLMAR.INI"));
}
