#pragma once
// COLEExCntrItem: one OLE appendix's attached document, with the unique id of the appendix it belongs to. Opened,
// it is written as a copy into the temporary folder and handed to the desktop; the copy is watched and its
// changes are taken back into the item.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/appfw/geometry.h"
#include "platform/base/cstring.h"

class CDC;

class COLEExCntrItem {
 public:
  COLEExCntrItem() = default;
  ~COLEExCntrItem();
  COLEExCntrItem(const COLEExCntrItem&) = delete;
  COLEExCntrItem& operator=(const COLEExCntrItem&) = delete;

  // Writes the copy unless one is out already and hands it to the desktop's opener; running = 1 on success.
  // False when the copy cannot be written or the opener not started.
  bool OpenInServer();
  // Takes back the copy's bytes when it changed since it was written or last read; answers whether they did.
  bool TakeBackCopy();
  // Forgets the copy and deletes it.
  void DropCopy();
  bool HasCopy() const { return !copyHost_.empty(); }
  // The copy's Windows path (empty while there is none).
  const CString& GetCopyPath() const { return copyPath_; }

  // The first page's extent in 0.01 mm; false when the document cannot be drawn.
  bool GetExtent(CSize& extent) const;
  // Draws the first page stretched over the rectangle (logical units of the context); false when it cannot.
  bool Draw(CDC* dc, const CRect& rect) const;

  uint32_t appendixId = 0;
  uint32_t running = 0;
  CString fileName;  // no folder
  std::string kind;  // the name's extension in lower case
  std::string bytes;

 private:
  bool WriteCopy();
  // The copy's time and size on the host as last seen.
  bool CopyChanged();
  void NoteCopy();

  CString copyPath_;
  std::string copyHost_;
  std::filesystem::file_time_type seenTime_{};
  uintmax_t seenSize_ = 0;
};

// The kind of a file name: its extension in lower case, empty without one.
std::string OleKindOf(const CString& fileName);
// The name without any folder, without characters that a Windows file name may not hold; "bilaga" when nothing
// is left. The name is the user's and comes back from files: it must never reach outside the copy's folder.
CString SafeOleFileName(const CString& fileName);
