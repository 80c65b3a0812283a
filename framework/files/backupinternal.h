#pragma once
// What the engine's rooms share inside the library: the user break, the tags and little-endian field access.

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/cfile.h"
#include "platform/base/cstring.h"
#include "platform/compress/crc32.h"

// Thrown inside the engine when the user or a hook breaks the operation off; never leaves a public call.
struct CBackupUserBreak {};

[[noreturn]] inline void ThrowDamaged() { throw CFileException(CFileException::genericException, -1); }

inline constexpr const char* kTagModule = "HM";
inline constexpr const char* kTagSubmodule = "HS";
inline constexpr const char* kTagFile = "HF";
inline constexpr const char* kTagIndex = "HI";
inline constexpr const char* kTagContinuation = "CF";
inline constexpr uint32_t kHeaderSize = 29;
inline constexpr uint32_t kContinuedHeaderSize = 39;
inline constexpr uint32_t kTimeStampSize = 15;

template <class T>
void WriteValue(CFile& file, T value) {
  unsigned char bytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(uint64_t(value) >> (8 * i));
  file.Write(bytes, sizeof(T));
}

inline void WriteCountedText(CFile& file, const CString& text) {
  WriteValue<uint32_t>(file, uint32_t(text.GetLength() + 1));
  file.Write(text.c_str(), UINT(text.GetLength() + 1));
}

// Reads exactly sizeof(T) bytes (or `width` bytes, zero-extended); a short read is damage.
inline uint64_t ReadUnsigned(CFile& file, UINT width) {
  unsigned char bytes[8] = {};
  if (file.Read(bytes, width) != width) ThrowDamaged();
  uint64_t value = 0;
  for (UINT i = 0; i < width; ++i) value |= uint64_t(bytes[i]) << (8 * i);
  return value;
}

inline bool IsTag(const char* bytes, const char* tag) { return bytes[0] == tag[0] && bytes[1] == tag[1]; }

// The pieces a part checksum covers, fed alike by the writer and the reader: a name with its terminator, and a
// file record's head as the reader decodes it (name, both 15-byte time stamps, attribute byte, size as 8 bytes).
inline uint32_t ChecksumText(uint32_t crc, const CString& text) {
  return Crc32(crc, text.c_str(), size_t(text.GetLength()) + 1);
}

inline uint32_t ChecksumFileHead(uint32_t crc, const CString& name, const char* created, const char* written,
                                 uint8_t attribute, uint64_t size) {
  crc = ChecksumText(crc, name);
  crc = Crc32(crc, created, kTimeStampSize);
  crc = Crc32(crc, written, kTimeStampSize);
  crc = Crc32(crc, &attribute, 1);
  unsigned char sizeBytes[8];
  for (int i = 0; i < 8; ++i) sizeBytes[i] = static_cast<unsigned char>(size >> (8 * i));
  return Crc32(crc, sizeBytes, sizeof sizeBytes);
}

// The info entry of a data module's part checksums (its number among the data modules) and its value: the check
// value of the module's name, then one per submodule in archive order, each as eight hexadecimal digits, joined by
// commas. Parse answers false for a value that is not of that form.
CString PartChecksumKey(int dataModule);
CString PartChecksumText(const std::vector<uint32_t>& values);
bool ParsePartChecksums(const CString& text, std::vector<uint32_t>& values);
