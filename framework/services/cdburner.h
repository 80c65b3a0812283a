#pragma once
// Access to a CD recorder. This host offers no CD burning: there is never a recordable drive, and every burn
// fails, so that callers take their way for a missing recorder.

#include "platform/base/cstring.h"

bool HasRecordableDrive();
CString GetRecorderDriveLetter();  // empty: no recorder

class CPCDBurner {
 public:
  // 0 burned, 1 not burned, -1 failed or no recorder.
  int Burn();
  static bool IsBurnOk(int result) { return result == 0; }
  static bool IsBurnNotDone(int result) { return result == 1; }
  static bool IsBurnFailed(int result) { return result == -1; }
};
