#pragma once
// Modules and their string tables. Each module (the program, the data-exchange component) keeps its own texts,
// as module handles keep them on the platform, so the same id may mean different texts in different modules.

#include <span>
#include <vector>

#include "platform/base/wintypes.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

struct StringResource {
  UINT id;
  const char* text;  // Windows-1252, static storage
};

// The module record of a name, created at the first call; the same name always gives the same handle.
HINSTANCE GetModuleByName(const char* name);
const char* GetModuleName(HINSTANCE module);

// The program's own module, and the module whose resources are looked up by default: the current module's (see
// modulestate.h), the program's unless set.
HINSTANCE GetProgramModule();
HINSTANCE GetResourceModule();
void SetResourceModule(HINSTANCE module);

// Adds texts to a module's string table; a later entry for an id replaces the earlier one.
void AddStringTable(HINSTANCE module, std::span<const StringResource> table);

// The ids of a module whose text a later table replaced by another text (two tables claiming one id).
std::vector<UINT> GetReplacedStringIds(HINSTANCE module);

// Takes a table's texts out of a module again, where no later table replaced them.
void RemoveStringTable(HINSTANCE module, std::span<const StringResource> table);

// The text of an id in a module, or null when the module has none.
const char* FindStringResource(HINSTANCE module, UINT id);

// As the platform's LoadString: copies at most bufferMax - 1 characters and a zero; answers the count copied,
// 0 when the id has no text.
int LoadStringA(HINSTANCE module, UINT id, char* buffer, int bufferMax);

// The module a registration of resources fills. The program's name, or no name, stands for the module whose code
// registers: the library whose start-up code runs (LoadLibraryA makes its state current), else the program. So the
// framework, which the program and a component each link, fills the module that links it: a component's copy
// neither replaces the program's texts nor takes them away again when the component is unloaded.
HINSTANCE GetRegisteringModule(const char* moduleName);

// Adds a table to a module (see GetRegisteringModule) when a static object of this type is constructed, so each folder registers its own.
// A static library drops an object file nothing refers to: keep the registration in a file whose code is used.
// The texts go again with the object, so a library that is unloaded leaves no texts of its own behind.
class CStringTableRegistration {
 public:
  CStringTableRegistration(const char* moduleName, std::span<const StringResource> table);
  ~CStringTableRegistration();
  CStringTableRegistration(const CStringTableRegistration&) = delete;
  CStringTableRegistration& operator=(const CStringTableRegistration&) = delete;

 private:
  HINSTANCE module_;
  std::span<const StringResource> table_;
};
