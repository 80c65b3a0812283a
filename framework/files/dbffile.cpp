// The dBase reader's files: the table through the platform's file class, and the memo files.

#include <algorithm>
#include <string>

#include "framework/files/dbfreader.h"
#include "platform/base/cfile.h"

namespace {

constexpr uint32_t kMemoBlockBytes = 512;

// The table file; a file error is a short read.
class CFileDbfBytes : public CDbfBytes {
 public:
  // A pipe or device in a table's place is refused, not waited on.
  bool Open(const char* path, UINT openFlags) {
    return file_.Open(path, openFlags | CFile::osRegularFileThroughLinks) != FALSE;
  }
  bool ReadAt(uint64_t position, void* buffer, uint32_t count) override {
    try {
      file_.Seek(LONGLONG(position), CFile::begin);
      return file_.Read(buffer, count) == count;
    } catch (const CFileException&) {
      return false;
    }
  }
  uint64_t Size() override {
    try {
      return file_.GetLength();
    } catch (const CFileException&) {
      return 0;
    }
  }
  ~CFileDbfBytes() override {
    try {
      file_.Close();
    } catch (const CFileException&) {
    }
  }

 private:
  CFile file_;
};

std::string ReadMemoBytes(const char* memoPath, int32_t block) {
  CFile file;
  if (block < 0 || !file.Open(memoPath, CFile::modeRead | CFile::shareDenyNone | CFile::osRegularFileThroughLinks)) return std::string();
  std::string text;
  try {
    const uint64_t start = uint64_t(block) * kMemoBlockBytes;
    file.Seek(LONGLONG(start + 4), CFile::begin);
    unsigned char length[4] = {};
    if (file.Read(length, 4) == 4) {
      const uint64_t wanted = uint32_t(length[0] | length[1] << 8 | length[2] << 16 | uint32_t(length[3]) << 24);
      // A length beyond the file gives what the file still holds.
      const uint64_t size = file.GetLength();
      const uint64_t available = size > start + 8 ? size - start - 8 : 0;
      text.resize(size_t(std::min(wanted, available)));
      file.Seek(LONGLONG(start + 8), CFile::begin);
      text.resize(file.Read(text.data(), UINT(text.size())));
    }
  } catch (const CFileException&) {
  }
  try {
    file.Close();
  } catch (const CFileException&) {
  }
  return text.substr(0, text.find('\0'));
}

}  // namespace

bool CDbfReader::Open(const char* path, UINT openFlags) {
  Close();
  auto file = std::make_unique<CFileDbfBytes>();
  if (!file->Open(path, openFlags)) return false;
  bytes_ = std::move(file);
  if (ReadHeader()) return true;
  Close();
  return false;
}

CString CDbfReader::ReadMemo(const char* memoPath, int32_t block) {
  std::string text = ReadMemoBytes(memoPath, block);
  text.erase(text.find_last_not_of(' ') + 1);
  return CString(std::move(text));
}

CString CDbfReader::ReadMemoTrimmed(const char* memoPath, int32_t block) {
  return TrimDbfText(ReadMemoBytes(memoPath, block));
}
