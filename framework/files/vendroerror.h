#pragma once
// The accounting-program library's error as the interface shows it, the exception that carries it out of a
// failed open, and a guard that holds a flag at 0 for a scope.

#include <cstdint>
#include <memory>

#include "platform/base/cstring.h"

class CVendroAPIError {
 public:
  CString text;  // empty: no error
  int32_t code = 0;

  bool IsOK() const { return text.IsEmpty(); }
  void Clear() { text.Empty(); }
  // Shows the error in a warning box with the hint of its code; nothing when there is no error.
  void ReportError() const;
  // The message the warning box shows.
  CString BuildReportText() const;
};

// Thrown by a failed open; owns the error record (null or empty when there is nothing to tell).
class CVendroAPIConnectionException {
 public:
  explicit CVendroAPIConnectionException(std::unique_ptr<CVendroAPIError> error) : error_(std::move(error)) {}
  const CVendroAPIError* GetError() const { return error_.get(); }
  CVendroAPIError* GetError() { return error_.get(); }

 private:
  std::unique_ptr<CVendroAPIError> error_;
};

// Writes 0 into a flag owned elsewhere when made and 1 when the scope ends, exceptions included.
class CFlagClearer {
 public:
  explicit CFlagClearer(uint8_t* flag) : flag_(flag) { *flag_ = 0; }
  ~CFlagClearer() { *flag_ = 1; }
  CFlagClearer(const CFlagClearer&) = delete;
  CFlagClearer& operator=(const CFlagClearer&) = delete;
  void Set(uint8_t value) { *flag_ = value; }

 private:
  uint8_t* flag_;
};
