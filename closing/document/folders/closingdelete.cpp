#include "closing/document/folders/closingdelete.h"

#include <memory>
#include <vector>

#include "closing/document/data/datafilelock.h"
#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closinglist.h"
#include "closing/document/folders/closingopen.h"
#include "closing/settings/companyfiles.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "framework/values/format.h"

namespace {

// The lock files of the closings about to go, held while they are deleted.
using CDeleteLocks = std::vector<std::unique_ptr<CDataFileLock>>;

bool TakeDeleteLock(const CString& closingFolder, CDeleteLocks& locks) {
  if (!PathExists(closingFolder)) return true;  // nothing there to hold; the deletion says what it finds
  auto lock = std::make_unique<CDataFileLock>();
  if (!lock->Take(closingFolder + kDataLockFileName)) return false;
  locks.push_back(std::move(lock));
  return true;
}

// Every closing of the company, directly in its folder or in a client-handler start's "FJOLMAR" folder.
bool TakeCompanyLocks(const CString& companyFolder, CDeleteLocks& locks, CString& heldFolder) {
  for (const CString& folder : {companyFolder, CombineFolderPath(companyFolder, "FJOLMAR")}) {
    for (const CString& name : ListClosings(folder)) {
      const CString closingFolder = CombineFolderPath(folder, name);
      if (TakeDeleteLock(closingFolder, locks)) continue;
      heldFolder = closingFolder;
      return false;
    }
  }
  return true;
}

void ReleaseDeleteLocks(CDeleteLocks& locks) {
  for (auto& lock : locks) lock->Release();
  locks.clear();
}

// The closing's BIN folder, its saved last state and its own files; the first path that stays is told. The lock
// is let go only before the closing's own files, of which it is one.
bool DeleteClosingFolder(const CString& path, CDeleteLocks& locks, CString& notDeleted) {
  if (!DeleteFolderFiles(path + "BIN", &notDeleted)) return false;
  if (!DeleteFolderTree(path + kLastOpenedFolder) && PathExists(path + kLastOpenedFolder)) {
    notDeleted = path + kLastOpenedFolder;
    return false;
  }
  ReleaseDeleteLocks(locks);
  return DeleteFolderFiles(path, &notDeleted);
}

bool DeleteCompanyFolder(const CString& path, CDeleteLocks& locks, CString& notDeleted) {
  CString folder = path;
  RemoveBackslash(folder);
  ReleaseDeleteLocks(locks);
  if (DeleteFolderTree(folder) && !PathExists(folder)) return true;
  notDeleted = folder;
  return false;
}

// The first read-only file among those the deletion would take: the files of the folder, and with every=true those
// of its sub-folders too (links are not entered: they go as links). Empty when there is none.
CString FindReadOnlyFile(const CString& folder, bool every) {
  CPFileFind finder;
  if (!finder.FindFile(CombinePath(folder, "*.*"))) return CString();
  while (finder.FindNextFile()) {
    if (finder.IsDots()) continue;
    const CString path = finder.GetFilePath();
    if (!finder.IsDirectory()) {
      if (finder.IsReadOnly()) return path;
      continue;
    }
    if (!every || !finder.IsSubfolder()) continue;
    const CString inside = FindReadOnlyFile(path, true);
    if (!inside.IsEmpty()) return inside;
  }
  return CString();
}

// A read-only file stops the deletion before anything goes: what the deletion would take of a closing (its own
// files, those of "BIN" and the whole "LastFileOpened"), or the company's whole tree.
CString FindReadOnlyFileToDelete(const CString& path, bool closing) {
  if (!closing) return FindReadOnlyFile(path, true);
  CString found = FindReadOnlyFile(path + "BIN", false);
  if (found.IsEmpty()) found = FindReadOnlyFile(path + kLastOpenedFolder, true);
  if (found.IsEmpty()) found = FindReadOnlyFile(path, false);
  return found;
}

// A folder that is a link to one elsewhere: deleting it takes the link, and nothing of what it points to.
bool IsFolderLink(const CString& path) {
  CString folder = path;
  RemoveBackslash(folder);
  const DWORD attributes = GetFileAttributesA(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool RemoveFolderLink(const CString& path, CString& notDeleted) {
  CString folder = path;
  RemoveBackslash(folder);
  if (RemoveDirectoryA(folder) || DeleteFileA(folder)) return true;
  notDeleted = folder;
  return false;
}

void CloseOpenClosing() {
  const CClosingOpenHooks& hooks = GetClosingOpenHooks();
  if (CBokfData* document = GetBokfData()) document->Clear();
  if (hooks.refreshNavigation) hooks.refreshNavigation();
}

}  // namespace

bool DeleteClosingOrCompany(const CString& folder, bool closing) {
  const CClosingOpenHooks& hooks = GetClosingOpenHooks();
  if (hooks.closeWindows && !hooks.closeWindows()) return false;
  CloseOpenClosing();
  const CString name = LastFolderName(folder);
  if (name.IsEmpty()) return false;
  const CString question = closing ? Format("Ska fjolmaret '%s' tas bort?", name)
                                   : Format("Ska företaget '%s' tas bort?", name);
  if (PMessageBoxQuestion(question, "Ja;Avbryt", 2, 2) != 1) return false;
  CString path = folder;
  AddBackslash(path);
  CString notDeleted;
  bool deleted = false;
  if (IsFolderLink(path)) {
    // Only the link goes: no lock file is made, and nothing is deleted, in the folder it points to.
    deleted = RemoveFolderLink(path, notDeleted);
  } else {
    CDeleteLocks locks;
    CString held = path;
    const bool locked = closing ? TakeDeleteLock(path, locks) : TakeCompanyLocks(path, locks, held);
    if (!locked) {
      PMessageBoxWarning(Format("Fjolmaret '%s' används av ett annat program och kan inte tas bort.", PathAsUserKnowsIt(held)), "OK");
      return false;
    }
    const CString readOnly = FindReadOnlyFileToDelete(path, closing);
    if (!readOnly.IsEmpty()) {
      ReleaseDeleteLocks(locks);
      PMessageBoxWarning(Format("Filen '%s' är skrivskyddad och kan inte tas bort. Inget har tagits bort.", PathAsUserKnowsIt(readOnly)),
                         "OK");
      return false;
    }
    deleted = closing ? DeleteClosingFolder(path, locks, notDeleted) : DeleteCompanyFolder(path, locks, notDeleted);
  }
  if (!deleted) {
    PMessageBoxWarning(Format("Kunde inte ta bort '%s'. Kontrollera att filen inte används av ett annat program.",
                              PathAsUserKnowsIt(notDeleted)),
                       "OK");
    return false;
  }
  PMessageBoxInfo(closing ? "Fjolmaret borttaget." : "Företaget borttaget.", "OK");
  return true;
}
