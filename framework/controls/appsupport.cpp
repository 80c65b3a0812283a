#include "framework/controls/appsupport.h"

#include "framework/controls/papp.h"
#include "framework/controls/screenunits.h"
#include "framework/messages/appmessages.h"
#include "framework/filesystem/appprofile.h"
#include "framework/services/debuglog.h"
#include "framework/filesystem/fileops.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/safecopy.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "platform/base/dynlib.h"
#include "platform/base/fileapi.h"
#include "platform/base/privateprofile.h"
#include "platform/base/versionres.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"

namespace {

CAppSupport*& CurrentSupport() {
  static CAppSupport* support = nullptr;
  return support;
}

int& DisplayFontHeight() {
  static int height = 0;
  return height;
}

CPApp* FrameworkApp() {
  CWinApp* app = AfxGetApp();
  return app && app->IsKindOf(RUNTIME_CLASS(CPApp)) ? static_cast<CPApp*>(app) : nullptr;
}

}  // namespace

CAppSupport::CAppSupport() {
  RegisterFrameworkStrings();
  CurrentSupport() = this;
}

CAppSupport::~CAppSupport() {
  if (resourceLibrary_) FreeLibrary(resourceLibrary_);
  if (CurrentSupport() == this) CurrentSupport() = nullptr;
}

CAppSupport* GetAppSupport() { return CurrentSupport(); }

void CAppSupport::SetResourceLibrary(HINSTANCE__* library) {
  if (resourceLibrary_ && resourceLibrary_ != library) FreeLibrary(resourceLibrary_);
  resourceLibrary_ = library;
}

void CAppSupport::Init() {
  CWinApp* app = AfxGetApp();
  const CString commandLine = app ? app->m_lpCmdLine : CString();
  ReadScreenMetrics();
  ReadProgramPath();
  PlaceProfile();
  title_ = LoadResString(GetProductNameId());
  if (title_.IsEmpty()) title_ = LoadResString(GetAppTitleId());
  registrationRun_ = IsRegistrationCommandLine(commandLine);

  // The file routines read the application's ini file and section from here.
  CApplicationProfile profile = GetApplicationProfile();
  profile.iniPath = profilePath_;
  profile.section = title_;
  if (profile.profileName.IsEmpty()) profile.profileName = title_;
  SetApplicationProfile(profile);
}

void CAppSupport::SetDisplayFontHeight(int height) { DisplayFontHeight() = height; }

void CAppSupport::ReadScreenMetrics() {
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!display) return;
  SetScreenDpi(GetDeviceCaps(display, LOGPIXELSX), GetDeviceCaps(display, LOGPIXELSY));
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(display, &metrics)) DisplayFontHeight() = int(metrics.tmHeight);
  DeleteDC(display);
}

void CAppSupport::ReadProgramPath() {
  // Paths of this platform have no short forms, so the module's name is already the long one.
  CWinApp* app = AfxGetApp();
  char buffer[261] = {};
  GetModuleFileNameA(app ? app->m_hInstance : GetProgramModule(), buffer, sizeof buffer);
  const CString path = buffer;
  const int slash = path.ReverseFind('\\');
  if (slash < 0) {
    programFileName_ = path;
    char current[261] = {};
    GetCurrentDirectoryA(sizeof current, current);
    programFolder_ = current;
  } else {
    programFileName_ = path.Mid(slash + 1);
    programFolder_ = path.Left(slash);
  }
  AddBackslash(programFolder_);
}

void CAppSupport::PlaceProfile() {
  CWinApp* app = AfxGetApp();
  const CString fileName = LoadResString(GetProfileNameId());
  if (fileName.IsEmpty()) {
    profilePath_ = app ? app->m_pszProfileName : CString();
    return;
  }
  const CString dataFolder = GetDataFolder();
  if (!dataFolder.IsEmpty()) CreateFolderPath(dataFolder);
  profilePath_ = CombinePath(dataFolder, fileName);
  if (app) app->m_pszProfileName = profilePath_;
  if (MigrateProfileFile(dataFolder, GetWindowsIniFolder(), fileName, oldProfileExtension_)) OnProfileCopied();
}

