#pragma once
// The base of the class library's exceptions. They are thrown by value and caught by reference.

class CException {
 public:
  virtual ~CException() = default;
};
