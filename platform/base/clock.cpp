#include "platform/base/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct FixedTime {
  bool active = false;
  int64_t seconds = 0;
};

FixedTime& Fixed() {
  static FixedTime fixed;
  return fixed;
}

const auto kStart = std::chrono::steady_clock::now();

// Atomic: worker threads read the tick count while a test moves it on.
struct FixedTicks {
  std::atomic<bool> active{false};
  std::atomic<DWORD> ticks{0};
};

FixedTicks& Ticks() {
  static FixedTicks fixed;
  return fixed;
}

}  // namespace

int64_t GetCurrentTime64() {
  if (Fixed().active) return Fixed().seconds;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool LocalTime64(int64_t seconds, std::tm& out) {
  const time_t t = static_cast<time_t>(seconds);
  return localtime_r(&t, &out) != nullptr;
}

bool UtcTime64(int64_t seconds, std::tm& out) {
  const time_t t = static_cast<time_t>(seconds);
  return gmtime_r(&t, &out) != nullptr;
}

DWORD GetTickCount() {
  if (Ticks().active) return Ticks().ticks;
  using namespace std::chrono;
  const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - kStart).count();
  return static_cast<DWORD>(static_cast<uint64_t>(elapsed));
}

CClockOverride::CClockOverride(int64_t seconds) : hadPrevious_(Fixed().active), previous_(Fixed().seconds) {
  Set(seconds);
}

CClockOverride::~CClockOverride() {
  Fixed().active = hadPrevious_;
  Fixed().seconds = previous_;
}

void CClockOverride::Set(int64_t seconds) {
  Fixed().active = true;
  Fixed().seconds = seconds;
}

CTickCountOverride::CTickCountOverride(DWORD start) : hadPrevious_(Ticks().active), previous_(Ticks().ticks) {
  Set(start);
}

CTickCountOverride::~CTickCountOverride() {
  Ticks().active = hadPrevious_;
  Ticks().ticks = previous_;
}

void CTickCountOverride::Advance(DWORD milliseconds) { Ticks().ticks += milliseconds; }

void CTickCountOverride::Set(DWORD ticks) {
  Ticks().active = true;
  Ticks().ticks = ticks;
}

bool IsTickCountFixed() { return Ticks().active; }

void Sleep(DWORD milliseconds) {
  if (Ticks().active) {
    Ticks().ticks += milliseconds;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
