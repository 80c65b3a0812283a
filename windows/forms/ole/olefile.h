#pragma once
// "BlkOLE.bin": the attached documents of a closing's OLE appendices, each with the unique id of the appendix it
// belongs to. The file is our own: a magic, a version, the item count, then per item the appendix id, the file
// name, the kind (the name's extension, lower case) and the bytes, each text and the bytes led by a 32-bit
// length; every number little-endian. Nothing follows the last item. Encoding and decoding work on bytes alone,
// so that they can be tested and fuzzed apart from the files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kOleFileMagic[8] = {'F', 'j', 'o', 'l', 'O', 'L', 'E', '\x1A'};
inline constexpr uint32_t kOleFileVersion = 1;

struct COleFileItem {
  uint32_t appendixId = 0;
  std::string fileName;  // Windows-1252, no folder
  std::string kind;
  std::string bytes;

  bool operator==(const COleFileItem&) const = default;
};

std::string EncodeOleFile(const std::vector<COleFileItem>& items);
// False, with the list left empty, for anything but a whole file of a version this reader knows.
bool DecodeOleFile(std::string_view bytes, std::vector<COleFileItem>& items);
