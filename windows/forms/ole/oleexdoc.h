#pragma once
// COLEExDoc: the attached documents of all OLE appendices of the closing, in their order, kept together in
// "BlkOLE.bin" in the closing's bin folder.

#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "windows/forms/ole/oleexcntritem.h"

inline constexpr char kOleFileName[] = "BlkOLE.bin";
inline constexpr char kOleTempFileName[] = "~BlkOLE.tmp";

// The file of the open closing's bin folder: its folder + "bin\" + the name.
CString GetProgramBinPath(const char* name);

class COLEExDoc {
 public:
  COLEExDoc();
  ~COLEExDoc();
  COLEExDoc(const COLEExDoc&) = delete;
  COLEExDoc& operator=(const COLEExDoc&) = delete;

  COLEExCntrItem& AddItem(std::unique_ptr<COLEExCntrItem> item);
  // Deletes the item (its copy with it); the document is modified.
  void RemoveItem(const COLEExCntrItem* item);
  const std::vector<std::unique_ptr<COLEExCntrItem>>& GetItems() const { return items_; }

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified) { modified_ = modified; }
  // Takes back what changed in the copies handed to the desktop; a change marks the document modified.
  void UpdateModifiedFlag();
  // Whether a copy is out with the desktop.
  bool HasRunningItems() const;
  // Takes the copies back once more and deletes them.
  void OnCloseDocument();

  // Reads "BlkOLE.bin" in place of the items. A missing file is an empty list while the closing has no OLE
  // appendix; otherwise missing, unreadable or damaged: false, nothing shown.
  bool LoadFile();
  // Writes "~BlkOLE.tmp", flushes it to the disk and puts it in place of "BlkOLE.bin" in one rename, so that a
  // failure at any step leaves the old file as it was. The user hears of every failure; only a failed write
  // offers a retry, and its cancel keeps the old file and answers true.
  bool SaveFile();

 private:
  enum class EWrite { kWritten, kRetry, kKeepOld, kFailed };
  EWrite WriteTemporary(const CString& path, const CString& temporary);

  std::vector<std::unique_ptr<COLEExCntrItem>> items_;
  bool modified_ = false;
};
