#include "platform/printer/devblocks.h"

#include <cstring>
#include <string>

DEVMODEA::DEVMODEA() : dmSize(WORD(sizeof(DEVMODEA))) {}

HGLOBAL MakeDevNames(const char* driver, const char* device, const char* output, bool isDefault) {
  const std::string names[3] = {driver ? driver : "", device ? device : "", output ? output : ""};
  size_t bytes = sizeof(DEVNAMES);
  for (const std::string& name : names) bytes += name.size() + 1;
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  auto* base = static_cast<char*>(GlobalLock(block));
  DEVNAMES header;
  header.wDefault = isDefault ? DN_DEFAULTPRN : 0;
  WORD* offsets[3] = {&header.wDriverOffset, &header.wDeviceOffset, &header.wOutputOffset};
  size_t at = sizeof(DEVNAMES);
  for (int i = 0; i < 3; ++i) {
    *offsets[i] = WORD(at);
    std::memcpy(base + at, names[i].c_str(), names[i].size() + 1);
    at += names[i].size() + 1;
  }
  std::memcpy(base, &header, sizeof header);
  GlobalUnlock(block);
  return block;
}

bool ReadDevNames(HGLOBAL block, CString* driver, CString* device, CString* output) {
  const auto* base = static_cast<const char*>(GlobalLock(block));
  const size_t size = GlobalSize(block);
  if (!base || size < sizeof(DEVNAMES)) return false;
  DEVNAMES header;
  std::memcpy(&header, base, sizeof header);
  const WORD offsets[3] = {header.wDriverOffset, header.wDeviceOffset, header.wOutputOffset};
  CString* targets[3] = {driver, device, output};
  for (int i = 0; i < 3; ++i) {
    if (offsets[i] >= size || !std::memchr(base + offsets[i], 0, size - offsets[i])) return false;
    if (targets[i]) *targets[i] = base + offsets[i];
  }
  return true;
}

HGLOBAL MakeDevMode(const DEVMODEA& mode) {
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEA));
  std::memcpy(GlobalLock(block), &mode, sizeof mode);
  GlobalUnlock(block);
  return block;
}

bool ReadDevMode(HGLOBAL block, DEVMODEA* mode) {
  const void* bytes = GlobalLock(block);
  if (!bytes || GlobalSize(block) < sizeof(DEVMODEA)) return false;
  std::memcpy(static_cast<void*>(mode), bytes, sizeof *mode);
  return true;
}

CString DeviceNameOf(const DEVMODEA& mode) {
  char name[CCHDEVICENAME + 1] = {};
  std::memcpy(name, mode.dmDeviceName, CCHDEVICENAME);
  return name;
}
