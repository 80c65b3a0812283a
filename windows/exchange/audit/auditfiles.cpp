#include "windows/exchange/audit/auditfiles.h"

#include "platform/base/cfile.h"
#include "framework/filesystem/paths.h"
#include "platform/base/fileapi.h"

namespace {

// The component's tables in its data folder, the lock and version files among them.
constexpr const char* kXalDataFiles[] = {
    "Filer.dbf",  "Filer.dbt",   "Filer.mdx",   "Konton.dbf",  "Konton.mdx",  "Krader.dbf",
    "Krader.dbt", "Krader.mdx",  "Objekt.dbf",  "Objekt.dbt",  "Objekt.mdx",  "Rakar.dbf",
    "Rakar.mdx",  "XALData.lck", "XALData.ver", "Saldon.dbf",  "Saldon.mdx",  "Verif.dbf",
    "Verif.dbt",  "Verif.mdx",   "Version.dbf", "Version.dbt", "Version.mdx"};
constexpr char kXalDataFolder[] = "XALData\\";
constexpr char kXalLockFile[] = "XALData.lck";

bool IsDotEntry(const WIN32_FIND_DATAA& entry) {
  const CString name = entry.cFileName;
  return name == "." || name == "..";
}

// Removes the folder (with its trailing backslash) when it holds no file, its empty sub-folders first; false
// when a file keeps it.
bool RemoveFolderWithoutFiles(const CString& folder) {
  WIN32_FIND_DATAA entry{};
  HANDLE search = FindFirstFileA(folder + "*.*", &entry);
  bool empty = true;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (IsDotEntry(entry)) continue;
      const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (!isFolder || !RemoveFolderWithoutFiles(folder + entry.cFileName + "\\")) empty = false;
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  return empty && RemoveDirectoryA(folder) != FALSE;
}

}  // namespace

void DeleteAuditWorkFiles(const CString& exportFolder, const std::vector<CString>& made) {
  if (exportFolder.IsEmpty()) return;
  for (const CString& name : made)
    if (IsValidFileName(name) && name == FileNameCharsOf(name)) DeleteFileA(exportFolder + name);
  RemoveFolderWithoutFiles(exportFolder);
}

bool DeleteXalDataTables(const CString& dataFolder) {
  if (dataFolder.IsEmpty()) return false;
  const CString folder = dataFolder + kXalDataFolder;
  if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) return true;
  CFile lock;
  // Another program that holds the lock still works on the tables.
  if (!lock.Open(folder + kXalLockFile, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                                            CFile::shareDenyWrite | CFile::typeBinary |
                                            CFile::osRegularFileOnly))
    return false;
  for (const char* name : kXalDataFiles)
    if (CString(name) != kXalLockFile) DeleteFileA(folder + name);
  lock.Close();
  DeleteFileA(folder + kXalLockFile);
  RemoveFolderWithoutFiles(folder);
  return true;
}
