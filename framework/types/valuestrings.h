#pragma once
// The string-table texts of the value types: the messages of rejected entries and the Swedish day and month
// names. They are added to the current resource module the first time one is asked for there, without
// replacing a text the module already has.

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

// The text of id in the current resource module; empty when it has none.
CString LoadValueString(UINT id);
