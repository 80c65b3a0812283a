#pragma once
// The string-table texts of the file layer.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

constexpr UINT IDS_FILE_CANNOT_READ = 829;       // "Kan ej läsa '%s'."
constexpr UINT IDS_XML_NO_ERROR_TEXT = 843;      // the XML parser gave no message
constexpr UINT IDS_XML_CANNOT_INITIALISE = 844;  // the XML parser could not be started

// The text of one of the ids above from the current resource module.
CString LoadFileString(UINT id);
