#pragma once
// The clock: seconds since 1970 in 64 bits (no end in 2038), local calendar time, and a tick count.
// Tests fix the time with CClockOverride.

#include <cstdint>
#include <ctime>

#include "platform/base/wintypes.h"

// Seconds since 1970-01-01 00:00 UTC.
int64_t GetCurrentTime64();

// The broken-down local and UTC time of a moment; false when the moment cannot be represented.
bool LocalTime64(int64_t seconds, std::tm& out);
bool UtcTime64(int64_t seconds, std::tm& out);

// Milliseconds since the program started, wrapping as the platform's 32-bit count does.
DWORD GetTickCount();

// Fixes the current time for the life of the object (the tick count keeps running).
class CClockOverride {
 public:
  explicit CClockOverride(int64_t seconds);
  ~CClockOverride();
  CClockOverride(const CClockOverride&) = delete;
  CClockOverride& operator=(const CClockOverride&) = delete;
  void Set(int64_t seconds);

 private:
  bool hadPrevious_;
  int64_t previous_;
};

// Fixes the tick count for the life of the object; tests move it on with Advance, and timers follow it.
class CTickCountOverride {
 public:
  explicit CTickCountOverride(DWORD start = 1000);
  ~CTickCountOverride();
  CTickCountOverride(const CTickCountOverride&) = delete;
  CTickCountOverride& operator=(const CTickCountOverride&) = delete;
  void Advance(DWORD milliseconds);
  void Set(DWORD ticks);

 private:
  bool hadPrevious_;
  DWORD previous_;
};

// True while a CTickCountOverride holds the tick count.
bool IsTickCountFixed();

// Waits; while the tick count is fixed the wait only moves it on, so that tests of retries take no time.
void Sleep(DWORD milliseconds);
