#pragma once
// The framework's own string-table texts (ids 600 to 900), kept in the program's module.

#include "platform/base/wintypes.h"

// "%s (%s):\r\n%s": source file, place and text of a developer warning.
inline constexpr UINT IDS_DEVELOPER_WARNING = 613;
// "Kan ej läsa '%s'.": a file that cannot be read.
inline constexpr UINT IDS_FILE_CANNOT_READ = 829;
// The XML parser gave no message of its own, and the XML parser could not be started.
inline constexpr UINT IDS_XML_NO_ERROR_TEXT = 843;
inline constexpr UINT IDS_XML_CANNOT_INITIALISE = 844;

// Adds the framework's texts to the program's string table; later calls do nothing.
void RegisterFrameworkStrings();
