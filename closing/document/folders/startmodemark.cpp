// The start-mode mark in the head of a closing file: "SBD", the version, then from version 51 a 32-bit value that
// is 1 when a standalone start saved the closing last.

#include "closing/document/folders/closingopen.h"

#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"

namespace {

constexpr int32_t kStartMarkVersion = 51;
constexpr int32_t kStartMarkOldestVersion = 4;

// A file too old to hold the mark is loaded and saved once: the save writes the current version with the mark.
void RewriteOlderClosing(const CString& folder) {
  COpenRequest request;
  request.folder = folder;
  if (!DoFileOpen(request)) return;
  CBokfData* document = GetBokfData();
  document->SetModified(true);
  if (document->Save()) document->Clear();
}

// Writes the mark only when it differs, so an unchanged closing keeps its file untouched.
void WriteMarkWhenDifferent(CPCacheFile& file, int32_t wanted) {
  const ULONGLONG markAt = file.GetPosition();
  if (file.ReadLong() == wanted || !file.IsOK()) return;
  file.Seek(LONGLONG(markAt), CFile::begin);
  file.WriteLong(wanted);
}

}  // namespace

void SetClosingStartModeMark(const CString& folder, bool standalone) {
  const CString path = folder + "BIN\\" + kClosingFileName;
  CPCacheFile file;
  if (!file.Open(path, CFile::modeReadWrite | CFile::typeBinary | CFile::shareDenyWrite)) {
    ShowWarning(Format("Kan inte öppna '%s'.", PathAsUserKnowsIt(path)));
    return;
  }
  int32_t version = 0;
  try {
    const CString magic = file.ReadString();
    version = file.ReadLong();
    if (!file.IsOK() || magic != "SBD" || version < kStartMarkOldestVersion) {
      ShowWarning("Felaktig datafil.");
      return;
    }
    if (version >= kStartMarkVersion) WriteMarkWhenDifferent(file, standalone ? 1 : 0);
  } catch (const CFileException&) {
    ShowWarning(Format("Kan inte spara '%s'.", PathAsUserKnowsIt(path)));
    return;
  }
  if (version >= kStartMarkVersion) {
    file.Close();
  } else {
    file.Close();
    RewriteOlderClosing(folder);
  }
  loadingFileVersion = -1;
}
