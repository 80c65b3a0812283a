#pragma once
// The framework's own string-table texts (ids 600 to 900), kept in the program's module.

#include "platform/base/wintypes.h"

// "%s (%s):\r\n%s": source file, place and text of a developer warning.
inline constexpr UINT IDS_DEVELOPER_WARNING = 613;

// Adds the framework's texts to the program's string table; later calls do nothing.
void RegisterFrameworkStrings();
