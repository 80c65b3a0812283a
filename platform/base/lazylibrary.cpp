#include "platform/base/lazylibrary.h"

#include <dlfcn.h>

bool CLazyLibrary::Load() {
  // Local binding: its symbols serve only the lookups made through this object, never the program's own names.
  std::call_once(once_, [this] { handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL); });
  return handle_ != nullptr;
}

void* CLazyLibrary::Symbol(const char* name) { return Load() ? dlsym(handle_, name) : nullptr; }