bool CAppSupport::MigrateProfileFile(const CString& dataFolder, const CString& windowsFolder,
                                     const CString& fileName, const char* oldExtension) {
  if (dataFolder.IsEmpty() || fileName.GetLength() < 4) return false;
  CString plainData = dataFolder;
  CString plainWindows = windowsFolder;
  if (RemoveBackslash(plainData).CompareNoCase(RemoveBackslash(plainWindows)) == 0) return false;
  const CString newPath = CombinePath(dataFolder, fileName);
  const CString oldPath = CombinePath(windowsFolder, fileName.Left(fileName.GetLength() - 4) + oldExtension);
  if (FileExists(newPath) || !FileExists(oldPath)) return false;
  // The safe copy tells the user of a failure itself.
  return CopyFileSafe(oldPath, newPath, true) == 0;
}

bool CAppSupport::IsRegistrationCommandLine(const char* commandLine) {
  CString text = commandLine ? commandLine : "";
  text.Trim();
  for (const char* name : {"/RegServer", "/Register", "-RegServer", "-Register"})
    if (text.CompareNoCase(name) == 0) return true;
  return false;
}

void CAppSupport::OnProfileCopied() {}
bool CAppSupport::IsSilentMode() { return false; }

CString CAppSupport::GetCommonDataFolder() {
  const CString base = GetSharedFolder();
  if (!PathExists(base) && !CreateFolderPath(base)) {
    WriteDebugLog(StrPrintf("Can't create '%s'.", base.c_str()));
    return base;
  }
  const CString folder = CombineFolderPath(base, "CommonData\\");
  if (!PathExists(folder) && !CreateFolderPath(folder))
    ShowWarning(StrPrintfRes(IDS_CANNOT_CREATE_FOLDER, PathAsUserKnowsIt(folder).c_str()));
  return folder;
}

CString CAppSupport::GetDataFolder() { return CString(); }

CString CAppSupport::GetWindowsIniFolder() {
  char buffer[261] = {};
  GetWindowsDirectoryA(buffer, 260);
  return buffer;
}

CString CAppSupport::GetDefaultFolder() { return CString(); }
CString CAppSupport::GetSharedFolder() { return CString(); }

CString CAppSupport::GetProfileSection() {
  CWinApp* app = AfxGetApp();
  CString name = app ? app->m_pszAppName : CString();
  name.Replace('/', '_');
  return name;
}

int CAppSupport::GetSettingInt(const char* section, const char* entry, int defaultValue) {
  CWinApp* app = AfxGetApp();
  return app ? int(app->GetProfileInt(section, entry, defaultValue)) : defaultValue;
}

void CAppSupport::WriteSettingInt(const char* section, const char* entry, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(section, entry, value);
}

CString CAppSupport::GetSettingString(const char* section, const char* entry, const char* defaultText) {
  CWinApp* app = AfxGetApp();
  if (!app) return defaultText ? defaultText : "";
  return app->GetProfileString(section, entry, defaultText);
}

bool CAppSupport::WriteSettingString(const char* section, const char* entry, const char* value) {
  CWinApp* app = AfxGetApp();
  return app && app->WriteProfileString(section, entry, value);
}

int CAppSupport::GetUserSettingInt(const char* section, const char* entry, int defaultValue) {
  return GetSettingInt(section, entry, defaultValue);
}

void CAppSupport::WriteUserSettingInt(const char* section, const char* entry, int value) {
  WriteSettingInt(section, entry, value);
}

CString CAppSupport::GetUserSettingString(const char* section, const char* entry, const char* defaultText) {
  return GetSettingString(section, entry, defaultText);
}

bool CAppSupport::WriteUserSettingString(const char* section, const char* entry, const char* value) {
  return WriteSettingString(section, entry, value);
}

const UINT* CAppSupport::GetIdTable() { return nullptr; }
int CAppSupport::GetExtraResourceId() { return -1; }

void CAppSupport::GetLayoutResource(int& first, int& second) {
  first = -1;
  second = -1;
}

bool CAppSupport::ShowsLoginOption() { return false; }
bool CAppSupport::GetLoginCheckDefault() { return true; }
bool CAppSupport::HasStartPageCheck() { return false; }
bool CAppSupport::RunStartPageCheck(CString&, CString&) { return false; }

int GetDisplayFontHeight() { return DisplayFontHeight(); }

int GetWaitCursorCount() {
  CPApp* app = FrameworkApp();
  return app ? app->m_nWaitCursorCount : 0;
}

void ClearWaitCursorCount() { SetWaitCursorCount(0); }

void SetWaitCursorCount(int count) {
  if (CPApp* app = FrameworkApp()) app->m_nWaitCursorCount = count;
}
