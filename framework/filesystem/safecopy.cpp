#include "framework/filesystem/safecopy.h"

#include "framework/filesystem/fileops.h"
#include "framework/filesystem/fileservices.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/text/strutil.h"
#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"

namespace {

constexpr int kVerifyFailed = -1;
constexpr int kCancelled = -2;

const CString kMark(kTempCopyMark);

bool EndsWithMark(const CString& name) { return StrEqualNoCase(name.Right(kMark.GetLength()), kMark); }
bool StartsWithMark(const CString& name) { return StrEqualNoCase(name.Left(kMark.GetLength()), kMark); }

CString MarkedName(const CString& name) { return kMark + name + kMark; }

// The final name of a temporary copy: the trailing mark removed and then, when there is one, the leading mark.
CString FinalName(const CString& name) {
  CString finalName = name.Left(name.GetLength() - kMark.GetLength());
  if (StartsWithMark(finalName)) finalName = finalName.Mid(kMark.GetLength());
  return finalName;
}

CString FolderForm(const char* folder) {
  CString path(folder);
  return AddBackslash(path);
}

// Gives a file the creation and modification times of a status read before, clears its read-only attribute and
// writes the status back; a failure to write it is not a failure of the copy.
void TakeTimesOf(const CFileStatus& from, const char* path) {
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) return;
  status.m_ctime = from.m_ctime;
  status.m_mtime = from.m_mtime;
  status.m_attribute &= BYTE(~FILE_ATTRIBUTE_READONLY);
  try {
    CFile::SetStatus(path, status);
  } catch (const CFileException&) {
  }
}

// Copies one entry of a tree: a link as a link, a file with its content.
bool CopyEntry(const CPFileFind& entry, const CString& target) {
  return CopyFileExA(entry.GetFilePath(), target, nullptr, nullptr, nullptr,
                     entry.IsLink() ? COPY_FILE_COPY_SYMLINK : 0);
}

int CopyOneToTempName(const CPFileFind& entry, const CString& target, CPFileProgress* progress, int controlId) {
  if (progress) {
    progress->SetMessage(controlId, entry.GetFileName());
    if (progress->CheckCancel()) return kCancelled;
  }
  CFileStatus sourceStatus;
  CFile::GetStatus(entry.GetFilePath(), sourceStatus);
  const CString copy = target + MarkedName(entry.GetFileName());
  if (!CopyEntry(entry, copy)) {
    const DWORD error = GetLastError();
    DeleteFileA(copy);
    SetLastError(error);
    return int(error);
  }
  TakeTimesOf(sourceStatus, copy);
  return 0;
}

int DeleteMarked(const CString& folder, bool marked, bool recursive);
int CopyTreeToTempNames(const CString& source, const CString& target, bool recursive, CPFileProgress* progress,
                        int controlId, CString& current);

// Copies the entries a search found; the search has delivered none yet.
int CopyFoundEntries(CPFileFind& finder, const CString& source, const CString& target, bool recursive,
                     CPFileProgress* progress, int controlId, CString& current) {
  while (finder.FindNextFile()) {
    if (finder.IsDots()) continue;
    current = finder.GetFilePath();
    if (!finder.IsSubfolder()) {
      if (const int result = CopyOneToTempName(finder, target, progress, controlId)) return result;
    } else if (recursive) {
      const CString name = finder.GetFileName();
      if (const int result = CopyTreeToTempNames(source + name + "\\", target + name + "\\", true, progress,
                                                 controlId, current)) {
        return result;
      }
    }
  }
  return 0;
}

int CopyTreeToTempNames(const CString& source, const CString& target, bool recursive, CPFileProgress* progress,
                        int controlId, CString& current) {
  CPFileFind finder;
  if (!finder.FindFile(source + "*.*")) {
    // A missing or unreadable folder, or one whose path is too long, fails the copy before the target changes;
    // only a drive root without entries answers "nothing found" for a folder that is there.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND || !PathExists(source)) return error ? int(error) : int(ERROR_PATH_NOT_FOUND);
  }
  const bool created = !PathExists(target);
  CreateFolderPath(target);
  const int result = CopyFoundEntries(finder, source, target, recursive, progress, controlId, current);
  if (result != 0 && created) {
    // A failed copy takes away the folders it made, so that the target is left as it was.
    DeleteMarked(target, true, true);
    DeleteEmptyFolderTree(target);
  }
  return result;
}

int VerifyTree(const CString& source, const CString& target, bool recursive) {
  CPFileFind finder;
  if (!finder.FindFile(source + "*.*")) return 0;
  while (finder.FindNextFile()) {
    if (finder.IsDots()) continue;
    const CString name = finder.GetFileName();
    if (finder.IsSubfolder()) {
      if (!recursive) continue;
      if (const int result = VerifyTree(source + name + "\\", target + name + "\\", true)) return result;
      continue;
    }
    CFileStatus sourceStatus;
    CFileStatus copyStatus;
    CFile::GetStatus(finder.GetFilePath(), sourceStatus);
    if (!CFile::GetStatus(target + name + kMark, copyStatus) &&
        !CFile::GetStatus(target + MarkedName(name), copyStatus)) {
      return kVerifyFailed;
    }
    if (copyStatus.m_size != sourceStatus.m_size) return kVerifyFailed;
  }
  return 0;
}

int RenameTree(const CString& folder, bool recursive, CString& current) {
  CPFileFind finder;
  if (!finder.FindFile(folder + "*.*")) return 0;
  while (finder.FindNextFile()) {
    if (finder.IsDots()) continue;
    if (finder.IsSubfolder()) {
      if (!recursive) continue;
      if (const int result = RenameTree(folder + finder.GetFileName() + "\\", true, current)) return result;
      continue;
    }
    if (!EndsWithMark(finder.GetFileName())) continue;
    current = folder + FinalName(finder.GetFileName());
    CFileStatus copyStatus;
    CFile::GetStatus(finder.GetFilePath(), copyStatus);
    if (!MoveFileA(finder.GetFilePath(), current)) return int(GetLastError());
    TakeTimesOf(copyStatus, current);
  }
  return 0;
}

