#include "framework/files/cachefile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "framework/values/format.h"
#include "framework/messages/logsink.h"
#include "framework/values/numtext.h"

namespace {

bool g_cacheSwitch = true;

constexpr ULONGLONG kSeekFailed = ~ULONGLONG(0);
constexpr UINT kMaxShortText = 0xFFFF;
constexpr UINT kTextChunk = 1u << 16;

void PutLittleEndian(unsigned char* bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetLittleEndian(const unsigned char* bytes, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= uint32_t(bytes[i]) << (8 * i);
  return value;
}

}  // namespace

void CPCacheFile::SetCacheSwitch(bool on) { g_cacheSwitch = on; }

bool CPCacheFile::GetCacheSwitch() { return g_cacheSwitch; }

CPCacheFile::~CPCacheFile() {
  if (!IsOpen()) return;
  // Waiting bytes are written; a failure can no longer be reported to anyone.
  try {
    Close();
  } catch (const CFileException&) {
  }
}

// A closing's data file is only ever a regular file of its own name: a pipe would hold the open (and the
// closing's lock) for ever, and a link would lead a read or a write out of the closing.
BOOL CPCacheFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  const BOOL opened = CFile::Open(fileName, openFlags | CFile::osRegularFileOnly, error);
  failed_ = !opened;
  readPastEnd_ = false;
  knownLength_ = kLengthUnknown;
  held_ = 0;
  offset_ = 0;
  cacheStart_ = opened ? CFile::GetPosition() : 0;
  return opened;
}

bool CPCacheFile::AllocateCache() {
  if (cache_) return true;
  cache_.reset(new (std::nothrow) char[kCacheCapacity]);
  capacity_ = cache_ ? kCacheCapacity : 0;
  return bool(cache_);
}

// The platform file stands behind the bytes held; it goes back to where the reader is before they are dropped,
// so that what follows (a write, another mode) happens at the logical position.
void CPCacheFile::DropReadAhead() {
  const ULONGLONG logical = cacheStart_ + offset_;
  const bool ahead = held_ > offset_;
  held_ = 0;
  offset_ = 0;
  cacheStart_ = logical;
  if (ahead) CFile::Seek(LONGLONG(logical), begin);
}

void CPCacheFile::SetCacheMode(int32_t mode) {
  if (!g_cacheSwitch) mode = kNoCache;
  if (mode == mode_) return;
  if (mode_ == kReadAhead) DropReadAhead();
  if (mode_ == kWriteBehind) FlushWriteCache();
  cacheStart_ = IsOpen() ? CFile::GetPosition() : 0;
  held_ = 0;
  offset_ = 0;
  // Without a buffer the file simply works unbuffered.
  mode_ = (mode == kNoCache || AllocateCache()) ? mode : kNoCache;
}

int CPCacheFile::FillReadCache() {
  if (mode_ != kReadAhead || !cache_) {
    failed_ = true;
    return 0;
  }
  cacheStart_ += held_;
  offset_ = 0;
  held_ = 0;
  try {
    held_ = CFile::Read(cache_.get(), capacity_);
  } catch (const CFileException&) {
    failed_ = true;
    throw;
  }
  return held_ > 0 ? 1 : -1;
}

UINT CPCacheFile::Read(void* buffer, UINT count) {
  if (mode_ == kNoCache) return CFile::Read(buffer, count);
  if (mode_ == kWriteBehind) {
    if (!FlushWriteCache()) return 0;
    const UINT got = CFile::Read(buffer, count);
    cacheStart_ += got;  // the buffer starts where the platform file stands
    return got;
  }
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  for (;;) {
    if (held_ > offset_) {
      const UINT part = UINT(std::min<ULONGLONG>(count - done, held_ - offset_));
      memcpy(out + done, cache_.get() + offset_, part);
      offset_ += part;
      done += part;
    }
    if (done == count || FillReadCache() <= 0) return done;
  }
}

