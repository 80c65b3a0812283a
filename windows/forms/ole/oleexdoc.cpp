/*
 * Holds the closing's attached documents as items and moves them as a whole to and from one file
 * in the bin folder. Loading decodes the file into fresh items; saving takes back changes from the
 * copies, encodes all items into a temporary file and renames it over the old one. The modified
 * flag gathers additions, removals and taken-back changes, and loading or writing clears it. On
 * closing, the copies are read before they are deleted.
 */
#include "windows/forms/ole/oleexdoc.h"

#include <algorithm>

#include "closing/document/file/bokfdata.h"
#include "framework/filesystem/paths.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/messages.h"
#include "windows/forms/ole/olebytes.h"
#include "windows/forms/ole/olefile.h"

namespace {

constexpr int kOleAppendixType = 70;

// Tells LoadFile whether a missing file is an error: only a closing with at least one form of this
// type must have one.
bool ClosingHasOleAppendices() {
  const CBokfData* closing = GetBokfData();
  return closing && closing->GetFormCount(kOleAppendixType) > 0;
}

// The retry question of a failed write. While messages are collected no one can answer it and the collected
// answer is retry for ever: the question then counts as cancelled.
bool AskRetryWrite() {
  const CString before = GetCollectedMessages(false);
  const int answer = AskQuestionCollect(
      MB_RETRYCANCEL,
      "Ett fel uppstod då OLE-bilagorna skulle sparas.\n\nOm du väljer Avbryt kommer dina senaste ändringar av "
      "OLE-bilagorna inte att sparas. Försök aktivera OLE-bilagorna och välj sedan 'Spara som' i respektive "
      "program.");
  // If the collected text differs after the question, the question was collected and nobody saw
  // it. Its retry answer would keep SaveFile looping without end.
  const bool collected = GetCollectedMessages(false) != before;
  return answer == IDRETRY && !collected;
}

// A warning box with the single button "OK", never collected.
void Warn(const CString& text) { ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

// The bytes are copied, not moved, because the items stay in use after a save. Their order becomes
// the order in the file.
std::vector<COleFileItem> ToFileItems(const std::vector<std::unique_ptr<COLEExCntrItem>>& items) {
  std::vector<COleFileItem> out;
  for (const auto& item : items)
    out.push_back(COleFileItem{item->appendixId, item->fileName.str(), item->kind, item->bytes});
  return out;
}

}  // namespace

CString GetProgramBinPath(const char* name) {
  const CBokfData* closing = GetBokfData();
  return closing ? closing->GetBinFolder() + name : CString(name);
}

COLEExDoc::COLEExDoc() = default;

// Closing again after an explicit OnCloseDocument does nothing more: without a copy, TakeBackCopy
// and DropCopy return at once.
COLEExDoc::~COLEExDoc() { OnCloseDocument(); }

// The document takes ownership. The reference survives later additions, since the vector holds
// pointers, and ends when the item is removed or the list is reloaded.
COLEExCntrItem& COLEExDoc::AddItem(std::unique_ptr<COLEExCntrItem> item) {
  items_.push_back(std::move(item));
  modified_ = true;
  return *items_.back();
}

// The item is matched by address; a pointer the document does not hold changes nothing, not even
// the modified flag.
void COLEExDoc::RemoveItem(const COLEExCntrItem* item) {
  const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& held) { return held.get() == item; });
  if (found == items_.end()) return;
  (*found)->DropCopy();
  items_.erase(found);
  modified_ = true;
}

void COLEExDoc::UpdateModifiedFlag() {
  // The loop does not stop at the first change, because TakeBackCopy is also what fetches each
  // item's bytes.
  for (const auto& item : items_)
    if (item->TakeBackCopy()) modified_ = true;
}

bool COLEExDoc::HasRunningItems() const {
  return std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item->running != 0; });
}

void COLEExDoc::OnCloseDocument() {
  UpdateModifiedFlag();
  for (const auto& item : items_) item->DropCopy();
}

bool COLEExDoc::LoadFile() {
  // The copies are deleted without being taken back, as the items themselves give way to what the
  // file holds. A caller that wants the changes must save first.
  for (const auto& item : items_) item->DropCopy();
  items_.clear();
  modified_ = false;
  const CString path = GetProgramBinPath(kOleFileName);
  if (!FileExists(path)) return !ClosingHasOleAppendices();
  std::string bytes;
  std::vector<COleFileItem> read;
  // Decoding fills a separate list, so a damaged file leaves the document empty rather than half
  // filled.
  if (!ReadOleBytes(path, bytes) || !DecodeOleFile(bytes, read)) return false;
  for (COleFileItem& fileItem : read) {
    auto item = std::make_unique<COLEExCntrItem>();
    item->appendixId = fileItem.appendixId;
    item->fileName = CString(fileItem.fileName.c_str());
    item->kind = std::move(fileItem.kind);
    item->bytes = std::move(fileItem.bytes);
    items_.push_back(std::move(item));
  }
  return true;
}

// kRetry and kKeepOld come only from a failed write, by the user's answer; a failed open, flush or
// close gives kFailed after a warning.
COLEExDoc::EWrite COLEExDoc::WriteTemporary(const CString& path, const CString& temporary) {
  CFile file;
  if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::shareDenyWrite)) {
    Warn(Format("Kan ej skapa '%s' för att spara OLE-bilagor.", PathAsUserKnowsIt(path)));
    return EWrite::kFailed;
  }
  const std::string bytes = EncodeOleFile(ToFileItems(items_));
  try {
    file.Write(bytes.data(), UINT(bytes.size()));
  } catch (const CFileException&) {
    file.Abort();
    return AskRetryWrite() ? EWrite::kRetry : EWrite::kKeepOld;
  }
  modified_ = false;
  try {
    // Flushed to the disk before the rename, so that the new name never stands for a file still in the cache.
    file.Flush();
    file.Close();
  } catch (const CFileException&) {
    Warn(Format("Kan ej spara OLE-fil '%s'.", PathAsUserKnowsIt(path)));
    file.Abort();
    return EWrite::kFailed;
  }
  return EWrite::kWritten;
}

bool COLEExDoc::SaveFile() {
  UpdateModifiedFlag();
  const CString path = GetProgramBinPath(kOleFileName);
  const CString temporary = GetProgramBinPath(kOleTempFileName);
  // Only kRetry goes round again, and each round creates the temporary file and encodes the items
  // afresh. Only kWritten reaches the rename.
  for (;;) {
    const EWrite written = WriteTemporary(path, temporary);
    if (written == EWrite::kRetry) continue;
    if (written == EWrite::kKeepOld) return true;
    if (written == EWrite::kFailed) return false;
    break;
  }
  // One rename replaces the old file: at every moment the bin folder holds a whole "BlkOLE.bin".
  if (FileExists(path)) SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
  // Without the replace flag the move would fail whenever an old file exists. Both paths come from
  // GetProgramBinPath, so the file stays in its folder.
  if (!MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
    Warn(Format("Kan ej döpa om '%s' till '%s'", PathAsUserKnowsIt(temporary), PathAsUserKnowsIt(path)));
    return false;
  }
  return true;
}
