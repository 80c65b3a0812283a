#pragma once
// CLazyLibrary: a system shared library loaded on its first use instead of at start. The libraries behind
// printing, the Internet and PDF pictures bring some sixty others with them whose loading and start-up code cost
// the program most of its start, while a session may never print or go on line. A library that cannot be loaded,
// or lacks a symbol, answers null: its callers treat that as the service being absent.

#include <mutex>

class CLazyLibrary {
 public:
  // The soname, e.g. "libcurl.so.4": the versioned name the runtime package installs.
  explicit CLazyLibrary(const char* soname) : soname_(soname) {}
  ~CLazyLibrary() = default;  // a loaded library stays for the process: its callers may hold its objects
  CLazyLibrary(const CLazyLibrary&) = delete;
  CLazyLibrary& operator=(const CLazyLibrary&) = delete;

  // Loads the library once, from any thread; false when it cannot be loaded.
  bool Load();
  // The address of a symbol of the library or of the libraries it needs; null when either is missing.
  void* Symbol(const char* name);
  // Sets a function pointer, typed by the library's own declaration, to the function of that name; false when
  // it is missing.
  template <class F>
  bool Resolve(F*& function, const char* name) {
    function = reinterpret_cast<F*>(Symbol(name));
    return function != nullptr;
  }

 private:
  const char* soname_;
  std::once_flag once_;
  void* handle_ = nullptr;
};