bool CPCacheFile::WriteDirect(const void* buffer, UINT count) {
  if (mode_ == kWriteBehind && offset_ > 0) {
    failed_ = true;
    return false;
  }
  knownLength_ = kLengthUnknown;
  try {
    CFile::Write(buffer, count);
  } catch (const CFileException&) {
    failed_ = true;
    throw;
  }
  cacheStart_ += count;
  return true;
}

bool CPCacheFile::FlushWriteCache() {
  if (mode_ != kWriteBehind || !cache_) {
    failed_ = true;
    return false;
  }
  if (offset_ == 0) return true;
  const UINT waiting = UINT(offset_);
  offset_ = 0;
  return WriteDirect(cache_.get(), waiting);
}

void CPCacheFile::Write(const void* buffer, UINT count) {
  if (mode_ == kReadAhead) DropReadAhead();
  if (mode_ != kWriteBehind) {
    WriteDirect(buffer, count);
    return;
  }
  if (count >= capacity_) {
    // A block as large as the buffer goes straight to the file, after what waits.
    if (FlushWriteCache()) WriteDirect(buffer, count);
    return;
  }
  // The buffer never fills up: at most capacity - 1 bytes wait.
  if (offset_ + count >= capacity_ && !FlushWriteCache()) return;
  memcpy(cache_.get() + offset_, buffer, count);
  offset_ += count;
}

ULONGLONG CPCacheFile::GetPosition() const {
  if ((mode_ == kReadAhead && held_ > 0) || mode_ == kWriteBehind) return cacheStart_ + offset_;
  return CFile::GetPosition();
}

ULONGLONG CPCacheFile::Seek(LONGLONG offset, UINT from) {
  if (offset == 0 && from == current) return GetPosition();
  if (mode_ == kReadAhead && held_ > 0) {
    ULONGLONG target = 0;
    if (from == begin)
      target = ULONGLONG(offset);
    else if (from == current)
      target = cacheStart_ + offset_ + ULONGLONG(offset);
    else if (from == end)
      target = GetLength() + ULONGLONG(offset);
    else {
      failed_ = true;
      return kSeekFailed;
    }
    // Inside the block held, only the reader moves.
    if (target >= cacheStart_ && target < cacheStart_ + held_) {
      offset_ = target - cacheStart_;
      return target;
    }
    held_ = 0;
    offset_ = 0;
    offset = LONGLONG(target);
    from = begin;
  }
  if (mode_ == kWriteBehind && !FlushWriteCache()) return kSeekFailed;
  try {
    cacheStart_ = CFile::Seek(offset, from);
  } catch (const CFileException&) {
    failed_ = true;
    throw;
  }
  return cacheStart_;
}

ULONGLONG CPCacheFile::GetLength() const {
  if (knownLength_ == kLengthUnknown) knownLength_ = CFile::GetLength();
  const ULONGLONG length = knownLength_;
  return mode_ == kWriteBehind ? std::max(length, cacheStart_ + offset_) : length;
}

void CPCacheFile::SetLength(ULONGLONG length) {
  if (mode_ == kWriteBehind) FlushWriteCache();
  knownLength_ = kLengthUnknown;
  CFile::SetLength(length);
}

void CPCacheFile::Flush() {
  if (mode_ == kWriteBehind) FlushWriteCache();
  CFile::Flush();
}

void CPCacheFile::Close() {
  if (mode_ == kWriteBehind && IsOpen()) FlushWriteCache();
  knownLength_ = kLengthUnknown;
  try {
    CFile::Close();
  } catch (const CFileException&) {
    failed_ = true;
    throw;
  }
}

void CPCacheFile::Abort() {
  knownLength_ = kLengthUnknown;
  held_ = 0;
  offset_ = 0;
  CFile::Abort();
}

bool CPCacheFile::WriteString(const CString& text) {
  const UINT length = UINT(text.GetLength());
  if (length > kMaxShortText) {
    // The length field holds 16 bits: a longer text would be read back cut short and everything after it misread.
    failed_ = true;
    WriteLogSink(Format("CPCacheFile::WriteString: a text of %d bytes is too long for the file", int(length)));
    return false;
  }
  unsigned char prefix[2];
  PutLittleEndian(prefix, length, 2);
  Write(prefix, 2);
  Write(text.c_str(), length + 1);
  return true;
}

