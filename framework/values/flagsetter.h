#pragma once
// CFlagSetter: a scope guard over a byte flag, used to keep a handler from running again while its own change is
// under way. It sets the flag to 1 and writes the saved value back when the scope ends.

#include <cstdint>

class CFlagSetter {
 public:
  explicit CFlagSetter(uint8_t* flag) : flag_(flag), saved_(*flag) { *flag_ = 1; }
  ~CFlagSetter() { *flag_ = saved_; }
  CFlagSetter(const CFlagSetter&) = delete;
  CFlagSetter& operator=(const CFlagSetter&) = delete;

  void Set(uint8_t value) { *flag_ = value; }

 private:
  uint8_t* flag_;
  uint8_t saved_;
};
