#pragma once
// The versions of the closing file "BlkData.bin" as the rest of the program sees them: the version this program
// writes, the version of the last file read, and the flags a load leaves for the rooms that finish it.

#include <cstdint>

// The version WriteFile writes and the newest one the reader accepts.
inline constexpr int32_t kCurrentFileVersion = 119;
// The oldest version the reader accepts.
inline constexpr int32_t kOldestFileVersion = 4;

int32_t GetCurrentFileVersion();

// The version of the last closing file read; -1 after a new closing is made.
extern int32_t loadedFileVersion;
// Set when a file without its income-statement kind was read (before version 76); the annual-report builder
// reads and clears it. Cleared by every load.
extern bool incomeStatementKindDefaulted;
// The company type chosen in the new-closing start guide, 0 when none.
extern int32_t newClosingCompanyType;

// Holds a byte flag at 1 while it lives and puts it back to 0 when it ends, on every way out.
class CScopedFlag {
 public:
  explicit CScopedFlag(uint8_t* flag) : flag_(flag) { Set(1); }
  ~CScopedFlag() { Set(0); }
  CScopedFlag(const CScopedFlag&) = delete;
  CScopedFlag& operator=(const CScopedFlag&) = delete;

  void Set(uint8_t value) {
    if (flag_) *flag_ = value;
  }

 private:
  uint8_t* flag_;
};
