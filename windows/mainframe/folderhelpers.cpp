#include "windows/mainframe/folderhelpers.h"

#include <string>

#include "closing/settings/companyfiles.h"
#include "closing/sie/importfilename.h"
#include "framework/filesystem/paths.h"
#include "platform/base/fileapi.h"

namespace {

constexpr char kFolderNameRefused[] = "/\\:*?\"<>|.";

// A folder that is the current directory cannot be removed: the directory moves to its parent first.
void LeaveFolder(const CString& folder) {
  CString path = folder;
  RemoveBackslash(path);
  CString current = GetCurrentDir();
  RemoveBackslash(current);
  if (current.CompareNoCase(path) != 0) return;
  const int last = current.ReverseFind('\\');
  if (last > 0) SetCurrentDirectoryA(current.Left(last));
}

bool FolderGone(const CString& folder) {
  CString path = folder;
  RemoveBackslash(path);
  return !PathExists(path);
}

}  // namespace

CString MakeFreeImportFileName(const CString& folder) { return MakeFreeSieImportName(folder); }

bool IsValidFolderName(const char* name) {
  const std::string text = name ? name : "";
  return text.find_first_of(kFolderNameRefused) == std::string::npos;
}

bool DeleteFolderFilesOnly(const CString& folder) {
  LeaveFolder(folder);
  return DeleteFolderFiles(folder) && FolderGone(folder);
}

bool DeleteFolderRecursive(const CString& folder) {
  for (const CString& name : ListSubfolders(folder)) {
    CString sub = CombinePath(folder, name);
    // A sub-folder that is a link goes as the link; nothing where it points is touched.
    const DWORD attributes = GetFileAttributesA(sub);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      DeleteFolderFiles(sub);
    else
      DeleteFolderRecursive(AddBackslash(sub));
  }
  return DeleteFolderFilesOnly(folder);
}