int DeleteMarked(const CString& folder, bool marked, bool recursive) {
  CPFileFind finder;
  if (!finder.FindFile(folder + "*.*")) return 0;
  while (finder.FindNextFile()) {
    if (finder.IsDots()) continue;
    if (finder.IsSubfolder()) {
      if (!recursive) continue;
      if (const int result = DeleteMarked(folder + finder.GetFileName() + "\\", marked, true)) return result;
      continue;
    }
    if (EndsWithMark(finder.GetFileName()) != marked) continue;
    const CString path = finder.GetFilePath();
    if (const DWORD error = SetReadOnly(path, false)) return int(error);
    if (!DeleteFileA(path)) return int(GetLastError());
  }
  return 0;
}

// The temporary name of a single copy: next to the target, marked on both sides.
CString SingleTempName(const CString& target) {
  const int cut = target.ReverseFind('\\');
  return target.Left(cut + 1) + MarkedName(target.Mid(cut + 1));
}

int CopySingle(const char* source, const char* target, bool verify) {
  CFileStatus sourceStatus;
  if (!CFile::GetStatus(source, sourceStatus)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return int(ERROR_FILE_NOT_FOUND);
  }
  const CString temporary = SingleTempName(target);
  if (!CopyFileA(source, temporary, FALSE)) {
    const DWORD error = GetLastError();
    DeleteFileA(temporary);
    SetLastError(error);
    return int(error);
  }
  CFileStatus copyStatus;
  CFile::GetStatus(temporary, copyStatus);
  copyStatus.m_ctime = sourceStatus.m_ctime;
  copyStatus.m_mtime = sourceStatus.m_mtime;
  const int result = int(SetReadOnly(temporary, false));
  copyStatus.m_attribute &= BYTE(~FILE_ATTRIBUTE_READONLY);
  try {
    CFile::SetStatus(temporary, copyStatus);
  } catch (const CFileException&) {
  }
  if (verify && copyStatus.m_size != sourceStatus.m_size) {
    DeleteFileA(temporary);
    return kVerifyFailed;
  }
  if (FileExists(target)) {
    if (const DWORD error = SetReadOnly(target, false)) return int(error);
    if (!DeleteFileA(target)) return int(GetLastError());
  }
  if (!MoveFileA(temporary, target)) return int(GetLastError());
  return result;
}

}  // namespace

int CopyToTempNames(const char* source, const char* target, bool recursive, CPFileProgress* progress, int controlId) {
  CString current;
  try {
    return CopyTreeToTempNames(FolderForm(source), FolderForm(target), recursive, progress, controlId, current);
  } catch (const CFileException& e) {
    ShowFileWarning(IDS_FILE_COPY_FAILED, current);
    return e.m_cause;
  }
}

int VerifyTempCopies(const char* source, const char* target, bool recursive) {
  return VerifyTree(FolderForm(source), FolderForm(target), recursive);
}

int RenameTempCopies(const char* folder, bool recursive) {
  CString current;
  try {
    return RenameTree(FolderForm(folder), recursive, current);
  } catch (const CFileException& e) {
    ShowFileWarning(IDS_FILE_RENAME_FAILED, current);
    return e.m_cause;
  }
}

int DeleteMarkedFiles(const char* folder, bool marked, bool recursive) {
  return DeleteMarked(FolderForm(folder), marked, recursive);
}

int DeleteTempCopies(const char* folder) { return DeleteMarkedFiles(folder, true, true); }

int CopyFolderTreeSafe(const char* source, const char* target, bool recursive, bool verify, CPFileProgress* progress,
                       int controlId) {
  const CString from = FolderForm(source);
  const CString to = FolderForm(target);
  if (const int result = CopyToTempNames(from, to, recursive, progress, controlId)) {
    ShowFileWarning(IDS_TEMP_COPY_FAILED);
    DeleteMarkedFiles(to, true, recursive);
    return result;
  }
  if (verify) {
    if (const int result = VerifyTempCopies(from, to, recursive)) {
      ShowFileWarning(IDS_VERIFY_FAILED);
      DeleteMarkedFiles(to, true, recursive);
      return result;
    }
  }
  if (const int result = DeleteMarkedFiles(to, false, recursive)) {
    ShowFileWarning(IDS_OLD_FILES_DELETE_FAILED);
    return result;
  }
  if (const int result = RenameTempCopies(to, recursive)) {
    ShowFileWarning(IDS_TEMP_RENAME_FAILED);
    return result;
  }
  return 0;
}

int MoveFolderTreeSafe(const char* source, const char* target, bool recursive, bool verify, CPFileProgress* progress,
                       int controlId) {
  if (const int result = CopyFolderTreeSafe(source, target, recursive, verify, progress, controlId)) return result;
  return DeleteMarkedFiles(source, false, recursive);
}

int CopyFileSafe(const char* source, const char* target, bool verify) {
  try {
    return CopySingle(source, target, verify);
  } catch (const CFileException& e) {
    ShowFileWarning(IDS_SINGLE_COPY_FAILED, source);
    return e.m_cause;
  }
}

int MoveFileSafe(const char* source, const char* target, bool verify) {
  if (const int result = CopyFileSafe(source, target, verify)) return result;
  if (const DWORD error = SetReadOnly(source, false)) return int(error);
  if (!DeleteFileA(source)) return int(GetLastError());
  return 0;
}
