#pragma once
// The string-table texts of the value types: the messages of rejected entries and the Swedish day and month
// names, kept in the program's module beside the framework's other texts.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

enum ValueStringId : UINT {
  IDS_INVALID_VALUE = 737,
  IDS_INVALID_DATE = 738,
  IDS_INVALID_INTEGER = 739,
  IDS_INVALID_NUMBER = 740,
  IDS_INVALID_ORGNO = 741,
  IDS_MONTH_NAMES = 835,
  IDS_MONTH_NAMES_SHORT = 836,
  IDS_WEEKDAY_NAMES = 837,
  IDS_WEEKDAY_NAMES_SHORT = 838,
};

// Adds the texts to the program's string table; later calls do nothing.
void RegisterValueStrings();

// The text of id as LoadResString finds it (the resource module first), after the texts were registered.
CString LoadValueString(UINT id);