void CPCacheFile::WriteLongString(const CString& text) {
  unsigned char prefix[4];
  PutLittleEndian(prefix, uint32_t(text.GetLength()), 4);
  Write(prefix, 4);
  Write(text.c_str(), UINT(text.GetLength()) + 1);
}

void CPCacheFile::WriteLong(int32_t value) {
  unsigned char bytes[4];
  PutLittleEndian(bytes, uint32_t(value), 4);
  Write(bytes, 4);
}

void CPCacheFile::WriteShort(int16_t value) {
  unsigned char bytes[2];
  PutLittleEndian(bytes, uint16_t(value), 2);
  Write(bytes, 2);
}

void CPCacheFile::WriteNum(const CNum& amount) { WriteString(amount.GetFileText()); }

// Reads count bytes; false when the file ended first. Nothing at all is the plain end of the file; a part of a
// value means the file was cut off inside it.
bool CPCacheFile::ReadExactly(void* buffer, UINT count) {
  const UINT got = Read(buffer, count);
  if (got == count) return true;
  readPastEnd_ = true;
  if (got > 0 || endIsDamage_) failed_ = true;
  return false;
}

ULONGLONG CPCacheFile::GetBytesLeft() const {
  const ULONGLONG length = GetLength();
  const ULONGLONG position = GetPosition();
  return position < length ? length - position : 0;
}

bool CPCacheFile::CountFits(int32_t count, UINT leastBytes) {
  if (count >= 0 && ULONGLONG(count) * leastBytes <= GetBytesLeft()) return true;
  failed_ = true;
  return false;
}

CString CPCacheFile::ReadText(UINT length) {
  // Read in pieces, so that a damaged length cannot make the reader ask for more memory than the file holds.
  std::string bytes;
  for (ULONGLONG left = ULONGLONG(length) + 1; left > 0;) {
    const UINT piece = UINT(std::min<ULONGLONG>(left, kTextChunk));
    const size_t start = bytes.size();
    bytes.resize(start + piece);
    if (Read(bytes.data() + start, piece) != piece) {
      readPastEnd_ = true;
      failed_ = true;
      return CString();
    }
    left -= piece;
  }
  bytes.resize(std::min(bytes.size(), strlen(bytes.c_str())));
  return CString(std::move(bytes));
}

CString CPCacheFile::ReadString() {
  unsigned char prefix[2];
  if (!ReadExactly(prefix, 2)) return CString();
  return ReadText(GetLittleEndian(prefix, 2));
}

CString CPCacheFile::ReadLongString() {
  unsigned char prefix[4];
  if (!ReadExactly(prefix, 4)) return CString();
  return ReadText(GetLittleEndian(prefix, 4));
}

int32_t CPCacheFile::ReadLong() {
  unsigned char bytes[4];
  return ReadExactly(bytes, 4) ? int32_t(GetLittleEndian(bytes, 4)) : 0;
}

int16_t CPCacheFile::ReadShort() {
  unsigned char bytes[2];
  return ReadExactly(bytes, 2) ? int16_t(GetLittleEndian(bytes, 2)) : int16_t(0);
}

template <class Amount>
Amount CPCacheFile::ReadAmount() {
  Amount amount;
  amount.SetText(ReadString(), '.', 0);
  return amount;
}

CNum0 CPCacheFile::ReadNum0() { return ReadAmount<CNum0>(); }
CNum1 CPCacheFile::ReadNum1() { return ReadAmount<CNum1>(); }
CNum2 CPCacheFile::ReadNum2() { return ReadAmount<CNum2>(); }
CNum3 CPCacheFile::ReadNum3() { return ReadAmount<CNum3>(); }
CNum4 CPCacheFile::ReadNum4() { return ReadAmount<CNum4>(); }
CNum5 CPCacheFile::ReadNum5() { return ReadAmount<CNum5>(); }
CNum6 CPCacheFile::ReadNum6() { return ReadAmount<CNum6>(); }

bool CPCacheFile::ReadBytes(void* buffer, UINT count) { return count == 0 || ReadExactly(buffer, count); }
