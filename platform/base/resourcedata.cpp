#include "platform/base/resourcedata.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/base/codepage.h"

namespace {

using ResourceKey = std::tuple<HINSTANCE, std::string, std::string>;

std::map<ResourceKey, std::string_view>& Resources() {
  static std::map<ResourceKey, std::string_view> table;
  return table;
}

std::string UpperKey(const char* text) {
  std::string key = text ? text : "";
  for (char& c : key) c = ToUpperAnsi(c);
  return key;
}

}  // namespace

void AddCustomResources(HINSTANCE module, std::span<const CustomResource> table) {
  if (!module) return;
  for (const CustomResource& entry : table)
    Resources()[ResourceKey(module, UpperKey(entry.name), UpperKey(entry.type))] = entry.bytes;
}

std::optional<std::string_view> FindCustomResource(HINSTANCE module, const char* name, const char* type) {
  const auto it = Resources().find(ResourceKey(module, UpperKey(name), UpperKey(type)));
  if (it == Resources().end()) return std::nullopt;
  return it->second;
}
