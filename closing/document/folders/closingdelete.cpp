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
  CDeleteLocks locks;
  CString held = path;
  const bool locked = closing ? TakeDeleteLock(path, locks) : TakeCompanyLocks(path, locks, held);
  if (!locked) {
    PMessageBoxWarning(Format("Fjolmaret '%s' används av ett annat program och kan inte tas bort.", held), "OK");
    return false;
  }
  CString notDeleted;
  const bool deleted = closing ? DeleteClosingFolder(path, locks, notDeleted)
                               : DeleteCompanyFolder(path, locks, notDeleted);
  if (!deleted) {
    PMessageBoxWarning(Format("Kunde inte ta bort '%s'. Kontrollera att filen inte används av ett annat program.",
                              notDeleted),
                       "OK");
    return false;
  }
  PMessageBoxInfo(closing ? "Fjolmaret borttaget." : "Företaget borttaget.", "OK");
  return true;
}
