// Saving the closing: the file is written whole into a temporary file of a name no other save uses, flushed to the
// disk, and only then takes the place of "BlkData.bin" in one rename that reaches the disk with its folder, so
// that at every moment the BIN folder holds a complete closing file. Only the holder of the closing's lock file
// saves: two programs writing one closing would each replace the other's work.

#include <random>
#include <vector>

#include "closing/document/data/closingattachments.h"
#include "closing/document/data/closingfileversion.h"
#include "closing/document/file/blockvalues.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/files/cachefile.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "framework/values/unfitamounts.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"

namespace {

uint8_t g_saving = 0;

// Writes the closing into the file at path and flushes it; false on any failure, reported or thrown.
bool WriteAndFlush(CBokfData& closing, CPWriteFile& file) {
  try {
    const bool written = closing.WriteFile(file);
    if (written) file.Flush();
    file.Close();
    return written && file.IsOK();
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
}

// A temporary name beside the closing file that no file has: a save never writes into another save's file.
CString UniqueTempPath(const CString& bin) {
  std::random_device source;
  for (;;) {
    const CString path = bin + Format("%s%d.tmp", kClosingTempFilePrefix, int(source() & 0x7FFFFFFF));
    if (!FileExists(path)) return path;
  }
}

// The table files whose contents the saved closing now holds go; one that cannot be deleted is kept for the next
// save.
void DeleteImportedOldFiles(CBokfData& closing) {
  const CString folder = GetCurrentCompanyData().dataFolder.GetString();
  std::vector<CString> kept;
  for (const CString& name : closing.GetImportedOldFiles()) {
    const CString path = folder + name;
    if (!FileExists(path)) continue;
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileA(path)) kept.push_back(name);
  }
  closing.ForgetImportedOldFiles();
  for (const CString& name : kept) closing.NoteImportedOldFile(name);
}

bool IsClosingTempFileName(const CString& name) {
  const CString prefix = kClosingTempFilePrefix, suffix = ".tmp";
  const int digits = name.GetLength() - prefix.GetLength() - suffix.GetLength();
  if (digits <= 0 || name.Left(prefix.GetLength()).CompareNoCase(prefix) != 0 ||
      name.Right(suffix.GetLength()).CompareNoCase(suffix) != 0)
    return false;
  for (int i = prefix.GetLength(); i < prefix.GetLength() + digits; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

CString UnfitAmountText(const CString& subject) {
  const CString whose = subject.IsEmpty() ? CString() : " för " + subject;
  return "Sparandet genomfördes ej. Beloppet" + whose +
         " är för stort: ett belopp får ha högst 12 siffror före decimaltecknet.";
}

}  // namespace

void DeleteStaleClosingTempFiles(const CString& binFolder) {
  std::vector<CString> stale;
  CPFileFind finder;
  if (finder.FindFile(binFolder + kClosingTempFilePrefix + "*.tmp"))
    while (finder.FindNextFile())
      if (!finder.IsDirectory() && IsClosingTempFileName(finder.GetFileName())) stale.push_back(finder.GetFilePath());
  finder.Close();
  for (const CString& path : stale) DeleteFileA(path);
}

bool CBokfData::Save() {
  if (g_saving) return false;
  CScopedFlag saving(&g_saving);
  if (!IsClosingLoaded()) return false;
  const CString bin = GetBinFolder();
  if (!FileExists(bin) && !CreateFolderPath(bin)) {
    ShowWarning("Kan inte skapa BIN-katalog.");
    return false;
  }
  if (!LockDataFiles()) return false;  // held since the open, or taken now; refused while another program has it
  const CString temp = UniqueTempPath(bin);
  const CString target = bin + kClosingFileName;
  CPWriteFile file;
  if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::shareDenyWrite)) {
    ShowWarning(Format("Sparandet misslyckades. Kan inte skapa '%s'.", PathAsUserKnowsIt(temp)));
    return false;
  }
  const CUnfitAmountWatch unfit;
  if (!WriteAndFlush(*this, file)) {
    DeleteFileA(temp);
    ShowWarning("Sparandet genomfördes ej korrekt.");
    return false;
  }
  // An amount the file cannot hold would be lost on reading it back: the file that was there stays, and the
  // user is told which amount to mend.
  if (unfit.Met()) {
    DeleteFileA(temp);
    ShowWarning(UnfitAmountText(unfit.FirstSubject()));
    return false;
  }
  // The new file replaces the old one in one step: no moment without a closing file.
  if (FileExists(target)) SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp);
    ShowWarning(Format("Kan ej döpa om '%s' till '%s'", PathAsUserKnowsIt(temp), PathAsUserKnowsIt(target)));
    return false;
  }
  DeleteImportedOldFiles(*this);
  SaveStatementTrees();
  // The documents kept beside the closing file come last; their failure fails the save.
  const CClosingAttachmentHooks& attachments = GetClosingAttachmentHooks();
  return !attachments.save || attachments.save();
}
