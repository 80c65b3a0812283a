#pragma once
// The status of a file with the framework's time stamps, in local time.

#include <cstdint>

#include "framework/values/datetime.h"
#include "platform/base/wintypes.h"

struct CPFileStatus {
  CPDateTime created;
  CPDateTime modified;
  CPDateTime accessed;
  int64_t size = 0;
  BYTE attribute = 0;  // the attribute bits 0x01 to 0x40
  char fullName[260] = {};
};

// Fills the status; false when any step failed, the size, attribute and name then cleared (stamps already set
// stay set).
bool GetFileStatus(const char* path, CPFileStatus& status);
