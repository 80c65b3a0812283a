#pragma once
// Custom resources of a module: named blocks of bytes of a resource type (HTML pages, the program's information
// texts). As on the platform, names and types are found without regard to case.

#include <optional>
#include <span>
#include <string_view>

#include "platform/base/resources.h"

struct CustomResource {
  const char* name;
  const char* type;
  std::string_view bytes;  // static storage
};

// Resource type of HTML pages.
inline constexpr const char* RT_HTML = "HTML";

// Adds resources to a module; a later entry of the same name and type replaces the earlier one.
void AddCustomResources(HINSTANCE module, std::span<const CustomResource> table);

// The bytes of a module's resource, or nothing when the module has no resource of that name and type.
std::optional<std::string_view> FindCustomResource(HINSTANCE module, const char* name, const char* type);
