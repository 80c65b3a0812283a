#include "platform/base/resources.h"

#include <strings.h>

#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "platform/base/modulestate.h"

struct HINSTANCE__ {
  std::string name;
  std::map<UINT, const char*> strings;
  std::set<UINT> replaced;  // ids whose text a later table replaced by another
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
  for (const StringResource& entry : table) {
    const char*& slot = module->strings[entry.id];
    if (slot && slot != entry.text && strcmp(slot, entry.text) != 0) module->replaced.insert(entry.id);
    slot = entry.text;
  }
}

std::vector<UINT> GetReplacedStringIds(HINSTANCE module) {
  if (!module) return {};
  return std::vector<UINT>(module->replaced.begin(), module->replaced.end());
}

HINSTANCE GetRegisteringModule(const char* moduleName) {
  if (moduleName && *moduleName && strcasecmp(moduleName, kProgramModuleName) != 0)
    return GetModuleByName(moduleName);
  return AfxGetModuleState()->m_hCurrentInstanceHandle;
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
    : module_(GetRegisteringModule(moduleName)), table_(table) {
  AddStringTable(module_, table_);
}

CStringTableRegistration::~CStringTableRegistration() { RemoveStringTable(module_, table_); }
