#pragma once
// "URN:" links of a dialog's HTML text. A link text is a name, optionally followed by "$" and a decimal argument;
// the dialog's table says what each name does: post a link action to the dialog (PWM_URN_LINK, read back from the
// program-wide link record) and/or post a command to the application's main window.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// One entry of a link table; the table ends with an entry whose name is null.
struct UrnLinkEntry {
  const char* name = nullptr;
  int32_t commandId = -1;  // -1 = none
  int32_t linkCode = -1;   // -1 = none
  int32_t value1 = 0;
  int32_t value2 = 0;
};

// The program-wide record of the link action chosen last.
struct UrnLinkRecord {
  int32_t linkCode = -1;
  int32_t value1 = 0;
  int32_t value2 = 0;
  bool hasArgument = false;  // the link text held a second "$" part
  int32_t argument = 0;
};
UrnLinkRecord& GetUrnLinkRecord();

// Runs the link text through the table: the first entry whose name matches (letter case ignored) and that has a
// link code or a command handles it. Answers whether an entry handled it; false without a table.
bool RunUrnLink(const UrnLinkEntry* table, const char* linkText, HWND dialog, HWND mainWindow);

// The text after "URN:" (letter case ignored) of a URL, or null when the URL is no "URN:" link.
const char* UrnLinkTextOf(const char* url);
