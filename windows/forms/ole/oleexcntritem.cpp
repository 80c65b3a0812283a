/*
 * Carries one attached document between memory, a temporary copy and the printed page. Opening
 * writes the bytes into a folder named by the appendix id and notes the copy's time and size;
 * taking back compares against these and rereads the file only when they differ. copyPath_ and
 * copyHost_ name the same file in Windows and host form and are set and cleared together.
 * Measuring and drawing use the bytes in memory, so changes in the copy show only once taken back.
 */
#include "windows/forms/ole/oleexcntritem.h"

#include <system_error>

#include "framework/filesystem/fileops.h"
#include "framework/values/format.h"
#include "platform/appfw/dc.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/units.h"
#include "windows/forms/ole/olebytes.h"
#include "windows/forms/ole/oledraw.h"
#include "windows/forms/ole/oleopener.h"

namespace {

// The copy's resolution: enough for paper, bounded for a page of any size.
constexpr int kDotsPerInch = 150;
constexpr int kOleexcntritemTwipsPerInch = 1440;
constexpr int kMaxDots = 4000;

// The sign is dropped because a rectangle's height may be negative. 1440 twips give 150 dots;
// 43200 would give 4500 and are held at 4000. The floor of 1 matters because the renderer refuses
// a size of 0.
int DotsFor(int twips) { return std::clamp(MulDiv(std::abs(twips), kDotsPerInch, kOleexcntritemTwipsPerInch), 1, kMaxDots); }

}  // namespace

COLEExCntrItem::~COLEExCntrItem() = default;

std::string OleKindOf(const CString& fileName) {
  const CString name = SafeOleFileName(fileName);
  // The folder is already gone here, so a dot in a folder name is not taken for the extension:
  // "C:\a.b\Plan" has no kind.
  const int dot = name.ReverseFind('.');
  if (dot < 0) return {};
  std::string kind = name.Mid(dot + 1).str();
  for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
  return kind;
}

CString SafeOleFileName(const CString& fileName) {
  CString name = fileName;
  // Without a separator both searches give -1, and Mid(0) keeps the whole name.
  const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  name = name.Mid(slash + 1);
  CString kept;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char c = name[i];
    // The cast keeps letters above 127 from counting as negative and being dropped with the
    // control characters.
    if (static_cast<unsigned char>(c) < 32 || CString("<>:\"|?*").Find(c) >= 0) continue;
    kept += c;
  }
  kept.Trim();
  // A name such as ".." becomes empty here and falls back to "bilaga".
  kept.Trim(".");
  return kept.IsEmpty() ? CString("bilaga") : kept;
}

bool COLEExCntrItem::WriteCopy() {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  const CString folder = Format("%sFjolmarOLE\\%d\\", temp, int(appendixId));
  if (!CreateFolderPath(folder)) return false;
  const CString path = folder + SafeOleFileName(fileName);
  std::string host;
  if (WindowsPathToHost(path, host) != ERROR_SUCCESS || !WriteOleBytes(path, bytes)) return false;
  // Set only after a successful write, since HasCopy takes a filled copyHost_ as the sign that a
  // copy is out.
  copyPath_ = path;
  copyHost_ = host;
  NoteCopy();
  return true;
}

bool COLEExCntrItem::OpenInServer() {
  // A copy already out may hold changes not yet taken back: it is handed over again as it stands.
  if (!HasCopy() && !WriteCopy()) return false;
  if (!OpenWithDesktop(copyHost_)) return false;
  running = 1;
  return true;
}

void COLEExCntrItem::NoteCopy() {
  std::error_code error;
  seenTime_ = std::filesystem::last_write_time(copyHost_, error);
  seenSize_ = std::filesystem::file_size(copyHost_, error);
}

bool COLEExCntrItem::CopyChanged() {
  std::error_code timeError, sizeError;
  const auto time = std::filesystem::last_write_time(copyHost_, timeError);
  const uintmax_t size = std::filesystem::file_size(copyHost_, sizeError);
  // A copy that the program deleted or is rewriting right now is no change: the bytes stay as they were.
  if (timeError || sizeError) return false;
  return time != seenTime_ || size != seenSize_;
}

bool COLEExCntrItem::TakeBackCopy() {
  if (!HasCopy() || !CopyChanged()) return false;
  std::string read;
  if (!ReadOleBytes(copyPath_, read)) return false;
  // A failed read returns before this, so the old marks stand and the next call tries again.
  NoteCopy();
  // A program may save unchanged content under a new time; that does not count as a change.
  if (read == bytes) return false;
  bytes = std::move(read);
  return true;
}

// Changes in the copy are not read here: a caller that wants them calls TakeBackCopy first.
void COLEExCntrItem::DropCopy() {
  if (!HasCopy()) return;
  DeleteFileSafe(copyPath_, true);
  copyPath_.Empty();
  copyHost_.clear();
  running = 0;
}

bool COLEExCntrItem::GetExtent(CSize& extent) const {
  int32_t width = 0, height = 0;
  if (!GetOleDocumentExtent(kind, bytes, width, height)) return false;
  extent = CSize(width, height);
  return true;
}

bool COLEExCntrItem::Draw(CDC* dc, const CRect& rect) const {
  const int width = DotsFor(rect.Width()), height = DotsFor(rect.Height());
  std::vector<uint32_t> pixels;
  if (!RenderOleDocument(kind, bytes, width, height, pixels)) return false;
  BITMAPINFO info;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top down
  info.bmiHeader.biBitCount = 32;
  return StretchDIBits(dc->m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, width, height,
                       pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0;
}
