#include "framework/filesystem/tempfiles.h"

#include <cstdlib>
#include <string>

#include "framework/filesystem/fileops.h"
#include "framework/filesystem/fileservices.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"

namespace {

// The system's temporary folder, or an empty text.
CString SystemTempFolder() {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetTempPathA(MAX_PATH, buffer);
  return length > 0 && length < DWORD(MAX_PATH) ? CString(buffer) : CString();
}

// An environment value names a host folder; one already in Windows form is taken as it stands.
CString FolderFromEnvironment(const char* value) {
  const std::string text = value;
  if (!text.empty() && text[0] == '/') return HostPathToWindows(text);
  return CString(Utf8ToCp1252(text));
}

}  // namespace

CString GetTempFolder(const char* variableName) {
  CString folder;
  if (variableName && *variableName) {
    if (const char* value = std::getenv(variableName); value && *value) folder = FolderFromEnvironment(value);
  }
  if (folder.IsEmpty()) folder = SystemTempFolder();
  if (folder.IsEmpty()) folder = "c:\\";
  return AddBackslash(folder);
}

CString MakeUniqueName(const char* folder, const char* prefix) {
  CString base(folder);
  AddBackslash(base);
  if (CheckPath(base) != 0) return {};
  for (int number = 1;; ++number) {
    const CString name = Format("%s%d", prefix, number);
    switch (CheckPath(base + name)) {
      case 0:
      case 1:
        continue;
      case 2:
        return name;
      default:
        return {};
    }
  }
}

CString CreateTempFolder(const char* name, UINT messageId, bool quiet) {
  CString folder = SystemTempFolder();
  if (folder.IsEmpty()) {
    if (!quiet) ShowFileWarning(messageId);
    return {};
  }
  AddBackslash(folder);
  CString folderName(name);
  if (folderName.IsEmpty()) folderName = MakeUniqueName(folder, "~tmp");
  if (folderName.IsEmpty()) return {};
  CString path = folder + folderName;
  AddBackslash(path);
  DeleteFolderTree(path);
  CreateFolderPath(path);
  return path;
}

CTmpDirectory::~CTmpDirectory() {
  if (!path_.IsEmpty()) DeleteFolderTree(path_);
  path_.Empty();
}

CString CTmpDirectory::Create(const char* prefix) {
  path_ = CreateTempFolder(prefix, IDS_TEMP_FOLDER_FAILED, false);
  return path_;
}
