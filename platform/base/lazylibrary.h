#pragma once
// CLazyLibrary: a system shared library loaded on its first use instead of at start. The libraries behind
// printing, the Internet and PDF pictures bring some sixty others with them whose loading and start-up code cost
// the program most of its start, while a session may never print or go on line. A library that cannot be loaded,
// or lacks a symbol, answers null: its callers treat that as the service being absent.

#include <array>
#include <cstddef>
#include <mutex>
#include <utility>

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

 private:
  const char* soname_;
  std::once_flag once_;
  void* handle_ = nullptr;
};

// CLazyFunctions: the functions a caller takes from a CLazyLibrary, gathered in a table of typed function pointers
// and filled when the object is made (a function-local static, so on first use): all of them or none. A caller
// that gets the table may call every function in it; a library that cannot be loaded, or lacks one of the names,
// leaves the service absent for the rest of the process.
template <class Table>
class CLazyFunctions {
 public:
  // names: the library's name of each member of Table, in the order the members are declared. Table holds nothing
  // but function pointers, each typed by the library's own declaration (decltype(&curl_easy_init)).
  template <size_t N>
  CLazyFunctions(const char* soname, const char* const (&names)[N]) : library_(soname) {
    static_assert(sizeof(Table) == N * sizeof(void (*)()), "one name for every function of the table");
    complete_ = Fill(names, std::make_index_sequence<N>());
  }

  // The table, or null when the library or one of its functions is missing.
  const Table* Get() const { return complete_ ? &table_ : nullptr; }

 private:
  // A symbol's address, which becomes whatever function pointer the member it initialises is.
  struct CSymbolAddress {
    void* address;
    template <class F>
    operator F*() const {
      return reinterpret_cast<F*>(address);
    }
  };

  template <size_t N, size_t... I>
  bool Fill(const char* const (&names)[N], std::index_sequence<I...>) {
    const std::array<void*, N> addresses{library_.Symbol(names[I])...};
    for (void* address : addresses)
      if (!address) return false;
    table_ = Table{CSymbolAddress{addresses[I]}...};
    return true;
  }

  CLazyLibrary library_;
  Table table_{};
  bool complete_ = false;
};
