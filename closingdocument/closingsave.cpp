// Saving the closing: the file is written whole into "~BlkData.tmp", flushed to the disk, and only then takes the
// place of "BlkData.bin" in one rename, so that at every moment the BIN folder holds a complete closing file.

#include "closingdocument/blockvalues.h"
#include "closingdocument/bokfdata.h"
#include "closingdata/closingattachments.h"
#include "closingdata/closingfileversion.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"
#include "framework/filesystem/fileops.h"
#include "framework/values/format.h"
#include "framework/filesystem/paths.h"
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

}  // namespace

bool CBokfData::Save() {
  if (g_saving) return false;
  CScopedFlag saving(&g_saving);
  if (!IsClosingLoaded()) return false;
  const CString bin = GetBinFolder();
  if (!FileExists(bin) && !CreateFolderPath(bin)) {
    ShowWarning("Kan inte skapa BIN-katalog.");
    return false;
  }
  const CString temp = bin + kClosingTempFileName;
  const CString target = bin + kClosingFileName;
  CPWriteFile file;
  if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::shareDenyWrite)) {
    ShowWarning(Format("Sparandet misslyckades. Kan inte skapa '%s'.", temp));
    return false;
  }
  if (!WriteAndFlush(*this, file)) {
    ShowWarning("Sparandet genomfördes ej korrekt.");
    return false;
  }
  // The new file replaces the old one in one step: no moment without a closing file.
  if (FileExists(target)) SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING)) {
    ShowWarning(Format("Kan ej döpa om '%s' till '%s'", temp, target));
    return false;
  }
  SaveStatementTrees();
  // The documents kept beside the closing file come last; their failure fails the save.
  const CClosingAttachmentHooks& attachments = GetClosingAttachmentHooks();
  return !attachments.save || attachments.save();
}
