#pragma once
// The program's page layouts (resources of type 257), compiled at build time from closing/forms/engine/layouts.

#include <span>

struct CustomResource;

// Adds the layouts to the program's module; the application does this at start-up.
void RegisterLayoutResources();
// The table of the compiled layouts, by resource name "#id".
std::span<const CustomResource> GetLayoutResources();
