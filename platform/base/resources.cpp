#include "platform/base/resources.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/base/modulestate.h"

struct HINSTANCE__ {
  std::string name;
  std::map<UINT, const char*> strings;
};

namespace {

constexpr const char* kProgramModuleName = "Fjolmar2012";

struct ModuleTable {
  std::map<std::string, std::unique_ptr<HINSTANCE__>> modules;
};

// Built on first use, so that string tables registered by static objects find it ready.
ModuleTable& Modules() {
  static ModuleTable table;
  return table;
}

}  // namespace

HINSTANCE GetModuleByName(const char* name) {
  auto& slot = Modules().modules[name ? name : ""];
  if (!slot) {
    slot = std::make_unique<HINSTANCE__>();
    slot->name = name ? name : "";
  }
  return slot.get();
}

const char* GetModuleName(HINSTANCE module) { return module ? module->name.c_str() : ""; }

HINSTANCE GetProgramModule() { return GetModuleByName(kProgramModuleName); }

HINSTANCE GetResourceModule() { return AfxGetResourceHandle(); }

void SetResourceModule(HINSTANCE module) { AfxSetResourceHandle(module); }

void AddStringTable(HINSTANCE module, std::span<const StringResource> table) {
  if (!module) return;
  for (const StringResource& entry : table) module->strings[entry.id] = entry.text;
}

void RemoveStringTable(HINSTANCE module, std::span<const StringResource> table) {
  if (!module) return;
  for (const StringResource& entry : table) {
    const auto it = module->strings.find(entry.id);
    if (it != module->strings.end() && it->second == entry.text) module->strings.erase(it);
  }
}

const char* FindStringResource(HINSTANCE module, UINT id) {
  if (!module) return nullptr;
  const auto it = module->strings.find(id);
  return it == module->strings.end() ? nullptr : it->second;
}

int LoadStringA(HINSTANCE module, UINT id, char* buffer, int bufferMax) {
  const char* text = FindStringResource(module, id);
  if (!buffer || bufferMax <= 0) return 0;
  buffer[0] = '\0';
  if (!text) return 0;
  const size_t count = std::min(strlen(text), size_t(bufferMax - 1));
  memcpy(buffer, text, count);
  buffer[count] = '\0';
  return int(count);
}

CStringTableRegistration::CStringTableRegistration(const char* moduleName, std::span<const StringResource> table)
    : module_(GetModuleByName(moduleName)), table_(table) {
  AddStringTable(module_, table_);
}

CStringTableRegistration::~CStringTableRegistration() { RemoveStringTable(module_, table_); }
