#pragma once
// The application's help as the dialog base calls it. The application installs its help at start-up; tests install
// their own to watch the calls.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// The application's help: command 9 forces the help file open, command 1 shows the topic of a context id.
constexpr UINT kHelpForceFile = 9;
constexpr UINT kHelpContext = 1;
// The help id of a dialog template in the class library's help numbering.
constexpr DWORD kHelpIdResourceBase = 0x20000;

using AppHelpFunction = void (*)(UINT command, DWORD data);
// Installs the help (null removes it); answers the one installed before.
AppHelpFunction SetAppHelpFunction(AppHelpFunction help);
// Calls the installed help; without one there is no help to show and nothing happens.
void CallAppHelp(UINT command, DWORD data);
