#pragma once
// Libraries loaded at run time by path, as the platform loads them: a module handle per loaded library, counted
// loads, and entry points looked up by their exported names.

#include "platform/base/resources.h"
#include "platform/base/wintypes.h"

#include <initializer_list>

using FARPROC = void (*)();

// Loads the shared library at path: a Windows path (drive letter) goes through the drive mapping; any other path is
// a host path whose backslashes are folder separators and whose file name is found without regard to case. Answers the library's module handle, the same one for every load of the same file, or null when the file
// is missing or is no loadable library. Each successful load must be matched by one FreeLibrary. The module is
// named after the file without its extension (GetModuleByName finds it) and its file name is the loaded file's;
// the library's start-up and clean-up code run in the module's own state (modulestate.h).
HMODULE LoadLibraryA(LPCSTR path);

// Drops one load; the library is unloaded with the last one. False for a handle that is not a loaded library.
BOOL FreeLibrary(HMODULE module);

// The address of an export, or null. A name in the 32-bit calling convention's decorated form ("_Name@8") is also
// found under its plain name, since the host's libraries carry no such decoration.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// A library of the system that the platform itself provides (name without folder, with or without ".dll", letter
// case ignored): loading it by that name answers a module whose exports are the given functions. Registered once,
// by the platform part that implements it, before anything loads it.
struct SystemExport {
  const char* name;
  FARPROC address;
};
void RegisterSystemLibrary(const char* name, std::initializer_list<SystemExport> exports);
